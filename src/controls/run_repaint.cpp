/*
 * Handles waiting non-input events at most once every 100 ms; earlier ticks return without doing
 * anything.
 */
#include "controls/run_repaint.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {
constexpr qint64 kEveryMs = 100;
}

run_repaint::run_repaint() { since_.start(); }

void run_repaint::tick() {
    if (since_.elapsed() < kEveryMs) return;
    since_.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
