// How the centring, layout-mode and mark settings of the n-up window keep each
// other consistent while the operator edits them. Every handler works on the
// controls alone; a change it makes to a box with a handler of its own runs
// that handler at once (Qt fires toggled only on a real change), and several
// outcomes depend on those nested runs.
#include "imposition/nup/ups_window.h"

#include "controls/imposition_settings.h"

#include <QCheckBox>

using imposition_settings::set_box;

// --- Centring ---------------------------------------------------------------

void ups::centre_page_Action() {
    const bool centred = centre_page->isChecked();
    set_gutters_worked_out(centred);
    inner->setChecked(centred);
    sheet_centre->setChecked(centred);
    sheet_centre->setVisible(centred);
    if (centred) equal_margins->setChecked(false);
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

// --- Marks -------------------------------------------------------------------

void ups::cut_marks_Action() {
    if (!cut_marks->isChecked()) inner->setChecked(false);
}
