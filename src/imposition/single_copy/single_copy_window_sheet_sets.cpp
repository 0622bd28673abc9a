// The sheet sets of the single-copy window: the set popup filled from the
// paper defaults (and the hidden plate popup), a chosen set applied to the
// size, bleed and cut-mark fields, or the built-in "Custom" sheet.
#include "imposition/single_copy/single_copy_window.h"

#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/sheet_size_fields.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

sheet_size_fields single_copy::sheet_fields() const {
    return {sh_wd, sh_ht,        prt_wd,       prt_ht,  left_margin, bottom_margin,
            bleed, bleed_length, bleed_offset, columns, rows};
}

void single_copy::init_defaults() {
    refill_popup(set_names, QStringLiteral("Custom"), Module1::default_group_name);
    refill_popup(plate_names, QStringLiteral("None"), Module1::default_plate_name);
    plate_names->setCurrentIndex(0);
    set_names->setCurrentIndex(set_names->count() > 1 ? 1 : 0);
}

void single_copy::choose_cut_colour(const QString& name) {
    const int before = cut_color_picker->currentIndex();
    cut_color_picker->set_color(name);
    // Choosing the selected row again is still a choice: a set whose colour
    // is Custom asks for its colour each time it is applied.
    if (cut_color_picker->currentIndex() == before && before >= 0) cut_color_picker_Change();
}

void single_copy::load_defaults(const QString& name) {
    sheet_fields().load_set(name, set_names->currentText(), QStringLiteral("315.00mm"),
                            [this](const QString& colour) { choose_cut_colour(colour); });
}

void single_copy::set_names_Change() {
    if (set_names->currentIndex() < 0) return;
    const QString name = set_names->currentText();
    load_defaults(name);
    // A stored set fixes the sheet; only the built-in one may be sized
    // automatically.
    if (is_custom_sheet(name)) {
        auto_sheet->setEnabled(true);
    } else {
        auto_sheet->setChecked(false);
        auto_sheet->setEnabled(false);
    }
}

void single_copy::plate_names_Change() {
    // The window always works without a plate: no plate text, side-lay mark
    // or sheet outline ever reaches the writer.
    if (!plate_names->currentText().compare(QLatin1String("None"), Qt::CaseInsensitive) == 0) return;
    plate_label->setText(QString());
    plate_desc->setText(QString());
    plate_desc->setEnabled(false);
    plate_desc_size->setEnabled(false);
    side_lay->setChecked(false);
    side_lay->setEnabled(false);
    sheet_outline->setChecked(false);
    sheet_outline->setEnabled(false);
    auto_rotate->setChecked(true);
    auto_rotate->setEnabled(true);
}
