// The setting handlers every imposition window shares, and the sheet-set and
// plate popups. Every handler works on the controls alone; a change it makes
// to a control with a handler of its own runs that handler at once, and
// several outcomes depend on those nested runs.
#include "imposition/common/imposition_window.h"

#include "controls/color_picker.h"
#include "controls/measure.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// --- Grid and margins ------------------------------------------------------

void imposition_window::rows_TextChange() {
    // A single blank counts as typed.
    if (!rows->text().isEmpty() || !columns->text().isEmpty()) {
        auto_rotate->setChecked(false);
        auto_rotate->setText(QStringLiteral("Rotate"));
    } else {
        auto_rotate->setChecked(true);
        auto_rotate->setText(QStringLiteral("Auto Rotate"));
    }
}

// Worked out, all four fields are emptied before being disabled, so no stale gutter or margin is
// read into the job.
void imposition_window::set_gutters_worked_out(bool worked_out) {
    QLineEdit* lengths[] = {xg, yg, left_margin, bottom_margin};
    if (worked_out) {
        for (QLineEdit* field : lengths) field->setText(QString());
        for (QLineEdit* field : lengths) field->setEnabled(false);
        return;
    }
    // Clearing empties only the gutters; the two margins keep whatever text they hold.
    xg->setText(QString());
    yg->setText(QString());
    for (QLineEdit* field : lengths) field->setEnabled(true);
}

void imposition_window::equal_margins_Action() {
    const imposition_settings::gutter_block block{xg, yg, left_margin, bottom_margin, inner, centre_page};
    block.equal_margins_changed(equal_margins->isChecked());
}

void imposition_window::BevelButton1_Action() { sheet_fields().switch_sides(); }

void imposition_window::percent_Action() {
    // The caption of the scale unit is found by its place named "scale_unit" in the form's places,
    // then shows percent or the unit.
    imposition_settings::show_scale_unit(
        unit_label(imposition_form::placed_from(parts_.places, "scale_unit").index), percent->isChecked());
}

// --- Marks and job text ----------------------------------------------------

void imposition_window::cut_color_picker_Change() {
    // The copied colour text is what read_shared_job later takes as cut_mark_color.
    imposition_settings::copy_chosen_colour(cut_color_picker, cut_mark_color);
}

void imposition_window::job_color_picker_Change() {
    imposition_settings::copy_chosen_colour(job_color_picker, job_color);
}

// mark_choice builds a fresh view over four controls on each call and keeps no state between
// clicks.
void imposition_window::opa_Action() { mark_choice().opa_changed(); }

void imposition_window::lmark_Action() { mark_choice().lmark_changed(); }

imposition_settings::mark_choice imposition_window::mark_choice() const {
    return {opa, lmark, opalabel4, w_margin};
}

bool imposition_window::job_label_MouseDown(int /*x*/, int /*y*/) {
    // Always answers false after the dialog closes.
    imposition_settings::edit_job_text(this, job_desc);
    return false;
}

// --- Sheet sets and plate --------------------------------------------------

sheet_size_fields imposition_window::sheet_fields() const {
    // A fresh view over eleven controls on each call, in the order sheet_size_fields takes them.
    return {sh_wd, sh_ht,        prt_wd,       prt_ht,  left_margin, bottom_margin,
            bleed, bleed_length, bleed_offset, columns, rows};
}

void imposition_window::init_defaults() {
    refill_popup(set_names, QStringLiteral("Custom"), Module1::default_group_name);
    refill_popup(plate_names, QStringLiteral("None"), Module1::default_plate_name);
    plate_names->setCurrentIndex(0);
    // With three entries the second (index 1) is chosen, with one entry index 0; a code change of
    // the index runs set_names_Change, but only when the index really changes.
    set_names->setCurrentIndex(set_names->count() > 1 ? 1 : 0);
}

void imposition_window::choose_cut_colour(const QString& name) { cut_color_picker->set_color(name); }

void imposition_window::load_defaults(const QString& name) {
    // The colour goes through the virtual choose_cut_colour, so a window's override decides how
    // the set's cut colour is shown.
    sheet_fields().load_set(name, set_names->currentText(), parts_.custom_print_width,
                            [this](const QString& colour) { choose_cut_colour(colour); });
}

std::optional<QString> imposition_window::apply_chosen_set() {
    // An empty popup, or one with nothing chosen, gives -1: nothing is loaded and no name is
    // returned.
    if (set_names->currentIndex() < 0) return std::nullopt;
    const QString name = set_names->currentText();
    load_defaults(name);
    return name;
}

void imposition_window::set_names_Change() { apply_chosen_set(); }

bool imposition_window::clear_plate() {
    // The match ignores case, so "none" or "NONE" clears the plate as "None" does.
    if (plate_names->currentText().compare(QLatin1String("None"), Qt::CaseInsensitive) != 0) return false;
    plate_label->setText(QString());
    plate_desc->setText(QString());
    plate_desc->setEnabled(false);
    plate_desc_size->setEnabled(false);
    // Each box is unchecked as well as disabled, so a locked box cannot keep a checked state.
    side_lay->setChecked(false);
    side_lay->setEnabled(false);
    sheet_outline->setChecked(false);
    sheet_outline->setEnabled(false);
    return true;
}

void imposition_window::plate_names_Change() { clear_plate(); }
