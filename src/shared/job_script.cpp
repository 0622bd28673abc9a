#include "shared/job_script.h"

#include "shared/bounded_number.h"
#include "shared/text_helpers.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QTextStream>

namespace Module1 {

QString decode_desc(const QString& value) {
    QString result;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = value.indexOf(QLatin1Char('{'), pos);
        if (open < 0) {
            result += value.mid(pos);
            return result;
        }
        result += value.mid(pos, open - pos);
        const qsizetype close = value.indexOf(QLatin1Char('}'), open + 1);
        pos = close < 0 ? open + 1 : close + 1;
    }
}

QString settings_line(const QList<ScriptItem>& items) {
    QStringList parts;
    parts.reserve(items.size());
    for (const ScriptItem& item : items) parts.append(item.key + QLatin1Char('~') + item.value);
    return parts.join(QLatin1Char('|'));
}

void write_record(QTextStream& out, const QString& window_key, const QList<ScriptItem>& items) {
    out << window_key << '\n' << settings_line(items) << '\n';
}

namespace {

// One line of bytes from `device`, its end (CR, LF or CR LF) taken off.
// Works on the bytes themselves: a text stream's position is only an estimate
// once it has decoded ahead, so seeking back over a CR can lose or repeat
// characters.
QByteArray read_raw_line(QIODevice& device) {
    QByteArray line;
    char c = 0;
    while (device.getChar(&c)) {
        if (c == '\n') break;
        if (c == '\r') {
            char next = 0;
            if (device.peek(&next, 1) == 1 && next == '\n') device.getChar(&next);
            break;
        }
        line += c;
    }
    return line;
}

}  // namespace

QString read_script_line(QTextStream& in) {
    if (in.atEnd()) return QString();
    QIODevice* device = in.device();
    if (!device) {
        // A stream on a QString: its positions are exact.
        QString line = QLatin1String("");  // not null: an empty line is a line
        while (!in.atEnd()) {
            QChar c;
            in >> c;
            if (c == QLatin1Char('\n')) break;
            if (c == QLatin1Char('\r')) {
                const qint64 at = in.pos();
                QChar next;
                if (!in.atEnd()) in >> next;
                if (next != QLatin1Char('\n')) in.seek(at);
                break;
            }
            line += c;
        }
        return line;
    }
    const bool first = device->isSequential() ? false : device->pos() == 0;
    QByteArray bytes = read_raw_line(*device);
    // A byte-order mark may open the file; it is not part of the first line.
    if (first && in.encoding() == QStringConverter::Utf8 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decode(in.encoding());
    QString line = decode(bytes);
    if (line.isNull()) line = QLatin1String("");  // not null: an empty line is a line
    return line;
}

QList<ScriptItem> parse_settings_line(const QString& line) {
    QList<ScriptItem> items;
    for (const QString& item : line.split(QLatin1Char('|'))) {
        const QString key = item.section(QLatin1Char('~'), 0, 0);
        if (key.isEmpty()) continue;
        items.append({key, decode_desc(item.section(QLatin1Char('~'), 1, 1))});
    }
    return items;
}

QString encode_popup(int row) { return QString::number(row < 0 ? -1 : row); }

int decode_popup(const QString& value) {
    // A hand-edited file may hold any number; one beyond int would not convert
    // at all, so it is held at the ends, where it still selects no row.
    return bounded_int(value);
}

QString encode_flags(const QList<bool>& flags) {
    QStringList parts;
    for (bool flag : flags) parts.append(one_zero(flag));
    return parts.join(QLatin1Char(','));
}

QList<bool> decode_flags(const QString& value) {
    QList<bool> flags;
    for (const QString& part : value.split(QLatin1Char(','))) flags.append(true_false(part));
    return flags;
}

namespace {
// The eighth cell may hold "|", which would end the item early.
constexpr qsizetype kPipeCell = 7;
}  // namespace

QString encode_list(const QList<QStringList>& rows) {
    QStringList row_texts;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i) {
            QString cell = row[i].isEmpty() ? QStringLiteral("*") : row[i];
            if (i == kPipeCell) cell.replace(QLatin1String("|"), QLatin1String("$$"));
            cells.append(cell);
        }
        row_texts.append(cells.join(QLatin1Char('^')));
    }
    return row_texts.join(QLatin1Char('#'));
}

QList<QStringList> decode_list(const QString& value) {
    QList<QStringList> rows;
    if (value.isEmpty()) return rows;
    for (const QString& row_text : value.split(QLatin1Char('#'))) {
        QStringList cells = row_text.split(QLatin1Char('^'));
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (cells[i] == QLatin1String("*")) cells[i].clear();
            if (i == kPipeCell) cells[i].replace(QLatin1String("$$"), QLatin1String("|"));
        }
        rows.append(cells);
    }
    return rows;
}

}  // namespace Module1
