/*
 * Feeds hand-made page sizes straight into PageAnalysis::add_page, with no PDF file, and checks
 * the figures it keeps and the text that display_pages and report_size make from them. The table
 * appears whenever sizes or turns differ, and its orientation column appears only when turns
 * differ. A uniform file gives the short summary with no trailing CR.
 */
#include "pdf_info/pdf_report.h"

#include "pdf_info/page_analysis.h"

#include <gtest/gtest.h>

namespace {

struct Page {
    double w, h, r;
};

// Adds the pages in order, so the first entry becomes page 1.
PageAnalysis analysis_of(std::initializer_list<Page> pages) {
    PageAnalysis a;
    for (const Page& p : pages) a.add_page(p.w, p.h, p.r);
    return a;
}

// The report with its control characters spelled out, so a failure shows where.
std::string visible(const QString& text) {
    QString out = text;
    out.replace(QChar(13), "[CR]").replace(QChar(9), "[TAB]");
    return out.toStdString();
}

TEST(PdfReport, MixedSizesAndOrientationsGiveTheFullTable) {
    const auto a = analysis_of({{612, 792, 0}, {612, 792, 90}, {792, 612, 0}});
    const QString expected =
        "Paper Size - Min : 215.900 x 215.900 mm     Max : 279.400 x 279.400 mm\r"
        "Page Count : 3     Different Page Orientation\r"
        "\r"
        "Page\tSize (mm) & Orientation\r"
        "1\t\t215.900 x 279.400\t0\r"
        "2\t\t215.900 x 279.400\t90\r"
        "3\t\t279.400 x 215.900\t0\r";
    EXPECT_EQ(visible(display_pages(a, "mm")), visible(expected));
    EXPECT_TRUE(report_has_table(a));
}

TEST(PdfReport, MixedSizesWithOneOrientationLeaveOutTheOrientationColumn) {
    // All turns are 0, so the heading and the rows drop the orientation column and the count line
    // has no orientation note.
    const auto a = analysis_of({{612, 792, 0}, {612, 792, 0}, {792, 612, 0}});
    const QString expected =
        "Paper Size - Min : 215.900 x 215.900 mm     Max : 279.400 x 279.400 mm\r"
        "Page Count : 3\r"
        "\r"
        "Page\tSize (mm)\r"
        "1\t\t215.900 x 279.400\r"
        "2\t\t215.900 x 279.400\r"
        "3\t\t279.400 x 215.900\r";
    EXPECT_EQ(visible(display_pages(a, "mm")), visible(expected));
}

TEST(PdfReport, EqualSizesWithDifferentOrientationsStillGiveATable) {
    // diff_size is false, yet diff_rot alone brings the table; 612 x 792 pt is 8.5 x 11 in at 72
    // pt per inch.
    const auto a = analysis_of({{612, 792, 0}, {612, 792, 180}});
    EXPECT_FALSE(a.diff_size);
    EXPECT_TRUE(a.diff_rot);
    const QString expected =
        "Paper Size - Min : 8.500 x 11.000 in     Max : 8.500 x 11.000 in\r"
        "Page Count : 2     Different Page Orientation\r"
        "\r"
        "Page\tSize (in) & Orientation\r"
        "1\t\t8.500 x 11.000\t0\r"
        "2\t\t8.500 x 11.000\t180\r";
    EXPECT_EQ(visible(display_pages(a, "in")), visible(expected));
}

TEST(PdfReport, UniformFileGivesOneSizeAndTheCountWithoutATrailingReturn) {
    struct {
        const char* unit;
        const char* expected;
    } cases[] = {
        {"mm", "Paper Size : 215.900 x 279.400 mm\r\rPage Count : 4"},
        {"in", "Paper Size : 8.500 x 11.000 in\r\rPage Count : 4"},
        {"cm", "Paper Size : 21.590 x 27.940 cm\r\rPage Count : 4"},
        {"pt", "Paper Size : 612.000 x 792.000 pt\r\rPage Count : 4"},
    };
    // All four pages share one size and a turn of 90, so there is no table; 612 pt is 21.59 cm and
    // 792 pt is 27.94 cm.
    const auto a = analysis_of({{612, 792, 90}, {612, 792, 90}, {612, 792, 90}, {612, 792, 90}});
    EXPECT_FALSE(report_has_table(a));
    for (const auto& c : cases) EXPECT_EQ(visible(display_pages(a, c.unit)), visible(c.expected)) << c.unit;
}

TEST(PageAnalysisTest, ExtremesAreKeptForWidthAndHeightApart) {
    // Widths are 500, 400 and 600 and heights 700, 800 and 600. The smallest width comes from page
    // 2 and the smallest height from page 3, so the minima are not any one page's size.
    const auto a = analysis_of({{500, 700, 0}, {400, 800, 0}, {600, 600, 0}});
    EXPECT_EQ(a.page_count, 3);
    EXPECT_EQ(a.min_wd, 400);
    EXPECT_EQ(a.max_wd, 600);
    EXPECT_EQ(a.min_ht, 600);
    EXPECT_EQ(a.max_ht, 800);
    ASSERT_EQ(a.pg_w.size(), 4u);
    EXPECT_EQ(a.pg_w[0], 0);
    EXPECT_EQ(a.pg_w[2], 400);
}

TEST(PageAnalysisTest, EveryPageIsComparedWithPageOneAndTheSmallestDifferenceCounts) {
    // The comparison is exact: 0.001 pt more width is already a difference.
    EXPECT_TRUE(analysis_of({{612, 792, 0}, {612.001, 792, 0}}).diff_size);
    EXPECT_FALSE(analysis_of({{612, 792, 0}, {612, 792, 0}}).diff_size);
    // Page 3 equals page 2 but not page 1: still a difference.
    const auto a = analysis_of({{612, 792, 0}, {500, 792, 90}, {500, 792, 90}});
    EXPECT_TRUE(a.diff_size);
    EXPECT_TRUE(a.diff_rot);
}

TEST(PdfReport, SizesRoundToThreeDecimalsHalfAwayFromZero) {
    EXPECT_EQ(report_size(612, "mm"), "215.900");
    // 1 pt is 25.4 / 72 = 0.35277 mm, shown as 0.353; 595.276 pt is 209.9996 mm, shown as 210.000.
    EXPECT_EQ(report_size(1, "mm"), "0.353");
    EXPECT_EQ(report_size(595.276, "mm"), "210.000");
    EXPECT_EQ(report_size(0, "in"), "0.000");
}

}  // namespace
