#include "engine/pdf_engine.h"
#include "shared/cmyk_text.h"
#include "shared/gradient_shading.h"
#include "shared/gradient_spec.h"
#include "shared/units.h"
#include "variable_data/vd_field_values.h"
#include "variable_data/vd_text_writer.h"

namespace {

// The line alignment as the gradient reads it: the whole Align cell. A
// two-letter Text Kern code is none of the three and is written unshifted
// from the line origin, so its gradient takes the place of a left-aligned
// line.
QString whole_align(const QString& align) {
    const QString a = align.toUpper();
    if (a == QLatin1String("C") || a == QLatin1String("R")) return a;
    return QStringLiteral("L");
}

// The line's shadings in page space, made before the origin moves. Along
// the line ("0", "180") the axis spans the line; across it, one font size
// up from the descent line.
QList<int> make_shadings(const VdTextLine& line, const QString& spec, PdfEngine& engine) {
    using namespace gradient_shading;
    const ShapeFrame frame{{line.x, line.y}, line.angle, line.width, line.size, whole_align(line.align)};
    const QList<gradient_spec::Stop> stops =
        gradient_spec::read_stops(gradient_spec::item(spec, gradient_spec::kStops));
    if (gradient_spec::item(spec, gradient_spec::kLinear) == QLatin1String("1")) {
        const QString angle = gradient_spec::item(spec, gradient_spec::kAngRad);
        Axis a;
        if (horizontal_axis(angle)) {
            a = axis(frame, true);
        } else {
            a = axis(frame, false);
            a.start = frame.to_page(0, -engine.GetDescent());
        }
        return create(engine, axial_chain(stops_for_angle(angle, stops, stops), a.start, a.vector));
    }
    QList<Radial> rings =
        radial_rings(forward(stops), frame.to_page(frame.x0() + line.width / 2, 0), line.width / 2);
    for (Radial& r : rings) r.extend = false;
    return create(engine, rings);
}

}  // namespace

void write_gradient_line(const VdTextLine& line, PdfEngine& engine) {
    const QString spec = vd_field::spec_field(line.spec, 1);
    const QList<int> shadings = make_shadings(line, spec, engine);

    engine.TranslateCoords(line.x, line.y);
    engine.RotateCoords(line.angle, 0, 0);
    const QString align = line.align.toUpper();
    if (align == QLatin1String("C"))
        engine.TranslateCoords(-line.width / 2, 0);
    else if (align == QLatin1String("R"))
        engine.TranslateCoords(-line.width, 0);

    const QString outline = gradient_spec::item(spec, gradient_spec::kStrokeCol);
    if (!vd_field::is_none(outline)) {
        engine.SetStrokeColor(cmyk_text::components(outline));
        engine.SetTextDrawMode(PdfEngine::dmStrokeClip);
    } else {
        // Clip only: filled letters would lie in whatever fill colour is in
        // force under the shadings and show where they leave gaps or let
        // the page through.
        engine.SetTextDrawMode(PdfEngine::dmClip);
    }
    PdfExtGState record;
    record.FillAlpha = Module1::val(gradient_spec::item(spec, gradient_spec::kFillOpacity)) / 100;
    record.StrokeAlpha = Module1::val(gradient_spec::item(spec, gradient_spec::kStrokeOpacity)) / 100;
    engine.SetExtGState(engine.CreateExtGState(record));
    engine.WriteText(0, 0, line.text);
    gradient_shading::apply(engine, shadings);
}
