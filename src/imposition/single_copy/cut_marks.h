#pragma once

#include "imposition/common/segment.h"

#include <QString>

#include <vector>

class PdfEngine;

namespace single_copy_writer {

// What the cut, inner and fold marks of a cell depend on.
struct CutMarkSettings {
    double bl = 0;   // bleed: the trim lines lie this far inside the cell edges
    double bll = 0;  // mark length
    double blo = 0;  // offset from the cell edge to a mark's inner end (signed)
    double cw = 0, ch = 0;
    int ocol = 1, orow = 1;
    QString pmode = QStringLiteral("p");
    bool inner = false;
    // The numbers typed in "Folds H" and "V"; their whole parts count.
    double fold_h = 0, fold_v = 0;
    QString cut_mark_color = QStringLiteral("0 0 0 1");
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
