/*
 * Both questions open the same parentless Yes/No box, and the installed sink shows each text it
 * receives in a message box.
 */
#include "controls/questions.h"

#include "controls/message_box.h"
#include "shared/messages.h"

namespace Module1 {

bool confirm(const QString& question) { return message_box::ask_yes_no(question); }

bool clarification(const QString& question) { return message_box::ask_yes_no(question); }

void install_message_boxes() {
    set_message_sink([](const QString& text) { message_box::show(text); });
}

}  // namespace Module1
