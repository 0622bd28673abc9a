#pragma once

#include <QWidget>

class QToolButton;

// A narrow pair of arrows, one above the other, that say "one place up" and
// "one place down"; the window decides what moves.
class up_down_arrows : public QWidget {
    Q_OBJECT

public:
    explicit up_down_arrows(QWidget* parent = nullptr);

    QToolButton* up_arrow() const { return up_; }
    QToolButton* down_arrow() const { return down_; }

signals:
    void up();
    void down();

private:
    QToolButton* up_;
    QToolButton* down_;
};
