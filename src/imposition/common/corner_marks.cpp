/*
 * Works out the corner marks of a sheet side from a job's fields and paints them.
 * corner_mark_settings copies the margins, OPA radius, white margin and the two check boxes for
 * one sheet size. corner_marks turns those settings into three lists: white discs, black discs and
 * L-mark segments, each left empty when its box is unticked. draw_opa paints the lists in that
 * order, so each black disc lands on its larger white one.
 */
#include "imposition/common/corner_marks.h"

#include "engine/pdf_engine.h"
#include "imposition/common/imposition_job.h"

namespace imposition {

CornerMarkSettings corner_mark_settings(const ImpositionJob& job, double sheet_w, double sheet_h) {
    return {.sheet_w = sheet_w,
            .sheet_h = sheet_h,
            .side_m = job.s_margin,
            .top_m = job.t_margin,
            .opa_r = job.opa_radius,
            .white_m = job.w_margin,
            .opa = job.opa,
            .lmark = job.lmark};
}

std::vector<Disc> opa_discs(const CornerMarkSettings& s, double radius) {
    // Each centre sits opa_r inside both margin lines, so a disc of radius opa_r touches them from
    // inside; sheet_w 400, side_m 10, opa_r 5 gives left 15 and right 385.
    const double left = s.side_m + s.opa_r, right = (s.sheet_w - s.side_m) - s.opa_r;
    const double bottom = s.top_m + s.opa_r, top = (s.sheet_h - s.top_m) - s.opa_r;
    return {{left, bottom, radius}, {right, bottom, radius}, {left, top, radius}, {right, top, radius}};
}

std::vector<Segment> l_mark_segments(const CornerMarkSettings& s) {
    // Each margin corner gets one horizontal and one vertical arm pointing into the sheet; opa_r 5
    // gives 10-point arms.
    const double arm = 2 * s.opa_r;
    const double left = s.side_m, right = s.sheet_w - s.side_m;
    const double bottom = s.top_m, top = s.sheet_h - s.top_m;
    return {
        {left, bottom, left + arm, bottom},   {left, bottom, left, bottom + arm},
        {right, bottom, right - arm, bottom}, {right, bottom, right, bottom + arm},
        {left, top, left + arm, top},         {left, top, left, top - arm},
        {right, top, right - arm, top},       {right, top, right, top - arm},
    };
}

CornerMarks corner_marks(const CornerMarkSettings& s) {
    CornerMarks m;
    if (s.opa) {
        // Same centres as the black discs with radius white_m + opa_r, so drawn beneath them they
        // leave a white ring white_m wide.
        if (s.white_m > 0) m.white = opa_discs(s, s.white_m + s.opa_r);
        m.black = opa_discs(s, s.opa_r);
    }
    if (s.lmark) m.l_marks = l_mark_segments(s);
    return m;
}

void draw_opa(PdfEngine& engine, const CornerMarkSettings& s) {
    const CornerMarks m = corner_marks(s);
    if (!m.white.empty()) {
        engine.SetFillColor(0, 0, 0, 0);
        for (const Disc& d : m.white) engine.DrawCircle(d.x, d.y, d.r, PdfEngine::fmFill);
    }
    if (s.opa) {
        engine.SetFillColor(0, 0, 0, 1);
        for (const Disc& d : m.black) engine.DrawCircle(d.x, d.y, d.r, PdfEngine::fmFill);
    }
    if (s.lmark) {
        engine.SetStrokeColor(0, 0, 0, 1);
        for (const Segment& arm : m.l_marks) {
            engine.MoveTo(arm.x0, arm.y0);
            engine.LineTo(arm.x1, arm.y1);
        }
        // A single stroke covers all eight arms; each MoveTo starts a new subpath, so the arms are
        // not joined to one another.
        engine.StrokePath();
    }
}

}  // namespace imposition
