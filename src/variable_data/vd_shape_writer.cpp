#include "variable_data/vd_shape_writer.h"

#include "engine/pdf_engine.h"
#include "shared/cmyk_text.h"
#include "shared/gradient_shading.h"
#include "shared/gradient_spec.h"
#include "shared/units.h"
#include "variable_data/vd_field_values.h"
#include "variable_data/vd_placeholders.h"

#include <cmath>

namespace {

using namespace vd_field;

enum class Member { Rect, Circle, Line };

// What every member reads of its row before drawing.
struct ShapeRow {
    double x = 0, y = 0;  // shape position, page points
    double w = 0, h = 0;  // label width included in w
    double angle = 0;
    QString anchor;
    double corner = 0;  // rounded-corner radius in points
    QString spec;       // the Outline cell
};

ShapeRow read_row(const VdJob& job, const VdPageState& page, PdfEngine& engine) {
    const QStringList& row = job.rows[page.cr];
    ShapeRow s;
    s.w = mm_length(vd_cell(row, vd_col::MaxWd));
    s.h = mm_length(vd_cell(row, vd_col::Leading));
    const QString label = vd_cell(row, vd_col::Text);
    if (!label.isEmpty()) {
        const QString font = vd_cell(row, vd_col::Font);
        engine.SetFont(font_name(font), font_style(font),
                       Module1::val(spec_field(vd_cell(row, vd_col::Size), 1)), true, 39);
        const QString record = job.data.chosen() ? page_record(job, page) : QString();
        s.w += engine.GetTextWidth(get_text(job, page, label, record));
    }
    s.y = edge_position(vd_cell(row, vd_col::Y), page.ph);
    s.x = edge_position(vd_cell(row, vd_col::X), page.pw);
    s.angle = Module1::val(vd_cell(row, vd_col::Angle));
    s.anchor = vd_cell(row, vd_col::Align);
    s.corner = mm_length(spec_field(vd_cell(row, vd_col::Size), 2));
    s.spec = vd_cell(row, vd_col::Color);
    return s;
}

// A circle's anchor as its box reads it. The ellipse is drawn about its
// centre, and a letter a circle does not know, or none, leaves that centre
// on the position, as "C" does.
QString circle_anchor(const QString& align) {
    const QChar h = align.isEmpty() ? QChar() : align.at(0).toUpper();
    const QChar v = align.size() < 2 ? QChar() : align.at(1).toUpper();
    const QChar across = h == QLatin1Char('L') || h == QLatin1Char('R') ? h : QLatin1Char('C');
    const QChar up = v == QLatin1Char('B') || v == QLatin1Char('T') ? v : QLatin1Char('C');
    return QString(across) + up;
}

// The shape box of the row; a one-letter code (every Line row) stands on
// its bottom edge.
gradient_shading::ShapeFrame frame_of(const ShapeRow& s) { return {{s.x, s.y}, s.angle, s.w, s.h, s.anchor}; }

// Moves the origin onto the anchor point and turns the axes. Rectangles and
// line boxes are drawn from their lower-left corner, the ellipse about its
// centre, so the circle's shift is that of the box plus half of it.
void place(PdfEngine& engine, const ShapeRow& s, Member m, bool vertical_letter) {
    engine.TranslateCoords(s.x, s.y);
    engine.RotateCoords(s.angle, 0, 0);
    const gradient_shading::ShapeFrame f = frame_of(s);
    const double dx = m == Member::Circle ? f.x0() + s.w / 2 : f.x0();
    const double dy = m == Member::Circle ? f.y0() + s.h / 2 : f.y0();
    if (dx != 0) engine.TranslateCoords(dx, 0);
    if (vertical_letter && dy != 0) engine.TranslateCoords(0, dy);
}

void set_opacity(PdfEngine& engine, double fill_percent, double stroke_percent) {
    PdfExtGState record;
    record.FillAlpha = fill_percent / 100;
    record.StrokeAlpha = stroke_percent / 100;
    engine.SetExtGState(engine.CreateExtGState(record));
}

void draw_plain(PdfEngine& engine, const ShapeRow& s, Member m) {
    const QString fill = spec_field(s.spec, 1);
    const QString stroke = spec_field(s.spec, 2);
    if (!is_none(fill)) engine.SetFillColor(cmyk(fill));
    if (!is_none(stroke))
        engine.SetStrokeColor(cmyk(stroke));
    else if (m == Member::Line)
        // A line is always stroked; without a colour of its own it is black,
        // not whatever colour the page content left in force.
        engine.SetStrokeColor(0, 0, 0, 1);
    place(engine, s, m, m != Member::Line);
    set_opacity(engine, Module1::val(spec_field(s.spec, 4)), Module1::val(spec_field(s.spec, 5)));
    const double width = Module1::val(spec_field(s.spec, 3));
    if (m == Member::Line) {
        engine.MoveTo(0, 0);
        engine.LineTo(s.w, 0);
        engine.SetLineWidth(width);
        engine.StrokePath();
        return;
    }
    engine.SetLineWidth(width);
    int mode = -1;
    if (!is_none(fill) && is_none(stroke)) mode = PdfEngine::fmFill;
    if (is_none(fill) && !is_none(stroke)) mode = PdfEngine::fmStroke;
    if (!is_none(fill) && !is_none(stroke)) mode = PdfEngine::fmFillStroke;
    if (mode < 0) return;
    if (m == Member::Rect)
        engine.RoundRect(0, 0, s.w, s.h, s.corner, mode);
    else
        engine.DrawChord(0, 0, s.w, s.h, 0, 360, mode);
}

// The shadings of a gradient row, made in page space before the origin
// moves.
QList<int> make_shadings(PdfEngine& engine, const ShapeRow& s, Member m, const QString& gradient) {
    using namespace gradient_shading;
    const ShapeFrame frame = frame_of(s);
    const QList<gradient_spec::Stop> stops =
        gradient_spec::read_stops(gradient_spec::item(gradient, gradient_spec::kStops));
    const QString angle = gradient_spec::item(gradient, gradient_spec::kAngRad);
    if (gradient_spec::item(gradient, gradient_spec::kLinear) == QLatin1String("1")) {
        const Axis a = axis(frame, horizontal_axis(angle));
        return create(engine, axial_chain(stops_for_angle(angle, stops, stops), a.start, a.vector));
    }
    const double outer =
        m == Member::Line ? std::sqrt(s.w * s.w + s.h * s.h) / 2 : Module1::val(angle) * s.w / 2;
    QList<Radial> rings = radial_rings(forward(stops), frame.box_centre(), outer);
    if (m == Member::Line)
        for (Radial& r : rings) r.extend = false;
    return create(engine, rings);
}

void draw_gradient(PdfEngine& engine, const ShapeRow& s, Member m, const QString& gradient) {
    const QList<int> shadings = make_shadings(engine, s, m, gradient);
    place(engine, s, m, true);
    if (m == Member::Circle)
        engine.DrawChord(0, 0, s.w, s.h, 0, 360, PdfEngine::fmNoFill);
    else
        engine.RoundRect(0, 0, s.w, s.h, s.corner, PdfEngine::fmNoFill);
    int clip_mode = PdfEngine::fmNoFill;
    const QString stroke = gradient_spec::item(gradient, gradient_spec::kStrokeCol);
    if (m != Member::Rect && !is_none(stroke)) {
        // The outline is stroked as it becomes the clip, but never filled: a
        // fill would lie in whatever colour is in force under the shadings
        // and show wherever they leave the shape uncovered.
        engine.SetStrokeColor(cmyk_text::components(stroke));
        engine.SetLineWidth(Module1::val(gradient_spec::item(gradient, gradient_spec::kStrokeWidth)));
        clip_mode = PdfEngine::fmStroke;
    }
    engine.ClipPath(1, clip_mode);
    set_opacity(engine, Module1::val(gradient_spec::item(gradient, gradient_spec::kFillOpacity)),
                Module1::val(gradient_spec::item(gradient, gradient_spec::kStrokeOpacity)));
    gradient_shading::apply(engine, shadings);
}

void write_shape(const VdJob& job, const VdPageState& page, PdfEngine& engine, Member m) {
    ShapeRow s = read_row(job, page, engine);
    if (m == Member::Circle) s.anchor = circle_anchor(s.anchor);
    engine.SaveGraphicState();
    const QString fill = spec_field(s.spec, 1);
    if (fill.left(6).compare(QLatin1String("Linear"), Qt::CaseInsensitive) == 0)
        draw_gradient(engine, s, m, fill);
    else
        draw_plain(engine, s, m);
    engine.RestoreGraphicState();
}

}  // namespace

void write_var_rect(const VdJob& job, const VdPageState& page, PdfEngine& engine) {
    write_shape(job, page, engine, Member::Rect);
}

void write_var_circle(const VdJob& job, const VdPageState& page, PdfEngine& engine) {
    write_shape(job, page, engine, Member::Circle);
}

void write_var_line(const VdJob& job, const VdPageState& page, PdfEngine& engine) {
    write_shape(job, page, engine, Member::Line);
}
