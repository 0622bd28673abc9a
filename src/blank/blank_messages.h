#pragma once

#include <QString>

// Texts of the blank-pages and blank-PDF runs for what cannot be done.
namespace blank_messages {

// An input the engine cannot read as a PDF with pages.
QString unreadable(const QString& file_name);
// An input that opens but holds no page.
QString no_pages(const QString& file_name);
// An output the engine could not write.
QString unwritable(const QString& file_name);
// Blank pages asked after every group of fewer than one page.
QString interval_too_small();

}  // namespace blank_messages
