#pragma once

#include <QString>
#include <QtGlobal>

// Lengths the operator types are texts in the preferred unit Module1::pref_unit;
// lengths that reach the engine are points (72 per inch, 25.4 mm per inch).
// Every rounding here goes half away from zero.
namespace Module1 {

// True when `text` names one of "mm", "in", "cm", "pt", letter case ignored,
// after a trailing line end is trimmed.
bool is_unit(const QString& text);
// The unit `text` names in lower case ("mm", "in", "cm", "pt"), or "" when it
// names none (same comparison as is_unit).
QString unit_name(const QString& text);

// The decimal number a text begins with (optional "-", digits, optional "."
// and decimals; leading blanks skipped); 0 when it begins with none.
double leading_number(const QString& text);
inline double val(const QString& text) { return leading_number(text); }

// x rounded to n decimals: x * 10^n rounded to a whole number, divided by 10^n.
double round_decimal(double x, qint64 n);

// The mask "-0.00" (decimals = 2) or "-0.000" (3) ...: rounded, at least one
// digit before the mark, a "-" only when the rounded value is negative.
QString format_mask(double value, qint64 decimals = 2);
// A plain number text: "." as decimal mark, no trailing zeros, no exponent
// (the value rounded to two decimals first: 28.35, 5, -1.5).
QString plain_number(double value);

// v converted between two units by the fixed factor table (order of the
// operations included). An unknown unit on either side gives 0.
double convert_length(double v, const QString& from_unit, const QString& to_unit);

// A length text (optionally suffixed by a unit) into the preferred unit, in
// the mask "-0.00"; "0" for a text whose last two characters name no unit; ""
// for a unit alone, or any non-digit-ending text when pref_unit is no unit.
QString convert_units(const QString& text);
// As convert_units with n decimals in the mask.
QString convert_unitsd(const QString& text, qint64 n);
// A length in the preferred unit into points, rounded to two decimals, as a
// plain number text: points without sign, spoints with it; "" when pref_unit
// is no unit.
QString points(double x);
QString spoints(double x);
// Points into the preferred unit, rounded to two decimals; 0 when pref_unit is
// no unit.
double pref_units(double x);
// Millimetres into points, rounded to two decimals, as a plain number text.
QString mm(double x);

}  // namespace Module1
