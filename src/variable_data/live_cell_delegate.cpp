#include "variable_data/live_cell_delegate.h"

#include <QLineEdit>
#include <QPersistentModelIndex>

QWidget* live_cell_delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field) return editor;
    const QPersistentModelIndex cell(index);
    // textEdited, not textChanged: the text the editor opens with is no edit.
    connect(field, &QLineEdit::textEdited, this, [this, field, cell] {
        if (!cell.isValid()) return;
        const_cast<QAbstractItemModel*>(cell.model())->setData(cell, field->text(), Qt::EditRole);
        emit cell_text_changed(cell.row(), cell.column());
    });
    return editor;
}

void live_cell_delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The view hands every change of the cell back to its open editor;
    // rewriting the same text would put the cursor at the end.
    if (const auto* field = qobject_cast<QLineEdit*>(editor);
        field && field->text() == index.data(Qt::EditRole).toString())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}
