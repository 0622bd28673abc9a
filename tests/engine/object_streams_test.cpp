// The object streams an engine keeps decoded for its import files: each
// decoded once for all the readers of its file, and all of them together
// held within one budget, the stream read longest ago let go first,
// whichever file it belongs to, and set aside to be read back rather than
// decoded again. A job of many files with large object streams holds no
// more than the budget, decodes each stream once whatever order its
// readers ask in, and what is let go reads the same again.
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/field_records.h"
#include "engine/object_stream.h"
#include "support/file_size_limit.h"
#include "support/small_filesystem.h"
#include "support/temp_folder.h"
#include "support/temporary_folder_setting.h"

#include <QFile>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A file of `streams` object streams (objects 1 to `streams`), stream k
// holding `members` objects numbered from 100 * k + 1, each a string of
// `size` bytes telling its number; every object listed in the layout.
struct Packed {
    QString path;
    FileLayout layout;
};

std::string memberText(int number, size_t size) {
    std::string text = "(" + std::to_string(number) + ":";
    text.resize(size - 1, '.');
    return text + ")";
}

Packed pack(const TempFolder& tmp, const char* name, int streams, int members, size_t size) {
    Packed p;
    p.path = tmp.file(name);
    const int last = 100 * streams + members;
    p.layout.entries.assign(size_t(last) + 1, {});
    std::string out = "%PDF-1.7\n";
    for (int k = 1; k <= streams; ++k) {
        std::string table, body;
        for (int i = 1; i <= members; ++i) {
            const int number = 100 * k + i;
            table += std::to_string(number) + " " + std::to_string(body.size()) + " ";
            body += memberText(number, size) + "\n";
            p.layout.entries[size_t(number)] = {2, 0, k, i - 1};
        }
        const std::string data = table + body;
        uLongf packed = compressBound(uLong(data.size()));
        std::string deflated(packed, '\0');
        compress(reinterpret_cast<Bytef*>(deflated.data()), &packed,
                 reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()));
        deflated.resize(packed);
        p.layout.entries[size_t(k)] = {1, 0, qint64(out.size()), 0};
        out += std::to_string(k) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(members) + " /First " +
               std::to_string(table.size()) + " /Filter /FlateDecode /Length " +
               std::to_string(deflated.size()) + " >>\nstream\n" + deflated + "\nendstream\nendobj\n";
    }
    p.layout.size = last + 1;
    p.layout.fileSize = qint64(out.size());
    QFile f(p.path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out.data(), qint64(out.size()));
    return p;
}

constexpr int kMembers = 200;
constexpr size_t kSize = 500;  // 100 KB of objects a stream

// Object `number` read through `streams`, from its start to its end (`size`
// bytes long).
std::string read(engine::ObjectStreams& streams, const Packed& p, int number, size_t size = kSize) {
    QFile f(p.path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    engine::FileWindow window(f);
    const std::optional<engine::ObjectText> text = streams.object(window, p.layout, number, 0);
    return text ? std::string(text->text().substr(0, size)) : std::string("(none)");
}

}  // namespace

