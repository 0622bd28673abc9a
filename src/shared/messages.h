#pragma once

#include <QString>

#include <functional>

// The shared helpers report a few failures to the operator ("Not a Directory",
// "Unable to open defaults folder", ...). Message boxes belong to the widget
// layer above this library, so the helpers hand their texts to a sink that the
// application installs at start-up (Module1::install_message_boxes in
// controls/questions.h); tests install their own.
namespace Module1 {

using MessageSink = std::function<void(const QString&)>;

// Installs `sink` and returns the one it replaces. An empty sink sends the
// texts to the Qt warning log.
MessageSink set_message_sink(MessageSink sink);

// Hands `text` to the installed sink.
void show_message(const QString& text);

}  // namespace Module1
