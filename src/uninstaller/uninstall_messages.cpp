/*
 * Reports the uninstaller's messages in a modal OK box, unless a scoped_interceptor is active;
 * each guard saves the previous pointer and restores it, so guards nest in reverse order.
 */
#include "uninstaller/uninstall_messages.h"

#include "controls/titled_message_box.h"

namespace uninstall_messages {
namespace {
interceptor* active_interceptor = nullptr;
}  // namespace

void show(const QString& text, QWidget* parent) {
    if (active_interceptor) {
        // An empty interceptor swallows the text without showing any box.
        if (*active_interceptor) (*active_interceptor)(text);
        return;
    }
    titled_message_box box(parent);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

scoped_interceptor::scoped_interceptor(interceptor on_message)
    : previous_(active_interceptor), current_(std::move(on_message)) {
    active_interceptor = &current_;
}

scoped_interceptor::~scoped_interceptor() { active_interceptor = previous_; }

}  // namespace uninstall_messages
