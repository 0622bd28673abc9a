// The import file reader qpdf parses through, against qpdf's own reader of a
// whole file in memory: both must answer every call alike.
#include "engine/block_file_input.h"

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"
#include "support/written_over.h"

namespace {

// The reader's block size; every file size, border and seek distance in these tests is counted in
// it.
constexpr size_t kBlock = BlockFileInput::kBlockSize;

// Writes `bytes` under `name` in the temporary folder and returns its path; a failed open only
// marks the test failed, and the path is still returned.
std::string write(TempFolder& tmp, const QString& name, const std::string& bytes) {
    QFile f(tmp.file(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
    return tmp.file(name).toStdString();
}

// Line ends in runs of every kind, some of them across block borders.
std::string sample(size_t size, unsigned seed) {
    // Seeded, so a given size always yields the same sample; an empty size leaves every loop idle,
    // and under 50 bytes no line ends are scattered.
    std::mt19937 random(seed);
    std::string s(size, 'x');
    for (char& c : s) c = char('a' + random() % 26);
    for (size_t i = 0; i < size / 50; ++i) s[random() % size] = random() % 2 ? '\r' : '\n';
    // Around each block border the four bytes from border-2 to border+1 alternate by position,
    // '\r' on odd and '\n' on even, so a two-byte line end of one order or the other always
    // straddles the border.
    for (size_t border = kBlock; border < size; border += kBlock) {
        for (size_t at : {border - 2, border - 1, border, border + 1})
            if (at < size) s[at] = at % 2 ? '\r' : '\n';
    }
    return s;
}

// The same bytes opened twice: `blocks` reads the file on disk, `whole` reads them from memory
// through qpdf's own source, which serves as the reference answer.
struct Pair {
    Pair(const std::string& path, const std::string& bytes)
        : blocks(QString::fromStdString(path)),
          whole("whole",
                new Buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())), bytes.size()),
                true) {}
    BlockFileInput blocks;
    BufferInputSource whole;
};

// ASSERT in this void helper only returns from it, so callers check nothing after a mismatch that
// would need it to stop them.
void expectSame(Pair& p, const std::string& step) {
    ASSERT_EQ(p.blocks.tell(), p.whole.tell()) << step;
    ASSERT_EQ(p.blocks.getLastOffset(), p.whole.getLastOffset()) << step;
}

