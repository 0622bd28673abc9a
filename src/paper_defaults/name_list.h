#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;

// The one-column name lists of the paper-defaults window (list boxes built as
// tables) and the name look-ups that go with them.
namespace name_list {

// The selected row, or -1 when none is.
int selected_row(const QTableWidget* list);
// The name shown in `row`.
QString row_text(const QTableWidget* list, int row);
void set_row_text(QTableWidget* list, int row, const QString& text);
void append_row(QTableWidget* list, const QString& text);
// Removes `row` without running the list's change handling on the way.
void remove_row(QTableWidget* list, int row);
// Puts `names` in as the rows, none selected, without running the list's
// change handling.
void set_rows(QTableWidget* list, const QStringList& names);

// The index of the first entry equal to `name` (letter case ignored), or -1.
int index_of(const QStringList& names, const QString& name);

}  // namespace name_list
