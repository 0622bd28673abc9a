#pragma once

#include "imposition/common/segment.h"

#include <QString>

#include <vector>

class PdfEngine;

// The sheet-centre mark: lines across the whole sheet (not the block of
// cells) that show the press operator where the sheet is divided.
namespace imposition {

// The sheet divided into `ocol` equal columns and `orow` equal rows, edge to
// edge; verticals first, from the left, then horizontals, from the bottom.
std::vector<Segment> sheet_centre_lines(double osx, double osy, int ocol, int orow);

// Strokes each line on the open page, one stroke per line, in `color` (a
// CMYK colour text; the stroke colour is set even when there is no line).
void draw_sheet_centre(PdfEngine& engine, const QString& color, double osx, double osy, int ocol, int orow);

}  // namespace imposition
