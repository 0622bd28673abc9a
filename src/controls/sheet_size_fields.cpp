/*
 * Implements the shared sheet block: load_set writes either fixed Custom lengths or the changes a
 * named sheet-set record yields, switch_sides swaps the width and height texts of the sheet and
 * the print area, and the two checks stop a run with a message box. Everything acts through the
 * QLineEdit pointers the window filled in, so each pointer a call uses must be set before it; the
 * cut-mark colour is set through the window's chooser callback instead of a field.
 */
#include "controls/sheet_size_fields.h"

#include "controls/message_box.h"
#include "shared/sheet_set.h"
#include "shared/units.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSignalBlocker>

bool is_custom_sheet(const QString& name) {
    return name.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0;
}

void refill_popup(QComboBox* popup, const QString& first_row, const QStringList& rows) {
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItem(first_row);
    popup->addItems(rows);
    popup->setCurrentIndex(-1);
}

void sheet_size_fields::load_set(const QString& name, const QString& shown, const QString& custom_print_width,
                                 const ColourChoice& choose_cut_colour) const {
    if (is_custom_sheet(name)) {
        // Millimetres whatever the preferred unit: the length fields convert them.
        sh_wd->setText(QStringLiteral("320.00mm"));
        sh_ht->setText(QStringLiteral("475.00mm"));
        prt_wd->setText(custom_print_width);
        prt_ht->setText(QStringLiteral("450.00mm"));
        // The built-in sheet has no margins, so both margin fields are emptied.
        left_margin->setText(QString());
        bottom_margin->setText(QString());
        bleed->setText(QStringLiteral("0.00"));
        bleed_length->setText(QStringLiteral("1.00mm"));
        bleed_offset->setText(QStringLiteral("1.00mm"));
        // The built-in sheet always selects a black cut mark.
        choose_cut_colour(QStringLiteral("Black"));
    } else {
        // Maps the keys a sheet-set change can carry to the fields they fill.
        const QHash<QString, QLineEdit*> fields{
            {"sh_wd", sh_wd},
            {"sh_ht", sh_ht},
            {"prt_wd", prt_wd},
            {"prt_ht", prt_ht},
            {"left_margin", left_margin},
            {"bottom_margin", bottom_margin},
            {"bleed", bleed},
            {"bleed_length", bleed_length},
            {"bleed_offset", bleed_offset},
        };
        // The record is read once and checked before any field is written, so a refused set leaves
        // every field as it was, grid included.
        const QString record = Module1::sheet_set_record(name);
        // A set whose lengths no sheet can have is told and left unapplied:
        // the form keeps what it holds.
        if (const QString refusal = Module1::sheet_set_refusal(record, shown); !refusal.isEmpty()) {
            // The refusal is shown over the window that holds the sheet width field.
            message_box::show(refusal, sh_wd->window());
            return;
        }
        const auto changes = Module1::sheet_set_changes(record, shown);
        for (const Module1::SheetSetChange& change : changes) {
            // The cut-mark colour is no text field, so it goes to the chooser.
            if (change.key == QLatin1String("cut_mark_color")) {
                choose_cut_colour(change.text);
            } else if (QLineEdit* field = fields.value(change.key)) {
                field->setText(change.text);
            }
        }
    }

    columns->setText(QString());
    rows->setText(QString());
    sh_wd->selectAll();
    sh_wd->setFocus();
}

void sheet_size_fields::switch_sides() const {
    const QString sheet_width = sh_wd->text();
    sh_wd->setText(sh_ht->text());
    sh_ht->setText(sheet_width);
    const QString print_width = prt_wd->text();
    prt_wd->setText(prt_ht->text());
    prt_ht->setText(print_width);
    sh_wd->selectAll();
    sh_wd->setFocus();
}

bool sheet_size_fields::sizes_given(QWidget* parent) const {
    // Only the four sheet and print lengths are checked; margins, bleed and grid may be empty.
    for (const QLineEdit* field : {sh_wd, sh_ht, prt_wd, prt_ht}) {
        if (Module1::leading_number(field->text()) == 0) {
            message_box::show(QStringLiteral("Please specify Sheet size and Print area"), parent);
            return false;
        }
    }
    return true;
}

bool sheet_size_fields::print_area_fits(QWidget* parent) const {
    auto number = [](const QLineEdit* field) { return Module1::leading_number(field->text()); };
    // Width is compared with width and height with height; a print length equal to the sheet
    // length fits.
    if (number(prt_wd) > number(sh_wd) || number(prt_ht) > number(sh_ht)) {
        message_box::show(QStringLiteral("Improper Print area"), parent);
        return false;
    }
    return true;
}
