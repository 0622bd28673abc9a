#pragma once

#include <QList>
#include <QString>

// Reading a sheet set, the record the paper defaults keep for a named sheet:
// lines of "name:key:value", the set's lengths stored in the unit its
// "pref_unit" line names. Both imposition windows apply sets through this one
// reader, so a record means the same thing wherever it is chosen.
namespace Module1 {

// One line of a defaults record. The value ends at a third ":" if there is
// one; missing fields are empty.
struct DefaultsLine {
    QString name;
    QString key;
    QString value;
};
DefaultsLine parse_defaults_line(const QString& line);

// The record of the first sheet set in Module1::default_group_name named
// `name` (letter case ignored); "" when there is none.
QString sheet_set_record(const QString& name);

// One field change that applying a set makes: `key` is the window's field
// name ("sh_wd", "sh_ht", "prt_wd", "prt_ht", "left_margin", "bottom_margin",
// "bleed", "bleed_length", "bleed_offset") with `text` the length in the
// preferred unit, or "" to empty the field; or `key` "cut_mark_color" with
// `text` the colour name for the cut-mark colour chooser.
struct SheetSetChange {
    QString key;
    QString text;
};

// The changes of `record`, in record order, taking only the lines whose name
// equals `set_name` (letter case ignored). A "pref_unit" line sets the unit
// of the lengths after it; a length read before any such line keeps its
// number (reformatted by Module1::convert_units). An empty margin value
// empties its field. Unknown keys are passed over.
QList<SheetSetChange> sheet_set_changes(const QString& record, const QString& set_name);

// Why the set `set_name` of `record` cannot be applied ("" when it can): a
// sheet or print size past the largest PDF page, or another length past the
// bounds of Module1::length_refusal, read in the set's own unit and named by
// its field and the set.
QString sheet_set_refusal(const QString& record, const QString& set_name);

}  // namespace Module1
