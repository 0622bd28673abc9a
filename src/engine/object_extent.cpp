#include "engine/object_extent.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// An object's head is read in this many bytes first, then in up to
// kHeadBytes (a longer dictionary is not looked for).
constexpr qint64 kFirstBytes = 512;
constexpr qint64 kHeadBytes = 4096;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool isDelimiter(char c) { return std::strchr("()<>[]{}/%", c) != nullptr && c != '\0'; }

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    size_t at() const { return i_; }
    bool done() const { return i_ >= text_.size(); }

    void skipSpace() {
        while (!done() && isSpace(text_[i_])) ++i_;
    }
    // White space and comments.
    void skipFill() {
        for (;;) {
            skipSpace();
            if (done() || text_[i_] != '%') return;
            while (!done() && text_[i_] != '\n' && text_[i_] != '\r') ++i_;
        }
    }
    bool take(std::string_view word) {
        if (text_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    // A whole non-negative integer, followed by a delimiter or white space.
    bool integer(long long& value) {
        const size_t start = i_;
        value = 0;
        while (!done() && text_[i_] >= '0' && text_[i_] <= '9' && i_ - start < 12)
            value = value * 10 + (text_[i_++] - '0');
        return i_ > start && !done() && (isSpace(text_[i_]) || isDelimiter(text_[i_]));
    }
    // From "<<" to its matching ">>", over nested dictionaries, strings and
    // comments. False where the text ends first.
    bool dictionary() {
        if (!take("<<")) return false;
        int depth = 1;
        while (!done()) {
            const char c = text_[i_];
            if (c == '(') {
                if (!literalString()) return false;
            } else if (c == '%') {
                skipFill();
            } else if (take("<<")) {
                ++depth;
            } else if (take(">>")) {
                if (--depth == 0) return true;
            } else if (c == '<') {
                const size_t close = text_.find('>', i_);
                if (close == std::string_view::npos) return false;
                i_ = close + 1;
            } else {
                ++i_;
            }
        }
        return false;
    }

private:
    bool literalString() {
        int depth = 0;
        while (!done()) {
            const char c = text_[i_++];
            if (c == '\\') {
                ++i_;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return true;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t i_ = 0;
};

// Reads "n g obj <<...>>" and what `after` takes; `s` is left past it.
template <typename After>
bool objectHead(Scanner& s, int number, int generation, After after) {
    long long n = 0, g = 0;
    if (!s.integer(n) || n != number) return false;
    s.skipSpace();
    if (!s.integer(g) || g != generation) return false;
    s.skipSpace();
    if (!s.take("obj")) return false;
    s.skipFill();
    if (!s.dictionary()) return false;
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
        Scanner s(head);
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
    const qint64 end = start_ + bytes_.size();
    const bool inside =
        start_ >= 0 && offset >= start_ && (offset + length <= end || (toEnd_ && offset <= end));
    if (!inside) {
        const qint64 want = std::max(window_, length);
        bytes_ = readAt(file_, offset, want);
        start_ = offset;
        toEnd_ = bytes_.size() < want;
    }
    const qint64 from = offset - start_;
    const qint64 got = std::min<qint64>(length, bytes_.size() - from);
    return std::string_view(bytes_.constData() + from, size_t(got));
}

std::optional<ObjectExtent> findStreamExtent(FileWindow& file, qint64 offset, int number, int generation,
                                             qint64 length) {
    if (length < 0) return std::nullopt;
    // The data starts after "stream" and its line end: CR LF or LF.
    const auto dataBegin = headEnd(file, offset, number, generation, [](Scanner& s) {
        return s.take("stream") && (s.take("\r\n") || s.take("\n"));
    });
    if (!dataBegin) return std::nullopt;
    ObjectExtent extent;
    extent.begin = offset;
    extent.dataBegin = *dataBegin;
    extent.dataLength = length;
    Scanner t(file.read(extent.dataBegin + length, 256));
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
    const auto end = headEnd(file, offset, number, generation, [](Scanner& s) { return s.take("endobj"); });
    if (!end) return std::nullopt;
    ObjectExtent extent;
    extent.begin = offset;
    extent.end = *end;
    return extent;
}

}  // namespace engine
