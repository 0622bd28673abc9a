#include "imposition/nup/nup_layout.h"

#include "imposition/common/sheet_geometry.h"
#include "shared/bounded_number.h"

#include <algorithm>
#include <cmath>

namespace nup {

namespace {

bool usable_size(double v) { return std::isfinite(v) && v > 0; }

// floor(numerator / denominator) as a count; a divisor of 0 (or nonsense)
// leaves no room, which the caller reports as a sheet that is too small.
double fit_count(double numerator, double denominator) {
    if (!(denominator > 0) || !std::isfinite(numerator) || !std::isfinite(denominator)) return 0;
    return std::floor(numerator / denominator);
}

// A count as the layout keeps it: within what a sheet side can hold, either
// sign.
int cell_count(double count) {
    return Module1::bounded_int(count, -imposition::kMaxCellsPerSide, imposition::kMaxCellsPerSide);
}

// A typed count: the number cut toward zero.
double typed_count(double value) { return std::isfinite(value) ? std::trunc(value) : 0; }

}  // namespace

SheetFrame sheet_frame(const NupJob& job) {
    SheetFrame f = imposition::sheet_frame(job);
    if (job.cut_marks && f.bll + f.blo > 0) {
        f.opx -= 2 * (f.bll + f.blo);
        f.opy -= 2 * (f.bll + f.blo);
    }
    return f;
}

void scaled_size(const NupJob& job, double& w, double& h) { imposition::scale_page(job, w, h); }

PageLayout layout_page(const NupJob& job, const SheetFrame& fr, double page_w, double page_h) {
    PageLayout L;
    double w = page_w, h = page_h;
    if (usable_size(w) && usable_size(h)) scaled_size(job, w, h);
    L.w = w;
    L.h = h;
    if (!usable_size(w) || !usable_size(h) || !usable_size(fr.osx) || !usable_size(fr.osy)) return L;

    double ogx = job.xg, ogy = job.yg;
    double ocol = job.columns ? typed_count(*job.columns) : fit_count(fr.opx + ogx, ogx + w);
    double orow = job.rows ? typed_count(*job.rows) : fit_count(fr.opy + ogy, ogy + h);

    // The mixed layout counts and places its extra block for cells turned
    // against upright main cells; a turned main block would not match that
    // spacing, so with "Mixed Layout" the main block stays upright.
    double rocol = 0, rorow = 0;
    if (job.auto_rotate && !job.mixed) {
        rocol = fit_count(fr.opx + ogy, ogy + h);
        rorow = fit_count(fr.opy + ogx, ogx + w);
    }
    double cw = w, ch = h;
    bool upright = true;
    // Only a turned grid with room in both directions can win; two negative
    // counts (a print area smaller than nothing) must not multiply into one.
    if (rocol > 0 && rorow > 0 && rocol * rorow > ocol * orow) {
        upright = false;
        ocol = rocol;
        orow = rorow;
        std::swap(ogx, ogy);
        cw = h;
        ch = w;
    }
    if (ocol <= 0 || orow <= 0) return L;
    if (ocol * orow > kMaxCellsPerSide) {
        L.refusal = imposition::too_many_cells(ocol * orow);
        return L;
    }

    double plm = (fr.osx - ocol * cw - (ocol - 1) * ogx) / 2;
    double pbm = (fr.osy - orow * ch - (orow - 1) * ogy) / 2;
    double total = ocol * orow;

    ExtraBlock extra = ExtraBlock::none;
    double aocol = 0, aorow = 0;
    if (job.mixed) {
        const double main_w = ocol * cw + (ocol - 1) * ogx;
        const double main_h = orow * ch + (orow - 1) * ogy;
        aocol = fit_count(fr.opx - main_w, ch + ogy);
        if (aocol >= 1) {
            extra = ExtraBlock::columns;
            aorow = fit_count(fr.opy + ogx, ogx + cw);
            plm = (fr.osx - main_w - aocol * (ch + ogy)) / 2;
        } else if (aocol == 0) {
            aorow = fit_count(fr.opy - main_h, cw + ogx);
            if (aorow >= 1) {
                extra = ExtraBlock::rows;
                aocol = fit_count(fr.opx + ogy, ogy + ch);
                pbm = (fr.osy - main_h - aorow * (cw + ogx)) / 2;
            }
        }
        if (extra != ExtraBlock::none) {
            aocol = std::max(aocol, 0.0);
            aorow = std::max(aorow, 0.0);
            total += aocol * aorow;
            if (total > kMaxCellsPerSide) {
                L.refusal = imposition::too_many_cells(total);
                return L;
            }
            // The extra block is placed from the centred position of the main
            // block, which "Center Individual page" and "Equal Margins"
            // replace, so the block would land off the sheet.
            if (job.centre_page || job.equal_margins) {
                L.refusal = QStringLiteral(
                    "Mixed Layout cannot be combined with Center Individual page or Equal Margins.");
                return L;
            }
        }
    }

    imposition::CellBlock block{ocol, orow, cw, ch, ogx, ogy, plm, pbm};
    imposition::place_block(job, fr.osx, fr.osy, block);

    L.fits = true;
    L.ogx = block.ogx;
    L.ogy = block.ogy;
    L.ocol = cell_count(ocol);
    L.orow = cell_count(orow);
    L.rocol = cell_count(rocol);
    L.rorow = cell_count(rorow);
    L.upright = upright;
    L.cw = cw;
    L.ch = ch;
    L.plm = block.plm;
    L.pbm = block.pbm;
    L.extra = extra;
    if (extra != ExtraBlock::none) {
        L.aocol = cell_count(aocol);
        L.aorow = cell_count(aorow);
    }
    L.total = cell_count(total);
    return L;
}

}  // namespace nup
