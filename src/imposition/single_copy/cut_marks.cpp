#include "imposition/single_copy/cut_marks.h"

#include "engine/pdf_engine.h"
#include "imposition/common/mark_colour.h"
#include "shared/bounded_number.h"

#include <algorithm>
#include <cmath>

namespace single_copy_writer {

namespace {

int fold_count(double typed) { return Module1::bounded_int(typed, 0, kMaxFolds); }

// Positions along one side: the two trim lines, then the folds between them,
// each the previous one plus one step.
std::vector<double> mark_positions(double bl, double length, int folds) {
    std::vector<double> t{bl, length - bl};
    const double step = (length - 2 * bl) / (folds + 1);
    double at = bl;
    for (int j = 1; j <= folds; ++j) {
        at += step;
        t.push_back(at);
    }
    return t;
}

}  // namespace

std::vector<Segment> cut_mark_segments(const CutMarkSettings& s, int col, int row) {
    const bool upright = s.pmode.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
    // A turned page has its width across the sheet's height, so its folds
    // change sides with it.
    const int side_folds = fold_count(upright ? s.fold_v : s.fold_h);
    const int end_folds = fold_count(upright ? s.fold_h : s.fold_v);

    std::vector<Segment> marks;
    if (s.inner || col == 1) {
        for (double t : mark_positions(s.bl, s.ch, side_folds))
            marks.push_back({-s.blo, t, -s.blo - s.bll, t});
    }
    if (s.inner || col == s.ocol) {
        for (double t : mark_positions(s.bl, s.ch, side_folds))
            marks.push_back({s.cw + s.blo, t, s.cw + s.blo + s.bll, t});
    }
    if (s.inner || row == 1) {
        for (double t : mark_positions(s.bl, s.cw, end_folds))
            marks.push_back({t, -s.blo, t, -s.blo - s.bll});
    }
    if (s.inner || row == s.orow) {
        for (double t : mark_positions(s.bl, s.cw, end_folds))
            marks.push_back({t, s.ch + s.blo, t, s.ch + s.blo + s.bll});
    }
    return marks;
}

void draw_cut_marks(PdfEngine& engine, const CutMarkSettings& s, double x, double y, int col, int row) {
    const int found_space = engine.GetColorSpace();
    if (found_space != PdfEngine::csDeviceCMYK) engine.SetColorSpace(PdfEngine::csDeviceCMYK);
    const imposition::CmykValues& ink = s.ink;
    engine.SetStrokeColor(ink[0], ink[1], ink[2], ink[3]);

    engine.SaveGraphicState();
    engine.TranslateCoords(x, y);
    const std::vector<Segment> marks = cut_mark_segments(s, col, row);
    for (const Segment& m : marks) {
        engine.MoveTo(m.x0, m.y0);
        engine.LineTo(m.x1, m.y1);
    }
    // An inner cell without "Inner" has no marked side: nothing to stroke.
    if (!marks.empty()) engine.StrokePath();
    engine.RestoreGraphicState();
    engine.SetColorSpace(found_space);
}

}  // namespace single_copy_writer
