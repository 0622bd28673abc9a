#pragma once

#include <QStyledItemDelegate>

// In-place cell editing whose every keystroke lands in the cell at once and is
// reported with the cell's row and column, so a list can keep other cells in
// step while the operator types. Texts the program writes into cells are no
// edits and are not reported; neither is the text an editor opens with.
class live_cell_delegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // An open editor already holding the cell's text is left alone, so a
    // keystroke written back into the cell keeps the cursor and selection
    // where the operator has them.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

signals:
    void cell_text_changed(int row, int column) const;
};
