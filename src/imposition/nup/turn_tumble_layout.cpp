#include "imposition/nup/turn_tumble_layout.h"

#include "shared/bounded_number.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace nup {

namespace {

bool usable(double v) { return std::isfinite(v) && v > 0; }

// floor(numerator / denominator) as a count; a divisor of 0 (a page scaled to
// nothing with no gap) leaves no room, which the caller refuses.
double fit_count(double numerator, double denominator) {
    if (!(denominator > 0) || !std::isfinite(numerator) || !std::isfinite(denominator)) return 0;
    return std::floor(numerator / denominator);
}

// A typed count: the number cut toward zero.
double typed_count(double value) { return std::isfinite(value) ? std::trunc(value) : 0; }

// Fronts and backs come in pairs along a line of cells: an odd count loses
// its last cell. A negative count is left alone; it is refused anyway.
void make_even(double& count) {
    if (std::fmod(count, 2) == 1) count -= 1;
}

int clamped(double count) {
    return Module1::bounded_int(count, -imposition::kMaxCellsPerSide, imposition::kMaxCellsPerSide);
}

}  // namespace

QString refusal_text(Pairing pairing) {
    return pairing == Pairing::turn ? QStringLiteral("Cannot impose for Work and Turn on this sheet size.")
                                    : QStringLiteral("Cannot impose for Work and Tumble on this sheet size.");
}

PairedLayout paired_layout(const NupJob& job, const SheetFrame& fr, double page_w, double page_h,
                           Pairing pairing) {
    PairedLayout L;
    double w = page_w, h = page_h;
    if (usable(w) && usable(h)) scaled_size(job, w, h);
    L.w = w;
    L.h = h;
    L.ogx = job.xg;
    L.ogy = job.yg;
    if (!usable(w) || !usable(h) || !usable(fr.osx) || !usable(fr.osy)) return L;
    const double ogx = job.xg, ogy = job.yg;
    const bool turn = pairing == Pairing::turn;

    double ocol = job.columns ? typed_count(*job.columns) : fit_count(fr.opx + ogx, w + ogx);
    double orow = job.rows ? typed_count(*job.rows) : fit_count(fr.opy + ogy, h + ogy);
    make_even(turn ? ocol : orow);
    double cw = w, ch = h;
    bool upright = true;

    if (job.auto_rotate) {
        // The gaps keep their directions: a turned cell is only narrower or
        // wider, the columns stay `xg` apart.
        double rocol = job.columns ? typed_count(*job.columns) : fit_count(fr.opx + ogx, h + ogx);
        double rorow = job.rows ? typed_count(*job.rows) : fit_count(fr.opy + ogy, w + ogy);
        make_even(turn ? rocol : rorow);
        L.rocol = clamped(rocol);
        L.rorow = clamped(rorow);
        // Only a turned grid with room both ways can win; two negative counts
        // must not multiply into a positive cell count. On a tie the upright
        // grid stays.
        if (rocol > 0 && rorow > 0 && ocol * orow < rocol * rorow) {
            upright = false;
            ocol = rocol;
            orow = rorow;
            cw = h;
            ch = w;
        }
    }
    // More cells than any press sheet can hold would only stall the run.
    if (ocol < 1 || orow < 1) return L;
    if (ocol * orow > kMaxCellsPerSide) {
        L.refusal = imposition::too_many_cells(ocol * orow);
        return L;
    }

    // Centred on the sheet, not on the print area.
    double plm = (fr.osx - ocol * cw - (ocol - 1) * ogx) / 2;
    double pbm = (fr.osy - orow * ch - (orow - 1) * ogy) / 2;
    if (job.left_margin) plm = *job.left_margin;
    if (job.bottom_margin) pbm = *job.bottom_margin;

    L.fits = true;
    L.ocol = clamped(ocol);
    L.orow = clamped(orow);
    L.upright = upright;
    L.cw = cw;
    L.ch = ch;
    L.plm = plm;
    L.pbm = pbm;
    return L;
}

