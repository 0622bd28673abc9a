#pragma once

// Where one dictionary or stream object stands in a PDF file, byte by byte:
// from its "n g obj" to the end of its "endobj". Found only where the file says so
// plainly; anything unexpected gives no extent, and the caller leaves the
// object where it is.
#include <QFile>

#include <optional>

namespace engine {

// Up to `length` bytes of `file` (open) from `offset`: one system call, no
// buffering, as the pieces read are far apart.
QByteArray readAt(QFile& file, qint64 offset, qint64 length);

struct ObjectExtent {
    qint64 begin = 0;       // the object number's first digit
    qint64 dataBegin = 0;   // a stream's first data byte
    qint64 dataLength = 0;  // a stream's data bytes
    qint64 end = 0;         // just past "endobj"
};

// The stream object `number` `generation` whose header starts at `offset` of
// `file`, holding `length` bytes of data (its /Length, as read).
std::optional<ObjectExtent> findStreamExtent(QFile& file, qint64 offset, int number, int generation,
                                             qint64 length);
// The dictionary object `number` `generation` that starts at `offset`.
std::optional<ObjectExtent> findDictionaryExtent(QFile& file, qint64 offset, int number, int generation);

}  // namespace engine
