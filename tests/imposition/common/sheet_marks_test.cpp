// The sheet-centre lines, the OPA targets and the L marks.
#include "imposition/common/corner_marks.h"
#include "imposition/common/sheet_centre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace imposition;

namespace {

// The marks come from floating-point arithmetic, so each end of a segment is compared coordinate
// by coordinate within 1e-9.
void expect_segment(const Segment& s, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(s.x0, x0, 1e-9);
    EXPECT_NEAR(s.y0, y0, 1e-9);
    EXPECT_NEAR(s.x1, x1, 1e-9);
    EXPECT_NEAR(s.y1, y1, 1e-9);
}

// One column and one row give no line. Two columns and three rows give the vertical line first, at
// 1000 / 2 = 500, then horizontals at 600 / 3 = 200 and 400.
TEST(SheetCentre, LinesDivideTheSheet) {
    EXPECT_TRUE(sheet_centre_lines(1000, 700, 1, 1).empty());
    const auto l = sheet_centre_lines(1000, 600, 2, 3);
    ASSERT_EQ(l.size(), 3u);
    expect_segment(l[0], 500, 0, 500, 600);
    expect_segment(l[1], 0, 200, 1000, 200);
    expect_segment(l[2], 0, 400, 1000, 400);
}

// Each line runs edge to edge across the sheet, so on a 900-wide sheet the horizontals end at x
// 900.
TEST(SheetCentre, DividesTheWholeSheet) {
    const std::vector<Segment> expected = {{450, 0, 450, 600}, {0, 200, 900, 200}, {0, 400, 900, 400}};
    EXPECT_EQ(sheet_centre_lines(900, 600, 2, 3), expected);
    EXPECT_TRUE(sheet_centre_lines(900, 600, 1, 1).empty());
}

// The worked example: 320 x 475 mm sheet, 4 mm targets, 3 mm side and
// 12.5 mm top margins, 2 mm white ring.
CornerMarkSettings worked_example() {
    // The comment's millimetres are given in points (1 mm = 72 / 25.4 pt). opa_r is the target
    // radius, half of the 4 mm target.
    CornerMarkSettings s;
    s.sheet_w = 907.09;
    s.sheet_h = 1346.46;
    s.side_m = 8.5;
    s.top_m = 35.43;
    s.opa_r = 5.67;
    s.white_m = 5.67;
    s.opa = true;
    return s;
}

TEST(OpaMarks, CentresRingsAndLMarks) {
    CornerMarkSettings s = worked_example();
    CornerMarks m = corner_marks(s);
    ASSERT_EQ(m.white.size(), 4u);
    ASSERT_EQ(m.black.size(), 4u);
    EXPECT_TRUE(m.l_marks.empty());
    // Each centre sits one radius inside the margin lines. x is 8.5 + 5.67 = 14.17, or 907.09 -
    // 14.17 = 892.92 on the right. y is 35.43 + 5.67 = 41.1 at the top, and the same distance from
    // the far edge at the bottom. The ring radius is opa_r + white_m = 11.34.
    const double cx[] = {14.17, 892.92, 14.17, 892.92};
    const double cy[] = {41.1, 41.1, 1346.46 - 41.1, 1346.46 - 41.1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.black[i].x, cx[i], 1e-9);
        EXPECT_NEAR(m.black[i].y, cy[i], 1e-9);
        EXPECT_NEAR(m.black[i].r, 5.67, 1e-9);
        EXPECT_NEAR(m.white[i].r, 11.34, 1e-9);
    }

    // A zero white margin drops every ring.
    s.white_m = 0;
    EXPECT_TRUE(corner_marks(s).white.empty());

    s.opa = false;
    s.lmark = true;
    s.white_m = 5.67;  // a ring belongs to an OPA target only
    m = corner_marks(s);
    EXPECT_TRUE(m.black.empty());
    EXPECT_TRUE(m.white.empty());
    ASSERT_EQ(m.l_marks.size(), 8u);
    // Each L mark starts at a margin corner, with a horizontal arm and then a vertical one, each 2
    // x 5.67 = 11.34 long: 8.5 + 11.34 = 19.84 and 35.43 + 11.34 = 46.77. Right-side corners are
    // at 907.09 - 8.5 = 898.59, and bottom corners at 1346.46 - 35.43 = 1311.03.
    expect_segment(m.l_marks[0], 8.5, 35.43, 19.84, 35.43);
    expect_segment(m.l_marks[1], 8.5, 35.43, 8.5, 46.77);
    expect_segment(m.l_marks[2], 898.59, 35.43, 887.25, 35.43);
    expect_segment(m.l_marks[3], 898.59, 35.43, 898.59, 46.77);
    expect_segment(m.l_marks[7], 898.59, 1311.03, 898.59, 1299.69);
}

TEST(OpaMarks, DiscsTouchTheMarginLinesFromInside) {
    // The disc radius is passed separately from the settings. The bottom discs lie at 1346.46 -
    // 41.1 = 1305.36.
    const auto discs = opa_discs(worked_example(), 5.67);
    const double expected[4][2] = {{14.17, 41.1}, {892.92, 41.1}, {14.17, 1305.36}, {892.92, 1305.36}};
    ASSERT_EQ(discs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(discs[i].x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(discs[i].y, expected[i][1], 1e-9) << i;
        EXPECT_EQ(discs[i].r, 5.67);
    }
}

TEST(OpaMarks, LArmsAreTwiceTheRadius) {
    const auto arms = l_mark_segments(worked_example());
    ASSERT_EQ(arms.size(), 8u);
    const double corners[4][2] = {{8.5, 35.43}, {898.59, 35.43}, {8.5, 1311.03}, {898.59, 1311.03}};
    // Arms come in pairs per corner, so i / 2 picks the corner. One of dx and dy is always zero,
    // so their sum is the arm length. A midpoint strictly inside the sheet proves the arm points
    // inward.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(arms[i].x0, corners[i / 2][0], 1e-9) << i;
        EXPECT_NEAR(arms[i].y0, corners[i / 2][1], 1e-9) << i;
        // Each arm is 2 x R = 11.34 long and points into the sheet.
        EXPECT_NEAR(std::abs(arms[i].x1 - arms[i].x0) + std::abs(arms[i].y1 - arms[i].y0), 11.34, 1e-9) << i;
        const double mid_x = (arms[i].x0 + arms[i].x1) / 2, mid_y = (arms[i].y0 + arms[i].y1) / 2;
        EXPECT_TRUE(mid_x > 0 && mid_x < 907.09 && mid_y > 0 && mid_y < 1346.46) << i;
    }
    EXPECT_NEAR(arms[0].x1, 19.84, 1e-9);
    EXPECT_NEAR(arms[1].y1, 46.77, 1e-9);
}

}  // namespace
