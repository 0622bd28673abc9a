#pragma once

// Where one dictionary or stream object stands in a PDF file, byte by byte:
// from its "n g obj" to the end of its "endobj". Found only where the file says so
// plainly; anything unexpected gives no extent, and the caller leaves the
// object where it is.
#include <QFile>

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// Up to `length` bytes of `file` (open) from `offset`: one system call, no
// buffering, as the pieces read are far apart.
QByteArray readAt(QFile& file, qint64 offset, qint64 length);

// Pieces of a file read through one window: where the pieces asked for move
// forward a little at a time (the objects of a file, mostly in the order
// they stand), most come from the window and cost no system call. A piece
// outside it moves the window there.
class FileWindow {
public:
    explicit FileWindow(QFile& file, qint64 window = qint64(64) << 10) : file_(file), window_(window) {}
    // Up to `length` bytes from `offset`: fewer only at the file's end. Valid
    // until the next read.
    std::string_view read(qint64 offset, qint64 length);
    // Drops the bytes held; the next read reads afresh.
    void release();

private:
    QFile& file_;
    qint64 window_;
    // One buffer, kept: the window moves often, and fresh memory for each
    // move costs more than the read.
    std::unique_ptr<char[]> bytes_;
    qint64 capacity_ = 0;
    qint64 size_ = 0;
    qint64 start_ = -1;
    bool toEnd_ = false;  // the bytes reach the file's end
};

struct ObjectExtent {
    qint64 begin = 0;       // the object number's first digit
    qint64 dataBegin = 0;   // a stream's first data byte
    qint64 dataLength = 0;  // a stream's data bytes
    qint64 end = 0;         // just past "endobj"
};

// The stream object `number` `generation` whose header starts at `offset` of
// `file`, holding `length` bytes of data (its /Length, as read).
std::optional<ObjectExtent> findStreamExtent(FileWindow& file, qint64 offset, int number, int generation,
                                             qint64 length);
// The dictionary object `number` `generation` that starts at `offset`.
std::optional<ObjectExtent> findDictionaryExtent(FileWindow& file, qint64 offset, int number, int generation);

}  // namespace engine
