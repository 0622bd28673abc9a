/*
 * Converts lengths between mm, in, cm and pt and writes them as text, all through one private unit
 * enum. unit_of maps a name to the enum, convert applies the factor table, and the public
 * functions combine these with leading_number and the rounding helpers. Every function that works
 * in the operator's unit reads Module1::pref_unit at each call, so a change to it applies from the
 * next call. When pref_unit names no unit, those functions give 0 or an empty text.
 */
#include "shared/units.h"

#include "shared/module1_state.h"

#include <cmath>

namespace Module1 {

namespace {

enum class Unit { None, Mm, In, Cm, Pt };

// Exact unit name, letter case ignored; no trimming.
Unit unit_of(const QString& text) {
    // The comparison covers the whole text, so " mm" or "mm\n" is no unit; callers trim first
    // where they need to.
    if (text.compare(QLatin1String("mm"), Qt::CaseInsensitive) == 0) return Unit::Mm;
    if (text.compare(QLatin1String("in"), Qt::CaseInsensitive) == 0) return Unit::In;
    if (text.compare(QLatin1String("cm"), Qt::CaseInsensitive) == 0) return Unit::Cm;
    if (text.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0) return Unit::Pt;
    return Unit::None;
}

QString without_trailing_line_end(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char('\r') || text[end - 1] == QLatin1Char('\n'))) --end;
    return text.left(end);
}

// The factor table; the order of the operations fixes the floating-point
// result, so every cell is written out as it stands.
double convert(double v, Unit from, Unit to) {
    if (from == Unit::None || to == Unit::None) return 0;
    switch (from) {
        case Unit::Mm:
            switch (to) {
                case Unit::In:
                    return v / 25.4;
                case Unit::Cm:
                    return v / 10;
                case Unit::Pt:
                    // For example, 210 mm becomes 210 / 25.4 * 72 = 595.2756 pt.
                    return v / 25.4 * 72;
                default:
                    return v;
            }
        case Unit::In:
            switch (to) {
                case Unit::Mm:
                    return v * 25.4;
                case Unit::Cm:
                    return v * 2.54;
                case Unit::Pt:
                    return v * 72;
                default:
                    return v;
            }
        case Unit::Cm:
            switch (to) {
                case Unit::Mm:
                    return v * 10;
                case Unit::In:
                    return v / 2.54;
                case Unit::Pt:
                    return v / 2.54 * 72;
                default:
                    return v;
            }
        case Unit::Pt:
            switch (to) {
                case Unit::Mm:
                    return v / 72 * 25.4;
                case Unit::In:
                    return v / 72;
                case Unit::Cm:
                    return v / 72 * 2.54;
                default:
                    return v;
            }
        case Unit::None:
            break;
    }
    return 0;
}

bool ends_in_digit(const QString& text) {
    if (text.isEmpty()) return false;
    const QChar last = text.back();
    return last >= QLatin1Char('0') && last <= QLatin1Char('9');
}

QString convert_with_decimals(const QString& text, qint64 decimals) {
    // A text ending in a digit is taken as already in the preferred unit and is only reformatted:
    // "12.5" gives "12.50".
    if (ends_in_digit(text)) return format_mask(leading_number(text), decimals);
    if (unit_of(text.trimmed()) != Unit::None) return QString();
    const Unit preferred = unit_of(pref_unit);
    if (preferred == Unit::None) return QString();
    // The unit must be exactly the last two characters. With pref_unit "mm", "2 in" reads 2 from
    // the trimmed "2" and gives 2 * 25.4 = "50.80". "2 inch" ends in "ch" and gives "0".
    const Unit suffix = unit_of(text.right(2));
    if (suffix == Unit::None) return QStringLiteral("0");
    const double v = leading_number(text.left(text.size() - 2).trimmed());
    return format_mask(convert(v, suffix, preferred), decimals);
}

// Points in the preferred unit rounded to two decimals; nullopt for no unit.
bool to_points(double x, double& result) {
    const Unit preferred = unit_of(pref_unit);
    if (preferred == Unit::None) return false;
    // With pref_unit "mm", x = 10 gives 10 / 25.4 * 72 = 28.346, which rounds to 28.35.
    result = round_decimal(convert(x, preferred, Unit::Pt), 2);
    return true;
}

}  // namespace

bool is_unit(const QString& text) { return unit_of(without_trailing_line_end(text)) != Unit::None; }

QString unit_name(const QString& text) {
    switch (unit_of(without_trailing_line_end(text))) {
        case Unit::Mm:
            return QStringLiteral("mm");
        case Unit::In:
            return QStringLiteral("in");
        case Unit::Cm:
            return QStringLiteral("cm");
        case Unit::Pt:
            return QStringLiteral("pt");
        case Unit::None:
            break;
    }
    return QString();
}

double leading_number(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    const qsizetype start = i;
    if (i < n && text[i] == QLatin1Char('-')) ++i;
    qsizetype digits = 0;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // QString::toDouble reads "." as the decimal mark whatever the locale.
    const double value = text.mid(start, i - start).toDouble();
    // Turns a parsed -0 (from "-0.0", say) into +0.0, so later formatting shows no sign.
    return value == 0 ? 0.0 : value;
}

double round_decimal(double x, qint64 n) {
    // std::round goes half away from zero, which every rounding here shares.
    return std::round(x * std::pow(10.0, double(n))) / std::pow(10.0, double(n));
}

QString format_mask(double value, qint64 decimals) {
    // A negative decimals count is treated as 0, so the text has no decimal mark.
    if (decimals < 0) decimals = 0;
    double rounded = round_decimal(value, decimals);
    if (rounded == 0) rounded = 0.0;  // no "-0.00"
    return QString::number(rounded, 'f', int(decimals));
}

QString plain_number(double value) {
    double rounded = round_decimal(value, 2);
    if (rounded == 0) rounded = 0.0;
    QString text = QString::number(rounded, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

double convert_length(double v, const QString& from_unit, const QString& to_unit) {
    return convert(v, unit_of(from_unit), unit_of(to_unit));
}

QString convert_units(const QString& text) { return convert_with_decimals(text, 2); }

QString convert_unitsd(const QString& text, qint64 n) { return convert_with_decimals(text, n); }

QString points(double x) {
    double p = 0;
    if (!to_points(x, p)) return QString();
    // The sign is dropped only after rounding, so -28.346 gives "28.35".
    return plain_number(std::fabs(p));
}

QString spoints(double x) {
    double p = 0;
    if (!to_points(x, p)) return QString();
    return plain_number(p);
}

double pref_units(double x) {
    const Unit preferred = unit_of(pref_unit);
    if (preferred == Unit::None) return 0;
    // This reverses to_points: 28.35 pt with pref_unit "mm" is 28.35 / 72 * 25.4 = 10.0012, which
    // rounds to 10.
    return round_decimal(convert(x, Unit::Pt, preferred), 2);
}

// Uses the same formula as the mm-to-pt cell, so mm(210) gives "595.28".
QString mm(double x) { return plain_number(round_decimal(x / 25.4 * 72, 2)); }

}  // namespace Module1
