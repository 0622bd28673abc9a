#pragma once

// Reading back what a page's own content stream paints, through qpdf: its
// paths (points in page space), the shadings it paints with `sh`, and the
// extended graphics states it puts in force with `gs`, each with the matrix
// in force at that point. Forms drawn with `Do` are not walked into. An
// unreadable file or page gives empty lists.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace page_painting {

struct Path {
    QString paint;      // the operator that ended it: "f", "B", "S", "n" (after "W" or "W*": clip "W n") ...
    bool clip = false;  // a "W" or "W*" came before the paint operator
    QList<QPointF> points;  // every point of m, l, c, v, y, re (all four corners), in page space
    QRectF bounds() const;  // the box around the points
};

struct Shading {
    int type = 0;          // /ShadingType: 2 axial, 3 radial
    QList<double> coords;  // /Coords as stored
    QList<double> c0, c1;  // /C0 and /C1 of its (Type 2) function
    QList<bool> extend;    // /Extend (two entries; false, false when absent)
    QTransform ctm;        // the page-space matrix in force at `sh`
    // /Coords points through ctm: axial start and end; radial the two centres.
    QPointF start() const;
    QPointF end() const;
};

struct GState {
    double ca = -1;  // /ca, -1 when absent
    double CA = -1;  // /CA, -1 when absent
};

struct Painting {
    QList<Path> paths;
    QList<Shading> shadings;
    QList<GState> gstates;
};

Painting read(const QString& path, int page);

}  // namespace page_painting
