// The placement plan: cell corners, numbering and turns on fronts and backs,
// in the main block and in the mixed layout's blocks.
#include "imposition/nup/nup_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nup::Block;

// The sheet is 1000 x 700 with a 980 x 680 print area and 10 gaps. There are no cut marks and
// auto-rotate is off, so the grids below follow from page size alone.
NupJob base_job() {
    NupJob j;
    j.sh_wd = 1000;
    j.sh_ht = 700;
    j.prt_wd = 980;
    j.prt_ht = 680;
    j.cut_marks = false;
    j.xg = 10;
    j.yg = 10;
    j.auto_rotate = false;
    return j;
}

// The cells need both the frame and the layout, so the frame comes first. In these tests n = 2 is
// the back when duplex is on.
std::vector<nup::Cell> cells_of(const NupJob& job, double w, double h, int n) {
    const nup::SheetFrame f = nup::sheet_frame(job);
    return nup::sheet_cells(job, f, nup::layout_page(job, f, w, h), n);
}

// Turn angles are collected in the order the cell holds them.
std::vector<int> angles(const nup::Cell& c) {
    std::vector<int> a;
    for (int i = 0; i < c.turn_count; ++i) a.push_back(c.turns[i].angle);
    return a;
}

// Four columns take 4 x 200 + 3 x 10 = 830, centred at (1000 - 830) / 2 = 85. Two rows take 610,
// centred at 45. The next column is at 85 + 210 = 295, and row 2 is at 45 + 310 = 355. The back
// mirrors to 1000 - 85 - 200 = 715.
TEST(NupCells, FrontAndMirroredBack) {
    NupJob job = base_job();  // 200 x 300 pages: 4 x 2 at (85, 45)
    const auto front = cells_of(job, 200, 300, 1);
    ASSERT_EQ(front.size(), 8u);
    EXPECT_DOUBLE_EQ(front[0].x, 85);
    EXPECT_DOUBLE_EQ(front[0].y, 45);
    EXPECT_DOUBLE_EQ(front[1].x, 295);
    EXPECT_DOUBLE_EQ(front[4].y, 355);
    EXPECT_EQ(front[4].row, 2);
    EXPECT_EQ(front[4].col, 1);

    const auto back = cells_of(job, 200, 300, 2);
    ASSERT_EQ(back.size(), 8u);
    for (size_t i = 0; i < back.size(); ++i) {
        // Mirror image about the sheet's vertical centre line, same numbers.
        EXPECT_DOUBLE_EQ(back[i].x, 1000 - front[i].x - 200);
        EXPECT_DOUBLE_EQ(back[i].y, front[i].y);
        EXPECT_EQ(back[i].col, front[i].col);
    }
    EXPECT_DOUBLE_EQ(back[0].x, 715);

    job.duplex = false;  // every side a front
    const auto single = cells_of(job, 200, 300, 2);
    EXPECT_DOUBLE_EQ(single[0].x, 85);
}

// Auto-rotate turns the front by 90. The back also turns by 90, or by 270 with flip. Flip alone
// turns the back by 180. head adds a 180 turn to row 2 only, after any rotation.
TEST(NupCells, MainBlockTurns) {
    struct Case {
        bool auto_rotate;
        int n;
        bool flip, head;
        int row;
        std::vector<int> turns;
    } cases[] = {
        {false, 1, true, false, 1, {}},       {false, 2, false, false, 1, {}},
        {false, 2, true, false, 1, {180}},    {true, 1, true, false, 1, {90}},
        {true, 2, false, false, 1, {90}},     {true, 2, true, false, 1, {270}},
        {false, 1, false, true, 2, {180}},    {false, 2, true, true, 2, {180, 180}},
        {true, 2, true, true, 2, {270, 180}}, {false, 1, false, true, 1, {}},
    };
    for (const Case& c : cases) {
        NupJob job = base_job();
        job.auto_rotate = c.auto_rotate;
        job.flip_back = c.flip;
        job.head = c.head;
        // 250 x 180 turns with auto-rotate (5 x 2), stays upright without (3 x 3).
        const auto cells = cells_of(job, 250, 180, c.n);
        const nup::Cell* cell = nullptr;
        // Takes the first cell of the wanted row.
        for (const auto& x : cells)
            if (x.row == c.row) {
                cell = &x;
                break;
            }
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(angles(*cell), c.turns) << "n=" << c.n << " flip=" << c.flip << " head=" << c.head;
    }
}

