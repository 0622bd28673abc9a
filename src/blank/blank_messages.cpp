/*
 * Holds the blank-pages run's refusal text for an interval below one page.
 */
#include "blank/blank_messages.h"

namespace blank_messages {

QString interval_too_small() { return "The number of pages between blank pages must be 1 or more."; }

}  // namespace blank_messages