std::vector<int> page_entries(int page_count, int cells_per_sheet, bool fill_blanks) {
    std::vector<int> pages;
    if (page_count < 1) return pages;
    pages.reserve(static_cast<size_t>(page_count) + static_cast<size_t>(std::max(cells_per_sheet, 0)) + 1);
    pages.push_back(0);
    for (int k = 1; k <= page_count; ++k) pages.push_back(k);
    if (cells_per_sheet < 1) return pages;
    const int left_over = page_count % cells_per_sheet;
    if (left_over == 0) return pages;
    int k = 1;
    for (int i = 0; i < cells_per_sheet - left_over; ++i) {
        pages.push_back(fill_blanks ? k : 0);
        if (++k > page_count) k = 1;
    }
    return pages;
}

std::vector<std::vector<int>> sheet_sequence(int entry_count, int ocol, int orow, Pairing pairing) {
    const bool turn = pairing == Pairing::turn;
    const int line = turn ? ocol : orow;   // cells along which fronts and backs pair up
    const int lines = turn ? orow : ocol;  // such lines per sheet
    std::vector<std::vector<int>> sheets;
    if (line < 2 || lines < 1) return sheets;
    const int pairs = line / 2;
    for (int p = 1; p <= entry_count;) {
        std::vector<int> sheet;
        sheet.reserve(static_cast<size_t>(line) * static_cast<size_t>(lines));
        for (int l = 0; l < lines; ++l) {
            const size_t start = sheet.size();
            sheet.resize(start + static_cast<size_t>(2 * pairs));
            for (int k = 0; k < pairs; ++k, p += 2) {
                sheet[start + static_cast<size_t>(k)] = p;
                sheet[start + static_cast<size_t>(2 * pairs - 1 - k)] = p + 1;
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

QString sequence_text(const std::vector<int>& sheet) {
    QStringList fields;
    fields.reserve(static_cast<qsizetype>(sheet.size()));
    for (int e : sheet) fields << QString::number(e);
    return fields.join(QLatin1Char(' '));
}

std::vector<PairedCell> paired_cells(const PairedLayout& L, const std::vector<int>& sheet,
                                     const std::vector<int>& pages, bool flip_back, Pairing pairing) {
    const bool turn = pairing == Pairing::turn;
    // Corners by repeated addition, as the block is stepped out on the sheet.
    std::vector<double> xs(static_cast<size_t>(std::max(L.ocol, 0))),
        ys(static_cast<size_t>(std::max(L.orow, 0)));
    double at = L.plm;
    for (double& x : xs) {
        x = at;
        at += L.cw + L.ogx;
    }
    at = L.pbm;
    for (double& y : ys) {
        y = at;
        at += L.ch + L.ogy;
    }

    std::vector<PairedCell> cells;
    cells.reserve(sheet.size());
    const int outer = turn ? L.orow : L.ocol;
    const int inner = turn ? L.ocol : L.orow;
    size_t k = 0;
    for (int i = 1; i <= outer; ++i) {
        for (int j = 1; j <= inner && k < sheet.size(); ++j, ++k) {
            PairedCell c;
            c.col = turn ? j : i;
            c.row = turn ? i : j;
            c.x = xs[static_cast<size_t>(c.col - 1)];
            c.y = ys[static_cast<size_t>(c.row - 1)];
            c.entry = sheet[k];
            c.page = c.entry >= 0 && static_cast<size_t>(c.entry) < pages.size()
                         ? pages[static_cast<size_t>(c.entry)]
                         : 0;

            const bool back = turn ? c.col > L.ocol / 2 : c.row > L.orow / 2;
            int angle = L.upright ? 0 : 90;
            if (back) {
                // The back must read the right way round once the sheet is
                // turned over: that takes a half turn where the pages' heads
                // point across the turning line (work and turn in the turned
                // layout, work and tumble in the upright one).
                if (turn != L.upright) angle += 180;
                if (flip_back) angle += 180;
            }
            c.turn = page_turn(angle % 360, L.w, L.h);
            cells.push_back(c);
        }
    }
    return cells;
}

}  // namespace nup
