/*
 * Shared handlers that keep the imposition windows' setting controls consistent. Each one reads or
 * writes only the widgets a window passes in and holds no state of its own. The exception is
 * edit_job_text, which passes the job text to the input dialog and back through Module1. A window
 * fills the two block structs with pointers once, and their change handlers then rewrite captions,
 * texts and enabled states across the whole block in one call.
 */
#include "controls/imposition_settings.h"

#include "controls/color_picker.h"
#include "controls/get_input.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace imposition_settings {

void set_box(QCheckBox* box, bool ticked, bool enabled) {
    box->setChecked(ticked);
    box->setEnabled(enabled);
}

// Only a tick clears L marks and refills the margin; clearing the box leaves the margin as it was
// and just resets the caption.
void mark_choice::opa_changed() const {
    if (opa->isChecked()) {
        lmark->setChecked(false);
        white_margin->setText(Module1::convert_units(QStringLiteral("2mm")));
        white_margin->setEnabled(true);
    }
    size_caption->setText(QStringLiteral("OPA Dia"));
}

void mark_choice::lmark_changed() const {
    if (lmark->isChecked()) {
        // L marks have no white margin; the diameter field gives their length.
        opa->setChecked(false);
        size_caption->setText(QStringLiteral("Mark Length"));
        white_margin->setText(QString());
        white_margin->setEnabled(false);
    } else {
        size_caption->setText(QStringLiteral("OPA Dia"));
        white_margin->setText(Module1::convert_units(QStringLiteral("2mm")));
        white_margin->setEnabled(true);
    }
}

void copy_chosen_colour(color_picker* picker, QLineEdit* field) {
    const int row = picker->currentIndex();
    // currentIndex is -1 when no row is selected, so the field is left alone then.
    if (row < 0 || row >= picker->count()) return;
    field->setText(picker->color_value(row));
}

void edit_job_text(QWidget* parent, QLineEdit* job_desc) {
    Module1::get_input_text = job_desc->text();
    {
        get_input dialog(parent);
        dialog.exec();
    }
    // OK stored the edited text; CANCEL left the one copied in above.
    job_desc->setText(Module1::get_input_text);
}

void show_scale_unit(QLabel* caption, bool percent) {
    caption->setText(percent ? QStringLiteral("%") : Module1::pref_unit);
}

void gutter_block::equal_margins_changed(bool ticked) const {
    QLineEdit* lengths[] = {xg, yg, left_margin, bottom_margin};
    if (ticked) {
        for (QLineEdit* field : lengths) field->setText(QString());
        for (QLineEdit* field : lengths) field->setEnabled(false);
        inner->setChecked(true);
        centre_page->setChecked(false);
    } else {
        xg->setText(QString());
        yg->setText(QString());
        for (QLineEdit* field : lengths) field->setEnabled(true);
        inner->setChecked(false);
    }
}

}  // namespace imposition_settings
