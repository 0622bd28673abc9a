#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// The sheet-size block the imposition windows share: sheet and print size,
// margins, bleed and cut-mark lengths, with the grid fields a new sheet
// empties. Applying a sheet set (or the built-in "Custom" sheet), turning the
// sheet round ("Switch") and the size check before a run work the same in
// every window that has this block.
struct sheet_size_fields {
    QLineEdit* sh_wd = nullptr;
    QLineEdit* sh_ht = nullptr;
    QLineEdit* prt_wd = nullptr;
    QLineEdit* prt_ht = nullptr;
    QLineEdit* left_margin = nullptr;
    QLineEdit* bottom_margin = nullptr;
    QLineEdit* bleed = nullptr;
    QLineEdit* bleed_length = nullptr;
    QLineEdit* bleed_offset = nullptr;
    QLineEdit* columns = nullptr;
    QLineEdit* rows = nullptr;

    // Selects a colour name in the window's cut-mark colour chooser.
    using ColourChoice = std::function<void(const QString& name)>;

    // Writes the built-in sheet (any case of "Custom") or the sheet set `name`
    // whose lines carry the name `shown` (the text the set popup shows); then
    // empties the grid and gives the sheet width the focus, all selected. A
    // set with a length past its bounds (Module1::sheet_set_refusal) is told
    // and changes nothing.
    // `custom_print_width` is the built-in print width, e.g. "310.00mm".
    void load_set(const QString& name, const QString& shown, const QString& custom_print_width,
                  const ColourChoice& choose_cut_colour) const;

    // "Switch": the sheet and the print area turned round; the texts move as
    // they stand.
    void switch_sides() const;

    // False, after telling the operator, when a sheet or print length is
    // missing or zero.
    bool sizes_given(QWidget* parent) const;

    // False, after telling the operator, when the print area is larger than
    // the sheet.
    bool print_area_fits(QWidget* parent) const;
};

// True when `name` is the built-in sheet, "Custom" in any case.
bool is_custom_sheet(const QString& name);

// Refills a popup with `first_row` and `rows` without running its handler for
// the rows coming and going; it ends with no row selected, so the selection
// made next always counts as a change.
void refill_popup(QComboBox* popup, const QString& first_row, const QStringList& rows);
