#pragma once

#include <QMenuBar>

// The program's one menu bar: a single "&Edit" menu whose items act on the text
// control that has the keyboard focus. It is built once and shared; the
// application makes it the main window's bar and no other window gets one.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

public:
    // The shared bar, built on the first call; every later call returns the
    // same bar, so its items are never built twice. If a window that took the
    // bar over has deleted it, a fresh one is built.
    static MenuBar1* instance();

private:
    MenuBar1();
    void Untitled0();
};
