#pragma once

#include <QLineEdit>

// Length fields. The operator types a length in the preferred unit; a unit
// name typed after the number ("in", "mm", "cm", "pt") converts it at once, and
// leaving the field rewrites the value with two decimals. The words "max" and
// "min" pass through untouched. Windows add no handler of their own.
class measure : public QLineEdit {
    Q_OBJECT

public:
    explicit measure(QWidget* parent = nullptr);
    measure(const QString& name, QWidget* parent);

    // What the field does when the operator types or code sets a text.
    void Event_TextChange();
    // What the field does when it loses the keyboard focus.
    virtual void Event_LostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// The length field for signed positions and offsets. It differs from measure
// only when the focus leaves: an empty field stays empty (it means "centre"
// to the shapes module), and any other zero is written "0.00", or "-0.00" when
// typed with a minus sign (a distance from the right or top edge).
class measure_n : public measure {
    Q_OBJECT

public:
    explicit measure_n(QWidget* parent = nullptr);
    measure_n(const QString& name, QWidget* parent);

    void Event_LostFocus() override;
};
