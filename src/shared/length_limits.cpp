#include "shared/length_limits.h"

#include "shared/units.h"

namespace Module1 {

namespace {

// The unit a refusal gives its bounds in: points unless `unit` names another.
QString refusal_unit(const QString& unit) {
    const QString name = unit_name(unit);
    return name.isEmpty() ? QStringLiteral("pt") : name;
}

// A bound in points as a number in `name` (a unit name): the bounds are whole
// in every unit (14400 pt is 200 in, 508 cm, 5080 mm).
QString bound_text(double points, const QString& name) {
    return plain_number(convert_length(points, QStringLiteral("pt"), name));
}

}  // namespace

QString length_refusal(const QString& field, double points, LengthRange range, const QString& unit) {
    if (points >= range.low && points <= range.high) return QString();
    const QString name = refusal_unit(unit);
    return QStringLiteral("%1 must be from %2 to %3 %4.")
        .arg(field, bound_text(range.low, name), bound_text(range.high, name), name);
}

QString first_length_refusal(std::initializer_list<NamedLength> lengths, const QString& unit) {
    for (const NamedLength& length : lengths) {
        if (QString refusal = length_refusal(length.field, length.points, length.range, unit);
            !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

QString page_too_large(const QString& field, double user_unit, const QString& unit) {
    const double side = kMaxPageSide * user_unit;
    const QString name = refusal_unit(unit);
    QString largest = bound_text(side, name) + QLatin1Char(' ') + name;
    // Points alone mean little to most operators: the inches go with them.
    if (name == QLatin1String("pt")) largest += QStringLiteral(" (%1 in)").arg(bound_text(side, "in"));
    return QStringLiteral("%1 makes a page larger than a PDF page can be: at most %2 a side.")
        .arg(field, largest);
}

QString page_side_refusal(const QString& field, double points, const QString& unit) {
    if (!(points > kMaxPageSide)) return QString();
    return page_too_large(field, 1, unit);
}

}  // namespace Module1
