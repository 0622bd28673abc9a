#pragma once

// A file's bytes, read or written whole, for tests that look into or damage
// the files they make.

#include <QByteArray>
#include <QFile>
#include <QString>

// The file's bytes; empty when it cannot be read.
inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole file; false when it cannot.
inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A PDF's bytes with its identifier (/ID, made of its path and the time it
// was written) blanked: two runs that wrote the same file compare equal.
// Written "/ID[" by the engine's own writers, "/ID [" by the PDF library's.
inline QByteArray withoutIdentifier(QByteArray pdf) {
    for (const char* key : {"/ID[", "/ID ["}) {
        for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1)) {
            const qsizetype end = pdf.indexOf(']', at);
            if (end < 0) break;
            pdf.replace(at, end - at, QByteArray(end - at, '-'));
        }
    }
    return pdf;
}
