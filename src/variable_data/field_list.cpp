// The field list of the variable-data window: adding, duplicating, deleting,
// moving, selecting and editing field rows, and the font popups that write a
// row's Font cell.
#include "controls/color_picker.h"
#include "controls/font_popup.h"
#include "variable_data/colour_spec.h"
#include "variable_data/variable_data_window.h"

#include "shared/module1_state.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace field_kinds;

namespace {

int index_ignoring_case(const QStringList& list, const QString& text) {
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString first_letter(const QComboBox* popup) { return popup->currentText().left(1); }

// The alignment popup row a typed position asks for: an empty position is
// the page's middle, a leading "-" counts from the right or top edge.
int row_for_position(const QString& text) {
    if (text.isEmpty()) return 1;
    return text.startsWith(QLatin1Char('-')) ? 2 : 0;
}

}  // namespace

bool variable_data::is_row(int row) const { return row >= 0 && row < variable_box->rowCount(); }

QString variable_data::cell(int row, int column) const {
    const QTableWidgetItem* item = variable_box->item(row, column);
    return item ? item->text() : QString();
}

void variable_data::set_cell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = variable_box->item(row, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    // The kind is chosen only when a row is added, and the colour spec is
    // written only by the colour controls: Tab from a neighbouring cell must
    // not open either for typing.
    const bool typed = column != vd_col::Type && column != vd_col::Color;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | (typed ? Qt::ItemIsEditable : Qt::NoItemFlags));
    // Positions, angle and measures read as numbers: right-aligned.
    if (column >= vd_col::X && column <= vd_col::Leading)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    variable_box->setItem(row, column, item);
}

int variable_data::append_row(const QStringList& cells) {
    const int row = variable_box->rowCount();
    variable_box->insertRow(row);
    for (int column = 0; column < vd_col::Count; ++column) set_cell(row, column, cells.value(column));
    return row;
}

void variable_data::open_cell(int row, int column) {
    variable_box->setCurrentCell(row, column);
    variable_box->editItem(variable_box->item(row, column));
}

void variable_data::set_headings(const QString& tab_joined) {
    variable_box->setHorizontalHeaderLabels(tab_joined.split(QLatin1Char('\t')));
}

// Shows row `row` in the editors: colours, font, the alignment popup its kind
// uses, the stroke caption and the kind's headings. The caller holds var_add.
void variable_data::load_row(int row) {
    disp_color(cell(row, vd_col::Color));
    const QString font = cell(row, vd_col::Font);
    font_popup::show_font(font_name, font.section(QLatin1Char('*'), 0, 0));
    font_type->setCurrentIndex(
        font.contains(QLatin1Char('*'))
            ? index_ignoring_case(Module1::font_types, font.section(QLatin1Char('*'), 1, 1))
            : -1);
    vtext_align->hide();
    htext_align->hide();
    const Kind kind = kind_of(cell(row, vd_col::Type));
    stroke_label->setText(is_linear_barcode(kind) || kind == kQrCode ? QStringLiteral("Barcode Color")
                                                                     : QStringLiteral("Stroke Color"));
    if (kind == kNoKind) return;
    set_headings(headings(kind, Headings::Selected));
    if (kind == kTextKern) htext_align->show();
    if (has_vertical_anchor(kind) || kind == kLine) vtext_align->show();
}

// Selects the colour `name` in `picker`; when it is selected already its
// handler runs anyway, so the hidden colour text always follows the choice.
static void choose_colour(color_picker* picker, const char* name, void (variable_data::*handler)(),
                          variable_data* window) {
    if (picker->currentText().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
        (window->*handler)();
    } else {
        picker->set_color(QLatin1String(name));
    }
}

void variable_data::PushButton1_Action() {
    const Kind kind = kind_of(variable_type->currentText());
    vtext_align->hide();
    htext_align->hide();
    stroke_width->hide();
    var_add = true;
    stroke_label->setText(is_linear_barcode(kind) ? QStringLiteral("Barcode Color")
                                                  : QStringLiteral("Stroke Color"));
    font_popup::show_font(font_name, Module1::default_font);
    font_type->setCurrentIndex(font_type->count() > 0 ? 0 : -1);
    clear_gradient();

    set_headings(headings(kind, Headings::Added));
    if (kind == kTextKern) htext_align->show();
    if (has_vertical_anchor(kind)) vtext_align->show();
    if (!is_linear_barcode(kind)) stroke_width->show();
    // A default font that is not installed here (stored on another machine)
    // is the new row's face all the same: the run says what printed instead.
    const QString face = font_name->currentIndex() >= 0 ? font_name->currentText() : Module1::default_font;
    const NewRow row = new_row(
        kind, face + QLatin1Char('*') + font_type->currentText(), face,
        anchor_code(kind, first_letter(mtext_align), first_letter(htext_align), first_letter(vtext_align)));
    choose_colour(text_color_picker, row.text_color, &variable_data::text_color_picker_Change, this);
    choose_colour(stroke_color_picker, row.stroke_color, &variable_data::stroke_color_picker_Change, this);
    stroke_width->setText(QStringLiteral(".25"));
    fill_opacity->setText(QStringLiteral("100"));
    stroke_opacity->setText(QStringLiteral("100"));
    QStringList cells = row.cells;
    cells[vd_col::Color] = colour_spec::write({text_col->text(), stroke_col->text(), stroke_width->text(),
                                               fill_opacity->text(), stroke_opacity->text()});
    crow = append_row(cells);
    open_cell(crow, vd_col::X);
    var_add = false;
}

