#pragma once

#include <QString>

// Texts of the blank-pages run for what cannot be done; the texts for files
// that cannot be read or written are shared (shared/file_messages.h).
namespace blank_messages {

// Blank pages asked after every group of fewer than one page.
QString interval_too_small();

}  // namespace blank_messages
