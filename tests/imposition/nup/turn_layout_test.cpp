// The geometry of work-and-turn and work-and-tumble sheets without a PDF: the
// grid counts and their even rules, the upright or turned choice, the block's
// place, the filler entries and the sheet sequences, and how each cell's page
// is turned.
#include "imposition/nup/turn_tumble_layout.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using nup::Pairing;

constexpr double kTol = 0.01;

// 1000 x 700 sheet and print area, no gaps, no cut marks, upright only.
NupJob base_job() {
    NupJob j;
    j.sh_wd = j.prt_wd = 1000;
    j.sh_ht = j.prt_ht = 700;
    // With no marks, no gaps and the print area equal to the sheet, counts come from the sheet
    // alone: 100 × 100 pages fit 10 × 7.
    j.cut_marks = false;
    j.auto_rotate = false;
    return j;
}

nup::PairedLayout layout(const NupJob& job, double w, double h, Pairing pairing) {
    // The frame is built from the same job, so sheet and print area changes reach the layout.
    return nup::paired_layout(job, nup::sheet_frame(job), w, h, pairing);
}

QStringList texts(int pages, int ocol, int orow, Pairing pairing, bool fill = false) {
    // Entry 0 is a leading placeholder, so size - 1 is the count of real and filler entries: 10
    // pages on 8 cells give 17 entries and 16 to sequence.
    const std::vector<int> entries = nup::page_entries(pages, ocol * orow, fill);
    QStringList out;
    for (const auto& sheet : nup::sheet_sequence(static_cast<int>(entries.size()) - 1, ocol, orow, pairing))
        out << nup::sequence_text(sheet);
    return out;
}

TEST(TurnTumbleSequence, SheetTexts) {
    struct Case {
        const char* name;
        int pages, ocol, orow;
        Pairing pairing;
        QStringList expected;
    } cases[] = {
        {"turn 8 on 4 x 2", 8, 4, 2, Pairing::turn, {"1 3 4 2 5 7 8 6"}},
        {"turn 6 on 6 x 1", 6, 6, 1, Pairing::turn, {"1 3 5 6 4 2"}},
        {"turn 10 on 2 x 2", 10, 2, 2, Pairing::turn, {"1 2 3 4", "5 6 7 8", "9 10 11 12"}},
        {"turn 10 on 4 x 2", 10, 4, 2, Pairing::turn, {"1 3 4 2 5 7 8 6", "9 11 12 10 13 15 16 14"}},
        {"tumble 8 on 2 x 4", 8, 2, 4, Pairing::tumble, {"1 3 4 2 5 7 8 6"}},
        {"tumble 10 on 2 x 4", 10, 2, 4, Pairing::tumble, {"1 3 4 2 5 7 8 6", "9 11 12 10 13 15 16 14"}},
        {"tumble 10 on 2 x 2", 10, 2, 2, Pairing::tumble, {"1 2 3 4", "5 6 7 8", "9 10 11 12"}},
        {"tumble 4 on 1 x 4", 4, 1, 4, Pairing::tumble, {"1 3 4 2"}},
    };
    // Work and turn on 4 × 2 puts fronts 1 and 3 in the left half of row 1 and their backs 4 and 2
    // mirrored in the right half. On 2 × 2 each row holds just one front and its back, so pages
    // run in order and the last sheet ends on fillers 11 and 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(c.pages, c.ocol, c.orow, c.pairing), c.expected);
    }
}