TEST(BlockFileInput, AnswersEveryCallAsAWholeFileInMemoryDoes) {
    TempFolder tmp;
    // Sizes cover an empty file, one byte, part of a block, exactly one block, one byte over,
    // several blocks with a remainder, and three blocks more than BlockFileInput::kBlocks.
    for (const size_t size : {size_t(0), size_t(1), size_t(100), kBlock, kBlock + 1, 5 * kBlock + 777,
                              (BlockFileInput::kBlocks + 3) * kBlock}) {
        const std::string bytes = sample(size, unsigned(size));
        const std::string path = write(tmp, QString("f%1").arg(size), bytes);
        Pair p(path, bytes);
        // A different seed from the sample's, so the operations do not follow the bytes' own
        // pattern.
        std::mt19937 random(unsigned(size) + 7);
        std::string a, b;
        for (int step = 0; step < 4000; ++step) {
            const std::string what = "size " + std::to_string(size) + " step " + std::to_string(step);
            // Eight choices: 0 to 2 read, 3 skips a line end, 4 seeks absolutely, 5 steps back, 6
            // seeks from the end, 7 unreads a byte.
            const int op = int(random() % 8);
            if (op <= 2) {  // small reads, the tokenizer's; now and then a big one
                // One read in ten asks for up to three blocks, so it crosses block borders in one
                // call.
                const size_t n = random() % 10 == 0 ? random() % (3 * kBlock) : random() % 300;
                a.assign(n, '\0');
                b.assign(n, '\0');
                // Only the count actually read is compared, so the zero filling past it never
                // matters.
                const size_t ra = p.blocks.read(a.data(), n), rb = p.whole.read(b.data(), n);
                ASSERT_EQ(ra, rb) << what;
                ASSERT_EQ(a.substr(0, ra), b.substr(0, rb)) << what;
            } else if (op == 3) {
                ASSERT_EQ(p.blocks.findAndSkipNextEOL(), p.whole.findAndSkipNextEOL()) << what;
            } else if (op == 4) {
                // Up to nine bytes past the end, so seeking beyond the file is compared too.
                const qpdf_offset_t to = qpdf_offset_t(random() % (size + 10));
                p.blocks.seek(to, SEEK_SET);
                p.whole.seek(to, SEEK_SET);
            } else if (op == 5) {
                const qpdf_offset_t back = -qpdf_offset_t(random() % 40);
                // A step back is made only where it stays at or after the start, since a negative
                // position throws.
                if (p.whole.tell() + back >= 0) {
                    p.blocks.seek(back, SEEK_CUR);
                    p.whole.seek(back, SEEK_CUR);
                }
            } else if (op == 6) {
                // A distance of 0 to `size` back from the end lands anywhere from the end to the
                // very start.
                const qpdf_offset_t back = -qpdf_offset_t(random() % (size + 1));
                p.blocks.seek(back, SEEK_END);
                p.whole.seek(back, SEEK_END);
            } else {
                p.blocks.unreadCh('x');
                p.whole.unreadCh('x');
            }
            expectSame(p, what);
            // After every operation one byte is read through fastRead on both, then positions are
            // compared again.
            char ca = 0, cb = 0;  // the tokenizer's own buffered reading on top
            ASSERT_EQ(p.blocks.fastRead(ca), p.whole.fastRead(cb)) << what;
            ASSERT_EQ(ca, cb) << what;
            expectSame(p, what);
        }
        EXPECT_EQ(p.blocks.size(), qpdf_offset_t(size));
        // A position before the start throws rather than clamping to zero.
        EXPECT_THROW(p.blocks.seek(-1, SEEK_SET), std::runtime_error);
        p.blocks.rewind();
        EXPECT_EQ(p.blocks.tell(), 0);
    }
}

TEST(BlockFileInput, AFileShortenedWhileOpenFailsTheReadInsteadOfTheProcess) {
    TempFolder tmp;
    const std::string bytes = sample(4 * kBlock, 3);
    const std::string path = write(tmp, "short.pdf", bytes);
    BlockFileInput in(QString::fromStdString(path));
    // Shortened to one block after the reader was opened, so its recorded size is now four times
    // the file's.
    ASSERT_TRUE(QFile::resize(QString::fromStdString(path), qint64(kBlock)));
    std::string buffer(100, '\0');
    in.seek(qpdf_offset_t(2 * kBlock), SEEK_SET);
    EXPECT_THROW(in.read(buffer.data(), buffer.size()), std::runtime_error);
    in.seek(0, SEEK_SET);
    EXPECT_EQ(in.read(buffer.data(), buffer.size()), buffer.size());  // what is still there reads
    EXPECT_EQ(buffer, bytes.substr(0, 100));
}

