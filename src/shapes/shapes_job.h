#pragma once

#include "shared/gradient_spec.h"

#include <QList>
#include <QString>

// One shapes run as the drawing needs it, read from the shapes window: the
// shape, its copies, its colours and the pages it goes on. Lengths are points
// already; colour, opacity and gradient texts stand as the window holds them.
//
// A position on the page counts from the left or bottom edge, from the right
// or top edge when typed with a leading "-" ("-0" is the edge itself), and an
// empty field means the middle of the page.
struct EdgePosition {
    bool centre = true;
    bool from_far_edge = false;
    double points = 0;  // signed, as typed

    // The position on a page side of `extent` points.
    double on(double extent) const { return centre ? extent / 2 : points + (from_far_edge ? extent : 0); }
};

// A position field's text in the preferred unit (mm while the shapes window
// is open) as an edge position.
EdgePosition edge_position(const QString& text);

struct ShapesJob {
    // The unit the form's lengths were typed in (Module1::pref_unit, mm while
    // the window is open), in which a refusal gives its bounds; points for a
    // job made without a form. The thickness is typed in points whatever it is.
    QString unit = QStringLiteral("pt");
    // 0 Line, 1 Box, 2 Circle, 3 Oval, 4 Triangle; any other kind draws nothing.
    int kind = 0;
    // Anchor code: L, C or R, then B, C or T (empty: as "LB").
    QString anchor;
    // Origin; second pair (end point, length, width, radius or base and height).
    EdgePosition x1, y1, x2, y2;
    // The angle field: a Line with an angle takes x2 as its length.
    bool angle_given = false;
    double angle = 0;
    double corner_radius = 0;  // points, sign kept
    double thickness = 0;      // points, as typed
    // Number of further copies, and the step from one copy to the next (points).
    double repeats = 0;
    double step_x = 0;
    double step_y = 0;
    // CMYK colour texts or "None", "Random", "Gradient".
    QString fill_col;
    QString stroke_col;
    // Opacity percents / 100, not clamped.
    double fill_alpha = 1;
    double stroke_alpha = 1;
    // With a "Gradient" fill: the window's gradient spec, the stop list it was
    // written from, and the radius factor field as it stands.
    QString gradient;
    QList<gradient_spec::Stop> gradient_rows;
    QString radius_factor;
    // The page list text of the pages that get the shape.
    QString pages;
};

// The most copies of the shape one page takes: more would only stall the run.
constexpr int kMaxCopies = 100000;

// How many copies a job draws on a page: the repeat count + 1, whole copies
// only ("2.5" gives three, below 0 none), at most kMaxCopies.
int copy_count(const ShapesJob& job);

// Why a run cannot draw the job ("" when it can): a repeat count that would
// put more than kMaxCopies copies on a page.
QString repeat_refusal(const ShapesJob& job);

// Why a run cannot draw the job's lengths ("" when it can): a position, size,
// step, corner radius or line thickness past Module1::kMaxLength either way,
// named by its field as the form shows it for the job's kind, the bounds in
// the unit the field is typed in.
QString length_refusal(const ShapesJob& job);