TEST(ObjectStreams, TheStreamsOfManyFilesStayWithinTheirBudgetAndReadTheSameWhenReadAgain) {
    TempFolder tmp;
    const Packed a = pack(tmp, "a.pdf", 4, kMembers, kSize), b = pack(tmp, "b.pdf", 4, kMembers, kSize);
    // What one stream holds decoded: its objects, and its table.
    size_t one = 0;
    {
        auto probe = std::make_shared<engine::DecodedBudget>();
        engine::ObjectStreams measured(probe);
        read(measured, a, 101);
        one = probe->held();
    }
    ASSERT_GT(one, kMembers * kSize);
    ASSERT_LT(one, kMembers * kSize * 12 / 10);
    // Room for two and a half streams.
    const size_t room = one * 5 / 2;
    auto budget = std::make_shared<engine::DecodedBudget>(room);
    engine::ObjectStreams first(budget), second(budget);
    for (const auto& [streams, file] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE("stream " + std::to_string(k));
            for (const int number : {100 * k + 1, 100 * k + kMembers}) {
                EXPECT_EQ(read(*streams, *file, number), memberText(number, kSize));
                EXPECT_LE(budget->held(), room);
            }
        }
    }
    // Two streams held: the last two read, of the second file. The six let
    // go are set aside.
    EXPECT_EQ(budget->held(), 2 * one);
    EXPECT_EQ(budget->decodes(), 8u);
    EXPECT_GE(budget->setAside(), 6 * kMembers * kSize);
    // What was let go is read again, the same, from where it was set aside:
    // not decoded again, and not taking the place of what is held.
    EXPECT_EQ(read(first, a, 101), memberText(101, kSize));
    EXPECT_EQ(read(first, a, 150), memberText(150, kSize));
    EXPECT_EQ(read(second, b, 450), memberText(450, kSize));
    EXPECT_EQ(budget->decodes(), 8u);
    EXPECT_EQ(budget->held(), 2 * one);
    // A file let go gives its share back, of the budget and of what it set
    // aside; one gone, its streams go with it.
    second.clear();
    EXPECT_EQ(budget->held(), 0u);
    EXPECT_LT(budget->setAside(), 5 * kMembers * kSize);
    {
        engine::ObjectStreams gone(budget);
        EXPECT_EQ(read(gone, a, 250), memberText(250, kSize));
        EXPECT_EQ(budget->held(), one);
    }
    EXPECT_EQ(budget->held(), 0u);
    first.clear();
    EXPECT_EQ(budget->setAside(), 0u);
    // A stream larger than the whole budget is read all the same, alone.
    auto small = std::make_shared<engine::DecodedBudget>(kSize);
    engine::ObjectStreams alone(small);
    EXPECT_EQ(read(alone, a, 399), memberText(399, kSize));
    EXPECT_EQ(read(alone, a, 201), memberText(201, kSize));
    EXPECT_EQ(small->held(), one);
}

// Readers that move between more streams than the budget holds (a page's
// links, their actions and the names they lead to, each in another
// stream) have each stream decoded once: what the budget lets go is read
// back from where it was set aside, whichever order they ask in.
TEST(ObjectStreams, EachStreamIsDecodedOnceWhateverOrderItsReadersAskIn) {
    TempFolder tmp;
    constexpr int kStreams = 6, kHeld = 90;
    constexpr size_t kLong = 1000;  // 90 KB of objects a stream
    const Packed a = pack(tmp, "a.pdf", kStreams, kHeld, kLong);
    const Packed b = pack(tmp, "b.pdf", kStreams, kHeld, kLong);
    const auto streamOf = [](int number) { return (number - 1) / 100; };
    // Every stream's first, middle and last objects, stream after stream.
    std::vector<int> forward;
    for (int k = 1; k <= kStreams; ++k)
        for (const int i : {1, kHeld / 2, kHeld}) forward.push_back(100 * k + i);
    const std::vector<int> backward(forward.rbegin(), forward.rend());
    // Back and forth between streams far apart.
    std::vector<int> across;
    for (int i = 1; i <= kHeld; i += 17)
        for (const int k : {1, kStreams, 2, kStreams - 1, 3}) across.push_back(100 * k + i);
    const struct {
        const char* name;
        std::vector<int> order;
        bool whole;  // each stream also held whole, as a reader of all its objects holds it
    } cases[] = {
        {"forward", forward, false},
        {"backward", backward, false},
        {"back and forth", across, false},
        {"held whole between reads", across, true},
    };
    // Room for two streams and a half.
    const size_t room = kHeld * kLong * 5 / 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto budget = std::make_shared<engine::DecodedBudget>(room);
        engine::ObjectStreams first(budget), second(budget);
        QFile f(a.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        engine::FileWindow window(f);
        for (int round = 0; round < 3; ++round) {
            for (const int number : c.order) {
                EXPECT_EQ(read(first, a, number, kLong), memberText(number, kLong));
                EXPECT_EQ(read(second, b, number, kLong), memberText(number, kLong));
                if (!c.whole) continue;
                const std::shared_ptr<const engine::ObjectStream> held =
                    first.hold(window, a.layout, streamOf(number));
                ASSERT_TRUE(held);
                const std::optional<std::string_view> text = held->object((number - 1) % 100, number);
                ASSERT_TRUE(text);
                EXPECT_EQ(text->substr(0, kLong), memberText(number, kLong));
            }
        }
        std::set<int> streams;
        for (const int number : c.order) streams.insert(streamOf(number));
        EXPECT_EQ(budget->decodes(), 2 * streams.size());
        EXPECT_LE(budget->held(), room + kHeld * kLong * 12 / 10);
    }
}

