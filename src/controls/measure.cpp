#include "controls/measure.h"

#include "controls/select_all_on_focus.h"
#include "shared/units.h"

#include <QFocusEvent>

namespace {

bool is_word(const QString& text) {
    return text.compare("max", Qt::CaseInsensitive) == 0 || text.compare("min", Qt::CaseInsensitive) == 0;
}

bool ends_in_unit(const QString& text) {
    if (text.size() < 2) return false;
    return Module1::is_unit(text.right(2));
}

}  // namespace

measure::measure(QWidget* parent) : QLineEdit(parent) {
    select_all_on_focus(this);
    connect(this, &QLineEdit::textChanged, this, &measure::Event_TextChange);
}

measure::measure(const QString& name, QWidget* parent) : measure(parent) { setObjectName(name); }

void measure::Event_TextChange() {
    const QString current = text();
    // "min" ends in "in": the word test must come first.
    if (is_word(current)) return;
    // Our own replacement comes back here ending in a digit or empty, and stops.
    if (ends_in_unit(current)) setText(Module1::convert_units(current));
}

void measure::Event_LostFocus() {
    const QString current = text();
    if (is_word(current)) return;
    const double v = Module1::leading_number(current);
    if (v != 0) setText(Module1::format_mask(v));
}

void measure::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu borrowing the focus, or the operator switching to another
    // window for a moment, does not mean the field has been left.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Event_LostFocus();
}

measure_n::measure_n(QWidget* parent) : measure(parent) {}

measure_n::measure_n(const QString& name, QWidget* parent) : measure_n(parent) { setObjectName(name); }

void measure_n::Event_LostFocus() {
    const QString current = text();
    if (is_word(current) || current.isEmpty()) return;
    const double v = Module1::leading_number(current);
    if (v != 0) {
        setText(Module1::format_mask(v));
    } else {
        setText(current.startsWith('-') ? "-0.00" : "0.00");
    }
}
