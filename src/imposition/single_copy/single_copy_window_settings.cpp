// How the settings of the single-copy window keep each other consistent while
// the operator edits them. Every handler works on the controls alone; a change
// it makes to a control with a handler of its own runs that handler at once
// (Qt signals fire on a real change), and several outcomes depend on those
// nested runs.
#include "imposition/single_copy/single_copy_window.h"

#include "controls/color_picker.h"
#include "controls/imposition_settings.h"
#include "controls/measure.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using imposition_settings::set_box;

// --- Grid, gutters and margins ----------------------------------------------

void single_copy::columns_TextChange() {
    // A typed grid is the operator's: the writer must not turn it on its own.
    // A single blank counts as typed.
    const bool rows_typed = !rows->text().isEmpty();
    const bool columns_typed = !columns->text().isEmpty();
    if (rows_typed || columns_typed) {
        auto_rotate->setChecked(false);
        auto_rotate->setText(QStringLiteral("Rotate"));
    } else {
        auto_rotate->setChecked(true);
        auto_rotate->setText(QStringLiteral("Auto Rotate"));
    }
    if (rows_typed && columns_typed) {
        auto_sheet->setEnabled(true);
    } else {
        set_box(auto_sheet, false, false);
    }
}

void single_copy::rows_TextChange() { columns_TextChange(); }

void single_copy::centre_page_Action() {
    QLineEdit* lengths[] = {xg, yg, left_margin, bottom_margin};
    if (centre_page->isChecked()) {
        // The writer works the gutters and margins out itself.
        for (QLineEdit* field : lengths) field->setText(QString());
        for (QLineEdit* field : lengths) field->setEnabled(false);
        inner->setChecked(true);
        equal_margins->setChecked(false);
        sheet_centre->setChecked(true);
        // Unticking "Equal Margins" just ran its handler, which unticks Inner.
        inner->setChecked(true);
    } else {
        xg->setText(QString());
        yg->setText(QString());
        for (QLineEdit* field : lengths) field->setEnabled(true);
        inner->setChecked(false);
        sheet_centre->setChecked(false);
    }
}

void single_copy::equal_margins_Action() {
    const imposition_settings::gutter_block block{xg, yg, left_margin, bottom_margin, inner, centre_page};
    block.equal_margins_changed(equal_margins->isChecked());
}

void single_copy::BevelButton1_Action() { sheet_fields().switch_sides(); }

void single_copy::percent_Action() {
    imposition_settings::show_scale_unit(unit_label(10), percent->isChecked());
}

// --- Page order --------------------------------------------------------------

void single_copy::duplex_Action() {
    // Flip Back only means something with backs; every change clears it.
    if (duplex->isChecked()) {
        set_box(flip_back, false, true);
        set_box(cut_stack, true, true);
    } else {
        set_box(flip_back, false, false);
        cut_stack->setEnabled(true);
    }
}

// --- Marks and job text ------------------------------------------------------

void single_copy::cut_color_picker_Change() {
    imposition_settings::copy_chosen_colour(cut_color_picker, cut_mark_color);
}

void single_copy::job_color_picker_Change() {
    imposition_settings::copy_chosen_colour(job_color_picker, job_color);
}

void single_copy::cut_marks_Action() {
    // Inner marks exist only with cut marks; a manual layout forces them on.
    if (!cut_marks->isChecked()) {
        set_box(inner, false, false);
    } else if (!layout->text().isEmpty()) {
        set_box(inner, true, false);
    } else {
        inner->setEnabled(true);
    }
}

void single_copy::layout_TextChange() {
    if (!cut_marks->isChecked()) {
        set_box(inner, false, false);
    } else if (!layout->text().isEmpty()) {
        set_box(inner, true, false);
    } else {
        set_box(inner, false, true);
    }
}

void single_copy::opa_Action() { mark_choice().opa_changed(); }

void single_copy::lmark_Action() { mark_choice().lmark_changed(); }

imposition_settings::mark_choice single_copy::mark_choice() const {
    return {opa, lmark, opalabel4, w_margin};
}

bool single_copy::Label40_MouseDown(int /*x*/, int /*y*/) {
    imposition_settings::edit_job_text(this, job_desc);
    return false;
}
