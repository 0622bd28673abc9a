#include "controls/refuse_minimising.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

class minimise_refusal : public QObject {
public:
    explicit minimise_refusal(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Restored once the change has been handled: the state the window
        // manager reports is then the window's own.
        if (watched == window_ && event->type() == QEvent::WindowStateChange && window_->isMinimized()) {
            QMetaObject::invokeMethod(this, &minimise_refusal::restore, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void restore() {
        if (!window_ || !window_->isVisible() || !window_->isMinimized()) return;
        // The windows it stands on first, so that it ends up above them.
        QList<QWidget*> chain;
        for (QWidget* w = window_; w; w = w->parentWidget()) {
            QWidget* top = w->window();
            if (!chain.contains(top)) chain.prepend(top);
            w = top;
        }
        for (QWidget* top : chain) {
            if (top->isVisible() && top->isMinimized())
                top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
        }
        window_->raise();
        window_->activateWindow();
    }

    QPointer<QWidget> window_;
};

}  // namespace

void refuse_minimising(QWidget* window) {
    if (window) new minimise_refusal(window);
}
