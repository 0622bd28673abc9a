/*
 * Reads and writes the defaults file and the export file as raw bytes. Writing builds the body
 * from the font line and both record lists, puts the header in front for an export, and hands the
 * bytes to write_file, which commits them through QSaveFile. Reading goes through read_lines,
 * then, for an export only, the header check, then read_body, which splits off a leading font line
 * and groups every other line into content.lists.
 */
#include "paper_defaults/defaults_file.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

namespace defaults_file {

namespace {

const QByteArray kLineEnd("\r\n");

// The lines of the file at `path`, or the reason there are none.
ReadStatus read_lines(const QString& path, QStringList& lines) {
    // Missing is checked before opening so that a caller can tell no file at all from one that
    // exists but cannot be read.
    if (!QFile::exists(path)) return ReadStatus::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadStatus::Unreadable;
    const QByteArray bytes = file.readAll();
    // A folder of that name opens but gives no bytes and an error.
    if (file.error() != QFileDevice::NoError) return ReadStatus::Unreadable;
    lines = Module1::defaults_lines(bytes);
    return ReadStatus::Ok;
}

}  // namespace

QString font_line(const Module1::FontLine& font) {
    return QStringLiteral("default_font~") + font.font + QLatin1Char(',') + font.style + QLatin1Char(',') +
           QString::number(font.size, 'f', QLocale::FloatingPointShortest);
}

QByteArray body(const Module1::FontLine& font, const QStringList& group_val, const QStringList& plate_val) {
    QByteArray out = font_line(font).toUtf8() + kLineEnd;
    for (const QStringList* records : {&group_val, &plate_val}) {
        for (const QString& record : *records) out += record.toUtf8() + kLineEnd;
    }
    return out;
}

QByteArray export_content(const QByteArray& body) { return QByteArray(kExportHeader) + kLineEnd + body; }

bool write_file(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write cancels before commit is reached, so the temporary file is discarded and any
    // earlier file at path is left untouched.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

Content read_body(QStringList lines) {
    Content content;
    // Only the first line is tested; an empty list or a first line that is not a font line leaves
    // has_font false and passes every line on to the grouping.
    if (!lines.isEmpty() && Module1::is_font_line(lines.first())) {
        content.has_font = true;
        content.font = Module1::read_font_line(lines.takeFirst());
    }
    Module1::group_defaults_records(lines, content.lists);
    return content;
}

ReadResult read_defaults_file(const QString& path) {
    ReadResult result;
    QStringList lines;
    result.status = read_lines(path, lines);
    if (result.status == ReadStatus::Ok) result.content = read_body(lines);
    return result;
}

ReadResult read_export_file(const QString& path) {
    ReadResult result;
    QStringList lines;
    result.status = read_lines(path, lines);
    if (result.status != ReadStatus::Ok) return result;
    // An empty file, or one whose whole first line is anything but the header, gives NotExport
    // rather than an Ok result with empty content.
    if (lines.isEmpty() || lines.first().compare(QLatin1String(kExportHeader), Qt::CaseInsensitive) != 0) {
        result.status = ReadStatus::NotExport;
        return result;
    }
    // With the header gone the rest is read exactly as a defaults file's lines, so the font line
    // looked for is the one right after the header.
    lines.removeFirst();
    result.content = read_body(lines);
    return result;
}

}  // namespace defaults_file
