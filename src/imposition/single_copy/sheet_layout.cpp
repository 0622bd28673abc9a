#include "imposition/single_copy/sheet_layout.h"

#include "imposition/single_copy/single_copy_job.h"

#include <algorithm>
#include <cmath>

namespace single_copy_writer {

namespace {

// A count typed or fitted, cut toward zero. Values beyond any sheet are held
// at a billion (so a product of two never overflows), and a non-number is 0.
long long whole_count(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<long long>(std::trunc(std::clamp(value, -1e9, 1e9)));
}

}  // namespace

SheetLengths sheet_lengths(const SingleCopyJob& job) {
    SheetLengths l;
    if (job.cut_marks) {
        l.bl = job.bleed;
        l.bll = job.bleed_length;
        l.blo = job.bleed_offset;
    }
    l.ogx = job.xg;
    l.ogy = job.yg;
    l.osx = job.sh_wd;
    l.osy = job.sh_ht;
    l.opx = job.prt_wd;
    l.opy = job.prt_ht;
    // The marks stand outside the cells, so the cells get that much less room:
    // once per dimension, and never more room than typed.
    if (job.cut_marks && l.bll + l.blo > 0) {
        l.opx -= l.bll + l.blo;
        l.opy -= l.bll + l.blo;
    }
    return l;
}

LayoutOutcome lay_out_sheet(const SingleCopyJob& job, const SheetLengths& lengths, double page_w,
                            double page_h) {
    // Step 1: the size at which every page is placed.
    if (job.scale_x) {
        const double sx = *job.scale_x;
        if (job.percent) {
            page_w = sx / 100 * page_w;
            if (!job.scale_y) page_h = sx / 100 * page_h;
        } else {
            if (!job.scale_y) page_h = sx / page_w * page_h;
            page_w = sx;
        }
    }
    if (job.scale_y) {
        const double sy = *job.scale_y;
        if (job.percent) {
            page_h = sy / 100 * page_h;
            if (!job.scale_x) page_w = sy / 100 * page_w;
        } else {
            if (!job.scale_x) page_w = sy / page_h * page_w;
            page_h = sy;
        }
    }
    if (!(page_w > 0) || !(page_h > 0) || !std::isfinite(page_w) || !std::isfinite(page_h)) {
        return {std::nullopt,
                QStringLiteral("The scale gives a page size of 0 or less. Please check Scale.")};
    }

    SheetLayout s;
    s.page_w = page_w;
    s.page_h = page_h;
    s.ogx = lengths.ogx;
    s.ogy = lengths.ogy;

    // Step 2: the grid, given or fitted to the print area.
    long long cols =
        whole_count(job.columns ? *job.columns : std::floor((lengths.opx + s.ogx) / (s.ogx + page_w)));
    long long rows = whole_count(job.rows ? *job.rows : std::floor((lengths.opy + s.ogy) / (s.ogy + page_h)));

    // Step 3: the grid of quarter-turned cells wins only with strictly more
    // cells; it is always fitted to the print area.
    long long rocol = 0, rorow = 0;
    if (job.auto_rotate) {
        rocol = whole_count(std::floor((lengths.opx + s.ogy) / (s.ogy + page_h)));
        rorow = whole_count(std::floor((lengths.opy + s.ogx) / (s.ogx + page_w)));
    }
    if (rocol * rorow > cols * rows) {
        s.pmode = QStringLiteral("l");
        cols = rocol;
        rows = rorow;
        std::swap(s.ogx, s.ogy);
        s.cw = page_h;
        s.ch = page_w;
    } else {
        s.pmode = QStringLiteral("p");
        s.cw = page_w;
        s.ch = page_h;
    }

    // Step 4: at least one cell; and not a grid no sheet could hold.
    if (cols <= 0 || rows <= 0) return {std::nullopt, QStringLiteral("Sheet size is small.")};
    if (cols * rows > kMaxCells)
        return {std::nullopt, imposition::too_many_cells(double(cols) * double(rows))};
    s.ocol = int(cols);
    s.orow = int(rows);
    s.rocol = int(rocol);
    s.rorow = int(rorow);

    s.plm = (lengths.osx - s.ocol * s.cw - (s.ocol - 1) * s.ogx) / 2;
    s.pbm = (lengths.osy - s.orow * s.ch - (s.orow - 1) * s.ogy) / 2;

    // Step 5: margins and gaps, each later rule overriding the earlier ones.
    if (job.left_margin) s.plm = *job.left_margin;
    if (job.bottom_margin) s.pbm = *job.bottom_margin;
    if (job.centre_page) {
        s.ogx = (lengths.osx - s.ocol * s.cw) / s.ocol;
        s.plm = s.ogx / 2;
        s.ogy = (lengths.osy - s.orow * s.ch) / s.orow;
        s.pbm = s.ogy / 2;
    }
    if (job.equal_margins) {
        s.ogx = (lengths.osx - s.ocol * s.cw) / (s.ocol + 1);
        s.plm = s.ogx;
        s.ogy = (lengths.osy - s.orow * s.ch) / (s.orow + 1);
        s.pbm = s.ogy;
    }
    return {s, {}};
}

}  // namespace single_copy_writer
