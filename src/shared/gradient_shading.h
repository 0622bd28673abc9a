#pragma once

#include "shared/gradient_spec.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>

class PdfEngine;

// The shading maths behind every gradient fill: stops laid along an axis as a
// chain of axial shadings, or as concentric radial rings, and the axis and
// centre of a shape box. Everything here is geometry and colours; create()
// and apply() are the only engine calls.
//
// Points are computed in the user space in force when the shadings are
// created; the engine paints a shading where it was created, whatever moves
// and turns of the coordinates come between (the clip path is usually built
// after them).
namespace gradient_shading {

// A stop ready to be laid: its colour text and its location as a number.
struct LaidStop {
    QString color;
    double location = 0;
    bool operator==(const LaidStop&) const = default;
};

// The stops in list order, each location the number its text begins with
// (empty or non-numeric: 0).
QList<LaidStop> forward(const QList<gradient_spec::Stop>& stops);

// The stops from the last to the first, each location mirrored against the
// last stop's ((last location) - (its location)), the first at 0: the mirror
// image of forward() along the same axis.
QList<LaidStop> reversed(const QList<gradient_spec::Stop>& stops);

// How a linear gradient's angle text lays its stops. The text is compared
// whole: "0" and "90" lay `spec_stops` forward, "180" and "270" lay `rows`
// (the stop list the spec was written from) reversed; any other text (such
// as "45", "1.02", "0.0" or " 0") lays nothing.
QList<LaidStop> stops_for_angle(const QString& angle_text, const QList<gradient_spec::Stop>& spec_stops,
                                const QList<gradient_spec::Stop>& rows);

// True for the angle texts "0" and "180", whose axis runs along the shape's
// width; any other text gives the axis along its height.
bool horizontal_axis(const QString& angle_text);

// One axial shading: from `start` in `start_color` to `end` in `end_color`,
// not extended.
struct Axial {
    QPointF start;
    QPointF end;
    uint32_t start_color = 0;
    uint32_t end_color = 0;
};

// One shading per pair of neighbouring stops, laid end to end from `start`:
// each segment runs over (location of the second - location of the first)
// times `axis`. Only differences count, so the chain always begins at
// `start`. Fewer than two stops give none.
QList<Axial> axial_chain(const QList<LaidStop>& stops, QPointF start, QPointF axis);

// One radial shading between two circles about `centre`.
struct Radial {
    QPointF centre;
    double start_radius = 0;
    double end_radius = 0;
    uint32_t start_color = 0;
    uint32_t end_color = 0;
    bool extend = false;  // both ends
};

// Rings from the outer circle inwards: the first stop lies on `outer_radius`
// and each later stop nearer the centre by its location distance from the
// one before times `outer_radius`. Only the first ring is extended at both
// ends (its outer colour fills the rest of the clip). Radii are passed as
// computed, negative ones included.
QList<Radial> radial_rings(const QList<LaidStop>& stops, QPointF centre, double outer_radius);

// A shape's own frame: origin on the page, turned by `angle` degrees
// (sine and cosine rounded to four decimals, as the drawing's RotateCoords
// path does), and the shape box of width x height placed on the origin by an
// anchor code: first letter L, C or R (left edge, middle, right edge), second
// letter B, C or T (bottom, middle, top); a missing letter reads as L or B.
struct ShapeFrame {
    QPointF origin;
    double angle = 0;
    double width = 0;
    double height = 0;
    QString anchor;

    // The box's lower-left corner in the shape frame.
    double x0() const;
    double y0() const;
    // A shape-frame point on the page.
    QPointF to_page(double x, double y) const;
    // The centre of the box on the page.
    QPointF box_centre() const;
};

// A linear gradient's axis: its start on the page and its vector.
struct Axis {
    QPointF start;
    QPointF vector;
};

// Along the width: the box's bottom edge from its left to its right corner.
// Along the height: from the bottom edge to the top edge on the line through
// the shape origin.
Axis axis(const ShapeFrame& frame, bool horizontal);

// The shadings made in the engine's open document; the handles in order.
QList<int> create(PdfEngine& engine, const QList<Axial>& shadings);
QList<int> create(PdfEngine& engine, const QList<Radial>& shadings);
// Paints the shadings in order inside the current clip.
void apply(PdfEngine& engine, const QList<int>& handles);

}  // namespace gradient_shading
