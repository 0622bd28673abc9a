#include "shared/file_messages.h"

namespace file_messages {

QString unreadable(const QString& file_name) {
    return "Unable to read " + file_name +
           "\nThe file is damaged, protected by a password, has no pages or is not a PDF file.";
}

QString no_pages(const QString& file_name) { return file_name + " has no pages."; }

QString page_unreadable(int page, const QString& file_name) {
    return "Unable to read page " + QString::number(page) + " of " + file_name +
           "\nThe content of the page is damaged.";
}

QString unwritable(const QString& file_name) {
    return "Unable to write " + file_name + "\nCheck that its folder exists and can be written to.";
}

}  // namespace file_messages
