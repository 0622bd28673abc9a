// Editing the lists of the paper-defaults window: showing a set by its row or
// name, adding or replacing, deleting, moving and choosing the cut-mark colour.
#include "controls/color_picker.h"
#include "controls/imposition_settings.h"
#include "controls/measure.h"
#include "controls/message_box.h"
#include "controls/questions.h"
#include "controls/up_down_arrows.h"
#include "paper_defaults/defaults_record.h"
#include "paper_defaults/defaults_window.h"
#include "paper_defaults/name_list.h"
#include "shared/module1_state.h"
#include "shared/sheet_set.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using name_list::index_of;
using name_list::row_text;
using name_list::selected_row;

defaults::kind_lists defaults::lists_of(bool plate) const {
    if (plate) return {Module1::default_plate_name, Module1::default_plate_val, plate_names};
    return {Module1::default_group_name, Module1::default_group_val, paper_names};
}

void defaults::paper_names_Change(QTableWidget* list) {
    const int row = selected_row(list);
    if (row < 0) return;
    set_name->setText(row_text(list, row));
}

void defaults::show_row(QTableWidget* list, int row) {
    if (row < 0 || row >= list->rowCount()) return;
    // Selecting the row that is selected already, or putting into the name
    // field the name it holds already, is no change and shows nothing; the
    // stored set must still come back into the fields (after a refused
    // replace, the edits in the fields are dropped).
    const bool moves = selected_row(list) != row;
    const bool same_name = set_name->text() == row_text(list, row);
    list->selectRow(row);
    if (!moves) paper_names_Change(list);
    if (same_name) set_name_TextChange();
}

void defaults::set_name_TextChange() {
    const QString name = set_name->text();
    if (index_of(Module1::default_group_name, name) >= 0 ||
        index_of(Module1::default_plate_name, name) >= 0) {
        load_defaults(name);
    } else {
        load_new();
    }
}

void defaults::add_button_Action() {
    const QString name = set_name->text();
    // The file has no escaping: a name it cannot carry would come back as
    // another record, or none.
    const QString problem = defaults_record::name_problem(name);
    if (!problem.isEmpty()) {
        message_box::show(problem, this);
        return;
    }
    // A sheet set with a length no sheet can have would be refused wherever
    // it is chosen; it is not stored either.
    if (const defaults_record::Values values = record_values(); !values.plate) {
        const QString refusal = Module1::sheet_set_refusal(defaults_record::build(name, values), name);
        if (!refusal.isEmpty()) {
            message_box::show(refusal, this);
            return;
        }
    }
    const kind_lists kind = lists_of(!pl_wd->text().isEmpty());
    if (index_of(kind.names, name) >= 0 &&
        !Module1::confirm(QStringLiteral("Replace existing ") + name + QStringLiteral(" ?"))) {
        show_row(kind.list, selected_row(kind.list));
        return;
    }
    add_setting();
    save_button->setEnabled(true);
    UpDownArrows1->setEnabled(false);
}

defaults_record::Values defaults::record_values() const {
    defaults_record::Values values;
    values.plate = !pl_wd->text().isEmpty();
    values.unit = Module1::pref_unit;
    const QList<QLineEdit*> fields{pl_wd,  pl_ht,  pl_o,  pl_g,         sh_wd,       sh_ht,
                                   prt_wd, prt_ht, bleed, bleed_length, bleed_offset};
    for (int i = 0; i < fields.size(); ++i) values.lengths[size_t(i)] = fields.at(i)->text();
    values.cut_mark_color = cut_color_picker->currentText();
    return values;
}

void defaults::add_setting() {
    const QString name = set_name->text();
    const defaults_record::Values values = record_values();
    const QString record = defaults_record::build(name, values);

    const kind_lists kind = lists_of(values.plate);
    const int stored = index_of(kind.names, name);
    if (stored < 0) {
        kind.names.append(name);
        name_list::append_row(kind.list, name);
        kind.records.append(record);
    } else {
        kind.records[stored] = record;
    }
}

void defaults::del_paper_Action() {
    const int row = selected_row(paper_names);
    if (row < 0) return;
    if (!Module1::confirm(QStringLiteral("Delete ") + row_text(paper_names, row) + QStringLiteral(" ?")))
        return;
    Module1::default_group_val.removeAt(row);
    Module1::default_group_name.removeAt(row);
    name_list::remove_row(paper_names, row);
    clear_fields();
    if (paper_names->rowCount() > 0) {
        show_row(paper_names, 0);
    } else {
        set_name->setFocus();
    }
}

void defaults::UpDownArrows1_Up() {
    const int row = selected_row(paper_names);
    if (row <= 0) return;
    move_set(row, row - 1);
}

void defaults::UpDownArrows1_Down() {
    const int row = selected_row(paper_names);
    if (row < 0 || row >= paper_names->rowCount() - 1) return;
    move_set(row, row + 1);
}

void defaults::move_set(int from, int to) {
    // Rows and shared lists change places together; the records keep their text.
    const QString moved = row_text(paper_names, from);
    name_list::set_row_text(paper_names, from, row_text(paper_names, to));
    name_list::set_row_text(paper_names, to, moved);
    Module1::default_group_name.swapItemsAt(from, to);
    Module1::default_group_val.swapItemsAt(from, to);
    paper_names->selectRow(to);
    save_button->setEnabled(true);
}

void defaults::cut_color_picker_Change() {
    imposition_settings::copy_chosen_colour(cut_color_picker, cut_mark_color);
}
