#pragma once

#include <QString>
#include <QStringList>

// The colour spec of a field row: fill, stroke colour, stroke width in
// points, fill opacity and stroke opacity joined by ","; the fill may be a
// gradient spec (shared/gradient_spec.h), which then runs to the first ",".
namespace colour_spec {

struct Plain {
    QString fill;
    QString stroke;
    QString stroke_width;
    QString fill_opacity;
    QString stroke_opacity;
};

// The five fields joined by ",". Numbers typed with a decimal comma are
// written with a point: a comma would split the spec and shift every later
// field (a width of "0,5" would make the fill opacity 5 %).
QString write(const Plain& spec);

// The five fields of a plain spec; missing fields are empty.
Plain read(const QString& spec);

// `number` with every "," made ".", for values stored in a spec.
QString decimal_point(QString number);

}  // namespace colour_spec
