/*
 * sheet_centre_lines is plain geometry on the sheet size and counts; draw_sheet_centre sets the
 * stroke colour once, then strokes those segments one by one.
 */
#include "imposition/common/sheet_centre.h"

#include "engine/pdf_engine.h"
#include "imposition/common/mark_colour.h"

namespace imposition {

std::vector<Segment> sheet_centre_lines(double osx, double osy, int ocol, int orow) {
    std::vector<Segment> lines;
    // With ocol 3 and osx 300, verticals stand at x 100 and 200; an ocol of 1 or less gives none.
    for (int k = 1; k <= ocol - 1; ++k) lines.push_back({k * (osx / ocol), 0, k * (osx / ocol), osy});
    for (int k = 1; k <= orow - 1; ++k) lines.push_back({0, k * (osy / orow), osx, k * (osy / orow)});
    return lines;
}

void draw_sheet_centre(PdfEngine& engine, const QString& color, double osx, double osy, int ocol, int orow) {
    const CmykValues ink = cmyk_from_text(color);
    engine.SetStrokeColor(ink[0], ink[1], ink[2], ink[3]);
    for (const Segment& line : sheet_centre_lines(osx, osy, ocol, orow)) {
        engine.MoveTo(line.x0, line.y0);
        engine.LineTo(line.x1, line.y1);
        engine.StrokePath();
    }
}

}  // namespace imposition
