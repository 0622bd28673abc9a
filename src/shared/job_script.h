#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

// A job-script record keeps one window's settings as two text lines: the
// window key, then key "~" value items separated by "|". Values carry no
// quoting of their own; every value read back passes through decode_desc.
namespace Module1 {

// `value` with every "{...}" group removed (groups do not nest; a "{" with no
// "}" after it is dropped alone; a lone "}" stays).
QString decode_desc(const QString& value);

struct ScriptItem {
    QString key;
    QString value;
};

// The settings line for `items` (no "|" after the last item, no line end).
QString settings_line(const QList<ScriptItem>& items);
// Writes the record: window key line, then the settings line, each ended by a
// line end.
void write_record(QTextStream& out, const QString& window_key, const QList<ScriptItem>& items);

// Reads one line accepting CR, LF and CR LF as its end; null at end of input.
QString read_script_line(QTextStream& in);
// Items of a settings line, in order: key before the first "~", value between
// the first and second "~" passed through decode_desc. Items with an empty key
// (an empty last item after a trailing "|") are left out.
QList<ScriptItem> parse_settings_line(const QString& line);

// Popup value: the selected row index ("-1" for none); reading gives the
// whole number the text begins with (0 when none).
QString encode_popup(int row);
int decode_popup(const QString& value);

// Radio-button set: the flag of each button joined by ",".
QString encode_flags(const QList<bool>& flags);
QList<bool> decode_flags(const QString& value);

// List value: rows joined by "#", cells by "^", an empty cell written "*", and
// in cell 7 every "|" written "$$" (and back).
QString encode_list(const QList<QStringList>& rows);
QList<QStringList> decode_list(const QString& value);

}  // namespace Module1
