#include "blank/blank_messages.h"

namespace blank_messages {

QString unreadable(const QString& file_name) {
    return "Unable to read " + file_name +
           "\nThe file is damaged, protected by a password, has no pages or is not a PDF file.";
}

QString no_pages(const QString& file_name) { return file_name + " has no pages."; }

QString unwritable(const QString& file_name) {
    return "Unable to write " + file_name + "\nCheck that its folder exists and can be written to.";
}

QString interval_too_small() { return "The number of pages between blank pages must be 1 or more."; }

}  // namespace blank_messages
