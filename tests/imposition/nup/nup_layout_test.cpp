// Grid layout of the sheetwise n-up writer: counts, turn, centring, the mixed
// layout's extra block, typed position, "Center Individual page" and "Equal
// Margins", on the 1000 x 700 pt sheet with a 980 x 680 print area.
#include "imposition/nup/nup_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using nup::ExtraBlock;

// The sheet, print area and gaps match the placement tests, so the layouts there can be checked
// against these numbers.
NupJob base_job() {
    NupJob j;
    j.sheet_width = 1000;
    j.sheet_height = 700;
    j.print_width = 980;
    j.print_height = 680;
    j.cut_marks = false;
    j.xg = 10;
    j.yg = 10;
    j.auto_rotate = false;
    return j;
}

// Each case holds the expected layout_page values for one page size and job setup. aocol and aorow
// matter only when extra is not none.
struct LayoutCase {
    const char* name;
    double page_w, page_h;
    void (*setup)(NupJob&);
    bool upright;
    int ocol, orow;
    double cw, ch, ogx, ogy, plm, pbm;
    ExtraBlock extra;
    int aocol, aorow, total;
};

// Turned grid: 180 x 250 fits (990 / 190) = 5 columns by (690 / 260) = 2 rows, 10 cells, against 3
// x 3 = 9 upright, so it wins. Tie: 100 x 250 gives 9 x 2 upright and 3 x 6 turned, both 18, and
// upright is kept. Without room: 320 x 330 gives 3 x 2 with 980 used, leaving no width for a
// column block. Count 2.9 keeps 2 columns, centred at (1000 - 410) / 2 = 295. Centre page: each
// page is centred in a 1000 / 3 by 350 slot. Equal margins splits the 250 left over into four gaps
// of 62.5. At 50 percent, 300 x 200 pages give 3 x 3 centred at 40.
const LayoutCase kCases[] = {
    {"turned grid wins", 250, 180, [](NupJob& j) { j.auto_rotate = true; }, false, 5, 2, 180, 250, 10, 10, 30,
     95, ExtraBlock::none, 0, 0, 10},
    {"upright grid", 200, 300, [](NupJob&) {}, true, 4, 2, 200, 300, 10, 10, 85, 45, ExtraBlock::none, 0, 0,
     8},
    {"tie keeps upright", 100, 250, [](NupJob& j) { j.auto_rotate = true; }, true, 9, 2, 100, 250, 10, 10, 10,
     95, ExtraBlock::none, 0, 0, 18},
    {"turned grid replaces typed counts", 250, 180,
     [](NupJob& j) {
         j.auto_rotate = true;
         j.columns = 1;
         j.rows = 1;
     },
     false, 5, 2, 180, 250, 10, 10, 30, 95, ExtraBlock::none, 0, 0, 10},
    {"unequal gutters swap with the turn", 250, 180,
     [](NupJob& j) {
         j.auto_rotate = true;
         j.yg = 20;
     },
     false, 5, 2, 180, 250, 20, 10, 10, 95, ExtraBlock::none, 0, 0, 10},
    {"mixed column block", 250, 170, [](NupJob& j) { j.mixed = true; }, true, 3, 3, 250, 170, 10, 10, 25, 85,
     ExtraBlock::columns, 1, 2, 11},
    {"mixed row block", 150, 250, [](NupJob& j) { j.mixed = true; }, true, 6, 2, 150, 250, 10, 10, 25, 15,
     ExtraBlock::rows, 3, 1, 15},
    {"mixed without room adds nothing", 320, 330, [](NupJob& j) { j.mixed = true; }, true, 3, 2, 320, 330, 10,
     10, 10, 15, ExtraBlock::none, 0, 0, 6},
    {"typed count cut toward zero", 200, 300, [](NupJob& j) { j.columns = 2.9; }, true, 2, 2, 200, 300, 10,
     10, 295, 45, ExtraBlock::none, 0, 0, 4},
    {"typed margins", 200, 300,
     [](NupJob& j) {
         j.left_margin = 20;
         j.bottom_margin = 0;
     },
     true, 4, 2, 200, 300, 10, 10, 20, 0, ExtraBlock::none, 0, 0, 8},
    {"centre individual page", 250, 300,
     [](NupJob& j) {
         j.columns = 3;
         j.left_margin = 5;
         j.centre_page = true;
     },
     true, 3, 2, 250, 300, 250.0 / 3, 50, 125.0 / 3, 25, ExtraBlock::none, 0, 0, 6},
    {"equal margins decide over centre page", 250, 300,
     [](NupJob& j) {
         j.columns = 3;
         j.centre_page = true;
         j.equal_margins = true;
     },
     true, 3, 2, 250, 300, 62.5, 100.0 / 3, 62.5, 100.0 / 3, ExtraBlock::none, 0, 0, 6},
    {"percent scale keeps proportions", 600, 400,
     [](NupJob& j) {
         j.percent = true;
         j.scale_x = 50;
     },
     true, 3, 3, 300, 200, 10, 10, 40, 40, ExtraBlock::none, 0, 0, 9},
};

