#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "shared/job_script.h"

// The variable-data settings file: the line "variable_data" and one settings
// line of fourteen "key~value" items joined by "|", each line ended by CR LF.

// What Save stores, as the window's controls hold it.
struct VdSettings {
    QList<QStringList> rows;  // the field list, eleven cells a row
    QString num_start;
    QString digits;
    QString prefix_text;
    QString suffix_text;
    int font_name = -1;  // selected rows; -1 for none
    int text_color_picker = 0;
    QString text_col;
    QString fill_opacity;
    int stroke_color_picker = 11;
    QString stroke_col;
    QString stroke_width;
    QList<bool> odd_even{false, false, true, false};  // Odd, Even, All, Selected
    QString pg_no;
};

// The whole file text.
QString settings_file_text(const VdSettings& settings);

// Why `settings` cannot be saved, or "" when it can: the file has no
// quoting, so a "~", "#", "^", "{" in a cell, a "|" in a cell other than the
// Text cell, or a "~", "|", "{" in a field would come back cut on loading,
// and a cell of a lone "*", or a "$" before a "|" or a "$$" in the Text
// cell, would come back changed.
QString settings_refusal(const VdSettings& settings);

// Writes the file; "" when written, else the message to show. An earlier file
// of that name is replaced only once the new one is complete.
QString write_settings_file(const QString& path, const VdSettings& settings);

// The file read back: its items in file order, for the window to apply one
// after another (each with its change handling) as the file orders them.
struct VdSettingsRead {
    enum Status { Ok, Invalid, Unreadable } status = Unreadable;
    QString message;  // "Invalid file." or why the file cannot be read
    QList<Module1::ScriptItem> items;
};
VdSettingsRead read_settings_file(const QString& path);

// The field list of a "variable_box" value: rows split at "#", cells at "^",
// "*" an empty cell, "$$" in the Text cell a line break; eleven cells a row.
// An empty value is an empty list.
QList<QStringList> settings_rows(const QString& value);
