#pragma once

#include <QPointer>

// "One instance, created on first use, gone when closed": the accessor of a
// module window class. The first call creates the window and runs its opening
// (module_window::open); later calls return the same window until it has
// closed, after which the next call makes a fresh one with a fresh form.
template <class Window>
Window* single_instance() {
    static QPointer<Window> instance;
    if (instance.isNull() || instance->has_closed()) {
        instance = new Window();
        instance->open();
    }
    return instance;
}
