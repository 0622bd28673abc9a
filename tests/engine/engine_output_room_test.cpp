// The decoded object streams the engine sets aside give their room to an
// output that needs it. On a disk of its own: a book past the decoding
// budget is opened, and what the budget lets go of its streams is set
// aside there, while the disk has room to spare; then a page of another
// file, larger than what the disk has left, is written there. The output
// is written whole all the same, in the room the set-aside streams gave
// back, and the book reads on as before.
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "support/pdf_inspect.h"
#include "support/plain_pdf.h"
#include "support/small_filesystem.h"
#include "support/spread_streams_pdf.h"
#include "support/temp_folder.h"
#include "support/temporary_folder_setting.h"

#include <QDir>
#include <QFileInfo>

#include <random>
#include <string>

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;

// A one-page PDF whose page shows a grey picture of `bytes` bytes of noise,
// which no filter makes smaller.
bool writeNoisePage(const QString& path, uint64_t bytes) {
    const uint64_t width = 4096, height = bytes / width + 1;
    std::string noise(width * height, '\0');
    std::mt19937 random(7);
    for (char& c : noise) c = char(random());
    return plain_pdf::write_objects(
        path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
               "/Resources << /XObject << /Im0 5 0 R >> >> >>",
               plain_pdf::stream("q 595 0 0 842 0 0 cm /Im0 Do Q"),
               "<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                   std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
                   std::to_string(noise.size()) + " >>\nstream\n" + noise + "\nendstream"});
}

}  // namespace

TEST(EngineOutputRoom, AnOutputTheDiskHasNoRoomForTakesTheRoomOfTheStreamsSetAsideThere) {
    SmallFilesystem disk(64 * kMiB);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    TempFolder roomy;  // made before the temporary folder is the disk's
    ASSERT_TRUE(QDir(disk.path()).mkdir("tmp"));
    const TemporaryFolderSetting tmp(disk.file("tmp"));
    // About 27 MB of streams decoded, a page in each: opening the book reads
    // them all, and the engine keeps 16 MiB of them.
    const QString book = disk.file("book.pdf");
    ASSERT_TRUE(spread_streams::write(
        book, {.pages = 24, .streams = 24, .linksPerPage = 300, .linksPerRun = 50, .textBytes = 3600}));
    const uint64_t before = disk.usedBytes();

    PdfEngine engine;
    engine.SetUseGlobalImpFiles(true);
    ASSERT_GE(engine.OpenImportFile(book), 0);
    const uint64_t setAside = disk.usedBytes() - before;
    ASSERT_GT(setAside, 6 * kMiB) << "the book's streams were not set aside on its disk";

    // A page larger than what the disk has left, less than what the
    // streams set aside there take.
    const QString large = roomy.file("large.pdf");
    ASSERT_TRUE(writeNoisePage(large, disk.freeBytes() + 2 * kMiB));
    ASSERT_GE(engine.OpenImportFile(large), 0);
    const QString out = disk.file("out.pdf");
    ASSERT_GE(engine.CreateNewPDF(out), 0);
    ASSERT_GE(engine.ImportPDFPage(1), 0);
    EXPECT_GE(engine.CloseFile(), 0) << engine.GetErrorMessage().toStdString();
    EXPECT_EQ(engine.GetWriteFailure(), PdfEngine::WriteFailure::none);
    EXPECT_GT(QFileInfo(out).size(), qint64(QFileInfo(large).size()));
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    EXPECT_EQ(QDir(disk.file("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // The book reads on: its pages, their streams decoded again.
    ASSERT_GE(engine.ReOpenImportFile(0), 0);
    ASSERT_GE(engine.CreateNewPDF(roomy.file("pages.pdf")), 0);
    for (const int page : {1, 12, 24}) EXPECT_GE(engine.ImportPDFPage(page), 0) << page;
    EXPECT_GE(engine.CloseFile(), 0) << engine.GetErrorMessage().toStdString();
    EXPECT_EQ(pdf_inspect::pageCount(roomy.file("pages.pdf")), 3);
    engine.FreePDF();
}
