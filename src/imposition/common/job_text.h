#pragma once

#include <QPointF>
#include <QString>

class PdfEngine;

// The job text that the imposition writers set beside the block of cells.
namespace imposition {

// Where the job text starts: 5 mm right of the right edge of a block of
// `ocol` columns of cells `cw` wide with gaps `ogx`, whose lower-left corner
// is (plm, pbm), and 5 mm above its bottom edge.
QPointF job_text_origin(int ocol, double cw, double ogx, double plm, double pbm);

// Writes `text` in black, running upward from `origin` with the tops of the
// letters toward the block, in `font` at `size` points. The turn is undone
// before it returns; an empty text draws nothing.
void draw_job_text(PdfEngine& engine, const QString& text, const QString& font, double size, QPointF origin);

}  // namespace imposition