TEST(TurnTumbleSequence, FillerEntries) {
    struct Case {
        const char* name;
        int pages, cells;
        bool fill;
        std::vector<int> fillers;
    } cases[] = {
        {"10 pages, 8 cells, empty", 10, 8, false, {0, 0, 0, 0, 0, 0}},
        {"10 pages, 8 cells, filled", 10, 8, true, {1, 2, 3, 4, 5, 6}},
        {"2 pages, 8 cells, filled cycles", 2, 8, true, {1, 2, 1, 2, 1, 2}},
        {"10 pages, 4 cells", 10, 4, true, {1, 2}},
        {"a multiple of the cells gets none", 8, 4, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> e = nup::page_entries(c.pages, c.cells, c.fill);
        // Fillers pad the pages to a multiple of the cells: 10 pages on 8 cells make 16, so six
        // follow the placeholder and pages 1..10.
        ASSERT_EQ(e.size(), static_cast<size_t>(c.pages) + 1 + c.fillers.size());
        EXPECT_EQ(e[0], 0);
        for (int k = 1; k <= c.pages; ++k) EXPECT_EQ(e[static_cast<size_t>(k)], k);
        // Without fill_blanks the fillers are 0, meaning empty; with it they cycle through the
        // pages, so 2 pages give 1 2 1 2 1 2.
        EXPECT_EQ(std::vector<int>(e.begin() + c.pages + 1, e.end()), c.fillers);
    }
}

// The worked example of a real job in mm: 320 x 475 sheet, 315 x 450 print
// area, 1 mm cut marks at 1 mm, A5 pages.
TEST(TurnTumbleLayout, MillimetreJob) {
    NupJob job = base_job();
    job.sh_wd = 907.09;
    job.sh_ht = 1346.46;
    job.prt_wd = 892.91;
    job.prt_ht = 1275.59;
    job.cut_marks = true;
    // 2.83 points is 1 mm; 419.53 × 595.28 points is A5.
    job.bleed_length = job.bleed_offset = 2.83;
    job.auto_rotate = true;
    const nup::PairedLayout L = layout(job, 419.53, 595.28, Pairing::turn);
    ASSERT_TRUE(L.fits);
    EXPECT_EQ(L.pmode(), "P");
    EXPECT_EQ(L.ocol, 2);
    EXPECT_EQ(L.orow, 2);
    EXPECT_EQ(L.rocol, 0);  // 1 turned column made even
    EXPECT_EQ(L.rorow, 3);
    EXPECT_NEAR(L.cw, 419.53, kTol);
    EXPECT_NEAR(L.ch, 595.28, kTol);
    // Both margins centre the 2 × 2 block on the sheet: (907.09 - 2 × 419.53) / 2 = 34.015 and
    // (1346.46 - 2 × 595.28) / 2 = 77.95.
    EXPECT_NEAR(L.plm, 34.015, kTol);
    EXPECT_NEAR(L.pbm, 77.95, kTol);
}

struct CountCase {
    const char* name;
    double w, h;
    Pairing pairing;
    void (*setup)(NupJob&);
    bool fits;
    int ocol, orow;
    const char* pmode;
};

TEST(TurnTumbleLayout, CountsAndTheirEvenRules) {
    // For turn, 200 × 300 fits 1000 / 200 = 5 columns, made even to 4, and 700 / 300 = 2 rows.
    // Typed 3.9 columns count as 3, then 2. Turned 400 × 300 cells fit 2 × 2 = 4 against upright 2
    // × 1 = 2.
    const CountCase cases[] = {
        // Work and turn: even columns.
        {"turn, fit 5 x 2 gives 4 x 2", 200, 300, Pairing::turn, [](NupJob&) {}, true, 4, 2, "P"},
        {"turn, typed 5 columns", 100, 100, Pairing::turn, [](NupJob& j) { j.columns = 5; }, true, 4, 7, "P"},
        {"turn, typed 3.9 columns", 100, 100, Pairing::turn, [](NupJob& j) { j.columns = 3.9; }, true, 2, 7,
         "P"},
        {"turn, typed 1 column", 100, 100, Pairing::turn, [](NupJob& j) { j.columns = 1; }, false, 0, 0, ""},
        {"turn, typed 0 rows", 100, 100, Pairing::turn, [](NupJob& j) { j.rows = 0; }, false, 0, 0, ""},
        {"turn, typed -3 columns", 100, 100, Pairing::turn, [](NupJob& j) { j.columns = -3; }, false, 0, 0,
         ""},
        {"turn, page wider than half the sheet", 600, 100, Pairing::turn, [](NupJob&) {}, false, 0, 0, ""},
        {"turn, turned 2 x 2 beats upright 2 x 1", 300, 400, Pairing::turn,
         [](NupJob& j) { j.auto_rotate = true; }, true, 2, 2, "L"},
        {"turn, tie keeps upright", 100, 100, Pairing::turn, [](NupJob& j) { j.auto_rotate = true; }, true,
         10, 7, "P"},
        {"turn, both typed stays upright", 300, 400, Pairing::turn,
         [](NupJob& j) {
             // With both counts typed, the turned layout is not tried.
             j.auto_rotate = true;
             j.columns = 2;
             j.rows = 1;
         },
         true, 2, 1, "P"},
        {"turn, zero scale", 100, 100, Pairing::turn, [](NupJob& j) { j.scale_x = 0; }, false, 0, 0, ""},
        {"turn, absurd count", 100, 100, Pairing::turn,
         [](NupJob& j) {
             // Counts this large are refused instead of being laid out.
             j.columns = 1e9;
             j.rows = 1e9;
         },
         false, 0, 0, ""},
        // Work and tumble: even rows, odd columns allowed.
        {"tumble, typed 5 rows", 100, 100, Pairing::tumble, [](NupJob& j) { j.rows = 5; }, true, 10, 4, "P"},
        {"tumble, typed 1 row", 100, 100, Pairing::tumble, [](NupJob& j) { j.rows = 1; }, false, 0, 0, ""},
        {"tumble, typed 3 columns", 100, 100, Pairing::tumble, [](NupJob& j) { j.columns = 3; }, true, 3, 6,
         "P"},
        {"tumble, 3 rows fit, 2 kept", 100, 220, Pairing::tumble, [](NupJob&) {}, true, 10, 2, "P"},
        {"tumble, 1 row fits", 100, 400, Pairing::tumble, [](NupJob&) {}, false, 0, 0, ""},
        // Turned 3 x 3 counts as 3 x 2: beats 2 x 2, ties with 3 x 2.
        {"tumble, turned 3 x 2 beats 2 x 2", 300, 250, Pairing::tumble,
         [](NupJob& j) {
             // Upright 300 × 250 fits 800 / 300 = 2 columns and 950 / 250 = 3 rows, made even to
             // 2: 4 cells. Turned 250 × 300 cells fit 3 × 2 = 6, so they win.
             j.auto_rotate = true;
             j.sh_wd = j.prt_wd = 800;
             j.sh_ht = j.prt_ht = 950;
         },
         true, 3, 2, "L"},
        {"tumble, turned 3 x 2 ties with 3 x 2", 300, 250, Pairing::tumble,
         [](NupJob& j) {
             // On a 950 square, upright also gets 3 × 2 = 6; the tie keeps upright.
             j.auto_rotate = true;
             j.sh_wd = j.prt_wd = 950;
             j.sh_ht = j.prt_ht = 950;
         },
         true, 3, 2, "P"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job();
        c.setup(job);
        const nup::PairedLayout L = layout(job, c.w, c.h, c.pairing);
        EXPECT_EQ(L.fits, c.fits);
        if (!c.fits) continue;
        EXPECT_EQ(L.ocol, c.ocol);
        EXPECT_EQ(L.orow, c.orow);
        EXPECT_EQ(L.pmode(), c.pmode);
        // A turned layout swaps the page's width and height for its cell.
        EXPECT_DOUBLE_EQ(L.cw, L.upright ? L.w : L.h);
        EXPECT_DOUBLE_EQ(L.ch, L.upright ? L.h : L.w);
    }
}

TEST(TurnTumbleLayout, RefusalTexts) {
    EXPECT_EQ(nup::refusal_text(Pairing::turn), "Cannot impose for Work and Turn on this sheet size.");
    EXPECT_EQ(nup::refusal_text(Pairing::tumble), "Cannot impose for Work and Tumble on this sheet size.");
}

TEST(TurnTumbleLayout, ScalingAndBlockPosition) {
    NupJob job = base_job();
    job.percent = true;
    job.scale_x = 50;
    nup::PairedLayout L = layout(job, 400, 600, Pairing::turn);
    // At 50 percent a 400 × 600 page becomes 200 × 300.
    EXPECT_DOUBLE_EQ(L.w, 200);
    EXPECT_DOUBLE_EQ(L.h, 300);

    job = base_job();
    job.sh_wd = job.prt_wd = 2000;
    job.sh_ht = job.prt_ht = 2000;
    job.scale_x = 283.46;  // 100 mm on an A4 page
    L = layout(job, 595.28, 841.89, Pairing::turn);
    // Without percent, scale_x is a width in points and the height keeps the aspect: 841.89 ×
    // 283.46 / 595.28 = 400.89.
    EXPECT_NEAR(L.w, 283.46, kTol);
    EXPECT_NEAR(L.h, 400.89, kTol);

    job.scale_y = 100;
    L = layout(job, 595.28, 841.89, Pairing::turn);
    EXPECT_DOUBLE_EQ(L.w, 283.46);
    // Once scale_y is given too, each axis takes its own value and the aspect is no longer kept.
    EXPECT_DOUBLE_EQ(L.h, 100);

    // Centred on the sheet with the gaps; a typed margin replaces one axis only.
    job = base_job();
    job.xg = 10;
    job.yg = 20;
    L = layout(job, 200, 300, Pairing::turn);  // 4 x 2
    // Four 200-point columns and three 10-point gaps take 830, leaving 85 each side; two 300-point
    // rows and one 20-point gap take 620, leaving 40.
    EXPECT_DOUBLE_EQ(L.plm, (1000 - 800 - 30) / 2.0);
    EXPECT_DOUBLE_EQ(L.pbm, (700 - 600 - 20) / 2.0);
    job.left_margin = 12;
    L = layout(job, 200, 300, Pairing::turn);
    EXPECT_DOUBLE_EQ(L.plm, 12);
    // The typed left margin replaces only plm; pbm stays centred at 40.
    EXPECT_DOUBLE_EQ(L.pbm, 40);
}

// Where each cell lies and how its page turns, for a whole sheet.
TEST(TurnTumbleCells, PositionsFollowTheSequence) {
    NupJob job = base_job();
    job.xg = 10;
    job.yg = 20;
    const nup::PairedLayout L = layout(job, 200, 300, Pairing::turn);  // 4 x 2 at (85, 40)
    ASSERT_TRUE(L.fits);
    // Six pages on 8 cells without fill leave entries 7 and 8 as 0.
    const std::vector<int> pages = nup::page_entries(6, 8, false);
    const auto seq = nup::sheet_sequence(8, L.ocol, L.orow, Pairing::turn);
    const std::vector<nup::PairedCell> cells = nup::paired_cells(L, seq[0], pages, false, Pairing::turn);
    ASSERT_EQ(cells.size(), 8u);
    // The sequence 1 3 4 2 5 7 8 6 maps entries 7 and 8 to 0, so cells 5 and 6 stay empty.
    const int want_page[] = {1, 3, 4, 2, 5, 0, 0, 6};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cells[static_cast<size_t>(k)].page, want_page[k]);
        EXPECT_EQ(cells[static_cast<size_t>(k)].col, k % 4 + 1);
        EXPECT_EQ(cells[static_cast<size_t>(k)].row, k / 4 + 1);
        // The steps are the cell plus its gap: 200 + 10 across, 300 + 20 up.
        EXPECT_DOUBLE_EQ(cells[static_cast<size_t>(k)].x, 85 + (k % 4) * 210);
        EXPECT_DOUBLE_EQ(cells[static_cast<size_t>(k)].y, 40 + (k / 4) * 320);
    }

    // Tumble visits column by column.
    const nup::PairedLayout T = layout(job, 200, 150, Pairing::tumble);  // 4 x 4
    ASSERT_TRUE(T.fits);
    ASSERT_EQ(T.orow, 4);
    const auto tseq = nup::sheet_sequence(T.cells(), T.ocol, T.orow, Pairing::tumble);
    const auto tcells =
        nup::paired_cells(T, tseq[0], nup::page_entries(16, 16, false), false, Pairing::tumble);
    ASSERT_EQ(tcells.size(), 16u);
    EXPECT_EQ(tcells[0].col, 1);
    EXPECT_EQ(tcells[0].row, 1);
    // The fourth cell is row 4 of column 1, holding page 2, the back of page 1 in its mirror row;
    // column 2 then starts with page 5.
    EXPECT_EQ(tcells[3].page, 2);
    EXPECT_EQ(tcells[3].row, 4);
    EXPECT_EQ(tcells[4].col, 2);
    EXPECT_EQ(tcells[4].page, 5);
}

