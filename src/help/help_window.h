#pragma once

#include "help/help_forms.h"

#include <QDialog>

class QLabel;
class QKeyEvent;
class QPlainTextEdit;

// A help window: a fixed 600 x 400 window with a title bar and a close box
// only, holding the module's help text read-only in `TextArea1` and the
// maker's notice in `copyright_label`. The close box is its one way out:
// Escape does nothing, and a minimised one comes straight back. It keeps
// nothing: closing deletes it, and the next showing builds a new one with its
// text at the top.
class help_window : public QDialog {
    Q_OBJECT

public:
    explicit help_window(const help_form& form, QWidget* parent = nullptr);

    QPlainTextEdit* TextArea1() const { return text_area_; }
    QLabel* copyright_label() const { return copyright_label_; }

    // The opening: the notice line comes from Module1::copyright, whatever
    // the form holds.
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* text_area_ = nullptr;
    QLabel* copyright_label_ = nullptr;
};