TEST(NupLayout, WorkedExamplesAndEdges) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job();
        c.setup(job);
        const nup::PageLayout L = nup::layout_page(job, nup::sheet_frame(job), c.page_w, c.page_h);
        ASSERT_TRUE(L.fits);
        EXPECT_EQ(L.upright, c.upright);
        // The mode is "p" for an upright grid and "l" for a turned one.
        EXPECT_EQ(L.pmode(), c.upright ? "p" : "l");
        EXPECT_EQ(L.ocol, c.ocol);
        EXPECT_EQ(L.orow, c.orow);
        EXPECT_NEAR(L.cw, c.cw, 1e-9);
        EXPECT_NEAR(L.ch, c.ch, 1e-9);
        EXPECT_NEAR(L.ogx, c.ogx, 1e-9);
        EXPECT_NEAR(L.ogy, c.ogy, 1e-9);
        EXPECT_NEAR(L.plm, c.plm, 1e-9);
        EXPECT_NEAR(L.pbm, c.pbm, 1e-9);
        EXPECT_EQ(L.extra, c.extra);
        // The extra block's counts are only compared when there is an extra block.
        if (c.extra != ExtraBlock::none) {
            EXPECT_EQ(L.aocol, c.aocol);
            EXPECT_EQ(L.aorow, c.aorow);
        }
        EXPECT_EQ(L.total, c.total);
    }
}

// rocol and rorow hold the turned grid's counts, and stay 0 when auto-rotate is off. Upright 250 x
// 180 gives 3 x 3.
TEST(NupLayout, CandidateCountsOfTheTurnedGrid) {
    NupJob job = base_job();
    job.auto_rotate = true;
    const nup::PageLayout L = nup::layout_page(job, nup::sheet_frame(job), 250, 180);
    EXPECT_EQ(L.rocol, 5);
    EXPECT_EQ(L.rorow, 2);
    job.auto_rotate = false;
    const nup::PageLayout U = nup::layout_page(job, nup::sheet_frame(job), 250, 180);
    EXPECT_EQ(U.rocol, 0);
    EXPECT_EQ(U.rorow, 0);
    EXPECT_EQ(U.ocol * U.orow, 9);
}

// A percentage on one axis applies to both when the other is unset. Without percent the values are
// target sizes. A single target keeps proportions, so 300 wide gives 200 high and 100 high gives
// 150 wide. Two targets are taken as given, and no target leaves 600 x 400.
TEST(NupLayout, ScaleFields) {
    struct Case {
        bool percent;
        std::optional<double> sx, sy;
        double w, h;
    } cases[] = {
        {true, 50, {}, 300, 200},   {true, 50, 200, 300, 800},   {true, {}, 50, 300, 200},
        {false, 300, {}, 300, 200}, {false, 300, 100, 300, 100}, {false, {}, 100, 150, 100},
        {false, {}, {}, 600, 400},
    };
    for (const Case& c : cases) {
        NupJob job = base_job();
        job.percent = c.percent;
        job.scale_x = c.sx;
        job.scale_y = c.sy;
        double w = 600, h = 400;
        nup::scaled_size(job, w, h);
        EXPECT_NEAR(w, c.w, 1e-9);
        EXPECT_NEAR(h, c.h, 1e-9);
    }
}

