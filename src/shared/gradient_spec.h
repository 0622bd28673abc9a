#pragma once

#include <QList>
#include <QString>

// The gradient spec: one text that carries a gradient and the stroke and
// opacity settings that go with it, stored wherever a colour text may stand.
// Ten items, each a key, "@" and a value, joined by "%":
//   linear@<flag>%radial@<flag>%ang_menu@<row>%ang_rad@<angle or radius factor>%
//   gradient_box@<stops>%text_col@Gradient%stroke_col@<colour>%
//   stroke_width@<points>%fill_opacity@<percent>%stroke_opacity@<percent>
// The stops are "<colour>*<location>" joined by "$". Values stand as typed:
// nothing is escaped, so a separator typed into a value shifts what a reader
// finds by position (readers never look past the end of the list, though).
namespace gradient_spec {

// One gradient stop as the stop list holds it: its colour text (normally a
// CMYK colour text) and its location text (a fraction from 0 to 1; empty for
// a lone stop).
struct Stop {
    QString color;
    QString location;
    bool operator==(const Stop&) const = default;
};

// Everything a gradient spec holds.
struct Spec {
    bool linear = false;
    bool radial = false;
    int ang_menu = 0;  // row of the angle menu: 0, 1, 2, 3 for 0, 90, 180, 270 degrees
    QString ang_rad;   // the angle in degrees (linear) or the radius factor (radial)
    QList<Stop> stops;
    QString text_col = QStringLiteral("Gradient");
    QString stroke_col;
    QString stroke_width;
    QString fill_opacity;
    QString stroke_opacity;
};

// Positions of the items.
enum Item {
    kLinear = 0,
    kRadial = 1,
    kAngMenu = 2,
    kAngRad = 3,
    kStops = 4,
    kTextCol = 5,
    kStrokeCol = 6,
    kStrokeWidth = 7,
    kFillOpacity = 8,
    kStrokeOpacity = 9,
};

// The spec text of `spec`.
QString write(const Spec& spec);
// The stops joined by "$", each "<colour>*<location>"; "" for no stop.
QString stops_text(const QList<Stop>& stops);

// True when `text` is a gradient spec: it begins with "linear", letter case
// ignored.
bool is_gradient(const QString& text);

// The value of item `index` (from 0): the text after the first "@" of that
// "%"-piece, up to a second "@" if there is one; "" for a missing item.
QString item(const QString& spec, int index);

// The stops of a stops text: one per "$"-piece, colour before the first "*",
// location after it (up to a second "*"); "" gives none.
QList<Stop> read_stops(const QString& stops);

// The whole spec read back by position (flags true only for "1").
Spec read(const QString& spec);

}  // namespace gradient_spec
