/*
 * Builds one checkable push button per item, laid edge to edge, and joins them in an exclusive
 * button group whose ids are the item indices, so selected() and set_selected() both work in those
 * indices. An operator's click reaches the signal through the group's idClicked, and set_selected
 * emits for its own changes.
 */
#include "controls/segmented_control.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

segmented_control::segmented_control(const QStringList& items, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    group_->setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QPushButton(items.at(i), this);
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        group_->addButton(button, i);
        layout->addWidget(button);
        buttons_.append(button);
    }
    // A click on the button already selected still emits, with the same index.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { emit selection_changed(id); });
}

int segmented_control::count() const { return buttons_.size(); }

QString segmented_control::item(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_.at(index)->text() : QString();
}

QPushButton* segmented_control::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_.at(index) : nullptr;
}

int segmented_control::selected() const { return group_->checkedId(); }

void segmented_control::set_selected(int index) {
    // Asking for the current index, including -1 when nothing is selected, emits nothing.
    if (index == selected()) return;
    if (index < 0 || index >= buttons_.size()) {
        // An exclusive group keeps one button checked; clearing needs a pause.
        group_->setExclusive(false);
        if (QAbstractButton* checked = group_->checkedButton()) checked->setChecked(false);
        group_->setExclusive(true);
        emit selection_changed(-1);
        return;
    }
    // The exclusive group unchecks the previous button by itself.
    buttons_.at(index)->setChecked(true);
    emit selection_changed(index);
}
