/*
 * Computes and strokes the ticks around one imposed cell. cut_mark_grid copies the side's grid
 * from the layout, and edge_sets picks the cell's outer edges. cell_mark_segments turns those
 * edges and the style into segments in cell coordinates. draw_cell_marks moves the origin to the
 * cell's corner and strokes every segment in one path.
 */
#include "imposition/nup/cut_marks.h"

#include "engine/pdf_engine.h"
#include "imposition/common/mark_colour.h"
#include "shared/bounded_number.h"

#include <cmath>

namespace nup {

CutMarkGrid cut_mark_grid(const PageLayout& layout, bool back) {
    CutMarkGrid g;
    g.cw = layout.cw;
    g.ch = layout.ch;
    g.upright = layout.upright;
    g.ocol = layout.ocol;
    g.orow = layout.orow;
    g.aocol = layout.aocol;
    g.aorow = layout.aorow;
    g.back = back;
    return g;
}

namespace {

int fold_count(double typed) { return Module1::bounded_int(typed, 0, kMaxFoldTicks); }

}  // namespace

EdgeSets edge_sets(Block block, const CutMarkStyle& style, const CutMarkGrid& g, int p, int q) {
    EdgeSets e;
    if (style.inner) return {true, true, true, true};
    const bool front = !g.back;
    switch (block) {
        case Block::main:
            // A back is mirrored, so with ocol 3 the left edge belongs to column 3 and the right
            // edge to column 1.
            e.left = front ? p == 1 : p == g.ocol;
            e.right = front ? p == g.ocol : p == 1;
            e.bottom = q == 1;
            e.top = q == g.orow;
            break;
        case Block::column_block:
            // Its inner side faces the main block: left on a front, right on a back.
            e.left = !front && p == 1;
            e.right = front && p == g.aocol;
            e.bottom = q == 1;
            e.top = q == g.aorow;
            break;
        case Block::row_block:
            // Its bottom row stands on the main block.
            e.left = front ? p == 1 : p == g.aocol;
            e.right = front ? p == g.aocol : p == 1;
            e.bottom = false;
            e.top = q == g.aorow;
            break;
    }
    return e;
}

std::vector<Segment> cell_mark_segments(Block block, const CutMarkStyle& s, const CutMarkGrid& g, int p,
                                        int q) {
    // The mixed layout's cells are main cells turned a quarter: width and
    // height trade places, and so do the fold counts, so that `fold_v` always
    // counts along the page's own height.
    const bool turned_block = block != Block::main;
    const double W = turned_block ? g.ch : g.cw;
    const double H = turned_block ? g.cw : g.ch;
    // The side edges carry fold_v when exactly one of "main block upright" and "cell in an extra
    // block" holds. For example, an upright main cell takes fold_v on its sides, while a cell of
    // the extra block beside it takes fold_h there.
    const bool v_on_sides = g.upright != turned_block;
    const int nV = fold_count(v_on_sides ? s.fold_v : s.fold_h);
    const int nH = fold_count(v_on_sides ? s.fold_h : s.fold_v);
    const double b = s.bl, o = s.blo, L = s.bll;

    const EdgeSets e = edge_sets(block, s, g, p, q);
    std::vector<Segment> out;
    auto vertical_edge = [&](double x0, double dir) {
        out.push_back({x0, b, x0 + dir * L, b});
        out.push_back({x0, H - b, x0 + dir * L, H - b});
        // With H 300, b 10 and nV 2, the step is 280 / 3 ≈ 93.3, so the fold ticks sit at 103.3
        // and 196.7.
        const double step = (H - 2 * b) / (nV + 1);
        double yk = b;
        for (int k = 1; k <= nV; ++k) {
            yk += step;
            out.push_back({x0, yk, x0 + dir * L, yk});
        }
    };
    auto horizontal_edge = [&](double y0, double dir) {
        out.push_back({b, y0, b, y0 + dir * L});
        out.push_back({W - b, y0, W - b, y0 + dir * L});
        const double step = (W - 2 * b) / (nH + 1);
        double xk = b;
        for (int k = 1; k <= nH; ++k) {
            xk += step;
            out.push_back({xk, y0, xk, y0 + dir * L});
        }
    };
    // The offset moves each tick's start away from the cell edge, and dir points it outward. A
    // negative offset therefore starts the ticks inside the cell.
    if (e.left) vertical_edge(-o, -1);
    if (e.right) vertical_edge(W + o, 1);
    if (e.bottom) horizontal_edge(-o, -1);
    if (e.top) horizontal_edge(H + o, 1);
    return out;
}

void draw_cell_marks(PdfEngine& engine, Block block, const CutMarkStyle& style, const CutMarkGrid& grid,
                     double x, double y, int p, int q) {
    const imposition::CmykValues& c = style.ink;
    engine.SetStrokeColor(c[0], c[1], c[2], c[3]);
    engine.SaveGraphicState();
    engine.TranslateCoords(x, y);
    const std::vector<Segment> ticks = cell_mark_segments(block, style, grid, p, q);
    for (const Segment& t : ticks) {
        engine.MoveTo(t.x0, t.y0);
        engine.LineTo(t.x1, t.y1);
    }
    // When no edge is marked no stroke is issued, and the cell only adds the state save and
    // restore.
    if (!ticks.empty()) engine.StrokePath();
    engine.RestoreGraphicState();
}

}  // namespace nup
