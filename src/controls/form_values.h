#pragma once

#include <optional>

class QLineEdit;

// The texts of a form's number and length fields read as the values a writer
// takes: lengths typed in the preferred unit become points. A field's value is
// the number its text starts with (Module1::leading_number).
namespace form_values {

double number(const QLineEdit* field);

// A length field in points, without its sign (Module1::points).
double length(const QLineEdit* field);

// A length field in points, with its sign (Module1::spoints).
double signed_length(const QLineEdit* field);

// Half a length field in points, halved before the conversion rounds it: the
// radius of a mark whose diameter the field gives.
double half_length(const QLineEdit* field);

// An empty field leaves the choice to the writer; any other text is a value.
std::optional<double> optional_number(const QLineEdit* field);
std::optional<double> optional_length(const QLineEdit* field);

// A scale field: a percentage taken as typed, otherwise a length.
std::optional<double> optional_scale(const QLineEdit* field, bool percent);

}  // namespace form_values