// Everything here must end the job with "Sheet size is small." rather than
// divide by zero, loop for ever or lay out cells nobody can print.
TEST(NupLayout, NoRoomOrNonsenseSizesDoNotFit) {
    // Each case must end with fits false rather than dividing by zero or yielding cells that
    // cannot be printed.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double page_w, page_h;
        void (*setup)(NupJob&);
    } cases[] = {
        {"page larger than the print area both ways", 990, 990, [](NupJob& j) { j.auto_rotate = true; }},
        {"typed count without a number", 200, 300, [](NupJob& j) { j.columns = 0; }},
        {"negative typed count", 200, 300, [](NupJob& j) { j.rows = -3; }},
        {"zero page with zero gaps", 0, 0,
         [](NupJob& j) {
             j.xg = 0;
             j.yg = 0;
         }},
        {"zero scale", 200, 300, [](NupJob& j) { j.scale_x = 0; }},
        {"negative percentage", 200, 300,
         [](NupJob& j) {
             j.percent = true;
             j.scale_x = -50;
         }},
        {"infinite scale", 200, 300, [](NupJob& j) { j.scale_y = std::numeric_limits<double>::infinity(); }},
        {"nan page size", nan, 300, [](NupJob&) {}},
        {"zero sheet", 200, 300, [](NupJob& j) { j.sheet_width = 0; }},
        {"absurdly small scale", 200, 300,
         [](NupJob& j) {
             j.percent = true;
             j.scale_x = 0.01;
             j.xg = 0;
             j.yg = 0;
         }},
        {"absurd typed counts", 200, 300,
         [](NupJob& j) {
             j.columns = 1e12;
             j.rows = 1e12;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job();
        c.setup(job);
        EXPECT_FALSE(nup::layout_page(job, nup::sheet_frame(job), c.page_w, c.page_h).fits);
    }
}

TEST(NupLayout, SheetFrameAndCutMarkRoom) {
    NupJob job = base_job();
    job.cut_marks = true;
    job.bleed = 8.5;
    job.bleed_length = 2.83;
    job.bleed_offset = 2.83;
    nup::SheetFrame f = nup::sheet_frame(job);
    // With cut marks each print side shrinks by 2 x (length + offset) = 2 x 5.66 = 11.32.
    EXPECT_NEAR(f.opx, 980 - 11.32, 1e-9);
    EXPECT_NEAR(f.opy, 680 - 11.32, 1e-9);
    EXPECT_DOUBLE_EQ(f.bl, 8.5);

    job.bleed_offset = -5.67;  // length + offset below 0: the print area stays
    // Length plus offset is 2.83 - 5.67 < 0, so the print area is not enlarged. The negative
    // offset itself is kept.
    f = nup::sheet_frame(job);
    EXPECT_DOUBLE_EQ(f.opx, 980);
    EXPECT_DOUBLE_EQ(f.blo, -5.67);

    job.cut_marks = false;  // the fields count for nothing
    f = nup::sheet_frame(job);
    EXPECT_EQ(f.bl, 0);
    EXPECT_EQ(f.bll, 0);
    EXPECT_EQ(f.blo, 0);
    EXPECT_DOUBLE_EQ(f.opy, 680);
}

// "Center Individual page" and "Equal Margins" move the main block away from
// where the mixed layout's extra block is placed from; only a layout that
// really has that block is refused.
TEST(NupLayout, MixedLayoutRefusesCentringOnlyWithAnExtraBlock) {
    // Centring is refused only when the layout really gets an extra block. Pages of 200 x 300 get
    // none and fit with either option.
    const QString refusal = "Mixed Layout cannot be combined with Center Individual page or Equal Margins.";
    struct Case {
        const char* name;
        double page_w, page_h;
        void (*position)(NupJob&);
        bool fits;
    } cases[] = {
        {"no block, centred pages", 200, 300, [](NupJob& j) { j.centre_page = true; }, true},
        {"no block, equal margins", 200, 300, [](NupJob& j) { j.equal_margins = true; }, true},
        {"column block, centred pages", 250, 170, [](NupJob& j) { j.centre_page = true; }, false},
        {"column block, equal margins", 250, 170, [](NupJob& j) { j.equal_margins = true; }, false},
        {"column block, plain", 250, 170, [](NupJob&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job();
        job.mixed = true;
        c.position(job);
        const nup::PageLayout L = nup::layout_page(job, nup::sheet_frame(job), c.page_w, c.page_h);
        EXPECT_EQ(L.fits, c.fits);
        EXPECT_EQ(L.refusal, c.fits ? QString() : refusal);
    }
}

// A grid past the cell limit says why, typed or fitted, in the main block or
// with the mixed layout's block; a grid that does not fit at all leaves the
// writer's "Sheet size is small.".
TEST(NupLayout, TooManyCellsGivesTheCause) {
    NupJob job = base_job();
    job.columns = 1000;
    job.rows = 1000;
    // 1000 x 1000 = 1000000 cells is refused with its count, while 100 x 100 = 10000 fits.
    nup::PageLayout L = nup::layout_page(job, nup::sheet_frame(job), 200, 300);
    EXPECT_FALSE(L.fits);
    EXPECT_EQ(L.refusal, "Too many pages on one sheet side (1000000). Please check Columns and Rows.");

    job = base_job();
    job.columns = 100;
    job.rows = 100;
    L = nup::layout_page(job, nup::sheet_frame(job), 200, 300);
    EXPECT_TRUE(L.fits);
    EXPECT_EQ(L.total, 10000);

    job = base_job();
    job.print_width = 0.5;
    L = nup::layout_page(job, nup::sheet_frame(job), 200, 300);
    // A print area too small for one page gives no refusal text, which leaves the message to the
    // writer.
    EXPECT_FALSE(L.fits);
    EXPECT_TRUE(L.refusal.isEmpty());
}

// With "Mixed Layout" the main block stays upright so its extra block fits the
// spacing it was counted for, even when auto-rotate is ticked again.
TEST(NupLayout, MixedKeepsTheMainBlockUpright) {
    NupJob job = base_job();
    job.mixed = true;
    job.auto_rotate = true;
    // auto-rotate is ignored here, so the main block stays upright and the total is 9 main cells
    // plus the 2-cell column block.
    const nup::PageLayout L = nup::layout_page(job, nup::sheet_frame(job), 250, 170);
    EXPECT_TRUE(L.upright);
    EXPECT_EQ(L.total, 11);
}

}  // namespace
