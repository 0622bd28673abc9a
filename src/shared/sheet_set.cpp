#include "shared/sheet_set.h"

#include "shared/length_limits.h"
#include "shared/module1_state.h"
#include "shared/text_helpers.h"
#include "shared/units.h"

#include <QStringList>

#include <cmath>

namespace Module1 {

namespace {

bool same_text(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The length keys a set may carry; the margins may be stored empty, which
// means "centre the block" and so empties the field.
struct LengthKey {
    const char* key;
    bool empty_clears;
    const char* field;  // as the refusal names it
    enum Bound { PageSide, Size, Position } bound;
};
constexpr LengthKey kLengthKeys[] = {
    {"sh_wd", false, "Sheet width", LengthKey::PageSide},
    {"sh_ht", false, "Sheet height", LengthKey::PageSide},
    {"prt_wd", false, "Print width", LengthKey::PageSide},
    {"prt_ht", false, "Print height", LengthKey::PageSide},
    {"left_margin", true, "Margin Left", LengthKey::Size},
    {"bottom_margin", true, "Margin Bottom", LengthKey::Size},
    {"bleed", false, "Bleed", LengthKey::Size},
    {"bleed_length", false, "Cut Mark length", LengthKey::Size},
    {"bleed_offset", false, "Cut Mark offset", LengthKey::Position},
};

// The refusal of one stored length `value` of `length`, in `unit` (the
// preferred unit when the set names none yet); "" when it is within bounds.
// The fields take the number without its sign, except the offset. The bounds
// are given in the preferred unit, the one the form shows the value in.
QString stored_length_refusal(const LengthKey& length, const QString& value, const QString& unit) {
    const QString from = unit_name(unit).isEmpty() ? unit_name(pref_unit) : unit_name(unit);
    double points = convert_length(leading_number(value), from.isEmpty() ? QStringLiteral("pt") : from,
                                   QStringLiteral("pt"));
    const QString field = QString::fromLatin1(length.field);
    switch (length.bound) {
        case LengthKey::PageSide:
            return page_side_refusal(field, std::abs(points), pref_unit);
        case LengthKey::Size:
            return length_refusal(field, std::abs(points), kSizeRange, pref_unit);
        case LengthKey::Position:
            return position_refusal(field, points, pref_unit);
    }
    return QString();
}

const LengthKey* length_key(const QString& key) {
    for (const LengthKey& length : kLengthKeys)
        if (same_text(key, QString::fromLatin1(length.key))) return &length;
    return nullptr;
}

// Calls `visit` with each line of the set `set_name` in `record` but its
// "pref_unit" lines, and the unit they set for the lines after them, while
// `visit` returns true.
template <typename Visit>
void for_each_set_line(const QString& record, const QString& set_name, Visit visit) {
    QString set_unit;
    for (const QString& text : split_line(record)) {
        const DefaultsLine line = parse_defaults_line(text);
        if (!same_text(line.name, set_name)) continue;
        if (same_text(line.key, QStringLiteral("pref_unit"))) {
            set_unit = line.value;
            continue;
        }
        if (!visit(line, set_unit)) return;
    }
}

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
    for_each_set_line(record, set_name, [&](const DefaultsLine& line, const QString& set_unit) {
        if (same_text(line.key, QStringLiteral("cut_mark_color"))) {
            changes.append({QStringLiteral("cut_mark_color"), line.value});
            return true;
        }
        if (const LengthKey* length = length_key(line.key)) {
            const QString key = QString::fromLatin1(length->key);
            const bool clear = length->empty_clears && line.value.isEmpty();
            changes.append({key, clear ? QString() : convert_units(line.value + set_unit)});
        }
        return true;
    });
    return changes;
}

QString sheet_set_refusal(const QString& record, const QString& set_name) {
    QString refusal;
    for_each_set_line(record, set_name, [&](const DefaultsLine& line, const QString& set_unit) {
        if (const LengthKey* length = length_key(line.key))
            refusal = stored_length_refusal(*length, line.value, set_unit);
        return refusal.isEmpty();
    });
    return refusal.isEmpty() ? refusal : QStringLiteral("Sheet set %1: %2").arg(set_name, refusal);
}

}  // namespace Module1
