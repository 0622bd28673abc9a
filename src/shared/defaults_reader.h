#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading the defaults file: a font line, then records of name:key:value lines
// (the lines of one record joined by a lone CR inside the file).
namespace Module1 {

// The four parallel lists of sheet sets and plate records.
struct DefaultsLists {
    QStringList group_name;
    QStringList group_val;
    QStringList plate_name;
    QStringList plate_val;
};

// The lines of a text file's content; CR LF, lone LF and lone CR each end a
// line. A final line end does not add an empty line.
QStringList defaults_lines(const QByteArray& content);

// True when `line` is the font line (holds "default_font~", letter case ignored).
bool is_font_line(const QString& line);

// The default font as the font line "default_font~<font>,<style>,<size>"
// carries it.
struct FontLine {
    QString font;
    QString style;
    double size = 0;
};
// Reads a font line: the text after its first "~" (up to a second "~", if
// any) split at ","; a missing field is empty, and the size is the number the
// third field begins with (0 when it is missing or begins with none).
FontLine read_font_line(const QString& line);

// Groups record lines into records and appends them to `lists`: consecutive
// lines of one name (letter case ignored) form one record, joined by CR; a
// record is a sheet set when its first line's value is "sheet" (letter case
// ignored), else a plate record. Lines with an empty name (blank lines, lines
// beginning with ":") are skipped, so each name list stays as long as its
// record list.
void group_defaults_records(const QStringList& lines, DefaultsLists& lists);

// Start-up reader: refills the four Module1 defaults lists from the file
// Module1::defaults_folder, skipping a first line that is the font line. A
// missing file leaves the lists empty; a file that cannot be opened shows
// "Unable to open defaults folder".
void scan_defaults();

}  // namespace Module1
