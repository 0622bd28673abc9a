#include "imposition/nup/nup_cells.h"

namespace nup {

namespace {

void add_turn(Cell& c, int angle, double w, double h) { c.turns[c.turn_count++] = page_turn(angle, w, h); }

// A back of a duplex sheet, with "Flip Back Side", is printed head to foot.
void turn_main_cell(Cell& c, const NupJob& job, const PageLayout& L, int n) {
    const bool even = n % 2 == 0;
    if (L.upright) {
        if (even && job.flip_back) add_turn(c, 180, L.w, L.h);
    } else {
        add_turn(c, even && job.flip_back ? 270 : 90, L.w, L.h);
    }
    if (job.head && c.row % 2 == 0) add_turn(c, 180, L.w, L.h);
}

// The extra block's cells hold the page a quarter turn against the main block;
// on a back the sense follows "Flip Back Side" as the press operator expects
// for these cards (it is the opposite of the turned main block's rule).
void turn_extra_cell(Cell& c, const NupJob& job, const PageLayout& L, bool back) {
    add_turn(c, back && !job.flip_back ? 270 : 90, L.w, L.h);
}

// A cell of `block` at (x, y), not turned yet.
Cell cell_at(Block block, double x, double y, int col, int row) {
    Cell c;
    c.block = block;
    c.x = x;
    c.y = y;
    c.col = col;
    c.row = row;
    return c;
}

}  // namespace

std::vector<Cell> sheet_cells(const NupJob& job, const SheetFrame& fr, const PageLayout& L, int n) {
    std::vector<Cell> cells;
    if (!L.fits) return cells;
    cells.reserve(static_cast<size_t>(L.total > 0 ? L.total : 0));
    const bool back = is_back(n, job.duplex);

    double y = L.pbm;
    for (int row = 1; row <= L.orow; ++row) {
        double x = back ? fr.osx - L.plm - L.cw : L.plm;
        for (int col = 1; col <= L.ocol; ++col) {
            Cell c = cell_at(Block::main, x, y, col, row);
            turn_main_cell(c, job, L, n);
            cells.push_back(c);
            x += back ? -(L.ogx + L.cw) : L.cw + L.ogx;
        }
        y += L.ch + L.ogy;
    }

    const double main_w = L.ocol * L.cw + (L.ocol - 1) * L.ogx;
    const double main_h = L.orow * L.ch + (L.orow - 1) * L.ogy;
    if (L.extra == ExtraBlock::columns) {
        const double front_x = L.plm + main_w + L.ogy;
        // On a back the block is the mirror image of the front one, also when
        // a typed left margin moves the main block, so both sides register.
        double x = back ? fr.osx - L.plm - main_w - L.aocol * (L.ch + L.ogy) : front_x;
        for (int col = 1; col <= L.aocol; ++col) {
            double cy = (fr.osy - L.aorow * L.cw - (L.aorow - 1) * L.ogx) / 2;
            for (int row = 1; row <= L.aorow; ++row) {
                Cell c = cell_at(Block::column_block, x, cy, col, row);
                turn_extra_cell(c, job, L, back);
                cells.push_back(c);
                cy += L.cw + L.ogx;
            }
            x += L.ch + L.ogy;
        }
    } else if (L.extra == ExtraBlock::rows) {
        double cy = L.pbm + main_h + L.ogx;
        const double s = (fr.osx - L.aocol * L.ch - (L.aocol - 1) * L.ogy) / 2;
        for (int row = 1; row <= L.aorow; ++row) {
            double x = back ? fr.osx - s - L.ch : s;
            for (int col = 1; col <= L.aocol; ++col) {
                Cell c = cell_at(Block::row_block, x, cy, col, row);
                turn_extra_cell(c, job, L, back);
                cells.push_back(c);
                x += back ? -(L.ogy + L.ch) : L.ch + L.ogy;
            }
            cy += L.cw + L.ogx;
        }
    }
    return cells;
}

}  // namespace nup
