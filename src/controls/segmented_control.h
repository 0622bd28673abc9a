#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QPushButton;

// A row of joined buttons of which at most one is selected, such as a choice
// of file type. No item is selected until the window or the operator picks one.
class segmented_control : public QWidget {
    Q_OBJECT

public:
    explicit segmented_control(const QStringList& items, QWidget* parent = nullptr);

    int count() const;
    QString item(int index) const;
    QPushButton* button(int index) const;

    // The selected item, -1 for none.
    int selected() const;
    // Selects `index` (-1 clears the selection); emits selection_changed when
    // the selection changes.
    void set_selected(int index);

signals:
    void selection_changed(int index);

private:
    QButtonGroup* group_;
    QList<QPushButton*> buttons_;
};
