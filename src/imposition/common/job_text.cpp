/*
 * Places and draws the job text beside the block of cells: job_text_origin works out its start,
 * and draw_job_text writes it turned 90 degrees inside a saved graphics state.
 */
#include "imposition/common/job_text.h"

#include "engine/pdf_engine.h"
#include "shared/units.h"

namespace imposition {

QPointF job_text_origin(int ocol, double cw, double ogx, double plm, double pbm) {
    const double d = Module1::val(Module1::mm(5));
    // With ocol 2, cw 100, ogx 10 and plm 20, x is 200 + 20 + 10 + d = 230 + d.
    return {ocol * cw + plm + (ocol - 1) * ogx + d, pbm + d};
}

void draw_job_text(PdfEngine& engine, const QString& text, const QString& font, double size, QPointF origin) {
    if (text.isEmpty()) return;
    engine.SetFont(font, 1280, size, true, 39);
    engine.SaveGraphicState();
    engine.TranslateCoords(origin.x(), origin.y());
    engine.RotateCoords(90, 0, 0);
    engine.SetFillColor(0, 0, 0, 1);
    engine.WriteText(0, 0, text);
    engine.RestoreGraphicState();
}

}  // namespace imposition
