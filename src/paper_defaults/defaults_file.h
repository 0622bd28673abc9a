#pragma once

#include "shared/defaults_reader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The defaults file "defaults.txt" and the defaults export file. Both hold the
// same body: the font line, then every sheet-set record, then every plate
// record, each on one line ending in CR LF (a record's own lines joined by a
// lone CR). The export file puts one header line in front. UTF-8 without a
// byte-order mark; read and written as bytes, so nothing is translated.
namespace defaults_file {

// The first line of an export file.
inline constexpr char kExportHeader[] = "Orvane TESSEL Defaults";
// The name the export's save dialog proposes.
inline constexpr char kExportFileName[] = "orvane_tessel defaults.txt";

// "default_font~<font>,<style>,<size>", the size in its shortest form (10, 10.5).
QString font_line(const Module1::FontLine& font);

// The body: font line, sheet sets, plate records, each followed by CR LF.
QByteArray body(const Module1::FontLine& font, const QStringList& group_val, const QStringList& plate_val);

// The export file's content: the header line, then exactly the body.
QByteArray export_content(const QByteArray& body);

// Writes `content` as the whole new file at `path`, all or nothing: an earlier
// file stays as it was when writing fails. False on failure.
bool write_file(const QString& path, const QByteArray& content);

// What a body holds. `has_font` tells whether its first line was a font line;
// without one the font is left empty and every line is a record line.
struct Content {
    bool has_font = false;
    Module1::FontLine font;
    Module1::DefaultsLists lists;
};
Content read_body(QStringList lines);

enum class ReadStatus {
    Ok,
    Missing,     // no file at the path
    Unreadable,  // a file (or folder) that cannot be opened
    NotExport,   // an export file whose first line is not the header
};
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    Content content;
};

// The defaults file at `path`.
ReadResult read_defaults_file(const QString& path);
// An export file: its header (the whole first line, letter case ignored), then
// a body.
ReadResult read_export_file(const QString& path);

}  // namespace defaults_file
