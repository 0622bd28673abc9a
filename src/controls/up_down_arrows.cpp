/*
 * Stacks two unfocusable tool buttons with no gaps and passes each click on as the widget's own
 * up() or down() signal; the object names "up" and "down" let each button be found by name.
 */
#include "controls/up_down_arrows.h"

#include <QToolButton>
#include <QVBoxLayout>

up_down_arrows::up_down_arrows(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(arrow);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    connect(up_, &QToolButton::clicked, this, &up_down_arrows::up);
    connect(down_, &QToolButton::clicked, this, &up_down_arrows::down);
}
