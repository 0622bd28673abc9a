#pragma once

#include <QString>

#include <functional>

class QWidget;

// The uninstaller's message boxes. It shares no code with the main program,
// so it has this small seam of its own: a headless test reads the texts
// instead of a modal box waiting for a click that never comes.
namespace uninstall_messages {

// A modal box with one text and an OK button; returns once dismissed.
void show(const QString& text, QWidget* parent = nullptr);

// While installed, no box is shown and each text goes to the interceptor.
using interceptor = std::function<void(const QString&)>;

// Installs `on_message` until the guard is destroyed.
class scoped_interceptor {
public:
    explicit scoped_interceptor(interceptor on_message);
    ~scoped_interceptor();
    scoped_interceptor(const scoped_interceptor&) = delete;
    scoped_interceptor& operator=(const scoped_interceptor&) = delete;

private:
    interceptor* previous_;
    interceptor current_;
};

}  // namespace uninstall_messages
