#pragma once

#include "imposition/common/cut_mark_style.h"
#include "imposition/common/segment.h"
#include "imposition/nup/nup_layout.h"

#include <vector>

class PdfEngine;

// Cut, inner and fold marks of one cell: short ticks that continue the page's
// trim lines outside the cell, and fold ticks spaced evenly between them. The
// sheetwise, work-and-turn and work-and-tumble writers all call these.
namespace nup {

// A tick, from its start at the cell's edge to its outer end.
using imposition::Segment;

// The form's cut-mark settings, the same for every cell of a job
// (imposition::cut_mark_style gives them).
using imposition::CutMarkStyle;

// The grid of the sheet side being marked.
struct CutMarkGrid {
    double cw = 0, ch = 0;     // main-block cell size
    bool upright = true;       // pmode "p"
    int ocol = 0, orow = 0;    // main block
    int aocol = 0, aorow = 0;  // the mixed layout's block
    bool back = false;         // fb "b": the main block is mirrored, column 1 at the right
};

CutMarkGrid cut_mark_grid(const PageLayout& layout, bool back);

// Fold ticks beyond this many per edge could not be told apart on any cell;
// the cap keeps a mistyped count from stalling the run.
inline constexpr int kMaxFoldTicks = 1000;

struct EdgeSets {
    bool left = false, right = false, bottom = false, top = false;
    bool any() const { return left || right || bottom || top; }
};

// Which edges of cell (p, q) of `block` get ticks: the edges on the outside of
// its block (never the side facing the main block), or all with "Inner".
EdgeSets edge_sets(Block block, const CutMarkStyle& style, const CutMarkGrid& grid, int p, int q);

// The ticks of cell (p, q) in cell coordinates (origin at the cell's
// lower-left corner), in drawing order: left, right, bottom, top.
std::vector<Segment> cell_mark_segments(Block block, const CutMarkStyle& style, const CutMarkGrid& grid,
                                        int p, int q);

// Draws the marks of the cell whose lower-left corner is (x, y) on the open
// page. The stroke colour is set outside the saved state, so it stays in force.
void draw_cell_marks(PdfEngine& engine, Block block, const CutMarkStyle& style, const CutMarkGrid& grid,
                     double x, double y, int p, int q);

// A cell of the main block.
inline void draw_cut_marks(PdfEngine& e, const CutMarkStyle& s, const CutMarkGrid& g, double x, double y,
                           int p, int q) {
    draw_cell_marks(e, Block::main, s, g, x, y, p, q);
}
// A cell of the mixed layout's column block.
inline void draw_ac_cut_marks(PdfEngine& e, const CutMarkStyle& s, const CutMarkGrid& g, double x, double y,
                              int p, int q) {
    draw_cell_marks(e, Block::column_block, s, g, x, y, p, q);
}
// A cell of the mixed layout's row block.
inline void draw_ar_cut_marks(PdfEngine& e, const CutMarkStyle& s, const CutMarkGrid& g, double x, double y,
                              int p, int q) {
    draw_cell_marks(e, Block::row_block, s, g, x, y, p, q);
}

}  // namespace nup
