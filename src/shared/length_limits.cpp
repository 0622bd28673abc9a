#include "shared/length_limits.h"

#include <cmath>

namespace Module1 {

namespace {

QString bound_text(double v) { return QString::number(v, 'f', 0); }

}  // namespace

QString length_refusal(const QString& field, double points, LengthRange range) {
    if (points >= range.low && points <= range.high) return QString();
    return QStringLiteral("%1 must be from %2 to %3 pt.")
        .arg(field, bound_text(range.low), bound_text(range.high));
}

QString first_length_refusal(std::initializer_list<NamedLength> lengths) {
    for (const NamedLength& length : lengths) {
        if (QString refusal = length_refusal(length.field, length.points, length.range); !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

QString page_too_large(const QString& field, double unit) {
    const double side = kMaxPageSide * unit;
    return QStringLiteral("%1 makes a page larger than a PDF page can be: at most %2 pt (%3 in) a side.")
        .arg(field, bound_text(side), bound_text(side / 72));
}

QString page_side_refusal(const QString& field, double points) {
    if (!(points > kMaxPageSide)) return QString();
    return page_too_large(field);
}

}  // namespace Module1