TEST(TurnTumbleCells, TurnsOfEachHalf) {
    struct Case {
        const char* name;
        Pairing pairing;
        bool upright;
        bool flip;
        int front, back;  // counter-clockwise turn of a front cell, a back cell
    } cases[] = {
        {"turn P", Pairing::turn, true, false, 0, 0},
        {"turn P flip", Pairing::turn, true, true, 0, 180},
        {"turn L", Pairing::turn, false, false, 90, 270},
        {"turn L flip", Pairing::turn, false, true, 90, 90},
        {"tumble P", Pairing::tumble, true, false, 0, 180},
        {"tumble P flip", Pairing::tumble, true, true, 0, 0},
        {"tumble L", Pairing::tumble, false, false, 90, 90},
        {"tumble L flip", Pairing::tumble, false, true, 90, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nup::PairedLayout L;
        L.fits = true;
        L.w = 200;
        L.h = 300;
        L.upright = c.upright;
        L.cw = c.upright ? 200 : 300;
        L.ch = c.upright ? 300 : 200;
        // Each grid is one pair, a front and its back: 2 × 1 for turn, 1 × 2 for tumble. Entries
        // {0, 1, 2} with sequence {1, 2} put page 1 on the front and page 2 on the back.
        L.ocol = c.pairing == Pairing::turn ? 2 : 1;
        L.orow = c.pairing == Pairing::turn ? 1 : 2;
        const auto cells = nup::paired_cells(L, {1, 2}, {0, 1, 2}, c.flip, c.pairing);
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0].turn.angle, c.front);
        EXPECT_EQ(cells[1].turn.angle, c.back);
        // The turn keeps the page inside its cell (the same turns as page_rotate).
        const nup::Turn expected = nup::page_turn(c.back, 200, 300);
        EXPECT_DOUBLE_EQ(cells[1].turn.ox, expected.ox);
        EXPECT_DOUBLE_EQ(cells[1].turn.oy, expected.oy);
    }
}

}  // namespace
