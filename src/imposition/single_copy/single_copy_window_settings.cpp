// How the settings of the single-copy window keep each other consistent while
// the operator edits them. Every handler works on the controls alone; a change
// it makes to a control with a handler of its own runs that handler at once
// (Qt signals fire on a real change), and several outcomes depend on those
// nested runs.
#include "imposition/single_copy/single_copy_window.h"

#include "controls/color_picker.h"
#include "controls/imposition_settings.h"
#include "controls/sheet_size_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using imposition_settings::set_box;

// --- Grid, gutters and margins ----------------------------------------------

void single_copy::rows_TextChange() {
    imposition_window::rows_TextChange();
    // Only a grid typed in full may ask for a sheet sized to it.
    if (!rows->text().isEmpty() && !columns->text().isEmpty()) {
        auto_sheet->setEnabled(true);
    } else {
        set_box(auto_sheet, false, false);
    }
}

void single_copy::centre_page_Action() {
    if (centre_page->isChecked()) {
        set_gutters_worked_out(true);
        inner->setChecked(true);
        equal_margins->setChecked(false);
        sheet_centre->setChecked(true);
        // Unticking "Equal Margins" just ran its handler, which unticks Inner.
        inner->setChecked(true);
    } else {
        set_gutters_worked_out(false);
        inner->setChecked(false);
        sheet_centre->setChecked(false);
    }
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

// --- Marks -------------------------------------------------------------------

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

// --- Sheet sets and plate ----------------------------------------------------

void single_copy::choose_cut_colour(const QString& name) {
    const int before = cut_color_picker->currentIndex();
    cut_color_picker->set_color(name);
    // Choosing the selected row again is still a choice: a set whose colour
    // is Custom asks for its colour each time it is applied.
    if (cut_color_picker->currentIndex() == before && before >= 0) cut_color_picker_Change();
}

void single_copy::set_names_Change() {
    const std::optional<QString> name = apply_chosen_set();
    if (!name) return;
    // A stored set fixes the sheet; only the built-in one may be sized
    // automatically.
    if (is_custom_sheet(*name)) {
        auto_sheet->setEnabled(true);
    } else {
        auto_sheet->setChecked(false);
        auto_sheet->setEnabled(false);
    }
}

void single_copy::plate_names_Change() {
    // The window always works without a plate.
    if (!clear_plate()) return;
    auto_rotate->setChecked(true);
    auto_rotate->setEnabled(true);
}
