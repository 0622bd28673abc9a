/*
 * Builds a help window from one help_form entry: a fixed-size dialog holding a read-only text area
 * at the entry's text top and a right-aligned notice label. The label stays empty until Event_Open
 * fills it, and a key that drop_escape reports as taken never reaches QDialog.
 */
#include "help/help_window.h"

#include "controls/escape_key.h"
#include "controls/form_font.h"
#include "controls/refuse_minimising.h"
#include "controls/window_coordinates.h"
#include "shared/module1_state.h"

#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>

help_window::help_window(const help_form& form, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(form.name);
    use_form_font(*this);
    setWindowTitle(form.title);
    setFixedSize(600, 400);
    setAttribute(Qt::WA_DeleteOnClose);
    refuse_minimising(this);

    // Controls in tab order: the text first, so it takes the focus.
    text_area_ = new QPlainTextEdit(this);
    text_area_->setObjectName("TextArea1");
    // With text_top 14 the 366-pixel area ends at y 380, where the notice label starts; the ups
    // form's 20 moves that bottom to 386.
    text_area_->setGeometry(20, form.text_top, 560, 366);
    text_area_->setReadOnly(true);
    text_area_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_area_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = text_area_->palette();
    // White and black are set outright, so the text keeps its look under any system colour scheme.
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    text_area_->setPalette(colours);
    // A form with no text function leaves the area empty.
    if (form.text) text_area_->setPlainText(form.text());

    copyright_label_ = new QLabel(this);
    copyright_label_->setObjectName("copyright_label");
    copyright_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place_in_window(copyright_label_, this, QRect(439, 380, 141, 20));
    copyright_label_->setTextInteractionFlags(Qt::NoTextInteraction);

    text_area_->setFocus();
}

void help_window::Event_Open() { copyright_label_->setText(Module1::copyright); }

void help_window::keyPressEvent(QKeyEvent* event) {
    if (!drop_escape(event)) QDialog::keyPressEvent(event);
}
