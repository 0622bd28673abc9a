#pragma once

#include <QString>

class PdfEngine;

// One wording per cause for a file a run cannot use, shared by every module
// so the operator meets the same message for the same trouble. The file is
// named by its name, not its whole path.
namespace file_messages {

// An input the engine cannot read as a PDF with pages.
QString unreadable(const QString& file_name);
// An input that is no longer where it was chosen: moved or deleted since.
QString not_found(const QString& file_name);
// An input that opens only with its password.
QString needs_password(const QString& file_name);
// The message for an input the engine refused to open (OpenImportFile):
// not_found or needs_password where the engine tells that cause, else
// unreadable.
QString open_refused(const PdfEngine& engine, const QString& file_name);
// An input that opens but holds no page.
QString no_pages(const QString& file_name);
// A page (counted from 1) of an input that opens, whose content cannot be read.
QString page_unreadable(int page, const QString& file_name);
// A page (counted from 1) of an input that opens, whose boxes give it no
// size (an empty /MediaBox).
QString no_page_size(int page, const QString& file_name);
// A page (counted from 1) of an input that is larger than a PDF page can be;
// `user_unit` the size of its unit in points (its /UserUnit), in which the
// bound is counted; the bound given in `unit`, the operator's ("mm", "in",
// "cm" or "pt", as Module1::page_too_large).
QString page_too_large(int page, const QString& file_name, double user_unit = 1,
                       const QString& unit = QStringLiteral("pt"));
// The message for page `page` of the engine's current import file, which the
// engine refused to import or to make a page of its size: page_too_large
// (its bound in `unit`) where it is too large, no_page_size where it has no
// size, else page_unreadable.
QString page_refused(const PdfEngine& engine, int page, const QString& file_name, const QString& unit);
// An output the engine could not write.
QString unwritable(const QString& file_name);
// An output the disk has no room for (or the share of it the operator may
// use is taken); nothing of it was left.
QString no_room(const QString& file_name);
// An output larger than the system lets the program write.
QString too_large(const QString& file_name);
// An input that was changed, replaced or removed while a run was using it.
QString input_changed(const QString& file_name);
// An output one of whose pages the engine refused as larger than a PDF page
// can be, where the run did not name the page.
QString page_too_large_in(const QString& output_name);
// The message for the output `output_name` that the engine refused to write:
// input_changed for the import file it found changed, page_too_large_in for
// a page refused as too large, no_room or too_large for a write the system
// refused for them, else unwritable.
QString output_refused(const PdfEngine& engine, const QString& output_name);

}  // namespace file_messages
