// The decoded object streams the engine sets aside give their room to an
// output that needs it, whoever runs the program and however the output is
// written. On a disk of its own: a book past the decoding budget is opened,
// and what the budget lets go of its streams is set aside there, while the
// disk has room to spare; then the disk has less room left than an output
// needs, though more than enough with what the set-aside streams take, and
// the output is written there all the same:
// - a page of another file, carried as it stands;
// - drawn pages and a page of a file the PDF library must repair, written
//   whole by it, on ext4, by root (to whom ext4 gives some of the blocks it
//   holds back from others, not all) and by an ordinary user;
// - a long output, whose finished pages are kept beside it as it is made,
//   on a memory disk and on ext4.
// The last two are written as the same run writes them with its temporary
// folder on another disk.
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "support/file_bytes.h"
#include "support/ordinary_user.h"
#include "support/pdf_inspect.h"
#include "support/plain_pdf.h"
#include "support/small_filesystem.h"
#include "support/spread_streams_pdf.h"
#include "support/temp_folder.h"
#include "support/temporary_folder_setting.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether two PDFs are the same file but for their identifiers; where
// they are not, where they part.
testing::AssertionResult sameButIdentifier(const QString& a, const QString& b) {
    const QByteArray x = withoutIdentifier(bytesOf(a)), y = withoutIdentifier(bytesOf(b));
    if (!x.isEmpty() && x == y) return testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
    return testing::AssertionFailure()
           << a.toStdString() << " (" << x.size() << " bytes) and " << b.toStdString() << " (" << y.size()
           << " bytes) part at byte " << at;
}

// The same page in a file whose startxref points past its end: the PDF
// library rebuilds its cross-reference, so an output cannot carry the file
// as it stands and is written whole.
bool writeRepairedNoisePage(const QString& path, uint64_t bytes) {
    if (!writeNoisePage(path, bytes)) return false;
    QByteArray pdf = bytesOf(path);
    const qsizetype at = pdf.lastIndexOf("startxref\n");
    if (at < 0) return false;
    pdf.truncate(at + qsizetype(sizeof "startxref\n") - 1);
    pdf += QByteArray::number(pdf.size() + 4096) + "\n%%EOF\n";
    return writeBytes(path, pdf);
}

// 16 pages of 600 links whose texts make about 37 MB of object streams
// decoded, 9 MB written: 20 MB of it are set aside past the budget.
constexpr spread_streams::Shape kBook{
    .pages = 16, .streams = 16, .linksPerPage = 600, .linksPerRun = 100, .textBytes = 3600};

