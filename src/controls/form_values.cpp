/*
 * Every reader goes through number(), so a field's value is its leading number. Lengths pass that
 * number through Module1::points or spoints and take the double of the result. Only a fully empty
 * text counts as absent; spaces alone still give a value.
 */
#include "controls/form_values.h"

#include "shared/units.h"

#include <QLineEdit>

namespace form_values {

double number(const QLineEdit* field) { return Module1::leading_number(field->text()); }

double length(const QLineEdit* field) { return Module1::points(number(field)).toDouble(); }

double signed_length(const QLineEdit* field) { return Module1::spoints(number(field)).toDouble(); }

double half_length(const QLineEdit* field) { return Module1::points(number(field) / 2).toDouble(); }

std::optional<double> optional_number(const QLineEdit* field) {
    if (field->text().isEmpty()) return std::nullopt;
    return number(field);
}

std::optional<double> optional_length(const QLineEdit* field) {
    if (field->text().isEmpty()) return std::nullopt;
    return length(field);
}

std::optional<double> optional_scale(const QLineEdit* field, bool percent) {
    return percent ? optional_number(field) : optional_length(field);
}

}  // namespace form_values
