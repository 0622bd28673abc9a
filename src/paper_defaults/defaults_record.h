#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One sheet set or plate record as the paper-defaults window stores it:
// fourteen "name:key:value" lines joined by a lone CR, the keys in a fixed
// order (type, pref_unit, then the lengths, then cut_mark_color).
namespace defaults_record {

// The record keys of the eleven lengths, in record order. The plate lengths
// come before the sheet lengths, so loading a record shows its own numbers last.
inline constexpr std::array<const char*, 11> kLengthKeys{
    "pl_wd",  "pl_ht",  "pl_o",  "pl_g",         "sh_wd",        "sh_ht",
    "prt_wd", "prt_ht", "bleed", "bleed_length", "bleed_offset",
};

struct Values {
    bool plate = false;                               // "type:plate" rather than "type:sheet"
    QString unit;                                     // the unit every length is in
    std::array<QString, kLengthKeys.size()> lengths;  // texts as the fields hold them
    QString cut_mark_color;                           // a colour name of the colour chooser
};

// The record text of `values` stored under `name`.
QString build(const QString& name, const Values& values);

// Why `name` cannot name a record, or "" when it can. The format has no
// escaping: a name must not be blank (a reader passes nameless lines over)
// and must hold neither ":" nor a line break.
QString name_problem(const QString& name);

}  // namespace defaults_record