void variable_data::PushButton4_Action() {
    if (!is_row(crow)) return;
    var_add = true;
    load_row(crow);
    QStringList cells;
    for (int column = 0; column < vd_col::Count; ++column) cells.append(cell(crow, column));
    cells[vd_col::Text].clear();
    crow = append_row(cells);
    open_cell(crow, vd_col::X);
    var_add = false;
}

void variable_data::PushButton2_Action() {
    if (!is_row(crow)) return;
    variable_box->removeRow(crow);
    if (!is_row(crow)) {
        // The last row went: `crow` names no row and the editors keep the
        // removed row's values, but the rows left are shown under the
        // headings of the row that now ends the list, not under those of the
        // removed row's kind.
        const Kind kind = is_row(crow - 1) ? kind_of(cell(crow - 1, vd_col::Type)) : kNoKind;
        if (kind != kNoKind) set_headings(headings(kind, Headings::Selected));
        return;
    }
    // `crow` now names the row that moved up: the editors show it, so the
    // next change goes into that row with its own values.
    var_add = true;
    load_row(crow);
    var_add = false;
}

void variable_data::PushButton3_Action() {
    variable_box->setRowCount(0);
    stroke_label->setText(QStringLiteral("Stroke Color"));
    clear_gradient();
    set_headings(headings(kTextKern, Headings::Selected));
    choose_colour(text_color_picker, "Black", &variable_data::text_color_picker_Change, this);
    choose_colour(stroke_color_picker, "None", &variable_data::stroke_color_picker_Change, this);
    stroke_width->setText(QStringLiteral(".25"));
    fill_opacity->setText(QStringLiteral("100"));
    stroke_opacity->setText(QStringLiteral("100"));
    stroke_width->show();
}

void variable_data::UpDownArrows1_Up() {
    if (crow <= 0 || !is_row(crow)) return;
    for (int column = 0; column < vd_col::Count; ++column) {
        const QString upper = cell(crow - 1, column);
        set_cell(crow - 1, column, cell(crow, column));
        set_cell(crow, column, upper);
    }
    variable_box->selectRow(crow - 1);
    crow -= 1;
}

void variable_data::UpDownArrows1_Down() {
    if (crow < 0 || crow >= variable_box->rowCount() - 1) return;
    for (int column = 0; column < vd_col::Count; ++column) {
        const QString lower = cell(crow + 1, column);
        set_cell(crow + 1, column, cell(crow, column));
        set_cell(crow, column, lower);
    }
    variable_box->selectRow(crow + 1);
    crow += 1;
}

bool variable_data::variable_box_CellClick(int row, int column) {
    if (!is_row(row)) return false;
    crow = row;
    var_add = true;
    load_row(row);
    const Kind kind = kind_of(cell(row, vd_col::Type));
    switch (column) {
        case vd_col::Type:
        case vd_col::Color:
            break;
        case vd_col::Align:
            set_cell(row, vd_col::Align,
                     anchor_code(kind, first_letter(mtext_align), first_letter(htext_align),
                                 first_letter(vtext_align)));
            break;
        case vd_col::Text:
            if (field_names->currentIndex() > 0) {
                set_cell(row, vd_col::Text,
                         cell(row, vd_col::Text) + QLatin1Char('[') + field_names->currentText() +
                             QLatin1Char(']'));
                field_names->setCurrentIndex(0);
            } else {
                open_cell(row, column);
            }
            break;
        default:
            open_cell(row, column);
            break;
    }
    var_add = false;
    return false;
}

void variable_data::variable_box_CellTextChange(int row, int column) {
    if (!is_row(row)) return;
    const Kind kind = kind_of(cell(row, vd_col::Type));
    const QString text = cell(row, column);
    switch (column) {
        case vd_col::X:
            mtext_align->setCurrentIndex(row_for_position(text));
            break;
        case vd_col::Y:
            if (kind == kTextKern || has_vertical_anchor(kind))
                vtext_align->setCurrentIndex(row_for_position(text));
            break;
        case vd_col::MaxWd:
            if (kind == kEan13 || kind == kUpcA) {
                set_cell(row, vd_col::Size, replace_first_size(cell(row, vd_col::Size), ean_text_size(text)));
            } else if (kind == kQrCode) {
                set_cell(row, vd_col::Leading, text);
            }
            break;
        case vd_col::Leading:
            if (kind == kQrCode) set_cell(row, vd_col::MaxWd, text);
            break;
        default:
            break;
    }
}

void variable_data::write_font_cell() {
    if (var_add || !is_row(crow)) return;
    // A face that is not installed shows no row in the popup; the row keeps
    // it rather than losing it to a style change.
    const QString face = font_name->currentIndex() >= 0
                             ? font_name->currentText()
                             : cell(crow, vd_col::Font).section(QLatin1Char('*'), 0, 0);
    set_cell(crow, vd_col::Font, face + QLatin1Char('*') + font_type->currentText());
}

void variable_data::font_name_Change() { write_font_cell(); }

void variable_data::font_type_Change() { write_font_cell(); }
