#include "shapes/shape_drawing.h"

#include "engine/pdf_engine.h"
#include "shapes/shape_geometry.h"
#include "shared/cmyk_text.h"
#include "shared/gradient_shading.h"
#include "shared/gradient_spec.h"
#include "shared/units.h"

#include <array>

namespace {

enum Kind { kLine = 0, kBox = 1, kCircle = 2, kOval = 3, kTriangle = 4 };

bool is_none(const QString& colour) {
    return colour.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

// A colour text set for fills or strokes; "None" is the engine's colour
// value 0, left invisible by the opacity of 0 that comes with it.
void set_colour(PdfEngine& engine, const QString& colour, bool fill) {
    if (is_none(colour)) {
        fill ? engine.SetFillColor(uint32_t(0)) : engine.SetStrokeColor(uint32_t(0));
        return;
    }
    const std::array<double, 4> v = cmyk_text::components(colour);
    fill ? engine.SetFillColor(std::span<const double>(v))
         : engine.SetStrokeColor(std::span<const double>(v));
}

void set_opacity(PdfEngine& engine, PdfExtGState& record, double fill_alpha, double stroke_alpha) {
    record.FillAlpha = fill_alpha;
    record.StrokeAlpha = stroke_alpha;
    engine.SetExtGState(engine.CreateExtGState(record));
}

// Moves the origin onto the shape's anchor point and turns the axes, so that
// the shape's box spans (0, 0) to (width, height).
void enter_shape_box(PdfEngine& engine, const CopyGeometry& g, const gradient_shading::ShapeFrame& frame) {
    engine.TranslateCoords(g.x, g.y);
    engine.RotateCoords(g.angle, 0, 0);
    if (frame.x0() != 0) engine.TranslateCoords(frame.x0(), 0);
    if (frame.y0() != 0) engine.TranslateCoords(0, frame.y0());
}

gradient_shading::ShapeFrame frame_of(const CopyGeometry& g, const QString& anchor) {
    return {{g.x, g.y}, g.angle, g.width, g.height, anchor};
}

// How a circle's outline is added: the plain drawing draws the ellipse of
// its box, the gradient clip a true circle of half the box width.
enum class CircleOutline { Ellipse, Circle };

// Adds the outline of the shape box (0, 0)-(width, height) to the current
// path without painting it; false for a kind that has none.
bool add_outline(PdfEngine& engine, int kind, const CopyGeometry& g, CircleOutline circle) {
    const double w = g.width, h = g.height;
    switch (kind) {
        case kLine:
        case kBox:
            engine.RoundRect(0, 0, w, h, g.corner_radius, PdfEngine::fmNoFill);
            return true;
        case kCircle:
            if (circle == CircleOutline::Circle) {
                engine.DrawCircle(w / 2, w / 2, w / 2, PdfEngine::fmNoFill);
            } else {
                engine.DrawArcEx(w / 2, h / 2, w, w, 0, 360);
            }
            return true;
        case kOval:
            engine.DrawArcEx(w / 2, h / 2, w, h, 0, 360);
            return true;
        case kTriangle:
            engine.Triangle(0, 0, w, 0, w / 2, h, PdfEngine::fmNoFill);
            return true;
        default:
            return false;
    }
}

void draw_plain_copy(PdfEngine& engine, const ShapesJob& job, const CopyGeometry& g, PdfExtGState& record) {
    set_colour(engine, job.fill_col, true);
    set_colour(engine, job.stroke_col, false);
    enter_shape_box(engine, g, frame_of(g, job.anchor));
    set_opacity(engine, record, job.fill_alpha, job.stroke_alpha);
    engine.SetLineWidth(job.thickness);
    if (!add_outline(engine, job.kind, g, CircleOutline::Ellipse)) return;
    // Filled and stroked in one go; a "None" colour is invisible through its
    // opacity of 0, which the window sets with it.
    engine.ClosePath(PdfEngine::fmFillStroke);
}

// The shadings of one gradient copy, made in the coordinates in force before
// the copy moves onto its shape box.
QList<int> make_shadings(PdfEngine& engine, const ShapesJob& job, const CopyGeometry& g) {
    using namespace gradient_shading;
    const QString& spec = job.gradient;
    const ShapeFrame frame = frame_of(g, job.anchor);
    const QList<gradient_spec::Stop> stops =
        gradient_spec::read_stops(gradient_spec::item(spec, gradient_spec::kStops));
    if (gradient_spec::item(spec, gradient_spec::kLinear) == QLatin1String("1")) {
        const QString angle = gradient_spec::item(spec, gradient_spec::kAngRad);
        const Axis a = axis(frame, horizontal_axis(angle));
        return create(engine,
                      axial_chain(stops_for_angle(angle, stops, job.gradient_rows), a.start, a.vector));
    }
    const double outer = Module1::val(job.radius_factor) * g.width / 2;
    return create(engine, radial_rings(forward(stops), frame.box_centre(), outer));
}

void draw_gradient_copy(PdfEngine& engine, const ShapesJob& job, const CopyGeometry& g,
                        PdfExtGState& record) {
    const QString& spec = job.gradient;
    const QList<int> shadings = make_shadings(engine, job, g);

    enter_shape_box(engine, g, frame_of(g, job.anchor));
    add_outline(engine, job.kind, g, CircleOutline::Circle);
    const QString stroke = gradient_spec::item(spec, gradient_spec::kStrokeCol);
    if (!is_none(stroke)) set_colour(engine, stroke, false);
    engine.ClipPath(1, PdfEngine::fmNoFill);
    set_opacity(engine, record, Module1::val(gradient_spec::item(spec, gradient_spec::kFillOpacity)) / 100,
                Module1::val(gradient_spec::item(spec, gradient_spec::kStrokeOpacity)) / 100);
    gradient_shading::apply(engine, shadings);
}

bool is_gradient_copy(const ShapesJob& job) {
    return job.fill_col.compare(QLatin1String("gradient"), Qt::CaseInsensitive) == 0 &&
           gradient_spec::is_gradient(job.gradient);
}

}  // namespace

void draw_shapes(PdfEngine& engine, const ShapesJob& job, double page_width, double page_height) {
    PdfExtGState record;
    engine.SaveGraphicState();
    const int copies = copy_count(job);
    const CopyGeometry g = copy_geometry(job, page_width, page_height);
    const bool gradient = is_gradient_copy(job);
    for (int k = 0; k < copies; ++k) {
        engine.SaveGraphicState();
        if (gradient) {
            draw_gradient_copy(engine, job, g, record);
        } else {
            draw_plain_copy(engine, job, g, record);
        }
        engine.RestoreGraphicState();
        engine.TranslateCoords(job.step_x, job.step_y);
    }
}
