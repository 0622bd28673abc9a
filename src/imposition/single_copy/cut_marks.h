#pragma once

#include "imposition/common/cut_mark_style.h"
#include "imposition/common/segment.h"

#include <QString>

#include <vector>

class PdfEngine;

namespace single_copy_writer {

// What the cut, inner and fold marks of a cell depend on: the form's style
// (imposition::cut_mark_style) and the grid of the sheet side.
struct CutMarkSettings : imposition::CutMarkStyle {
    double cw = 0, ch = 0;
    int ocol = 1, orow = 1;
    QString pmode = QStringLiteral("p");
};

// One mark, from its start to its end, relative to the cell's lower-left corner.
using imposition::Segment;

// More fold marks than this on one side would only blacken the edge.
inline constexpr int kMaxFolds = 1000;

// The marks of the cell in column `col` and row `row` (from 1; row 1 at the
// bottom), sides in the order left, right, bottom, top; within a side its two
// trim-line marks, then its fold marks in increasing position. A side is
// marked when `inner` is set or it lies on the outer edge of the block.
std::vector<Segment> cut_mark_segments(const CutMarkSettings& s, int col, int row);

// Draws those marks on the open page: cell corner at (x, y), one stroke in
// the cut-mark colour (none when the cell has no marked side), the colour
// space put back as found.
void draw_cut_marks(PdfEngine& engine, const CutMarkSettings& s, double x, double y, int col, int row);

}  // namespace single_copy_writer