TEST(NupCells, TurnsMatchTheEngineCalls) {
    // Each turn carries an origin offset. For 90 it is (page height, 0), for 270 it is (0, page
    // width), and for 180 it is (width, height). An angle other than these gives angle 0.
    const nup::Turn q_left = nup::page_turn(90, 250, 180);
    EXPECT_EQ(q_left.ox, 180);
    EXPECT_EQ(q_left.oy, 0);
    const nup::Turn q_right = nup::page_turn(270, 250, 180);
    EXPECT_EQ(q_right.ox, 0);
    EXPECT_EQ(q_right.oy, 250);
    const nup::Turn half = nup::page_turn(180, 250, 180);
    EXPECT_EQ(half.ox, 250);
    EXPECT_EQ(half.oy, 180);
    EXPECT_EQ(nup::page_turn(45, 1, 1).angle, 0);
}

TEST(NupCells, ColumnBlock) {
    NupJob job = base_job();
    // The main block is 3 x 250 + 20 = 770 wide. With the 10 gap and the 170-wide turned block the
    // whole set is 950, centred at plm 25. The block's two cells take 510 in height, centred at
    // 95, and the second cell sits at 95 + 260 = 355. They are cells 9 and 10 after the 9 main
    // cells.
    job.mixed = true;  // 250 x 170: 3 x 3 at plm 25, column block 1 x 2
    auto front = cells_of(job, 250, 170, 1);
    ASSERT_EQ(front.size(), 11u);
    const nup::Cell& f1 = front[9];
    EXPECT_EQ(f1.block, Block::column_block);
    EXPECT_DOUBLE_EQ(f1.x, 805);  // 25 + 770 + 10
    EXPECT_DOUBLE_EQ(f1.y, 95);   // (700 - 500 - 10) / 2
    EXPECT_DOUBLE_EQ(front[10].y, 355);
    EXPECT_EQ(angles(f1), std::vector<int>{90});

    auto back = cells_of(job, 250, 170, 2);
    // The back mirrors to 1000 - 805 - 170 = 25, and the turn becomes 270, or 90 with flip.
    EXPECT_DOUBLE_EQ(back[9].x, 25);
    EXPECT_EQ(angles(back[9]), std::vector<int>{270});
    job.flip_back = true;
    back = cells_of(job, 250, 170, 2);
    EXPECT_EQ(angles(back[9]), std::vector<int>{90});

    // A typed left margin moves the main block; the back's column block is
    // still the mirror image of the front's, so the two sides register.
    job.left_margin = 50;
    front = cells_of(job, 250, 170, 1);
    back = cells_of(job, 250, 170, 2);
    // The column block follows the moved main block: 50 + 770 + 10 = 830. The back mirrors it to
    // 0.
    EXPECT_DOUBLE_EQ(front[9].x, 830);
    EXPECT_DOUBLE_EQ(back[9].x, 1000 - 830 - 170);
}

TEST(NupCells, RowBlock) {
    NupJob job = base_job();
    // The row block's three turned cells are 250 wide, so 770 in all, centred at 115 and stepping
    // by 260. They sit above the 510-high main block: 15 + 510 + 10 = 535. The back lists them in
    // reverse order.
    job.mixed = true;  // 150 x 250: 6 x 2 at pbm 15, row block 3 x 1
    const auto front = cells_of(job, 150, 250, 1);
    ASSERT_EQ(front.size(), 15u);
    const double xs[] = {115, 375, 635};
    for (int i = 0; i < 3; ++i) {
        const nup::Cell& c = front[12 + i];
        EXPECT_EQ(c.block, Block::row_block);
        EXPECT_EQ(c.col, i + 1);
        EXPECT_DOUBLE_EQ(c.x, xs[i]);
        EXPECT_DOUBLE_EQ(c.y, 535);  // 15 + 510 + 10
    }
    const auto back = cells_of(job, 150, 250, 2);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(back[12 + i].x, xs[2 - i]);
}

}  // namespace
