#include "shared/sheet_set.h"

#include "shared/module1_state.h"
#include "shared/text_helpers.h"
#include "shared/units.h"

#include <QStringList>

namespace Module1 {

namespace {

bool same_text(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The length keys a set may carry; the margins may be stored empty, which
// means "centre the block" and so empties the field.
struct LengthKey {
    const char* key;
    bool empty_clears;
};
constexpr LengthKey kLengthKeys[] = {
    {"sh_wd", false},  {"sh_ht", false},        {"prt_wd", false},
    {"prt_ht", false}, {"left_margin", true},   {"bottom_margin", true},
    {"bleed", false},  {"bleed_length", false}, {"bleed_offset", false},
};

}  // namespace

DefaultsLine parse_defaults_line(const QString& line) {
    const QStringList fields = line.split(QLatin1Char(':'));
    return {fields.value(0), fields.value(1), fields.value(2)};
}

QString sheet_set_record(const QString& name) {
    for (qsizetype i = 0; i < default_group_name.size(); ++i) {
        if (same_text(default_group_name.at(i), name)) return default_group_val.value(i);
    }
    return QString();
}

QList<SheetSetChange> sheet_set_changes(const QString& record, const QString& set_name) {
    QList<SheetSetChange> changes;
    QString set_unit;
    for (const QString& text : split_line(record)) {
        const DefaultsLine line = parse_defaults_line(text);
        if (!same_text(line.name, set_name)) continue;
        if (same_text(line.key, QStringLiteral("pref_unit"))) {
            set_unit = line.value;
            continue;
        }
        if (same_text(line.key, QStringLiteral("cut_mark_color"))) {
            changes.append({QStringLiteral("cut_mark_color"), line.value});
            continue;
        }
        for (const LengthKey& length : kLengthKeys) {
            const QString key = QString::fromLatin1(length.key);
            if (!same_text(line.key, key)) continue;
            const bool clear = length.empty_clears && line.value.isEmpty();
            changes.append({key, clear ? QString() : convert_units(line.value + set_unit)});
            break;
        }
    }
    return changes;
}

}  // namespace Module1
