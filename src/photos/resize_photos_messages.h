/*
 * Builds the texts the photo window shows when it refuses or fails. Each is an inline function
 * that returns a new QString with a file name or numbers spliced in. Pixel counts all pass through
 * pixels(), so a size computed as infinite or not a number still gives a readable message instead
 * of "inf" or "nan".
 */
#pragma once

#include <QString>

#include <cmath>

// The texts the photo window shows when something cannot be done.
namespace photo_messages {

// The name is joined as it stands, so a name containing "%" shows unchanged.
inline QString unreadable(const QString& name) {
    return QStringLiteral("Unable to read the picture ") + name + QStringLiteral(".");
}
inline QString no_working_copy(const QString& name) {
    return QStringLiteral("Unable to make a working copy of ") + name + QStringLiteral(".");
}
inline QString turn_failed(const QString& name) {
    return QStringLiteral("Unable to turn ") + name + QStringLiteral(": its working copy cannot be written.");
}
inline QString print_size_too_small() {
    return QStringLiteral("The print size must be at least 1 mm wide and 1 mm high.");
}
inline QString print_size_too_narrow() {
    return QStringLiteral("The print size is too narrow for the preview.");
}
// A count of pixels as the operator would write it, however large.
inline QString pixels(double count) {
    // Zero decimals round to a whole number, so 2362.2 shows as "2362". Infinity or NaN shows as
    // "countless".
    return std::isfinite(count) ? QString::number(count, 'f', 0) : QStringLiteral("countless");
}
// The multi-argument arg() fills %1 and %2 in one pass, so a "%" inside an inserted text is never
// treated as a placeholder.
inline QString output_too_small(double width, double height) {
    return QStringLiteral(
               "The print size and resolution give %1 x %2 pixels; each side must be at least 1 pixel.")
        .arg(pixels(width), pixels(height));
}
// The type text is the caller's and also goes in through the single arg() pass. The largest side
// goes through pixels() like the measured sides.
inline QString output_too_large_for_type(double width, double height, const QString& type, double max_side) {
    return QStringLiteral(
               "The print size and resolution give %1 x %2 pixels; a %3 picture can be at most %4 "
               "pixels a side. Please lower the print size or the resolution.")
        .arg(pixels(width), pixels(height), type, pixels(max_side));
}
// The pixel limit is an integer, so it is printed with QString::number rather than pixels().
inline QString output_too_large(double width, double height, qint64 max_pixels) {
    return QStringLiteral(
               "The print size and resolution give %1 x %2 pixels; a saved picture can have at most "
               "%3 pixels. Please lower the print size or the resolution.")
        .arg(pixels(width), pixels(height), QString::number(max_pixels));
}
inline QString bad_index_name() {
    return QStringLiteral("Please name the index file with a plain file name (no folders, not empty).");
}
inline QString no_folder(const QString& folder) {
    return QStringLiteral("Unable to create the folder ") + folder + QStringLiteral(".");
}
inline QString would_replace_source(const QString& name) {
    return QStringLiteral("Unable to save ") + name +
           QStringLiteral(
               ": it would replace a source photo. Choose another destination folder or file type.");
}
inline QString index_failed(const QString& name) {
    return QStringLiteral("Unable to write the index file ") + name + QStringLiteral(".");
}

}  // namespace photo_messages
