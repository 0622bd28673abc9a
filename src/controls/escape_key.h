#pragma once

#include <QKeyEvent>
#include <QKeySequence>

// For a window that closes by its close box only: a dialog takes Escape for
// a rejection and would close it, with the operator's work. True where
// `event` is Escape, which is then taken and dropped; an editor that uses
// Escape itself (an open list cell) has taken it before the window sees it.
inline bool drop_escape(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Cancel)) return false;
    event->accept();
    return true;
}
