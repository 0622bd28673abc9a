/*
 * Reads a data file into lines, split on CR, LF or CR LF, and builds a VdDataFile from them, with
 * the first line used either as the field names or only as a field count. heading_question builds
 * the prompt that is asked between those two steps.
 */
#include "variable_data/vd_data_file.h"

#include <QFile>
#include <QFileInfo>

VdDataLines read_data_lines(const QString& path) {
    VdDataLines result;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("Cannot read the data file %1.").arg(QFileInfo(path).fileName());
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so error() is what tells a read cut short from a
    // whole file.
    if (file.error() != QFileDevice::NoError) {
        result.message = QStringLiteral("Cannot read the data file %1.").arg(QFileInfo(path).fileName());
        return result;
    }
    const QString text = QString::fromUtf8(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
        result.lines.append(text.mid(start, end - start));
        // CR LF counts as one ending because its LF is skipped here: "a\r\nb\n" gives "a" and "b",
        // and a final ending adds no empty last line.
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    // An empty file still has its (empty) first line to ask about.
    if (result.lines.isEmpty()) result.lines.append(QString());
    result.ok = true;
    return result;
}

VdDataFile make_data_file(const QString& path, const QStringList& lines, bool first_is_heading) {
    VdDataFile data;
    data.path = path;
    const QString first = lines.value(0);
    if (first_is_heading) {
        data.head = first.split(QLatin1Char('\t'));
        data.filedata = lines.mid(1);
    } else {
        // An empty first line still splits into one field, so k is at least 1.
        const qsizetype k = first.split(QLatin1Char('\t')).size();
        for (qsizetype i = 1; i <= k; ++i) data.head.append(QString::number(i));
        data.filedata = lines;
    }
    return data;
}

QString heading_question(const QString& first_line) {
    return first_line + QLatin1Char('\r') + QStringLiteral("Is this a heading ?");
}
