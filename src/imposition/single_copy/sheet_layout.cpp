#include "imposition/single_copy/sheet_layout.h"

#include "imposition/common/sheet_geometry.h"
#include "imposition/single_copy/single_copy_job.h"
#include "shared/bounded_number.h"

#include <algorithm>
#include <cmath>

namespace single_copy_writer {

namespace {

// A count typed or fitted, cut toward zero. Values beyond any sheet are held
// at a billion (so a product of two never overflows); below 0, or not a
// number, no cells fit.
long long whole_count(double value) { return Module1::bounded_whole(value, 0, 1000000000); }

}  // namespace

SheetLengths sheet_lengths(const SingleCopyJob& job) {
    const imposition::SheetFrame f = imposition::sheet_frame(job);
    SheetLengths l{f.osx, f.osy, f.opx, f.opy, job.xg, job.yg, f.bl, f.bll, f.blo};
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
    imposition::scale_page(job, page_w, page_h);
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
    imposition::CellBlock block{double(s.ocol), double(s.orow), s.cw, s.ch, s.ogx, s.ogy, s.plm, s.pbm};
    imposition::place_block(job, lengths.osx, lengths.osy, block);
    s.ogx = block.ogx;
    s.ogy = block.ogy;
    s.plm = block.plm;
    s.pbm = block.pbm;
    return {s, {}};
}

}  // namespace single_copy_writer
