/*
 * Lays a gradient's colour stops along an axis or across rings and makes engine shadings of them:
 * stops_for_angle gives located stops, axis gives a start and direction from a ShapeFrame,
 * axial_chain or radial_rings gives one shading per neighbouring pair, create gives the engine
 * handles, and apply paints them.
 */
#include "shared/gradient_shading.h"

#include "engine/pdf_engine.h"
#include "shared/cmyk_text.h"
#include "shared/text_helpers.h"
#include "shared/units.h"

namespace gradient_shading {

QList<LaidStop> forward(const QList<gradient_spec::Stop>& stops) {
    QList<LaidStop> laid;
    laid.reserve(stops.size());
    for (const gradient_spec::Stop& stop : stops) laid.append({stop.color, Module1::val(stop.location)});
    return laid;
}

QList<LaidStop> reversed(const QList<gradient_spec::Stop>& stops) {
    QList<LaidStop> laid;
    laid.reserve(stops.size());
    // Offsets start at 0 at the last row and grow by each gap: locations 0, 0.3, 1 lay rows 2, 1,
    // 0 at 0, 0.7, 1.
    double offset = 0;
    for (qsizetype row = stops.size() - 1; row >= 0; --row) {
        laid.append({stops.at(row).color, offset});
        if (row > 0) {
            offset = offset + Module1::val(stops.at(row).location) - Module1::val(stops.at(row - 1).location);
        }
    }
    return laid;
}

QList<LaidStop> stops_for_angle(const QString& angle_text, const QList<gradient_spec::Stop>& spec_stops,
                                const QList<gradient_spec::Stop>& rows) {
    // Only these four exact texts lay stops; any other, such as "45", gives none, so no shading
    // follows.
    if (angle_text == QLatin1String("0") || angle_text == QLatin1String("90")) return forward(spec_stops);
    if (angle_text == QLatin1String("180") || angle_text == QLatin1String("270")) return reversed(rows);
    return {};
}

bool horizontal_axis(const QString& angle_text) {
    return angle_text == QLatin1String("0") || angle_text == QLatin1String("180");
}

QList<Axial> axial_chain(const QList<LaidStop>& stops, QPointF start, QPointF axis) {
    QList<Axial> chain;
    QPointF at = start;
    // The chain begins at the start point whatever the first location is, and each gap then moves
    // it along: stops 0, 0.5, 1 on axis (200, 0) from (10, 0) end their pieces at (110, 0) and
    // (210, 0).
    for (qsizetype k = 0; k + 1 < stops.size(); ++k) {
        const LaidStop& a = stops.at(k);
        const LaidStop& b = stops.at(k + 1);
        const double span = b.location - a.location;
        const QPointF end(at.x() + span * axis.x(), at.y() + span * axis.y());
        chain.append({at, end, cmyk_text::ink(a.color), cmyk_text::ink(b.color)});
        at = end;
    }
    return chain;
}

QList<Radial> radial_rings(const QList<LaidStop>& stops, QPointF centre, double outer_radius) {
    QList<Radial> rings;
    double radius = outer_radius;
    for (qsizetype j = 0; j + 1 < stops.size(); ++j) {
        // Each ring shrinks the radius by its gap times the outer radius: stops 0, 0.4, 1 at
        // radius 50 give rings 50 to 30 and 30 to 0.
        const double next = radius - (stops.at(j + 1).location - stops.at(j).location) * outer_radius;
        // Only the outermost ring gets the extend flag, which create passes for both of its ends.
        rings.append({centre, radius, next, cmyk_text::ink(stops.at(j).color),
                      cmyk_text::ink(stops.at(j + 1).color), j == 0});
        radius = next;
    }
    return rings;
}

double ShapeFrame::x0() const {
    // C centres the box on the origin (width 100 gives -50), R puts its right edge there, and
    // anything else puts its left edge there.
    const QChar h = anchor.isEmpty() ? QChar() : anchor.at(0).toUpper();
    if (h == QLatin1Char('C')) return -width / 2;
    if (h == QLatin1Char('R')) return -width;
    return 0;
}

double ShapeFrame::y0() const {
    // Likewise upward: C centres, T puts the top at the origin, and anything else puts the bottom
    // there.
    const QChar v = anchor.size() < 2 ? QChar() : anchor.at(1).toUpper();
    if (v == QLatin1Char('C')) return -height / 2;
    if (v == QLatin1Char('T')) return -height;
    return 0;
}

QPointF ShapeFrame::to_page(double x, double y) const {
    // Turns the local point anticlockwise by angle degrees, then moves it by origin.
    const double c = Module1::cos_deg(angle);
    const double s = Module1::sin_deg(angle);
    return {origin.x() + x * c - y * s, origin.y() + x * s + y * c};
}

QPointF ShapeFrame::box_centre() const { return to_page(x0() + width / 2, y0() + height / 2); }

Axis axis(const ShapeFrame& frame, bool horizontal) {
    const double c = Module1::cos_deg(frame.angle);
    const double s = Module1::sin_deg(frame.angle);
    // The horizontal axis runs the width from the lower-left corner; the vertical axis runs the
    // height from local x 0 on the lower edge.
    if (horizontal) return {frame.to_page(frame.x0(), frame.y0()), {frame.width * c, frame.width * s}};
    return {frame.to_page(0, frame.y0()), {-frame.height * s, frame.height * c}};
}

QList<int> create(PdfEngine& engine, const QList<Axial>& shadings) {
    QList<int> handles;
    for (const Axial& a : shadings) {
        handles.append(engine.CreateAxialShading(a.start.x(), a.start.y(), a.end.x(), a.end.y(), 1.0,
                                                 a.start_color, a.end_color, false, false));
    }
    return handles;
}

QList<int> create(PdfEngine& engine, const QList<Radial>& shadings) {
    QList<int> handles;
    for (const Radial& r : shadings) {
        handles.append(engine.CreateRadialShading(r.centre.x(), r.centre.y(), r.start_radius, r.centre.x(),
                                                  r.centre.y(), r.end_radius, 1.0, r.start_color, r.end_color,
                                                  r.extend, r.extend));
    }
    return handles;
}

void apply(PdfEngine& engine, const QList<int>& handles) {
    // A handle the engine refused stands for nothing; painting it would only
    // record another error.
    for (int handle : handles) {
        if (handle >= 0) engine.ApplyShading(handle);
    }
}

}  // namespace gradient_shading
