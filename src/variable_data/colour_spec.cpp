/*
 * Joins a row's five colour fields into one comma-separated spec and splits it back. Decimal
 * commas in the three numbers become points, so the split finds the same five fields again.
 */
#include "variable_data/colour_spec.h"

namespace colour_spec {

QString decimal_point(QString number) { return number.replace(QLatin1Char(','), QLatin1Char('.')); }

QString write(const Plain& spec) {
    return QStringList{spec.fill, spec.stroke, decimal_point(spec.stroke_width),
                       decimal_point(spec.fill_opacity), decimal_point(spec.stroke_opacity)}
        .join(QLatin1Char(','));
}

Plain read(const QString& spec) {
    const QStringList f = spec.split(QLatin1Char(','));
    // QStringList::value gives an empty string past the end, so "Red,Black" reads as two fields
    // and three empty ones.
    return {f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)};
}

}  // namespace colour_spec