// Where nothing can be set aside (no temporary folder to write in), what
// the budget lets go is decoded again when it is read again: the same,
// only slower.
TEST(ObjectStreams, WhereNothingCanBeSetAsideWhatIsLetGoIsDecodedAgain) {
    TempFolder tmp;
    const Packed p = pack(tmp, "p.pdf", 3, kMembers, kSize);
    {
        const TemporaryFolderSetting missing(tmp.file("no-such-folder"));
        auto budget = std::make_shared<engine::DecodedBudget>(size_t(kMembers * kSize));
        engine::ObjectStreams streams(budget);
        for (int round = 0; round < 2; ++round)
            for (const int number : {101, 201, 301, 250})
                EXPECT_EQ(read(streams, p, number), memberText(number, kSize));
        EXPECT_EQ(budget->setAside(), 0u);
        EXPECT_GT(budget->decodes(), 3u);
    }
}

TEST(ObjectStreams, AStreamNotWrittenPlainlyIsReadAsNothing) {
    TempFolder tmp;
    Packed p = pack(tmp, "p.pdf", 1, 3, 20);
    engine::ObjectStreams streams;
    // An object the stream's table does not hold, and a number listed in a
    // stream that is no object stream.
    p.layout.entries[99] = {2, 0, 1, 0};
    EXPECT_EQ(read(streams, p, 99), "(none)");
    p.layout.entries[98] = {2, 0, 97, 0};
    EXPECT_EQ(read(streams, p, 98), "(none)");
    EXPECT_EQ(read(streams, p, 102).substr(0, 5), "(102:");
}

// A reader that reads on through other streams while it looks into one (a
// link's action, a changed object packed again) keeps what it looks into,
// though the budget lets that stream go meanwhile.
TEST(ObjectStreams, AStreamLookedIntoStaysWhileItsReaderReadsOthers) {
    TempFolder tmp;
    const Packed p = pack(tmp, "p.pdf", 3, kMembers, kSize);
    // Room for less than one stream: every read lets the others go.
    auto budget = std::make_shared<engine::DecodedBudget>(kSize);
    engine::ObjectStreams streams(budget);
    QFile f(p.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    engine::FileWindow window(f);
    std::string inner, outerAfter;
    const bool read =
        engine::readObjectText(window, p.layout, streams, {101, 0}, [&](std::string_view outer) {
            engine::readObjectText(window, p.layout, streams, {201, 0}, [&](std::string_view text) {
                engine::readObjectText(window, p.layout, streams, {350, 0},
                                       [&](std::string_view) { return true; });
                inner = std::string(text.substr(0, kSize));
                return true;
            });
            outerAfter = std::string(outer.substr(0, kSize));
            return true;
        });
    EXPECT_TRUE(read);
    EXPECT_EQ(inner, memberText(201, kSize));
    EXPECT_EQ(outerAfter, memberText(101, kSize));
    // Let go once no reader holds them: the last read alone stays.
    EXPECT_LT(budget->held(), 2 * kMembers * kSize);

    // A stream held by a caller outlives its place in the budget.
    const std::shared_ptr<const engine::ObjectStream> held = streams.hold(window, p.layout, 1);
    ASSERT_TRUE(held);
    streams.clear();
    EXPECT_EQ(budget->held(), 0u);
    const std::optional<std::string_view> text = held->object(0, 101);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->substr(0, kSize), memberText(101, kSize));
}

