/*
 * Builds one fixed wording per cause of a file a run cannot use. The three refused functions read
 * the engine's failure getters as they stand when called and hand off to one wording. When the
 * engine names no known cause, they fall back to the most general wording.
 */
#include "shared/file_messages.h"

#include "engine/pdf_engine.h"
#include "shared/length_limits.h"

#include <QFileInfo>

namespace file_messages {

QString unreadable(const QString& file_name) {
    return "Unable to read " + file_name +
           "\nThe file is damaged, protected by a password, has no pages or is not a PDF file.";
}

QString not_found(const QString& file_name) { return file_name + " was not found."; }

QString needs_password(const QString& file_name) { return file_name + " is protected by a password."; }

QString open_refused(const PdfEngine& engine, const QString& file_name) {
    switch (engine.GetImportFailure()) {
        case PdfEngine::ImportFailure::notFound:
            return not_found(file_name);
        case PdfEngine::ImportFailure::needsPassword:
            return needs_password(file_name);
        // Any other import failure, including one the engine does not name, gets the general
        // wording.
        default:
            return unreadable(file_name);
    }
}

QString no_pages(const QString& file_name) { return file_name + " has no pages."; }

QString page_unreadable(int page, const QString& file_name) {
    return "Unable to read page " + QString::number(page) + " of " + file_name +
           "\nThe content of the page is damaged.";
}

QString no_page_size(int page, const QString& file_name) {
    return "Page " + QString::number(page) + " of " + file_name + " has no page size.";
}

QString page_too_large(int page, const QString& file_name, double user_unit, const QString& unit) {
    return Module1::page_too_large("Page " + QString::number(page) + " of " + file_name, user_unit, unit);
}

QString page_refused(const PdfEngine& engine, int page, const QString& file_name, const QString& unit) {
    // Checked before the size test, so a page refused as too large is never reported as unreadable
    // or as having no size.
    if (engine.GetPageFailure() == PdfEngine::PageFailure::tooLarge) {
        const double user_unit = engine.GetInPageUserUnit(page);
        // A /UserUnit of 0 or below counts as 1, so the bound is then given in plain points.
        return page_too_large(page, file_name, user_unit > 0 ? user_unit : 1, unit);
    }
    // Both sides must be positive for the page to count as sized; a zero or negative side gives
    // no_page_size.
    const bool sized = engine.GetInPageWidth(page) > 0 && engine.GetInPageHeight(page) > 0;
    return sized ? page_unreadable(page, file_name) : no_page_size(page, file_name);
}

QString unwritable(const QString& file_name) {
    return "Unable to write " + file_name + "\nCheck that its folder exists and can be written to.";
}

QString no_room(const QString& file_name) {
    return "Unable to write " + file_name + "\nThere is not enough room on the disk for it.";
}

QString too_large(const QString& file_name) {
    return "Unable to write " + file_name +
           "\nThe file would be larger than this system lets a program write.";
}

QString input_changed(const QString& file_name) {
    return "Unable to read " + file_name + "\nThe file was changed while it was in use. Run again.";
}

QString page_too_large_in(const QString& output_name) {
    return "Unable to write " + output_name + "\n" + Module1::page_too_large("A page size set for it");
}

QString output_refused(const PdfEngine& engine, const QString& output_name) {
    // Checked first, so a changed input is reported even when a page or write failure was also
    // recorded; it is named by its file name alone.
    const QString changed = engine.GetChangedImportFile();
    if (!changed.isEmpty()) return input_changed(QFileInfo(changed).fileName());
    // No page number is known here, so the message names the output rather than a page.
    if (engine.GetPageFailure() == PdfEngine::PageFailure::tooLarge) return page_too_large_in(output_name);
    switch (engine.GetWriteFailure()) {
        case PdfEngine::WriteFailure::noRoom:
            return no_room(output_name);
        case PdfEngine::WriteFailure::tooLarge:
            return too_large(output_name);
        default:
            return unwritable(output_name);
    }
}

}  // namespace file_messages
