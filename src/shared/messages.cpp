/*
 * Keeps one process-wide sink in a function-local static that is built on first use;
 * show_message() hands texts to it, or to qWarning when no sink is set.
 */
#include "shared/messages.h"

#include <QtDebug>

namespace Module1 {

namespace {
MessageSink& current_sink() {
    static MessageSink sink;
    return sink;
}
}  // namespace

MessageSink set_message_sink(MessageSink sink) {
    MessageSink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

void show_message(const QString& text) {
    if (current_sink()) {
        current_sink()(text);
    } else {
        qWarning().noquote() << text;
    }
}

}  // namespace Module1
