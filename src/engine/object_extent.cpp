#include "engine/object_extent.h"

#include "engine/pdf_scanner.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace {

// An object's head is read in this many bytes first, then in up to
// kHeadBytes (a longer dictionary is not looked for).
constexpr qint64 kFirstBytes = 512;
constexpr qint64 kHeadBytes = 4096;

// Reads "n g obj <<...>>" and what `after` takes; `s` is left past it.
template <typename After>
bool objectHead(engine::PdfScanner& s, int number, int generation, After after) {
    if (!s.objectHead(number, generation) || !s.dictionary()) return false;
    s.skipFill();
    return after(s);
}

// Where the head of the object at `offset` ends (just past what `after`
// takes), read in a short piece first and a longer one when needed.
template <typename After>
std::optional<qint64> headEnd(engine::FileWindow& file, qint64 offset, int number, int generation,
                              After after) {
    for (const qint64 bytes : {kFirstBytes, kHeadBytes}) {
        const std::string_view head = file.read(offset, bytes);
        engine::PdfScanner s(head);
        if (objectHead(s, number, generation, after)) return offset + qint64(s.at());
        if (qint64(head.size()) < bytes) break;  // the file ends within it
    }
    return std::nullopt;
}

}  // namespace

namespace engine {

QByteArray readAt(QFile& file, qint64 offset, qint64 length) {
    QByteArray bytes(length, Qt::Uninitialized);
    const ssize_t got = offset < 0 ? -1 : ::pread(file.handle(), bytes.data(), size_t(length), offset);
    bytes.truncate(got < 0 ? 0 : qsizetype(got));
    return bytes;
}

std::string_view FileWindow::read(qint64 offset, qint64 length) {
    if (offset < 0 || length < 0) return {};
    const qint64 end = start_ + size_;
    const bool inside =
        start_ >= 0 && offset >= start_ && (offset + length <= end || (toEnd_ && offset <= end));
    if (!inside) {
        const qint64 want = std::max(window_, length);
        // A piece longer than the window (a large stream's data) is held
        // only until the next read.
        if (capacity_ < want || (capacity_ > window_ && want <= window_)) {
            bytes_ = std::make_unique_for_overwrite<char[]>(size_t(want));
            capacity_ = want;
        }
        const ssize_t got = ::pread(file_.handle(), bytes_.get(), size_t(want), offset);
        size_ = got < 0 ? 0 : qint64(got);
        start_ = offset;
        toEnd_ = size_ < want;
    }
    const qint64 from = offset - start_;
    const qint64 got = std::min<qint64>(length, size_ - from);
    return std::string_view(bytes_.get() + from, size_t(got));
}

void FileWindow::release() {
    bytes_.reset();
    capacity_ = size_ = 0;
    start_ = -1;
    toEnd_ = false;
}

std::optional<ObjectExtent> findStreamExtent(FileWindow& file, qint64 offset, int number, int generation,
                                             qint64 length) {
    if (length < 0) return std::nullopt;
    // The data starts after "stream" and its line end: CR LF or LF.
    const auto dataBegin = headEnd(file, offset, number, generation, [](engine::PdfScanner& s) {
        return s.take("stream") && (s.take("\r\n") || s.take("\n"));
    });
    if (!dataBegin) return std::nullopt;
    ObjectExtent extent;
    extent.begin = offset;
    extent.dataBegin = *dataBegin;
    extent.dataLength = length;
    PdfScanner t(file.read(extent.dataBegin + length, 256));
    // A line end before "endstream" is usual, not required: the data ends at /Length.
    (void)(t.take("\r\n") || t.take("\n") || t.take("\r"));
    if (!t.take("endstream")) return std::nullopt;
    t.skipFill();
    if (!t.take("endobj")) return std::nullopt;
    extent.end = extent.dataBegin + length + qint64(t.at());
    return extent;
}

std::optional<ObjectExtent> findDictionaryExtent(FileWindow& file, qint64 offset, int number,
                                                 int generation) {
    const auto end =
        headEnd(file, offset, number, generation, [](engine::PdfScanner& s) { return s.take("endobj"); });
    if (!end) return std::nullopt;
    ObjectExtent extent;
    extent.begin = offset;
    extent.end = *end;
    return extent;
}

}  // namespace engine
