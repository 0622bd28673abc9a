// The file every output is written through, on a disk of its own that
// really fills: a write the disk has no room for is told as that, by its
// own error, and stops the file for good; where room can be given back, the
// write goes on in it and the file is whole; a folder with no file left to
// give (no inode) refuses the output for room, not as an unwritable folder.
#include <gtest/gtest.h>

#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/output_file.h"
#include "support/file_bytes.h"
#include "support/small_filesystem.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;

int created(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

uint64_t deviceOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return uint64_t(info.st_dev);
}

}  // namespace

TEST(OutputFile, AWriteWithNoRoomFailsForRoomUnlessRoomIsGivenBack) {
    struct Case {
        const char* name;
        bool roomGiven;  // the giver frees the disk's filler
    };
    for (const Case c : {Case{"no room given back", false}, Case{"room given back", true}}) {
        SCOPED_TRACE(c.name);
        SmallFilesystem disk(4 * kMiB);
        if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
        ASSERT_TRUE(disk.fillUntil(kMiB));
        const uint64_t device = deviceOf(disk.path());
        int asked = 0;
        std::optional<uint64_t> askedFor;
        engine::OutputFile out(created(disk.file("out")), "writing out", 64 << 10, [&](uint64_t on) {
            ++asked;
            askedFor = on;
            return c.roomGiven && QFile::remove(disk.file("filler"));
        });
        // Twice what is left, in pieces of a few buffers.
        std::string bytes;
        for (int k = 0; bytes.size() < 2 * kMiB; ++k) bytes += "piece " + std::to_string(k) + '\n';
        try {
            for (size_t at = 0; at < bytes.size(); at += 200 << 10)
                out.put(bytes.data() + at, std::min<size_t>(200 << 10, bytes.size() - at));
            out.close();
            EXPECT_TRUE(c.roomGiven) << "written past the disk's room";
            EXPECT_EQ(bytesOf(disk.file("out")), QByteArray::fromStdString(bytes))
                << "a piece lost or written twice";
            EXPECT_EQ(asked, 1);
        } catch (const WriteFailed& e) {
            EXPECT_FALSE(c.roomGiven) << e.what();
            EXPECT_EQ(e.cause, PdfEngine::WriteFailure::noRoom);
            EXPECT_EQ(out.failure(), ENOSPC);
            // Asked once for the write that failed.
            EXPECT_EQ(asked, 1);
            // Nothing more is written once a write failed.
            const uint64_t used = disk.usedBytes();
            EXPECT_THROW(out.put("more", 4), WriteFailed);
            EXPECT_THROW(out.flush(), WriteFailed);
            EXPECT_FALSE(out.tryPut("more", 4));
            EXPECT_EQ(disk.usedBytes(), used);
            // Started again, it is empty and takes bytes.
            ASSERT_TRUE(out.restart());
            EXPECT_EQ(out.failure(), 0);
            out.put("%PDF", 4);
            out.close();
            EXPECT_EQ(bytesOf(disk.file("out")), "%PDF");
        }
        EXPECT_EQ(askedFor, device);
    }
}

// A new output's file, made beside its target: refused for room where the
// disk has no file left to give, as an unwritable folder where its folder
// is gone; removed unless it replaced its target.
TEST(OutputFile, ANewOutputsFileIsRefusedForItsOwnReasonAndLeavesNothingBehind) {
    SmallFilesystem disk(4 * kMiB, SmallFilesystem::Kind::tmpfs, "nr_inodes=8");
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    ASSERT_TRUE(writeBytes(disk.file("out.pdf"), "yesterday"));
    {
        engine::OutputBeside temp(disk.file("out.pdf"));
        engine::OutputFile out(temp.take(), "writing out", 4096);
        out.put("%PDF-1.7\n", 9);
        out.close();
        temp.replaceTarget();
    }
    EXPECT_EQ(bytesOf(disk.file("out.pdf")), "%PDF-1.7\n");
    { engine::OutputBeside unused(disk.file("out.pdf")); }
    // Every inode taken.
    for (int k = 0; ::close(created(disk.file(QString("f%1").arg(k)))) == 0; ++k) ASSERT_LT(k, 100);
    const QStringList all = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    try {
        engine::OutputBeside temp(disk.file("out.pdf"));
        ADD_FAILURE() << "made a file where no inode was left";
    } catch (const WriteFailed& e) {
        EXPECT_EQ(e.cause, PdfEngine::WriteFailure::noRoom) << e.what();
    }
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), all);
    EXPECT_EQ(bytesOf(disk.file("out.pdf")), "%PDF-1.7\n");

    try {
        engine::OutputBeside temp(disk.file("gone/out.pdf"));
        ADD_FAILURE() << "made a file in a folder that is not there";
    } catch (const WriteFailed& e) {
        ADD_FAILURE() << "a missing folder told as " << e.what();
    } catch (const EngineError&) {
    }
}
