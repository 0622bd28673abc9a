// How the grid, layout-mode and mark settings of the n-up window keep each
// other consistent while the operator edits them. Every handler works on the
// controls alone; a change it makes to a box with a handler of its own runs
// that handler at once (Qt fires toggled only on a real change), and several
// outcomes depend on those nested runs.
#include "imposition/nup/ups_window.h"

#include "controls/color_picker.h"
#include "controls/imposition_settings.h"
#include "controls/measure.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using imposition_settings::set_box;

// --- Grid and margins ------------------------------------------------------

void ups::rows_TextChange() {
    // Typed counts fix the grid, so the writer must not turn it on its own.
    if (!rows->text().isEmpty() || !columns->text().isEmpty()) {
        auto_rotate->setChecked(false);
        auto_rotate->setText(QStringLiteral("Rotate"));
    } else {
        auto_rotate->setChecked(true);
        auto_rotate->setText(QStringLiteral("Auto Rotate"));
    }
}

void ups::columns_TextChange() { rows_TextChange(); }

void ups::centre_page_Action() {
    QLineEdit* lengths[] = {xg, yg, left_margin, bottom_margin};
    if (centre_page->isChecked()) {
        // The writer works the gutters and margins out itself.
        for (QLineEdit* field : lengths) field->setText(QString());
        for (QLineEdit* field : lengths) field->setEnabled(false);
        inner->setChecked(true);
        sheet_centre->setChecked(true);
        sheet_centre->show();
        equal_margins->setChecked(false);
    } else {
        xg->setText(QString());
        yg->setText(QString());
        for (QLineEdit* field : lengths) field->setEnabled(true);
        inner->setChecked(false);
        sheet_centre->setChecked(false);
        sheet_centre->hide();
    }
}

void ups::equal_margins_Action() {
    const imposition_settings::gutter_block block{xg, yg, left_margin, bottom_margin, inner, centre_page};
    block.equal_margins_changed(equal_margins->isChecked());
}

// --- Layout modes ----------------------------------------------------------

void ups::mixed_Action() {
    if (mixed->isChecked()) {
        set_box(turn, false, false);
        set_box(tumble, false, false);
        set_box(auto_rotate, false, false);
        set_box(head, false, false);
        return;
    }
    if (!head->isChecked()) {
        turn->setEnabled(true);
        tumble->setEnabled(true);
        auto_rotate->setEnabled(true);
        auto_rotate->setChecked(true);
    }
    if (!turn->isChecked() && !tumble->isChecked()) head->setEnabled(true);
}

void ups::turn_Action() { work_and_turn_or_tumble(turn, tumble); }

void ups::tumble_Action() { work_and_turn_or_tumble(tumble, turn); }

void ups::work_and_turn_or_tumble(QCheckBox* box, QCheckBox* other) {
    if (box->isChecked()) {
        centre_page->setChecked(false);
        set_box(mixed, false, false);
        set_box(auto_rotate, true, true);
        set_box(head, false, false);
        // Turn and tumble pass straight into each other, so the other stays usable.
        other->setChecked(false);
        sheet_centre->setChecked(true);
        sheet_centre->show();
        fill_blanks->show();
        fill_blanks->setChecked(true);
        // Both sides of each sheet come from one input: always duplex.
        duplex->setChecked(true);
        duplex->setEnabled(false);
        return;
    }
    // Cleared because the other box was ticked: that box has set the window up.
    if (other->isChecked()) return;
    set_box(auto_rotate, true, true);
    head->setEnabled(true);
    mixed->setEnabled(true);
    sheet_centre->setChecked(false);
    sheet_centre->hide();
    fill_blanks->hide();
    set_box(duplex, true, true);
}

void ups::head_Action() {
    if (head->isChecked()) {
        set_box(turn, false, false);
        set_box(tumble, false, false);
        set_box(mixed, false, false);
        return;
    }
    if (!mixed->isChecked()) {
        turn->setEnabled(true);
        tumble->setEnabled(true);
    }
    if (!turn->isChecked() && !tumble->isChecked()) mixed->setEnabled(true);
}

void ups::duplex_Action() {
    if (duplex->isChecked()) {
        flip_back->setEnabled(true);
    } else {
        set_box(flip_back, false, false);
    }
}

// --- Marks and job text ----------------------------------------------------

void ups::cut_marks_Action() {
    if (!cut_marks->isChecked()) inner->setChecked(false);
}

void ups::cut_color_picker_Change() {
    imposition_settings::copy_chosen_colour(cut_color_picker, cut_mark_color);
}

void ups::job_color_picker_Change() { imposition_settings::copy_chosen_colour(job_color_picker, job_color); }

void ups::opa_Action() { mark_choice().opa_changed(); }

void ups::lmark_Action() { mark_choice().lmark_changed(); }

imposition_settings::mark_choice ups::mark_choice() const { return {opa, lmark, opalabel4, w_margin}; }

bool ups::Label38_MouseDown(int /*x*/, int /*y*/) {
    imposition_settings::edit_job_text(this, job_desc);
    return false;
}
