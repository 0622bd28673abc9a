// Counts of blank pages no output could hold are refused before any file is
// begun, naming the field and the largest count it takes; a long run of
// blank pages is written whole.
#include "blank/blank_page_limit.h"
#include "blank/blank_pages_writer.h"
#include "blank/blank_pdf_writer.h"

#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/file_bytes.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace {

// 2^23 - 1 objects, less the catalog, the page tree and the box, resources
// and content all blank pages share: one object per page.
constexpr std::int64_t kLargestBlankPdf = 8'388'607 - 5;

TEST(BlankPageLimit, BlankPdfTakesPagesUpToTheLargestCount) {
    Module1::reset_state();
    Module1::pref_unit = "pt";
    EXPECT_EQ(blank_limit::largest_blank_pdf_pages(), kLargestBlankPdf);
    const QString too_many = QString("Pages must be %1 or less.").arg(kLargestBlankPdf);
    struct {
        QString pages;
        QString message;
    } cases[] = {
        {QString::number(kLargestBlankPdf), ""},
        {QString::number(kLargestBlankPdf + 1), too_many},
        {"99999999", too_many},
        {"1000000000000000000000000000000", too_many},
    };
    TempFolder folder;
    PdfEngine engine;
    for (const auto& c : cases) {
        const QString out = folder.file("Untitled.pdf");
        const BlankPdfJob job = read_blank_pdf_job({"100", "100", c.pages}, out);
        EXPECT_EQ(blank_pdf_problem(job), c.message) << c.pages.toStdString();
        if (c.message.isEmpty()) continue;  // the largest count is taken; not written here
        const BlankPdfResult result = write_blank_pdf(job, engine);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Written long (pages written one by one), the file holds exactly one
    // object a page beside those it reckons with.
    const QString out = folder.file("Untitled.pdf");
    ASSERT_TRUE(write_blank_pdf(read_blank_pdf_job({"100", "100", "1001"}, out), engine).ok);
    EXPECT_EQ(pdf_inspect::highestObjectNumber(out) - 1001, 8'388'607 - kLargestBlankPdf);
    Module1::reset_state();
}

TEST(BlankPageLimit, AddBlanksNamesTheRowPastTheLargestCount) {
    // An input of 10 pages that brings 40 objects to its output.
    constexpr std::int64_t kBrought = 40;
    constexpr std::int64_t room = kLargestBlankPdf - kBrought;
    const QString every10 = ",1,2,3,4,5,6,7,8,9,10,";
    struct {
        const char* what;
        blank_order::Counts counts;
        QString after;
        QString message;
    } cases[] = {
        {"beginning at the limit", {double(room), 0, 0, 0, 0}, "", ""},
        {"beginning past it",
         {double(room + 1), 0, 0, 0, 0},
         "",
         QString("Blank pages at the beginning must be %1 or less.").arg(room)},
        {"end after the beginning",
         {double(room - 100), 101, 0, 0, 0},
         "",
         "Pages at the end must be 100 or less."},
        {"end filling what is left", {double(room - 100), 100, 0, 0, 0}, "", ""},
        {"after each of 10 listed pages",
         {0, 0, double(room / 10 + 1), 0, 0},
         every10,
         QString("Pages after listed pages must be %1 or less.").arg(room / 10)},
        {"after each of 10 listed pages at the limit", {0, 0, double(room / 10), 0, 0}, every10, ""},
        {"after every 5 pages",
         {0, 0, 0, double(room / 2 + 1), 5},
         "",
         QString("Pages after every group must be %1 or less.").arg(room / 2)},
        {"absurd",
         {1e300, 0, 0, 0, 0},
         "",
         QString("Blank pages at the beginning must be %1 or less.").arg(room)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blank_limit::add_blanks_refusal(c.counts, 10, c.after, kBrought), c.message) << c.what;
}

TEST(BlankPageLimit, AddBlanksPastTheLimitBeginsNoOutputAndKeepsTheOldOne) {
    TempFolder folder;
    const QString input = folder.file("in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 2));
    const QString output = blank_output_path(input);
    ASSERT_TRUE(writeBytes(output, "earlier"));
    PdfEngine engine;
    BlankPagesJob job;
    job.inputs = {input};
    job.counts.fblanks = 99999999;
    const BlankPagesResult result = write_blank_pages(job, engine);
    EXPECT_FALSE(result.ok);
    // The file's 7 objects, and what its output makes for it: an own
    // dictionary and a list of annotations for each page, a list of fields.
    EXPECT_EQ(
        result.message,
        QString("Blank pages at the beginning must be %1 or less.").arg(kLargestBlankPdf - (7 + 2 * 2 + 1)));
    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "earlier");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The largest count of blank pages at the beginning `job`'s input takes, as
// the refusal of a count past any names it; 0 where there is no such
// refusal.
std::int64_t largest_at_the_beginning(BlankPagesJob job, PdfEngine& engine) {
    job.counts.fblanks = 99999999;
    const BlankPagesResult refused = write_blank_pages(job, engine);
    const QRegularExpressionMatch m =
        QRegularExpression("^Blank pages at the beginning must be (\\d+) or less\\.$").match(refused.message);
    return refused.ok || !m.hasMatch() ? 0 : m.captured(1).toLongLong();
}

// The largest count taken for an input makes an output whose objects are
// numbered within what readers take: the input's own objects counted,
// however many it holds, and those its pages bring (a page's content and
// font, a list of its annotations). The output of a short run past the
// count from which pages are written one by one tells what the input and
// the document hold beside the blank pages, one object each.
TEST(BlankPageLimit, TheLargestCountTakenFitsTheOutput) {
    constexpr std::int64_t kMostObjects = 8'388'607;
    constexpr int kFew = 1001;
    TempFolder folder;
    struct {
        const char* what;
        std::function<bool(const QString&)> make;
    } inputs[] = {
        {"a page of three objects", [](const QString& p) { return pdf_fixtures::makeBarePagePdf(p); }},
        {"a page with its content and font", [](const QString& p) { return pdf_fixtures::makePdf(p, 1); }},
        {"4 pages of 2,500 links each",
         [](const QString& p) { return pdf_fixtures::makeAnnotatedPdf(p, 4, 2'500); }},
    };
    for (const auto& input : inputs) {
        const QString in = folder.file("in.pdf");
        ASSERT_TRUE(input.make(in)) << input.what;
        PdfEngine engine;
        BlankPagesJob job;
        job.inputs = {in};
        const std::int64_t largest = largest_at_the_beginning(job, engine);
        ASSERT_GT(largest, 0) << input.what;

        job.counts.fblanks = kFew;
        const BlankPagesResult written = write_blank_pages(job, engine);
        ASSERT_TRUE(written.ok) << input.what << ": " << written.message.toStdString();
        const std::int64_t beside = pdf_inspect::highestObjectNumber(blank_output_path(in)) - kFew;
        EXPECT_LE(largest + beside, kMostObjects) << input.what;
        EXPECT_GT(largest + beside, kMostObjects - 16) << input.what << ": no count refused that fits";
    }
}

// A file of 100,000 links on 4 pages: its links alone leave room for that
// many blank pages fewer, where every count up to 8,388,598 was taken
// whatever the file held. The count it takes is refused one past, the
// form's field named, before any file is begun.
TEST(BlankPageLimit, AFileOfManyObjectsLeavesRoomForEachOfThem) {
    constexpr std::int64_t kMostObjects = 8'388'607, kLinks = 100'000;
    TempFolder folder;
    const QString in = folder.file("index.pdf");
    ASSERT_TRUE(pdf_fixtures::makeAnnotatedPdf(in, 4, kLinks / 4));
    PdfEngine engine;
    BlankPagesJob job;
    job.inputs = {in};
    const std::int64_t largest = largest_at_the_beginning(job, engine);
    // The output holds at least the links, the 4 pages and the catalog.
    ASSERT_LE(largest + kLinks + 4 + 1, kMostObjects);
    ASSERT_GT(largest, kMostObjects - kLinks - 100);
    job.counts.fblanks = double(largest + 1);
    const BlankPagesResult result = write_blank_pages(job, engine);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QString("Blank pages at the beginning must be %1 or less.").arg(largest));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"index.pdf"});
}

// Many blank pages around an input: every page where it belongs, alike
// blank pages sharing their content, and the window kept painted.
TEST(BlankPageLimit, ManyBlankPagesAroundAnInputAreWrittenInOrder) {
    TempFolder folder;
    const QString input = folder.file("in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 3, 400, 500));
    PdfEngine engine;
    BlankPagesJob job;
    job.inputs = {input};
    job.counts.fblanks = 3000;
    job.counts.lblanks = 2;
    int ticks = 0;
    const BlankPagesResult result = write_blank_pages(job, engine, [&] { ++ticks; });
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(ticks, 3002);
    const QString output = blank_output_path(input);
    ASSERT_EQ(pdf_inspect::pageCount(output), 3005);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(output));
    for (int page : {1, 3000, 3001, 3003, 3004, 3005}) {
        const bool blank = page <= 3000 || page > 3003;
        EXPECT_EQ(pdf_inspect::pageText(output, page).trimmed().isEmpty(), blank) << page;
        EXPECT_NEAR(pdf_inspect::mediaBox(output, page).width(), 400, 1e-3) << page;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no spill left
}

}  // namespace
