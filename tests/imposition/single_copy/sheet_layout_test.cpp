// The grid of a single-copy sheet: placed size, fitted or given counts,
// upright or turned cells, centring, margins, and the refusals.
#include "imposition/single_copy/sheet_layout.h"
#include "imposition/single_copy/single_copy_job.h"

#include <gtest/gtest.h>

using namespace single_copy_writer;

namespace {

// A job on a 320 x 420 sheet with a 300 x 400 print area, no gaps, no marks.
SingleCopyJob plain_job() {
    SingleCopyJob job;
    job.sh_wd = 320;
    job.sh_ht = 420;
    job.prt_wd = 300;
    job.prt_ht = 400;
    job.cut_marks = false;
    return job;
}

// Lays the sheet out with the lengths sheet_lengths derives from the same job. On a refusal it
// records a failure with the message and returns a default layout, so the caller's checks still
// run.
SheetLayout layout_of(const SingleCopyJob& job, double page_w, double page_h) {
    const LayoutOutcome outcome = lay_out_sheet(job, sheet_lengths(job), page_w, page_h);
    EXPECT_TRUE(outcome.layout.has_value()) << outcome.message.toStdString();
    return outcome.layout.value_or(SheetLayout{});
}

// Expects a refusal, not a layout, and returns its text for the caller to compare.
QString refusal_of(const SingleCopyJob& job, double page_w, double page_h) {
    const LayoutOutcome outcome = lay_out_sheet(job, sheet_lengths(job), page_w, page_h);
    EXPECT_FALSE(outcome.layout.has_value());
    return outcome.message;
}

// A 100 x 150 page on a 300 x 400 area fits upright as 3 x 2 (6 cells). Turned, its 150 x 100
// cells fit 2 x 4 (8 cells), so auto_rotate picks the turned grid. On 300 x 300 both layouts hold
// 6, and the tie stays upright.
TEST(SingleCopySheetLayout, FitsUprightOrTurnedCells) {
    struct Case {
        const char* name;
        bool auto_rotate;
        std::optional<double> columns, rows;
        double prt_wd, prt_ht;
        const char* pmode;
        int ocol, orow;
        double cw, ch;
    };
    // Given counts are cut toward zero (2.9 to 2, 1.5 to 1) and kept even when 5 x 4 cells overrun
    // the print area. With auto_rotate, however, the fitted turned 2 x 3 on 300 x 300 replaces a
    // given 2 x 2.
    const Case cases[] = {
        {"upright fit", false, {}, {}, 300, 400, "p", 3, 2, 100, 150},
        {"turned grid holds more", true, {}, {}, 300, 400, "l", 2, 4, 150, 100},
        {"a tie stays upright", true, {}, {}, 300, 300, "p", 3, 2, 100, 150},
        {"turned fit replaces a given grid", true, 2.0, 2.0, 300, 300, "l", 2, 3, 150, 100},
        {"given grid larger than the print area stays", false, 5.0, 4.0, 300, 400, "p", 5, 4, 100, 150},
        {"given counts are cut toward zero", false, 2.9, 1.5, 300, 400, "p", 2, 1, 100, 150},
    };
    for (const Case& c : cases) {
        SingleCopyJob job = plain_job();
        job.auto_rotate = c.auto_rotate;
        job.columns = c.columns;
        job.rows = c.rows;
        job.prt_wd = c.prt_wd;
        job.prt_ht = c.prt_ht;
        const SheetLayout s = layout_of(job, 100, 150);
        EXPECT_EQ(s.pmode, QLatin1String(c.pmode)) << c.name;
        EXPECT_EQ(s.ocol, c.ocol) << c.name;
        EXPECT_EQ(s.orow, c.orow) << c.name;
        EXPECT_DOUBLE_EQ(s.cw, c.cw) << c.name;
        EXPECT_DOUBLE_EQ(s.ch, c.ch) << c.name;
        // Turning swaps the cell size only; the placed page width stays 100.
        EXPECT_DOUBLE_EQ(s.page_w, 100) << c.name;
    }
}

// Turned cells take the gaps exchanged, so ogx is 5 and ogy is 2. Across, 2 x 150 + 5 = 305 fits
// in 310; down, 4 x 100 + 3 x 2 = 406 fits in 420. That gives 8 cells against 6 upright.
TEST(SingleCopySheetLayout, TurnedCellsExchangeGapsAndStayCentred) {
    SingleCopyJob job = plain_job();
    job.auto_rotate = true;
    job.prt_wd = 310;
    job.prt_ht = 420;
    job.sh_ht = 440;
    job.xg = 2;
    job.yg = 5;
    const SheetLayout s = layout_of(job, 100, 150);
    ASSERT_EQ(s.pmode, QLatin1String("l"));
    EXPECT_EQ(s.ocol, 2);
    EXPECT_EQ(s.orow, 4);
    EXPECT_DOUBLE_EQ(s.ogx, 5);
    EXPECT_DOUBLE_EQ(s.ogy, 2);
    // The grid's right end is the left margin plus the cells and the gaps between them. Equal
    // space on both sides puts plm at (320 - 305) / 2 = 7.5 and pbm at (440 - 406) / 2 = 17.
    const double right = s.plm + s.ocol * s.cw + (s.ocol - 1) * s.ogx;
    EXPECT_NEAR(s.plm, job.sh_wd - right, 1e-9);
    const double top = s.pbm + s.orow * s.ch + (s.orow - 1) * s.ogy;
    EXPECT_NEAR(s.pbm, job.sh_ht - top, 1e-9);
}

// The 200 x 300 page is scaled in percent or to lengths in points. A missing axis follows the
// given one, so 50 % gives 100 x 150 and a width of 283.46 gives 283.46 x 1.5 = 425.19 high. When
// both are given, each is used as is, for example 50 % and 200 % giving 100 x 600.
TEST(SingleCopySheetLayout, ScaleSetsThePlacedSize) {
    struct Case {
        const char* name;
        bool percent;
        std::optional<double> sx, sy;
        double w, h;
    };
    const Case cases[] = {
        {"percent x only", true, 50.0, {}, 100, 150},
        {"percent y only", true, {}, 50.0, 100, 150},
        {"percent both", true, 50.0, 200.0, 100, 600},
        {"length x only, height in proportion", false, 283.46, {}, 283.46, 425.19},
        {"length y only, width in proportion", false, {}, 150.0, 100, 150},
        {"both lengths", false, 10.0, 20.0, 10, 20},
    };
    for (const Case& c : cases) {
        SingleCopyJob job = plain_job();
        job.columns = 1.0;
        job.rows = 1.0;
        job.percent = c.percent;
        job.scale_x = c.sx;
        job.scale_y = c.sy;
        const SheetLayout s = layout_of(job, 200, 300);
        EXPECT_NEAR(s.page_w, c.w, 0.005) << c.name;
        EXPECT_NEAR(s.page_h, c.h, 0.005) << c.name;
    }
}

// Three 200-wide cells on a 1000-wide sheet leave 400 spare. Centre page makes each inner gap
// twice an outer margin (2 x 66.667 + 2 x 133.333 = 400), overriding a left margin. Equal margins
// split the 400 into four spaces of 100 and win over centre page. A left margin alone is used as
// given, with no gap.
TEST(SingleCopySheetLayout, MarginsCentringAndEqualMargins) {
    struct Case {
        const char* name;
        std::optional<double> left;
        bool centre, equal;
        double ogx, plm;
    };
    const Case cases[] = {
        {"centre page", {}, true, false, 133.333, 66.667},
        {"equal margins", {}, false, true, 100, 100},
        {"equal margins wins over centre page", {}, true, true, 100, 100},
        {"centre page replaces a left margin", 5.0, true, false, 133.333, 66.667},
        {"a left margin alone", 28.35, false, false, 0, 28.35},
    };
    for (const Case& c : cases) {
        SingleCopyJob job = plain_job();
        job.sh_wd = 1000;
        job.prt_wd = 1000;
        job.columns = 3.0;
        job.rows = 1.0;
        job.left_margin = c.left;
        job.centre_page = c.centre;
        job.equal_margins = c.equal;
        const SheetLayout s = layout_of(job, 200, 150);
        EXPECT_NEAR(s.ogx, c.ogx, 0.001) << c.name;
        EXPECT_NEAR(s.plm, c.plm, 0.001) << c.name;
    }
}

// A 400 x 500 page cannot fit the 300 x 400 area, and zero columns is refused with the same
// message. A zero or negative percent, or a zero length, names Scale. A 1e12 x 1e12 grid is
// refused as too many pages.
TEST(SingleCopySheetLayout, RefusesWhatCannotBeLaid) {
    SingleCopyJob big = plain_job();
    EXPECT_EQ(refusal_of(big, 400, 500), QLatin1String("Sheet size is small."));

    SingleCopyJob zero_columns = plain_job();
    zero_columns.columns = 0.0;
    EXPECT_EQ(refusal_of(zero_columns, 100, 150), QLatin1String("Sheet size is small."));

    // A scale of 0 % (or a negative one) would divide by zero when fitting.
    for (double percent : {0.0, -50.0}) {
        SingleCopyJob job = plain_job();
        job.percent = true;
        job.scale_x = percent;
        EXPECT_TRUE(refusal_of(job, 100, 150).contains(QLatin1String("Scale"))) << percent;
    }
    SingleCopyJob zero_length = plain_job();
    zero_length.scale_y = 0.0;
    EXPECT_TRUE(refusal_of(zero_length, 100, 150).contains(QLatin1String("Scale")));

    SingleCopyJob huge = plain_job();
    huge.columns = 1e12;
    huge.rows = 1e12;
    EXPECT_TRUE(refusal_of(huge, 100, 150).startsWith(QLatin1String("Too many pages")));
}

// With cut marks each print-area side loses 11.33 once, which is 8.5 plus the 2.83 offset.
TEST(SingleCopySheetLengths, CutMarksTakeRoomFromThePrintAreaOnce) {
    SingleCopyJob job = plain_job();
    job.bleed = 8.5;
    job.bleed_length = 8.5;
    job.bleed_offset = 2.83;
    // With cut marks off, all three lengths come out zero and the print area stays 300.
    job.cut_marks = false;
    SheetLengths off = sheet_lengths(job);
    EXPECT_EQ(off.bl + off.bll + off.blo, 0);
    EXPECT_EQ(off.opx, 300);

    job.cut_marks = true;
    SheetLengths on = sheet_lengths(job);
    EXPECT_DOUBLE_EQ(on.opx, 300 - 11.33);
    EXPECT_DOUBLE_EQ(on.opy, 400 - 11.33);
    EXPECT_DOUBLE_EQ(on.blo, 2.83);

    // A negative sum never enlarges the print area.
    job.bleed_length = 8.5;
    // An offset of -14.17 makes the 8.5 + -14.17 sum negative, and the print area stays 300
    // instead of growing.
    job.bleed_offset = -14.17;
    EXPECT_EQ(sheet_lengths(job).opx, 300);
}

}  // namespace
