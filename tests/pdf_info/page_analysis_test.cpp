/*
 * Runs the page analysis end to end on PDFs that the fixtures write into a temporary folder, and
 * checks two things: the figures in the AnalysisResult and the text that display_pages builds from
 * them. analyze reads a file through the fixture's engine and returns ok, a message and a
 * PageAnalysis whose per-page arrays are indexed from 1. Each test builds its files, then
 * analyzes, then asserts. Several tests analyze twice with one engine to show that a later run
 * keeps nothing of an earlier one, and the bad-input test also checks that a failed run leaves the
 * file's bytes unchanged.
 */
#include "pdf_info/page_analysis.h"

#include "engine/pdf_engine.h"
#include "pdf_info/pdf_report.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include <functional>

namespace {

// Spells out CR and TAB on both sides of a comparison, so a failed report check shows where the
// line breaks and columns differ.
std::string visible(const QString& text) {
    QString out = text;
    out.replace(QChar(13), "[CR]").replace(QChar(9), "[TAB]");
    return out.toStdString();
}

// Builds one page plan from a box in points and a turn in degrees; any other plan field is set by
// the test afterwards when it needs one.
pdf_fixtures::PagePlan page(double w, double h, int rotate) {
    pdf_fixtures::PagePlan pg;
    pg.width = w;
    pg.height = h;
    pg.rotate = rotate;
    return pg;
}

// SHA-256 of the file's bytes, or an empty array if the file cannot be opened, so a file that
// never existed hashes equal before and after.
QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Each test gets its own temporary folder and engine, so no file or engine state passes from one
// test to the next.
class PdfAnalysisRun : public ::testing::Test {
protected:
    TempFolder folder;
    PdfEngine engine;
};

TEST_F(PdfAnalysisRun, AUniformFileReportsOneSizeAndItsCount) {
    const QString path = folder.file("letter.pdf");
    // 612 x 792 pt is a letter page: 612 / 72 * 25.4 = 215.900 mm and 792 / 72 * 25.4 = 279.400
    // mm.
    ASSERT_TRUE(pdf_fixtures::makePdf(path, 5, 612, 792));
    const AnalysisResult result = analyze(path, engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // One size for every page gives the short form: the summary, a blank line and the count, with
    // no closing CR and no table.
    EXPECT_EQ(visible(display_pages(result.analysis, "mm")),
              visible("Paper Size : 215.900 x 279.400 mm\r\rPage Count : 5"));
    EXPECT_FALSE(report_has_table(result.analysis));
}

TEST_F(PdfAnalysisRun, MixedSizesAndOrientationsReportEveryPage) {
    const QString path = folder.file("mixed.pdf");
    // Widths are 612, 612 and 792 and heights are 792, 792 and 612, so the minima kept apart are
    // 612 x 612 pt and the maxima 792 x 792 pt, which is the 215.900 and 279.400 mm of the
    // summary; page 2's turn of 90 does not swap its size.
    ASSERT_TRUE(pdf_fixtures::makePdf(path, {page(612, 792, 0), page(612, 792, 90), page(792, 612, 0)}));
    const AnalysisResult result = analyze(path, engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QString expected =
        "Paper Size - Min : 215.900 x 215.900 mm     Max : 279.400 x 279.400 mm\r"
        "Page Count : 3     Different Page Orientation\r"
        "\r"
        "Page\tSize (mm) & Orientation\r"
        "1\t\t215.900 x 279.400\t0\r"
        "2\t\t215.900 x 279.400\t90\r"
        "3\t\t279.400 x 215.900\t0\r";
    EXPECT_EQ(visible(display_pages(result.analysis, "mm")), visible(expected));
}

// A page of 306 x 396 units of 2 pt is a letter page: its size is told in
// points, and so a file of it and a letter page of points is of one size.
TEST_F(PdfAnalysisRun, SizesAreInPointsWhateverUnitThePageHas) {
    const QString path = folder.file("units.pdf");
    auto units = page(306, 396, 0);
    units.userUnit = 2;
    ASSERT_TRUE(pdf_fixtures::makePdf(path, {units, page(612, 792, 0)}));
    const AnalysisResult result = analyze(path, engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(visible(display_pages(result.analysis, "pt")),
              visible("Paper Size : 612.000 x 792.000 pt\r\rPage Count : 2"));
}

TEST_F(PdfAnalysisRun, SizesAreThePagesCropBoxesUnrotated) {
    const QString path = folder.file("crop.pdf");
    auto cropped = page(612, 792, 270);
    // The crop box is 540 x 720 inside a 612 x 792 media box. The reported size is the crop box,
    // and the turn of 270 is kept in pg_r rather than swapping width and height.
    cropped.cropBox = QRectF(36, 36, 540, 720);
    ASSERT_TRUE(pdf_fixtures::makePdf(path, {cropped}));
    const AnalysisResult result = analyze(path, engine);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(visible(display_pages(result.analysis, "pt")),
              visible("Paper Size : 540.000 x 720.000 pt\r\rPage Count : 1"));
    EXPECT_EQ(result.analysis.pg_r[1], 270);
}

TEST_F(PdfAnalysisRun, ASecondAnalysisStartsAfresh) {
    const QString ten = folder.file("ten.pdf");
    const QString four = folder.file("four.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(ten, 10, 500, 500));
    ASSERT_TRUE(pdf_fixtures::makePdf(
        four, {page(300, 400, 0), page(400, 300, 0), page(300, 400, 0), page(300, 400, 0)}));
    // The ten-page file is analyzed first only to leave figures behind that must not survive into
    // the next run.
    ASSERT_TRUE(analyze(ten, engine).ok);
    const AnalysisResult result = analyze(four, engine);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.analysis.page_count, 4);
    // Slot 0 is unused, so four pages need five entries; a size left over from the ten-page run
    // would be 11.
    EXPECT_EQ(result.analysis.pg_w.size(), 5u);
    // Summary, count, empty line, heading and four page lines.
    EXPECT_EQ(display_pages(result.analysis, "pt").count(QChar(13)), 8);
}

// The report needs each page's box and turn only: a page whose content
// cannot be decoded is measured like the others, and nothing is refused.
TEST_F(PdfAnalysisRun, APageWithUndecodableContentIsStillMeasured) {
    const QString path = folder.file("bad.pdf");
    ASSERT_TRUE(pdf_fixtures::makeBadContentPdf(path));
    const AnalysisResult result = analyze(path, engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(result.analysis.page_count, 2);
    // Index 2 is the second page, whose box is read like the first page's.
    EXPECT_EQ(result.analysis.pg_w[2], 200);
    EXPECT_EQ(result.analysis.pg_h[2], 200);
    EXPECT_EQ(visible(display_pages(result.analysis, "pt")),
              visible("Paper Size : 200.000 x 200.000 pt\r\rPage Count : 2"));
}

// A page without a size (an empty MediaBox) in an otherwise sound file: the
// file is reported, every other page with its size.
TEST_F(PdfAnalysisRun, APageWithoutSizeDoesNotStopTheReport) {
    const QString path = folder.file("sizeless.pdf");
    // Page 2 has a 0 x 0 box. analyze still succeeds and keeps the zero width in place rather than
    // dropping or renumbering pages, so page 3 stays at index 3 with its turn of 90.
    ASSERT_TRUE(pdf_fixtures::makePdf(path, {page(612, 792, 0), page(0, 0, 0), page(792, 612, 90)}));
    const AnalysisResult result = analyze(path, engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(result.analysis.page_count, 3);
    EXPECT_EQ(result.analysis.pg_w[1], 612);
    EXPECT_EQ(result.analysis.pg_h[1], 792);
    EXPECT_EQ(result.analysis.pg_w[2], 0);
    EXPECT_EQ(result.analysis.pg_w[3], 792);
    EXPECT_EQ(result.analysis.pg_r[3], 90);
}

// Each bad kind of input must fail, give a message naming the file, report zero pages and leave
// the file's bytes unchanged.
TEST_F(PdfAnalysisRun, BadInputsGiveAMessageAndNoFigures) {
    struct {
        const char* name;
        std::function<bool(const QString&)> make;
    } bad[] = {
        {"damaged.pdf", [](const QString& p) { return pdf_fixtures::makeDamagedPdf(p); }},
        {"locked.pdf", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); }},
        {"empty.pdf", [](const QString& p) { return pdf_fixtures::makeEmptyPdf(p); }},
        {"notes.txt", [](const QString& p) { return pdf_fixtures::makeNonPdf(p); }},
        {"missing.pdf", [](const QString&) { return true; }},
    };
    // A good file first, so stale figures would show if they were kept.
    const QString good = folder.file("good.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(good, 3, 612, 792));
    ASSERT_TRUE(analyze(good, engine).ok);
    // For missing.pdf the maker writes nothing and returns true, so the run meets a path with no
    // file and both digests are empty.
    for (const auto& b : bad) {
        const QString path = folder.file(b.name);
        ASSERT_TRUE(b.make(path)) << b.name;
        // The hash is taken before analysis, so any write to the input shows up as a changed
        // digest.
        const QByteArray before = digest(path);
        const AnalysisResult result = analyze(path, engine);
        EXPECT_FALSE(result.ok) << b.name;
        EXPECT_TRUE(result.message.contains(b.name)) << result.message.toStdString();
        EXPECT_EQ(result.analysis.page_count, 0) << b.name;
        EXPECT_EQ(digest(path), before) << b.name;
    }
    // The same engine must still read a good file after all the failures.
    EXPECT_TRUE(analyze(good, engine).ok);
}

}  // namespace
