#pragma once

#include <QString>

#include <functional>
#include <vector>

class module_window;

// The module buttons of the main window: which button opens which window.
struct module_button {
    // The button's index in the main window's button set.
    int index;
    // Its caption ("&&" shows as one ampersand).
    const char* caption;
    int left;
    int top;
    // The window key, which is also the name of the window class.
    const char* window_key;
};

// The eleven module buttons, in the order of the main window's form.
const std::vector<module_button>& module_buttons();

// The button of `index`, or nullptr when there is none.
const module_button* find_module_button(int index);

// The accessor of a module window class: returns its one instance, creating it
// (and running its opening) when there is none.
using window_accessor = std::function<module_window*()>;

// The accessor registered for a window key (letter case ignored), or an empty
// function while that module is not built.
window_accessor module_accessor(const QString& window_key);

// Registers `accessor` for `window_key` until the guard goes; the key's
// previous accessor then comes back. Tests put stand-in windows in this way.
class scoped_module_accessor {
public:
    scoped_module_accessor(QString window_key, window_accessor accessor);
    ~scoped_module_accessor();
    scoped_module_accessor(const scoped_module_accessor&) = delete;
    scoped_module_accessor& operator=(const scoped_module_accessor&) = delete;

private:
    QString key_;
    window_accessor previous_;
};
