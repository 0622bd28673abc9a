// The sheet settings of the n-up window: the sheet-size sets of the paper
// defaults (or the built-in "Custom" sheet) applied to the size, bleed and
// cut-mark fields, the width/height "Switch", the scale unit caption and the
// hidden plate popup.
#include "imposition/nup/ups_window.h"

#include "controls/color_picker.h"
#include "controls/imposition_settings.h"
#include "controls/measure.h"
#include "controls/sheet_size_fields.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

bool same_text(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

sheet_size_fields ups::sheet_fields() const {
    return {sh_wd, sh_ht,        prt_wd,       prt_ht,  left_margin, bottom_margin,
            bleed, bleed_length, bleed_offset, columns, rows};
}

void ups::init_defaults() {
    refill_popup(set_names, QStringLiteral("Custom"), Module1::default_group_name);
    refill_popup(plate_names, QStringLiteral("None"), Module1::default_plate_name);
    set_names->setCurrentIndex(set_names->count() > 1 ? 1 : 0);
    plate_names->setCurrentIndex(0);
}

void ups::load_defaults(const QString& name) {
    sheet_fields().load_set(name, set_names->currentText(), QStringLiteral("310.00mm"),
                            [this](const QString& colour) { cut_color_picker->set_color(colour); });
}

void ups::set_names_Change() {
    if (set_names->currentIndex() < 0) return;
    load_defaults(set_names->currentText());
}

void ups::BevelButton1_Action() { sheet_fields().switch_sides(); }

void ups::percent_Action() { imposition_settings::show_scale_unit(unit_label(6), percent->isChecked()); }

void ups::plate_names_Change() {
    if (!same_text(plate_names->currentText(), QStringLiteral("None"))) return;
    plate_label->setText(QString());
    plate_desc->setText(QString());
    plate_desc->setEnabled(false);
    plate_desc_size->setEnabled(false);
    side_lay->setChecked(false);
    side_lay->setEnabled(false);
    sheet_outline->setChecked(false);
    sheet_outline->setEnabled(false);
}
