#pragma once

// Key presses as the window system sends them: to the widget with the focus,
// passed on to its parents while none of them takes the key.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void send_key(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

inline void type_text(QWidget* target, const QString& text) {
    for (const QChar ch : text) send_key(target, 0, QString(ch));
}
