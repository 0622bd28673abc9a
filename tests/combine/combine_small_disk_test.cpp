// A combine on a disk that really fills, and under a real file-size limit.
// The decoded object streams the engine sets aside never cost the output
// its room: a book past the decoding budget, combined with itself on the
// disk its temporary folder shares, is written as it is with no temporary
// folder at all. An output the disk cannot hold, or past the size the
// program may write, is refused with its cause, leaves nothing behind and
// keeps yesterday's output; the program is never ended by the limit.
#include "combine_test_files.h"
#include "engine/object_stream.h"
#include "shared/file_messages.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/small_filesystem.h"
#include "support/spread_streams_pdf.h"
#include "support/temporary_folder_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;

// 10 pages of 600 links whose texts make about 20 MB of object streams
// decoded, 5 MB written: past the engine's decoding budget alone.
bool writeBook(const QString& path, int pages = 10) {
    return spread_streams::write(
        path, {.pages = pages, .streams = 12, .linksPerPage = 600, .linksPerRun = 100, .textBytes = 3200});
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(CombineOnASmallDisk, ABookWithItselfOnTheDiskOfItsTemporaryFolderIsWrittenAsWithNoTemporaryFolder) {
    // Room for the book, its output and a little more, not for the output
    // and the book's streams set aside beside it.
    SmallFilesystem disk(32 * kMiB);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString book = disk.file("a.pdf");
    ASSERT_TRUE(writeBook(book));
    ASSERT_GT(pdf_inspect::decodedObjectStreamBytes(book),
              engine::DecodedBudget::kDefaultBytes + engine::DecodedBudget::kDefaultBytes / 8);
    ASSERT_TRUE(QDir(disk.path()).mkdir("tmp"));

    // The same run with nothing set aside, on a roomy disk.
    TempFolder roomy;
    ASSERT_TRUE(QFile::copy(book, roomy.file("a.pdf")));
    CombineResult alone;
    {
        const TemporaryFolderSetting none(roomy.file("no-such-folder"));
        alone = combine_test::combined({roomy.file("a.pdf"), roomy.file("a.pdf")});
    }
    ASSERT_TRUE(alone.ok) << alone.message.toStdString();

    CombineResult shared;
    {
        const TemporaryFolderSetting tmp(disk.file("tmp"));
        shared = combine_test::combined({book, book});
    }
    ASSERT_TRUE(shared.ok) << shared.message.toStdString();
    // Byte for byte, but for the file's identifier, made of its path and
    // the time it was written.
    EXPECT_EQ(withoutIdentifier(bytesOf(shared.pdf_out)), withoutIdentifier(bytesOf(alone.pdf_out)));
    EXPECT_EQ(pdf_inspect::pageCount(shared.pdf_out), 20);
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(shared.pdf_out, &log)) << log.toStdString();
    EXPECT_EQ(entries(disk.path()), (QStringList{"a.pdf", "a_Combined.pdf", "tmp"}));
    EXPECT_EQ(entries(disk.file("tmp")), QStringList());
}

// An output that cannot be written whole, for the room of its disk or the
// size the program may write, is refused for that cause: no file of it is
// left, and the output an earlier run wrote stays as it was.
TEST(CombineOnASmallDisk, AnOutputTheDiskOrTheSizeLimitCannotHoldIsRefusedForItsCause) {
    struct Case {
        const char* name;
        uint64_t disk;       // the output's disk, 0: a roomy one
        uint64_t sizeLimit;  // 0: none
    };
    const Case cases[] = {
        {"a disk too small", 12 * kMiB, 0},
        {"a file-size limit", 0, 4 * kMiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SmallFilesystem> disk;
        TempFolder roomy;
        QString folder = roomy.path();
        if (c.disk) {
            disk.emplace(c.disk);
            if (!disk->mounted()) {
                std::printf("skipped %s: %s\n", c.name, disk->why().toUtf8().constData());
                continue;
            }
            folder = disk->path();
        }
        // 6 pages: about 3 MB written, 12 MB of streams decoded.
        const QString book = QDir(folder).filePath("a.pdf"), old = QDir(folder).filePath("a_Combined.pdf");
        ASSERT_TRUE(writeBook(book, 6));
        ASSERT_TRUE(writeBytes(old, "yesterday"));
        const TemporaryFolderSetting tmp(roomy.path());
        CombineResult result;
        {
            // The limit's signal left as the program sets it: the engine's
            // to ignore, or the end of the test.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit, FileSizeLimit::keepSignal);
            result = combine_test::combined({book, book, book, book});
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.disk ? file_messages::no_room("a_Combined.pdf")
                                         : file_messages::too_large("a_Combined.pdf"));
        EXPECT_EQ(bytesOf(old), "yesterday");
        QStringList left = entries(folder);
        left.removeAll("a.pdf");
        left.removeAll("a_Combined.pdf");
        EXPECT_EQ(left, QStringList()) << "left behind";
    }
}
