// The object streams an engine keeps decoded for its import files: each
// read once for all the readers of its file, and all of them together held
// within one budget, the stream read longest ago let go first, whichever
// file it belongs to. A job of many files with large object streams holds
// no more than the budget, and what is let go reads the same again.
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/field_records.h"
#include "engine/object_stream.h"
#include "support/temp_folder.h"

#include <QFile>

#include <cstdio>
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

// Object `number` read through `streams`, from its start to its end.
std::string read(engine::ObjectStreams& streams, const Packed& p, int number) {
    QFile f(p.path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    engine::FileWindow window(f);
    const std::optional<std::string_view> text = streams.object(window, p.layout, number, 0);
    return text ? std::string(text->substr(0, kSize)) : std::string("(none)");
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
    ASSERT_LT(one, kMembers * kSize * 11 / 10);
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
    // Two streams held: the last two read, of the second file.
    EXPECT_EQ(budget->held(), 2 * one);
    // What was let go is read again, the same.
    EXPECT_EQ(read(first, a, 101), memberText(101, kSize));
    EXPECT_EQ(read(second, b, 450), memberText(450, kSize));
    EXPECT_EQ(budget->held(), 2 * one);
    // A file let go gives its share back; one gone, its streams go with it.
    second.clear();
    EXPECT_EQ(budget->held(), one);
    {
        engine::ObjectStreams gone(budget);
        EXPECT_EQ(read(gone, a, 250), memberText(250, kSize));
        EXPECT_EQ(budget->held(), 2 * one);
    }
    EXPECT_EQ(budget->held(), one);
    // A stream larger than the whole budget is read all the same, alone.
    auto small = std::make_shared<engine::DecodedBudget>(kSize);
    engine::ObjectStreams alone(small);
    EXPECT_EQ(read(alone, a, 399), memberText(399, kSize));
    EXPECT_EQ(read(alone, a, 201), memberText(201, kSize));
    EXPECT_EQ(small->held(), one);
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
    const bool read = engine::readObjectText(window, p.layout, streams, {101, 0}, [&](std::string_view outer) {
        engine::readObjectText(window, p.layout, streams, {201, 0}, [&](std::string_view text) {
            engine::readObjectText(window, p.layout, streams, {350, 0}, [&](std::string_view) { return true; });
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
