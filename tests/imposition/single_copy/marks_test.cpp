// Where the single-copy cut, inner and fold marks of a cell go. (The sheet
// marks both imposition modules share are tested in tests/imposition/common.)
#include "imposition/single_copy/cut_marks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace single_copy_writer;

namespace {

CutMarkSettings cell_100x200() {
    CutMarkSettings s;
    s.bl = 10;
    s.bll = 5;
    s.blo = 2;
    s.cw = 100;
    s.ch = 200;
    s.ocol = 1;
    s.orow = 1;
    return s;
}

TEST(SingleCopyCutMarks, OneCellGetsEightMarksPointingOutward) {
    const std::vector<Segment> expected = {
        {-2, 10, -7, 10},   {-2, 190, -7, 190},    // left
        {102, 10, 107, 10}, {102, 190, 107, 190},  // right
        {10, -2, 10, -7},   {90, -2, 90, -7},      // bottom
        {10, 202, 10, 207}, {90, 202, 90, 207},    // top
    };
    EXPECT_EQ(cut_mark_segments(cell_100x200(), 1, 1), expected);
}

TEST(SingleCopyCutMarks, OnlyOuterEdgesWithoutInner) {
    CutMarkSettings s = cell_100x200();
    s.ocol = 3;
    s.orow = 3;
    EXPECT_TRUE(cut_mark_segments(s, 2, 2).empty());
    // The bottom-left cell: its left and bottom sides only.
    const auto corner = cut_mark_segments(s, 1, 1);
    ASSERT_EQ(corner.size(), 4u);
    EXPECT_EQ(corner[0], (Segment{-2, 10, -7, 10}));
    EXPECT_EQ(corner[2], (Segment{10, -2, 10, -7}));
    // The top-right cell: its right and top sides.
    const auto far = cut_mark_segments(s, 3, 3);
    ASSERT_EQ(far.size(), 4u);
    EXPECT_EQ(far[0], (Segment{102, 10, 107, 10}));
    EXPECT_EQ(far[3], (Segment{90, 202, 90, 207}));

    s.inner = true;
    EXPECT_EQ(cut_mark_segments(s, 2, 2).size(), 8u);
}

TEST(SingleCopyCutMarks, FoldMarksFollowThePageTurn) {
    struct Case {
        const char* name;
        QString pmode;
        double fold_h, fold_v;
        size_t left_count, bottom_count;  // marks on one side, the two trim marks included
    };
    const Case cases[] = {
        {"upright, two folds across the width", "p", 2, 0, 2, 4},
        {"turned, the same folds on the sides", "l", 2, 0, 4, 2},
        {"a fraction is dropped", "p", 2.9, 1, 3, 4},
        {"negative counts draw no fold", "p", -1, -3, 2, 2},
    };
    for (const Case& c : cases) {
        CutMarkSettings s = cell_100x200();
        s.pmode = c.pmode;
        s.fold_h = c.fold_h;
        s.fold_v = c.fold_v;
        const auto marks = cut_mark_segments(s, 1, 1);
        EXPECT_EQ(marks.size(), 2 * c.left_count + 2 * c.bottom_count) << c.name;
    }
    CutMarkSettings s = cell_100x200();
    s.fold_h = 2;
    const auto marks = cut_mark_segments(s, 1, 1);
    // Bottom side: trim marks at 10 and 90, folds at thirds between them.
    EXPECT_NEAR(marks[6].x0, 10 + 80.0 / 3, 1e-9);
    EXPECT_NEAR(marks[7].x0, 10 + 160.0 / 3, 1e-9);
    EXPECT_EQ(marks[7].y1, -7);
}

TEST(SingleCopyCutMarks, NegativeOffsetStartsInsideTheCell) {
    CutMarkSettings s = cell_100x200();
    s.blo = -3;
    const auto marks = cut_mark_segments(s, 1, 1);
    EXPECT_EQ(marks[0], (Segment{3, 10, -2, 10}));
    EXPECT_EQ(marks[2], (Segment{97, 10, 102, 10}));
}

}  // namespace
