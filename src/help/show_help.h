#pragma once

#include <QString>

#include <functional>

class help_window;
class module_window;

// Shows the named help window of a module, modal, a new instance each time,
// and hands it to module.set_help_window so closing the module closes it.
// `help_window_name` is one of "help_ups", "help_single_copy",
// "help_blank_page", "help_combine", "help_pdf_info", "help_defaults",
// "help_shapes", "help_variable_data", "help_blank_pdf"; any other name shows
// nothing.
void show_help(module_window& module, const QString& help_window_name);

// What a test puts in place of the modal loop. While an interceptor is
// installed, show_help builds and opens the help window as usual, hands it to
// the module, shows it without a modal loop and passes it to the interceptor,
// then returns at once. The window stays open until the test or the closing
// of its module closes it.
using help_interceptor = std::function<void(help_window&)>;

// Installs `interceptor` until the returned guard is destroyed.
class scoped_help_interceptor {
public:
    explicit scoped_help_interceptor(help_interceptor interceptor);
    ~scoped_help_interceptor();
    scoped_help_interceptor(const scoped_help_interceptor&) = delete;
    scoped_help_interceptor& operator=(const scoped_help_interceptor&) = delete;

private:
    help_interceptor* previous_;
    help_interceptor current_;
};
