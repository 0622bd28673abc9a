#include "help/show_help.h"

#include "controls/module_window.h"
#include "help/help_forms.h"
#include "help/help_window.h"

#include <QtGlobal>

namespace {
help_interceptor* active_interceptor = nullptr;
}  // namespace

void show_help(module_window& module, const QString& help_window_name) {
    const help_form* form = find_help_form(help_window_name);
    if (!form) {
        qWarning("No help window named %s", qUtf8Printable(help_window_name));
        return;
    }

    // Owned by the module window, so it stands above it and goes with it.
    auto* window = new help_window(*form, &module);
    window->Event_Open();
    module.set_help_window(window);

    if (active_interceptor) {
        window->show();
        if (*active_interceptor) (*active_interceptor)(*window);
        return;
    }
    // The whole program waits while the operator reads; closing the window
    // ends the modal loop and deletes it.
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
}

scoped_help_interceptor::scoped_help_interceptor(help_interceptor interceptor)
    : previous_(active_interceptor), current_(std::move(interceptor)) {
    active_interceptor = &current_;
}

scoped_help_interceptor::~scoped_help_interceptor() { active_interceptor = previous_; }
