/*
 * Helpers for one-column QTableWidget lists whose text lives in column 0. They read the selected
 * row, read and write row text, and append, remove or replace rows; one more finds a name in a
 * string list regardless of case. Removing and replacing rows run with the table's signals
 * blocked, so handlers connected to the table do not fire.
 */
#include "paper_defaults/name_list.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableWidget>

namespace name_list {

int selected_row(const QTableWidget* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString row_text(const QTableWidget* list, int row) {
    const QTableWidgetItem* item = list->item(row, 0);
    // A row without an item in column 0 reads as an empty string.
    return item ? item->text() : QString();
}

void set_row_text(QTableWidget* list, int row, const QString& text) {
    // setItem gives the new item to the table, which deletes any item already in that cell.
    list->setItem(row, 0, new QTableWidgetItem(text));
}

void append_row(QTableWidget* list, const QString& text) {
    const int row = list->rowCount();
    list->insertRow(row);
    set_row_text(list, row, text);
}

void remove_row(QTableWidget* list, int row) {
    const QSignalBlocker quiet(list);
    list->removeRow(row);
    list->clearSelection();
}

void set_rows(QTableWidget* list, const QStringList& names) {
    const QSignalBlocker quiet(list);
    list->clearSelection();
    list->setRowCount(0);
    for (const QString& name : names) append_row(list, name);
    list->setCurrentCell(-1, -1);
}

int index_of(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i) {
        // With duplicates the earliest match wins.
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

}  // namespace name_list