// A file let go of is read again only where its path still names that very
// file: another of the same size put in its place, the file written over or
// removed fails the read with the file's path, and no other bytes are read;
// so does the file written over with its modification time put back. Its
// mode changed, a link made to it, its times moved, an identical copy renamed
// over it or its own bytes written over it leave its bytes as they were: it
// reads on.
TEST(BlockFileInput, AFileLetGoIsReadAgainOnlyWhereItIsTheSameFile) {
    enum class Change {
        none,
        modeChanged,
        linked,
        touched,
        identicalCopyRenamedOver,
        ownBytesWrittenOver,
        renamedOver,
        writtenOver,
        writtenOverTimeKept,
        removed
    };
    for (const Change change : {Change::none, Change::modeChanged, Change::linked, Change::touched,
                                Change::identicalCopyRenamedOver, Change::ownBytesWrittenOver, Change::renamedOver,
                                Change::writtenOver, Change::writtenOverTimeKept, Change::removed}) {
        // Failures print the case's index in the enum.
        SCOPED_TRACE(int(change));
        TempFolder tmp;
        const std::string bytes = sample(3 * kBlock, 5);
        // The replacement has the same size as the original but other bytes, so size alone cannot
        // tell them apart.
        const std::string other = sample(3 * kBlock, 6);
        const QString path = QString::fromStdString(write(tmp, "in.pdf", bytes));
        const QString replacement = QString::fromStdString(write(tmp, "other.pdf", other));
        const QString copy = QString::fromStdString(write(tmp, "copy.pdf", bytes));
        // Writes `written` over the file, then marks it as written later: a
        // file system's clock may not have moved on since it was opened.
        const auto writeOver = [&](const std::string& written) {
            QFile f(path);
            // ReadWrite opens without truncating: writing "" changes only the time, and writing
            // bytes of equal length replaces the content in place.
            return f.open(QIODevice::ReadWrite) && f.write(written.data(), qint64(written.size())) == qint64(written.size()) &&
                   f.setFileTime(QFileInfo(path).lastModified().addSecs(2), QFileDevice::FileModificationTime);
        };
        BlockFileInput in(path);
        std::string buffer(100, '\0');
        ASSERT_EQ(in.read(buffer.data(), buffer.size()), buffer.size());
        // Reads before the release come from the open file; every later read must reopen by path.
        in.release();
        switch (change) {
            case Change::none:
                break;
            case Change::modeChanged:
                ASSERT_TRUE(changeKeepingBytes(
                    path, [&] { return ::chmod(QFile::encodeName(path).constData(), 0600) == 0; }));
                break;
            case Change::linked:
                ASSERT_TRUE(changeKeepingBytes(path, [&] {
                    return ::link(QFile::encodeName(path).constData(),
                                  QFile::encodeName(tmp.file("link.pdf")).constData()) == 0;
                }));
                break;
            case Change::touched:
                ASSERT_TRUE(writeOver(""));
                break;
            case Change::identicalCopyRenamedOver:
                ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()),
                          0);
                break;
            case Change::ownBytesWrittenOver:
                ASSERT_TRUE(writeOver(bytes));
                break;
            case Change::renamedOver:
                ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(),
                                      QFile::encodeName(path).constData()),
                          0);
                break;
            case Change::writtenOver:
                ASSERT_TRUE(writeOver(other));
                break;
            case Change::writtenOverTimeKept:
                ASSERT_TRUE(writeOverKeepingTimes(path, QByteArray::fromStdString(other)));
                break;
            case Change::removed:
                ASSERT_TRUE(QFile::remove(path));
                break;
        }
        // Block 2 was never read before the release, so its bytes must come from the file as it
        // stands now.
        in.seek(qpdf_offset_t(2 * kBlock), SEEK_SET);
        // The six changes that keep the bytes, each expected to read on with the original content.
        if (change == Change::none || change == Change::modeChanged || change == Change::linked ||
            change == Change::touched || change == Change::identicalCopyRenamedOver ||
            change == Change::ownBytesWrittenOver) {
            ASSERT_EQ(in.read(buffer.data(), buffer.size()), buffer.size());
            EXPECT_EQ(buffer, bytes.substr(2 * kBlock, 100));
            continue;
        }
        // A read that returns is a failure, reported with its first ten bytes; the change must
        // surface as engine::InputChanged naming the original path.
        try {
            in.read(buffer.data(), buffer.size());
            ADD_FAILURE() << "read on: " << buffer.substr(0, 10);
        } catch (const engine::InputChanged& e) {
            EXPECT_EQ(e.path, path);
        }
    }
}

TEST(BlockFileInput, AMissingFileOrAFolderIsRefused) {
    TempFolder tmp;
    EXPECT_THROW(BlockFileInput(tmp.file("missing.pdf")), std::runtime_error);
    // A folder's path is refused just as a missing file's is, at construction.
    EXPECT_THROW(BlockFileInput(tmp.path()), std::runtime_error);
}

}  // namespace