// Leaves `left` bytes on the disk for the running user to write: all it
// lets that user write is filled (as root on ext4, down to the blocks ext4
// holds back even from root), then `left` of it given back.
bool leaveRoom(SmallFilesystem& disk, uint64_t left) {
    if (!disk.fillUp()) return false;
    QFile filler(disk.file("filler"));
    if (filler.size() < qint64(left) || !filler.resize(filler.size() - qint64(left))) return false;
    // ext4 lets the blocks of a shortened file be written again only once
    // its journal has noted them free.
    const int fd = ::open(QFile::encodeName(disk.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The engine calls of one run, up to the first that fails, which is noted
// with what the engine says of it.
class Calls {
public:
    explicit Calls(PdfEngine& e) : e_(e) {}
    // Whether `result`, the call's, and every one before went through.
    bool operator()(int result, const char* call, int page = 0) {
        if (!failed_.empty()) return false;
        if (result >= 0) return true;
        failed_ = call;
        if (page) failed_ += " of page " + std::to_string(page);
        failed_ += ": " + e_.GetErrorMessage().toStdString();
        cause_ = e_.GetWriteFailure();
        return false;
    }
    bool ok() const { return failed_.empty(); }
    // The call that failed and the engine's message.
    const std::string& failure() const { return failed_; }
    PdfEngine::WriteFailure cause() const { return cause_; }

private:
    PdfEngine& e_;
    std::string failed_;
    PdfEngine::WriteFailure cause_ = PdfEngine::WriteFailure::none;
};

// Opens the book, whose streams past the budget are set aside in the
// temporary folder, then `opened` (the disk filled), then writes `out`:
// two drawn pages and the page of `repaired`, which the PDF library writes
// whole.
void writeWhole(Calls& run, PdfEngine& e, const QString& book, const QString& repaired, const QString& out,
                const std::function<void()>& opened) {
    e.SetUseGlobalImpFiles(true);
    if (!run(e.OpenImportFile(book), "OpenImportFile")) return;
    opened();
    if (!run(e.CreateNewPDF(out), "CreateNewPDF")) return;
    for (int page = 1; page <= 2; ++page) {
        if (!run(e.Append(), "Append", page) ||
            !run(e.SetFillColor(PdfEngine::CMYK(0, 40 * page, 255, 0)), "SetFillColor", page))
            return;
        for (int i = 0; i < 40; ++i)
            if (!run(e.Rectangle(20 + i * 13, 40 + i * 17, 11, 15, PdfEngine::fmFill), "Rectangle", page))
                return;
    }
    if (!run(e.OpenImportFile(repaired), "OpenImportFile") || !run(e.ImportPDFPage(1), "ImportPDFPage"))
        return;
    run(e.CloseFile(), "CloseFile");
}

// A long output: every page of the book imported, then kDrawnPages pages
// of kRectangles rectangles each, whose content takes some megabytes.
constexpr int kDrawnPages = 1050, kRectangles = 300;

// Opens the book, whose streams past the budget are set aside in the
// temporary folder, then `opened` (the disk filled); draws the output's
// pages, then `drawn`, and writes it to `out`.
void writeLong(Calls& run, PdfEngine& e, const QString& book, const QString& out,
               const std::function<void()>& opened, const std::function<void()>& drawn) {
    if (!run(e.OpenImportFile(book), "OpenImportFile")) return;
    opened();
    if (!run(e.CreateNewPDF(out), "CreateNewPDF") || !run(e.ImportPDFFile(1), "ImportPDFFile")) return;
    uint32_t seed = 1;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % uint32_t(below * 100)) / 100;
    };
    for (int page = 1; page <= kDrawnPages; ++page) {
        if (!run(e.Append(), "Append", page)) return;
        for (int i = 0; i < kRectangles; ++i)
            if (!run(e.Rectangle(next(560), next(800), next(40), next(40), PdfEngine::fmFill), "Rectangle",
                     page))
                return;
    }
    drawn();
    run(e.CloseFile(), "CloseFile");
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

// Whoever runs the program, an output the PDF library writes whole on a
// nearly full ext4 disk takes the room of the streams set aside there: root
// too, to whom ext4 gives some of the blocks it holds back from others, not
// all, so that the disk never looks quite full to root when a write fails.
enum class Runner { root, ordinaryUser };

class WholeOutputOnExt4 : public testing::TestWithParam<Runner> {};

TEST_P(WholeOutputOnExt4, TakesTheRoomOfTheStreamsSetAsideOnItsDisk) {
    const bool ordinary = GetParam() == Runner::ordinaryUser;
    SmallFilesystem disk(80 * kMiB, SmallFilesystem::Kind::ext4);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    // The inputs on another disk, readable by the ordinary user too.
    TempFolder roomy;
    ASSERT_EQ(::chmod(QFile::encodeName(roomy.path()).constData(), 0755), 0);
    const QString book = roomy.file("book.pdf"), repaired = roomy.file("repaired.pdf");
    ASSERT_TRUE(spread_streams::write(book, kBook));
    ASSERT_TRUE(writeRepairedNoisePage(repaired, 4 * kMiB));

    // The same run with its temporary folder on the other disk.
    const QString alone = roomy.file("alone.pdf");
    {
        ASSERT_TRUE(QDir(roomy.path()).mkdir("tmp"));
        const TemporaryFolderSetting tmp(roomy.file("tmp"));
        PdfEngine e;
        Calls run(e);
        writeWhole(run, e, book, repaired, alone, [] {});
        ASSERT_TRUE(run.ok()) << "with room: " << run.failure();
    }
    const uint64_t outputSize = uint64_t(QFileInfo(alone).size());
    ASSERT_GT(outputSize, 4 * kMiB);

    ASSERT_TRUE(QDir(disk.path()).mkdir("tmp"));
    if (ordinary) {
        ASSERT_TRUE(disk.openToAll());
        ASSERT_EQ(::chmod(QFile::encodeName(disk.file("tmp")).constData(), 01777), 0);
    }
    const QString out = disk.file("out.pdf");
    // 2 MiB less than the output needs.
    const uint64_t left = outputSize - 2 * kMiB;
    uint64_t setAside = 0;
    bool filled = false;
    {
        std::optional<OrdinaryUser> user;
        if (ordinary) {
            user.emplace();
            if (!user->available()) GTEST_SKIP() << "needs root, to run as an ordinary user";
        }
        const TemporaryFolderSetting tmp(disk.file("tmp"));
        PdfEngine e;
        Calls run(e);
        const uint64_t before = disk.usedBytes();
        writeWhole(run, e, book, repaired, out, [&] {
            setAside = disk.usedBytes() - before;
            filled = leaveRoom(disk, left);
        });
        ASSERT_TRUE(filled);
        // What the test stands on: the output fits in what is left only
        // with the room of the set-aside streams, and then easily.
        ASSERT_GT(setAside, outputSize - left + 2 * kMiB)
            << "set aside " << setAside << ", output " << outputSize << ", left " << left;
        EXPECT_TRUE(run.ok()) << run.failure();
        EXPECT_EQ(run.cause(), PdfEngine::WriteFailure::none);
        e.FreePDF();
    }
    EXPECT_TRUE(sameButIdentifier(out, alone));
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    EXPECT_EQ(entries(disk.file("tmp")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Runners, WholeOutputOnExt4, testing::Values(Runner::root, Runner::ordinaryUser),
                         [](const testing::TestParamInfo<Runner>& info) {
                             return info.param == Runner::root ? "root" : "ordinaryUser";
                         });

// A long output keeps its finished pages beside it while it is made: on a
// disk that has room for them and the output only with the room of the
// streams set aside there, the pages take that room as the output does.
class LongOutputOnANearlyFullDisk : public testing::TestWithParam<SmallFilesystem::Kind> {};

TEST_P(LongOutputOnANearlyFullDisk, ItsFinishedPagesTakeTheRoomOfTheStreamsSetAside) {
    SmallFilesystem disk(96 * kMiB, GetParam());
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    TempFolder roomy;  // made before the temporary folder is the disk's
    const QString book = roomy.file("book.pdf");
    ASSERT_TRUE(spread_streams::write(book, kBook));

    // The same run with its temporary folder elsewhere; its output on a
    // disk of its own, to see what its finished pages take there.
    SmallFilesystem other(128 * kMiB);
    ASSERT_TRUE(other.mounted()) << other.why().toStdString();
    const QString alone = other.file("alone.pdf");
    uint64_t spilled = 0;
    {
        const TemporaryFolderSetting tmp(roomy.path());
        PdfEngine e;
        Calls run(e);
        uint64_t before = 0;
        writeLong(
            run, e, book, alone, [&] { before = other.usedBytes(); },
            [&] { spilled = other.usedBytes() - before; });
        ASSERT_TRUE(run.ok()) << "with room: " << run.failure();
    }
    const uint64_t outputSize = uint64_t(QFileInfo(alone).size());
    ASSERT_EQ(pdf_inspect::pageCount(alone), kBook.pages + kDrawnPages);
    ASSERT_GT(spilled, 2 * kMiB) << "the finished pages were not kept beside the output";

    ASSERT_TRUE(QDir(disk.path()).mkdir("tmp"));
    const QString out = disk.file("out.pdf");
    // Less than the pages kept beside the output take before it is written.
    const uint64_t left = spilled - kMiB;
    uint64_t setAside = 0;
    bool filled = false;
    {
        const TemporaryFolderSetting tmp(disk.file("tmp"));
        PdfEngine e;
        Calls run(e);
        const uint64_t before = disk.usedBytes();
        writeLong(
            run, e, book, out,
            [&] {
                setAside = disk.usedBytes() - before;
                filled = leaveRoom(disk, left);
            },
            [] {});
        ASSERT_TRUE(filled);
        // What the test stands on: with the room of the set-aside streams
        // the disk has room for the finished pages (and what is still kept
        // of them in memory) and the output beside them.
        ASSERT_GT(left + setAside, spilled + kMiB + outputSize + kMiB)
            << "set aside " << setAside << ", output " << outputSize << ", pages " << spilled;
        EXPECT_TRUE(run.ok()) << run.failure();
        EXPECT_EQ(run.cause(), PdfEngine::WriteFailure::none);
        e.FreePDF();
    }
    // The output a run with room writes, which the long outputs' own tests
    // look into.
    EXPECT_TRUE(sameButIdentifier(out, alone));
    EXPECT_EQ(entries(disk.path()), (QStringList{"filler", "out.pdf", "tmp"}));
    EXPECT_EQ(entries(disk.file("tmp")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Disks, LongOutputOnANearlyFullDisk,
                         testing::Values(SmallFilesystem::Kind::tmpfs, SmallFilesystem::Kind::ext4),
                         [](const testing::TestParamInfo<SmallFilesystem::Kind>& info) {
                             return info.param == SmallFilesystem::Kind::ext4 ? "ext4" : "tmpfs";
                         });
