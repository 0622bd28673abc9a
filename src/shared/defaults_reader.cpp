#include "shared/defaults_reader.h"

#include "shared/messages.h"
#include "shared/module1_state.h"
#include "shared/sheet_set.h"
#include "shared/units.h"

#include <QFile>

namespace Module1 {

QStringList defaults_lines(const QByteArray& content) {
    const QString text = QString::fromUtf8(content);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

bool is_font_line(const QString& line) {
    return line.contains(QLatin1String("default_font~"), Qt::CaseInsensitive);
}

FontLine read_font_line(const QString& line) {
    const qsizetype tilde = line.indexOf(QLatin1Char('~'));
    const QString fields_text = tilde < 0 ? QString() : line.mid(tilde + 1).section(QLatin1Char('~'), 0, 0);
    const QStringList fields = fields_text.split(QLatin1Char(','));
    return {fields.value(0), fields.value(1), leading_number(fields.value(2))};
}

void group_defaults_records(const QStringList& lines, DefaultsLists& lists) {
    QString current_name;
    QString current_text;
    bool current_is_sheet = false;
    auto finish = [&] {
        if (current_text.isEmpty()) return;
        (current_is_sheet ? lists.group_val : lists.plate_val).append(current_text);
    };
    for (const QString& line : lines) {
        const DefaultsLine fields = parse_defaults_line(line);
        const QString& name = fields.name;
        // A nameless line (blank, or beginning with ":") would file a record
        // without a name; the window never writes one, so it is passed over.
        if (name.trimmed().isEmpty()) continue;
        if (!current_text.isEmpty() && name.compare(current_name, Qt::CaseInsensitive) == 0) {
            current_text += QLatin1Char('\r') + line;
            continue;
        }
        finish();
        // The third field of a record's first line tells a sheet set from a plate.
        current_is_sheet = fields.value.compare(QLatin1String("sheet"), Qt::CaseInsensitive) == 0;
        (current_is_sheet ? lists.group_name : lists.plate_name).append(name);
        current_name = name;
        current_text = line;
    }
    finish();
}

void scan_defaults() {
    // The plate lists are emptied too: they are empty at start-up anyway, and a
    // second read must not file every plate record twice.
    default_group_name.clear();
    default_group_val.clear();
    default_plate_name.clear();
    default_plate_val.clear();
    if (defaults_folder.isEmpty() || !QFile::exists(defaults_folder)) return;
    QFile file(defaults_folder);
    if (!file.open(QIODevice::ReadOnly)) {
        show_message(QStringLiteral("Unable to open defaults folder"));
        return;
    }
    QStringList lines = defaults_lines(file.readAll());
    file.close();
    if (!lines.isEmpty() && is_font_line(lines.first())) lines.removeFirst();

    DefaultsLists lists;
    group_defaults_records(lines, lists);
    default_group_name = lists.group_name;
    default_group_val = lists.group_val;
    default_plate_name = lists.plate_name;
    default_plate_val = lists.plate_val;
}

}  // namespace Module1