// A file opened twice (combined with itself) has its streams decoded, kept
// and set aside once for both openings: it takes no more of the budget, nor
// of the disk, than one opening does, and each reads on when the other
// lets go.
TEST(ObjectStreams, TheSameFileOpenedTwiceIsDecodedAndSetAsideOnce) {
    TempFolder tmp;
    const Packed a = pack(tmp, "a.pdf", 4, kMembers, kSize), b = pack(tmp, "b.pdf", 4, kMembers, kSize);
    const size_t room = kMembers * kSize * 5 / 2;
    auto budget = std::make_shared<engine::DecodedBudget>(room);
    // One file, and another of its size and identity but other bytes.
    const engine::NotedBytes keyA{.identity = {.device = 1, .inode = 2, .size = a.layout.fileSize},
                                  .digest = 8};
    engine::NotedBytes keyB = keyA;
    keyB.digest = 9;
    engine::ObjectStreams first, second, other;
    first.share(budget, keyA);
    second.share(budget, keyA);
    other.share(budget, keyB);
    for (int round = 0; round < 2; ++round) {
        for (int k = 1; k <= 4; ++k) {
            for (const int number : {100 * k + 1, 100 * k + kMembers}) {
                EXPECT_EQ(read(first, a, number), memberText(number, kSize));
                EXPECT_EQ(read(second, a, number), memberText(number, kSize));
            }
        }
    }
    EXPECT_EQ(budget->decodes(), 4u);
    EXPECT_LE(budget->setAsideCount(), 4u);
    EXPECT_LE(budget->setAside(), uint64_t(4 * kMembers * kSize * 11 / 10));
    // Another file of its own key is read on its own.
    EXPECT_EQ(read(other, b, 101), memberText(101, kSize));
    EXPECT_EQ(budget->decodes(), 5u);
    // The first opening gone, the second reads on from what they shared.
    first.clear();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(read(second, a, 100 * k + 7), memberText(100 * k + 7, kSize));
    EXPECT_EQ(budget->decodes(), 5u);
    second.clear();
    other.clear();
    EXPECT_EQ(budget->held(), 0u);
    EXPECT_EQ(budget->setAside(), 0u);
}

// Wherever nothing can be set aside (no temporary folder, a full one, a
// file-size limit past what a stream needs), the budget is twice as large:
// a file whose streams fit in that is decoded once, however often its
// readers go back and forth, and the disk is left as it was.
TEST(ObjectStreams, WhereNothingCanBeSetAsideTheBudgetDoublesAndNothingIsWritten) {
    TempFolder tmp;
    const Packed p = pack(tmp, "p.pdf", 3, kMembers, kSize);
    // Room for one stream and a half: two thrash in it, not in twice it.
    const size_t room = kMembers * kSize * 3 / 2;
    SmallFilesystem disk(8 << 20);
    enum Cause { noFolder, fullFolder, sizeLimit };
    for (const Cause cause : {noFolder, fullFolder, sizeLimit}) {
        SCOPED_TRACE(cause == noFolder ? "no folder" : cause == fullFolder ? "full folder" : "size limit");
        if (cause == fullFolder && !disk.mounted()) {
            std::printf("skipped: %s\n", disk.why().toUtf8().constData());
            continue;
        }
        const QString folder = cause == noFolder     ? tmp.file("no-such-folder")
                               : cause == fullFolder ? disk.path()
                                                     : tmp.path();
        const TemporaryFolderSetting setting(folder);
        if (cause == fullFolder) {
            ASSERT_TRUE(disk.fillUntil(16 << 10));
        }
        const uint64_t used = disk.usedBytes();
        std::optional<FileSizeLimit> limit;
        if (cause == sizeLimit) limit.emplace(kSize, FileSizeLimit::keepSignal);
        auto budget = std::make_shared<engine::DecodedBudget>(room);
        engine::ObjectStreams streams(budget);
        for (int round = 0; round < 4; ++round)
            for (const int number : {101, 250, 201, 299})
                EXPECT_EQ(read(streams, p, number), memberText(number, kSize));
        limit.reset();
        EXPECT_EQ(budget->decodes(), 2u);
        EXPECT_EQ(budget->limit(), 2 * room);
        EXPECT_EQ(budget->setAsideCount(), 0u);
        // A third stream lets the oldest go; it is decoded again when read.
        EXPECT_EQ(read(streams, p, 301), memberText(301, kSize));
        EXPECT_EQ(read(streams, p, 101), memberText(101, kSize));
        EXPECT_EQ(budget->decodes(), 4u);
        EXPECT_EQ(disk.usedBytes(), used);
        streams.clear();
        QFile::remove(disk.file("filler"));
    }
}
