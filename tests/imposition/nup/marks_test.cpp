// Mark geometry: cut, inner and fold ticks of the cells and of the mixed
// layout's blocks, and the job text's place beside the main block. (The
// marks and texts both imposition modules share are tested in
// tests/imposition/common.)
#include "imposition/nup/cut_marks.h"
#include "imposition/nup/sheet_furniture.h"

#include <gtest/gtest.h>

namespace {

using nup::Block;
using nup::EdgeSets;

// Letters are added in the fixed order L, R, B, T, so sets compare as short strings. An empty
// string means no edge gets ticks.
std::string edges(const EdgeSets& e) {
    std::string s;
    if (e.left) s += 'L';
    if (e.right) s += 'R';
    if (e.bottom) s += 'B';
    if (e.top) s += 'T';
    return s;
}

// The main block is 3 x 2 in every case. The extra block is 4 x 1 for the row block and 2 x 3
// otherwise. On a back the left and right letters swap, as with LB on the front and RB on the back
// for cell (1, 1). Setting inner gives every edge.
TEST(CutMarks, EdgeSetsFollowTheBlockOutline) {
    struct Case {
        Block block;
        bool back, inner;
        int p, q;
        const char* sets;
    } cases[] = {
        // Main block 3 x 2.
        {Block::main, false, false, 1, 1, "LB"},
        {Block::main, false, false, 2, 1, "B"},
        {Block::main, false, false, 3, 2, "RT"},
        {Block::main, true, false, 1, 1, "RB"},
        {Block::main, true, false, 3, 2, "LT"},
        {Block::main, false, true, 2, 1, "LRBT"},
        // Column block 2 x 3.
        {Block::column_block, false, false, 2, 1, "RB"},
        {Block::column_block, false, false, 1, 2, ""},
        {Block::column_block, false, false, 2, 3, "RT"},
        {Block::column_block, true, false, 1, 1, "LB"},
        {Block::column_block, true, false, 2, 2, ""},
        // Row block 4 x 1: never a bottom set without "Inner".
        {Block::row_block, false, false, 1, 1, "LT"},
        {Block::row_block, false, false, 2, 1, "T"},
        {Block::row_block, false, false, 4, 1, "RT"},
        {Block::row_block, true, false, 1, 1, "RT"},
        {Block::row_block, true, false, 4, 1, "LT"},
        {Block::row_block, false, true, 2, 1, "LRBT"},
    };
    for (const Case& c : cases) {
        nup::CutMarkStyle s;
        s.inner = c.inner;
        nup::CutMarkGrid g;
        g.ocol = 3;
        g.orow = 2;
        // The extra-block dimensions follow the block under test, so a cell is judged against its
        // own block's outline.
        g.aocol = c.block == Block::row_block ? 4 : 2;
        g.aorow = c.block == Block::row_block ? 1 : 3;
        g.back = c.back;
        EXPECT_EQ(edges(nup::edge_sets(c.block, s, g, c.p, c.q)), c.sets)
            << int(c.block) << " back=" << c.back << " p=" << c.p << " q=" << c.q;
    }
    // In a one-cell grid every edge lies on the outline, so front and back both get all four.
    nup::CutMarkGrid one;
    one.ocol = one.orow = 1;
    EXPECT_EQ(edges(nup::edge_sets(Block::main, {}, one, 1, 1)), "LRBT");
    one.back = true;
    EXPECT_EQ(edges(nup::edge_sets(Block::main, {}, one, 1, 1)), "LRBT");
}

// With this style, the ticks in the tests below sit 8.5 in from each cell corner along the edge.
// They start 2.83 outside the edge and end 5.66 out. There is one fold tick per vertical edge.
nup::CutMarkStyle a4_style() {
    nup::CutMarkStyle s;
    s.bl = 8.5;
    s.blo = 2.83;
    s.bll = 2.83;
    s.fold_v = 1;
    s.inner = true;
    return s;
}

// A single 595.28 x 841.89 cell, so every edge carries cut ticks.
nup::CutMarkGrid a4_grid(bool upright) {
    nup::CutMarkGrid g;
    g.cw = 595.28;
    g.ch = 841.89;
    g.upright = upright;
    g.ocol = g.orow = g.aocol = g.aorow = 1;
    return g;
}

void expect_segment(const nup::Segment& s, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(s.x0, x1, 1e-9);
    EXPECT_NEAR(s.y0, y1, 1e-9);
    EXPECT_NEAR(s.x1, x2, 1e-9);
    EXPECT_NEAR(s.y1, y2, 1e-9);
}

// Order is left, right, bottom, top. The left side has cut ticks at 8.5 and 841.89 - 8.5 = 833.39,
// then the fold at 841.89 / 2 = 420.945. The right side starts at 595.28 + 2.83 = 598.11. Bottom
// ticks are at 8.5 and 595.28 - 8.5 = 586.78. The top starts at 841.89 + 2.83 = 844.72.
TEST(CutMarks, TickCoordinatesOfAnUprightCell) {
    const auto t = nup::cell_mark_segments(Block::main, a4_style(), a4_grid(true), 1, 1);
    // left: 2 cut + 1 fold; right: 3; bottom and top: 2 each (fold_h 0).
    ASSERT_EQ(t.size(), 10u);
    expect_segment(t[0], -2.83, 8.5, -5.66, 8.5);
    expect_segment(t[1], -2.83, 833.39, -5.66, 833.39);
    expect_segment(t[2], -2.83, 420.945, -5.66, 420.945);
    expect_segment(t[3], 598.11, 8.5, 600.94, 8.5);
    expect_segment(t[6], 8.5, -2.83, 8.5, -5.66);
    expect_segment(t[7], 586.78, -2.83, 586.78, -5.66);
    expect_segment(t[8], 8.5, 844.72, 8.5, 847.55);
}

TEST(CutMarks, TurnedCellsTradeFoldCounts) {
    // On a turned cell the fold_v tick moves to the bottom and top edges, at 595.28 / 2 = 297.64.
    const auto t = nup::cell_mark_segments(Block::main, a4_style(), a4_grid(false), 1, 1);
    ASSERT_EQ(t.size(), 10u);  // left 2, right 2, bottom 3, top 3
    expect_segment(t[6], 297.64, -2.83, 297.64, -5.66);
}

TEST(CutMarks, ColumnBlockCellIsTurned) {
    nup::CutMarkStyle s = a4_style();
    s.fold_v = 0;
    // A column-block cell is turned, so its sides swap. The left ticks are at 8.5 and 595.28 - 8.5
    // = 586.78, the right edge is at 841.89 + 2.83 = 844.72, and the bottom ticks are at 8.5 and
    // 833.39. With fold_v 0 there are 8 ticks.
    const auto t = nup::cell_mark_segments(Block::column_block, s, a4_grid(true), 1, 1);
    ASSERT_EQ(t.size(), 8u);
    expect_segment(t[0], -2.83, 8.5, -5.66, 8.5);
    expect_segment(t[1], -2.83, 586.78, -5.66, 586.78);
    expect_segment(t[2], 844.72, 8.5, 847.55, 8.5);
    expect_segment(t[4], 8.5, -2.83, 8.5, -5.66);
    expect_segment(t[5], 833.39, -2.83, 833.39, -5.66);

    // fold_h 1 with upright main cells: one tick mid-height on the block
    // cell's left and right edges (along the page's own width).
    s.fold_h = 1;
    const auto f = nup::cell_mark_segments(Block::column_block, s, a4_grid(true), 1, 1);
    ASSERT_EQ(f.size(), 10u);
    // The fold tick lies at 595.28 / 2 = 297.64 on the left edge, after that edge's two cut ticks.
    expect_segment(f[2], -2.83, 297.64, -5.66, 297.64);
}

// Each of the left and right edges carries two cut ticks and one tick per whole fold, so the total
// is 2 x left_ticks + 4. A fold count of 2.9 gives 2 fold ticks per edge. -1 and 0.5 give none.
// 1e12 is capped at kMaxFoldTicks.
TEST(CutMarks, FoldCountsAndOffsets) {
    nup::CutMarkStyle s;
    s.inner = true;
    nup::CutMarkGrid g;
    g.cw = 100;
    g.ch = 90;
    g.ocol = g.orow = 1;
    struct Case {
        double fold_v;
        size_t left_ticks;
    } cases[] = {{2.9, 4}, {-1, 2}, {0.5, 2}, {1e12, 2 + nup::kMaxFoldTicks}};
    for (const Case& c : cases) {
        s.fold_v = c.fold_v;
        const auto t = nup::cell_mark_segments(Block::main, s, g, 1, 1);
        EXPECT_EQ(t.size(), 2 * c.left_ticks + 4) << c.fold_v;
    }
    s.fold_v = 2.9;
    auto t = nup::cell_mark_segments(Block::main, s, g, 1, 1);
    // Two folds divide the 90-high edge into thirds, at 30 and 60.
    EXPECT_NEAR(t[2].y0, 30, 1e-9);
    EXPECT_NEAR(t[3].y0, 60, 1e-9);

    s.fold_v = 0;
    s.blo = -2;  // ticks start inside the cell and run out across its edge
    s.bll = 5;
    t = nup::cell_mark_segments(Block::main, s, g, 1, 1);
    // The tick starts 2 inside the edge and ends 5 further out, at -3.
    expect_segment(t[0], 2, 0, -3, 0);
}

// The centre cell of a 3 x 3 grid touches no outline edge, so without inner it gets no ticks.
TEST(CutMarks, InnerCellWithoutInnerHasNoTicks) {
    nup::CutMarkGrid g;
    g.ocol = g.orow = 3;
    EXPECT_TRUE(nup::cell_mark_segments(Block::main, {}, g, 2, 2).empty());
}

TEST(JobText, OriginBesideTheMainBlock) {
    nup::PageLayout L;
    L.ocol = 2;
    L.cw = 245;
    L.ogx = 10;
    L.plm = 100;
    L.pbm = 50;
    const QPointF o = nup::job_text_origin(L);
    // x is past the block's right edge by 14.17. That edge is plm 100 + 2 x 245 + 1 gap of 10 =
    // 600, giving 614.17. y is pbm 50 + 14.17 = 64.17.
    EXPECT_NEAR(o.x(), 614.17, 1e-9);
    EXPECT_NEAR(o.y(), 64.17, 1e-9);
}

}  // namespace
