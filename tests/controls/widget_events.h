#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Small ways to drive controls headless: focus changes and keys are sent as the
// events a window system would deliver.
namespace widget_events {

inline void focus_in(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent event(QEvent::FocusIn, reason);
    QApplication::sendEvent(widget, &event);
}

inline void focus_out(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent event(QEvent::FocusOut, reason);
    QApplication::sendEvent(widget, &event);
}

inline int key_code(QChar c) {
    const QChar upper = c.toUpper();
    if (upper.isLetterOrNumber() && upper.unicode() < 128) return upper.unicode();
    if (c == '-') return Qt::Key_Minus;
    if (c == '.') return Qt::Key_Period;
    if (c == ' ') return Qt::Key_Space;
    return Qt::Key_unknown;
}

inline void press(QWidget* widget, QChar c) {
    QKeyEvent event(QEvent::KeyPress, key_code(c), Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &event);
}

inline void release(QWidget* widget, QChar c) {
    QKeyEvent event(QEvent::KeyRelease, key_code(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
                    QString(c));
    QApplication::sendEvent(widget, &event);
}

inline void press_key(QWidget* widget, int key, const QString& text = QString()) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

// Types `text` key by key (press and release) into a field.
inline void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        press(widget, c);
        release(widget, c);
    }
}

// Runs `act` on the modal dialog that the code under test is about to show
// with exec(), once it is up; gives up quietly after a few seconds so a
// failing test cannot hang.
inline void when_modal_shows(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer();
    auto started = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, started] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (++*started > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace widget_events
