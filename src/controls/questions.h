#pragma once

#include <QString>

// The Yes/No questions of Module1, kept in the widget layer because they show
// a modal box.
namespace Module1 {

// A modal question with "Yes" and "No"; true only for "Yes".
bool confirm(const QString& question);
// The same question box, used when quitting.
bool clarification(const QString& question);

// Routes the messages of the shared helpers (Module1::show_message) to the
// program's message boxes. The application calls it once at start-up.
void install_message_boxes();

}  // namespace Module1
