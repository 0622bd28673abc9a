/*
 * Turns the field values of one sheet set or plate record into its stored text, and checks a name
 * before anything is stored under it. Each line is the name, a key and a value, so a name holding
 * the separator or a line break would change how the record reads back.
 */
#include "paper_defaults/defaults_record.h"

namespace defaults_record {

QString build(const QString& name, const Values& values) {
    QStringList lines;
    auto add = [&](const QString& key, const QString& value) {
        lines.append(name + QLatin1Char(':') + key + QLatin1Char(':') + value);
    };
    add(QStringLiteral("type"), values.plate ? QStringLiteral("plate") : QStringLiteral("sheet"));
    add(QStringLiteral("pref_unit"), values.unit);
    for (size_t i = 0; i < kLengthKeys.size(); ++i)
        add(QString::fromLatin1(kLengthKeys[i]), values.lengths[i]);
    add(QStringLiteral("cut_mark_color"), values.cut_mark_color);
    // For a sheet set named "A4", the first line is "A4:type:sheet" and the next is
    // "A4:pref_unit:" followed by the unit. The lines are separated by CR alone, with no LF.
    return lines.join(QLatin1Char('\r'));
}

QString name_problem(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Enter a name for the setting.");
    if (name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('\r')) ||
        name.contains(QLatin1Char('\n'))) {
        return QStringLiteral("A setting name cannot hold \":\" or a line break.");
    }
    return QString();
}

}  // namespace defaults_record
