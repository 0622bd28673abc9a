// The fields of the paper-defaults window: a stored record shown in them, the
// helpers that put them into a known state, the plate fields switching the
// sheet half off, the unit change and the standard sizes.
#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/questions.h"
#include "paper_defaults/defaults_record.h"
#include "paper_defaults/defaults_window.h"
#include "paper_defaults/name_list.h"
#include "shared/module1_state.h"
#include "shared/sheet_set.h"
#include "shared/text_helpers.h"
#include "shared/units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

bool same_text(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A standard sheet: the texts a confirmed choice puts into the fields, "mm"
// marking millimetres, which the length fields convert into the window unit.
struct StandardSize {
    const char* name;
    const char* lengths[7];  // sh_wd, sh_ht, prt_wd, prt_ht, bleed, bleed_length, bleed_offset
};
constexpr StandardSize kStandardSizes[] = {
    {"A5", {"148.50mm", "210.00mm", "148.50mm", "210.00mm", "0.00", "1.00mm", "1.00mm"}},
    {"A4", {"210.00mm", "297.00mm", "210.00mm", "297.00mm", "0.00", "1.00mm", "1.00mm"}},
    {"A3", {"297.00mm", "420.00mm", "297.00mm", "420.00mm", "0.00", "1.00mm", "1.00mm"}},
    // The offset carries no unit: 1.00 in whatever unit the window shows.
    {"19x26", {"660.00mm", "480.00mm", "635.00mm", "455.00mm", "0.00", "1.00mm", "1.00"}},
};

}  // namespace

QList<measure*> defaults::sheet_lengths() const {
    return {sh_wd, sh_ht, prt_wd, prt_ht, bleed, bleed_length, bleed_offset};
}

void defaults::load_defaults(const QString& name) {
    if (name.isEmpty()) {
        set_name->clear();
        load_new();
    } else {
        const int sheet = name_list::index_of(Module1::default_group_name, name);
        const QString record =
            sheet >= 0
                ? Module1::default_group_val.value(sheet)
                : Module1::default_plate_val.value(name_list::index_of(Module1::default_plate_name, name));
        // Each field keeps the name it has in the record.
        const QList<QLineEdit*> fields{pl_wd, pl_ht,  pl_o,   pl_g,  sh_wd,
                                       sh_ht, prt_wd, prt_ht, bleed, bleed_length};
        for (const QString& text : Module1::split_line(record)) {
            const Module1::DefaultsLine line = Module1::parse_defaults_line(text);
            if (!same_text(line.name, name)) continue;
            if (same_text(line.key, QStringLiteral("pref_unit"))) {
                // A unit the popup lacks (only a hand-made file holds one)
                // leaves the window unit as it is rather than none at all.
                const int row = unit->findText(line.value, Qt::MatchFixedString);
                if (row >= 0) unit->setCurrentIndex(row);
            } else if (same_text(line.key, QStringLiteral("bleed_offset"))) {
                bleed_offset->setText(line.value.isEmpty() ? QString()
                                                           : Module1::format_mask(Module1::val(line.value)));
            } else if (same_text(line.key, QStringLiteral("cut_mark_color"))) {
                cut_color_picker->set_color(line.value);
            } else {
                for (QLineEdit* field : fields) {
                    if (!same_text(line.key, field->objectName())) continue;
                    field->setText(line.value.isEmpty()
                                       ? QString()
                                       : Module1::format_mask(std::fabs(Module1::val(line.value))));
                    break;
                }
            }
        }
    }
    sh_wd->selectAll();
    if (set_name->text().isEmpty()) {
        set_name->setFocus();
    } else {
        sh_wd->setFocus();
    }
}

void defaults::load_new() {
    for (QLineEdit* field : {pl_wd, pl_ht, pl_o, pl_g}) field->clear();
    for (QLineEdit* field : {sh_wd, sh_ht, prt_wd, prt_ht}) field->clear();
    bleed->setText(QStringLiteral("0.00"));
    // 1 mm in the unit the fields are shown in. While the window opens that
    // unit may still differ from the preferred one, into which the field itself
    // would convert a typed "1mm".
    const QString one_mm =
        Module1::format_mask(Module1::convert_length(1, QStringLiteral("mm"), window_unit()));
    bleed_length->setText(one_mm);
    bleed_offset->setText(one_mm);
    cut_color_picker->set_color(QStringLiteral("Black"));
}

void defaults::clear_fields() {
    set_name->clear();
    for (QLineEdit* field : {pl_wd, pl_ht, pl_o, pl_g}) field->clear();
    for (measure* field : sheet_lengths()) field->clear();
    cut_color_picker->setCurrentIndex(0);
    save_button->setEnabled(true);
}

void defaults::disable_sheet() {
    for (measure* field : sheet_lengths()) field->clear();
    cut_color_picker->setCurrentIndex(0);
    for (measure* field : sheet_lengths()) field->setEnabled(false);
    cut_color_picker->setEnabled(false);
}

void defaults::enable_sheet() {
    const char* texts[] = {"320.00", "475.00", "315.00", "450.00", "0.00", "1.00", "1.00"};
    const QList<measure*> fields = sheet_lengths();
    for (int i = 0; i < fields.size(); ++i) fields.at(i)->setText(QString::fromLatin1(texts[i]));
    cut_color_picker->set_color(QStringLiteral("Black"));
    for (measure* field : fields) field->setEnabled(true);
    cut_color_picker->setEnabled(true);
}

void defaults::pl_wd_TextChange() {
    // A plate record has no sheet data: the sheet half is off while any plate
    // field holds text.
    for (QLineEdit* field : {pl_wd, pl_ht, pl_o, pl_g}) {
        if (!field->text().isEmpty()) {
            disable_sheet();
            return;
        }
    }
    load_new();
    enable_sheet();
}

void defaults::load_units() {
    for (int i = 0; unit_label(i); ++i) unit_label(i)->setText(unit->currentText());
    Module1::pref_unit = unit->currentText();
}

void defaults::unit_Change() {
    if (unit->currentIndex() < 0) return;
    last_units = window_unit();
    load_units();
    for (measure* field : sheet_lengths()) field->setText(Module1::convert_units(field->text() + last_units));
}

void defaults::standard_sizes_Change() {
    if (standard_sizes->currentIndex() <= 0) return;
    const QString size = standard_sizes->currentText();
    if (!Module1::confirm(QStringLiteral("Are you sure you want to add standard size : ") + size +
                          QStringLiteral(" ?"))) {
        return;
    }
    for (const StandardSize& standard : kStandardSizes) {
        if (!same_text(size, QString::fromLatin1(standard.name))) continue;
        set_name->setText(QString::fromLatin1(standard.name));
        const QList<measure*> fields = sheet_lengths();
        for (int i = 0; i < fields.size(); ++i)
            fields.at(i)->setText(QString::fromLatin1(standard.lengths[i]));
        cut_color_picker->setCurrentIndex(0);
        break;
    }
    add_button->click();
    standard_sizes->setCurrentIndex(0);
    show_row(paper_names, paper_names->rowCount() - 1);
}
