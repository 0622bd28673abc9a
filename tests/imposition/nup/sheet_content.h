#pragma once

// What a sheet side of a written n-up PDF draws besides its placed pages:
// stroked paths (cut, fold, sheet-centre and L marks), filled shapes (OPA
// circles) and where text starts, all in page coordinates, read from the
// page's content stream with the graphics-state stack applied.

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <array>

namespace sheet_content {

using Cmyk = std::array<double, 4>;

struct Stroke {
    QList<QLineF> segments;  // each m ... l pair of the path, page coordinates
    Cmyk color{};            // the stroke colour (K) in force
};

struct Fill {
    QRectF bounds;  // of the path's points, control points included
    Cmyk color{};   // the fill colour (k) in force
};

struct Text {
    QTransform ctm;  // the matrix in force at the text (its origin is ctm.map(0, 0))
    Cmyk color{};
};

struct Sheet {
    QList<Stroke> strokes;
    QList<Fill> fills;
    QList<Text> texts;
};

Sheet read(const QString& path, int page);

}  // namespace sheet_content
