// Any bytes as a file whose page tree is read straight from its bytes: every
// "n g obj" found stands in the layout at its offset, every object the table
// of an object stream found so lists (flate or not) stands in that stream,
// and object 1 is taken as the page tree's root (2 where 1 gives nothing).
// Each page's boxes are checked for sense, its content streams and resources
// read where they stand. The same file is then read again with a decoding
// budget so small that each object stream but the one in use is set aside:
// it must read the same. Where a stream holds more than a few objects, the
// file is read once more with their places wrapped as some writers write
// them, mended as the engine mends them. Nothing given up on is a fault; a
// crash, an overread or undefined behaviour is, and so is a stream said to
// lie outside the file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/page_records.h"

namespace {

// Object numbers past this are not put in the layout, so that a few digits
// cannot make it huge.
constexpr long long kMostNumber = 4096;
// How far a stream's dictionary is looked for its keys.
constexpr size_t kHeadBytes = 4096;
// The width past which the places in object streams are also given wrapped,
// as a writer whose place field is too short writes them (at 256 there, at
// a few objects here so that small files reach it).
constexpr int kPlaceWidth = 4;

QString workPath() {
    static QTemporaryDir dir;
    return QDir(dir.path()).filePath(QStringLiteral("in.pdf"));
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The whole number of up to nine digits at `at`, `at` moved past it.
std::optional<long long> digitsAt(std::string_view text, size_t& at) {
    const size_t from = at;
    long long v = 0;
    while (at < text.size() && isDigit(text[at]) && at - from < 9) v = v * 10 + (text[at++] - '0');
    if (at == from) return std::nullopt;
    return v;
}

void skipSpaces(std::string_view text, size_t& at) {
    while (at < text.size() && isSpace(text[at])) ++at;
}

// What follows `key` in the dictionary text `dict`: a whole number, or the
// number of the object a reference "n g R" names (`isRef` then set).
std::optional<long long> valueOf(std::string_view dict, std::string_view key, bool& isRef) {
    isRef = false;
    for (size_t at = dict.find(key); at != std::string_view::npos; at = dict.find(key, at + 1)) {
        size_t i = at + key.size();
        // "/N" is not the start of "/Names".
        if (i < dict.size() && !isSpace(dict[i])) continue;
        skipSpaces(dict, i);
        const std::optional<long long> v = digitsAt(dict, i);
        if (!v) return std::nullopt;
        size_t j = i;
        skipSpaces(dict, j);
        if (digitsAt(dict, j)) {
            skipSpaces(dict, j);
            isRef = j < dict.size() && dict[j] == 'R';
        }
        return v;
    }
    return std::nullopt;
}

// Where each "n g obj" starts, as a cross-reference would give it.
void placeObjects(std::string_view bytes, FileLayout& layout) {
    for (size_t at = bytes.find(" obj"); at != std::string_view::npos; at = bytes.find(" obj", at + 1)) {
        // Back over "g", a space and "n".
        size_t i = at;
        const auto digitsBefore = [&](size_t& k) {
            const size_t end = k;
            while (k > 0 && isDigit(bytes[k - 1]) && end - k < 6) --k;
            return k < end;
        };
        if (!digitsBefore(i) || i == 0 || bytes[i - 1] != ' ') continue;
        const int generation = std::atoi(std::string(bytes.substr(i, at - i)).c_str());
        size_t j = i - 1;
        if (!digitsBefore(j)) continue;
        const int number = std::atoi(std::string(bytes.substr(j, i - 1 - j)).c_str());
        if (number <= 0 || number > kMostNumber) continue;
        if (layout.entries.size() <= size_t(number)) layout.entries.resize(size_t(number) + 1);
        layout.entries[size_t(number)] = {1, generation, qint64(j), 0};
    }
}

// The first `count` bytes of the flate data `raw`, or as many as it holds;
// nothing where it is damaged before them.
std::optional<std::string> inflated(std::string_view raw, size_t count) {
    std::string out(count, '\0');
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(count);
    const int rc = count > 0 ? inflate(&z, Z_SYNC_FLUSH) : Z_OK;
    out.resize(count - z.avail_out);
    inflateEnd(&z);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return std::nullopt;
    return out;
}

// The whole number that object `number` is, where it stands at an offset of
// its own: a stream's /Length given as an object.
std::optional<long long> integerObject(std::string_view bytes, const FileLayout& layout, long long number) {
    if (number <= 0 || number >= qint64(layout.entries.size()) || layout.entries[size_t(number)].type != 1)
        return std::nullopt;
    const std::string_view object = bytes.substr(size_t(layout.entries[size_t(number)].offset), 64);
    size_t at = object.find("obj");
    if (at == std::string_view::npos) return std::nullopt;
    at += 3;
    skipSpaces(object, at);
    return digitsAt(object, at);
}

// The table of the object at `offset`, where it looks like an object stream:
// its data up to /First (inflated where it is deflated), which lists /N
// (`count`) pairs of object numbers and offsets.
std::optional<std::string> streamTable(std::string_view bytes, const FileLayout& layout, qint64 offset,
                                       long long& count) {
    const std::string_view head = bytes.substr(size_t(offset), kHeadBytes);
    const size_t keyword = head.find("stream");
    if (keyword == std::string_view::npos) return std::nullopt;
    const std::string_view dict = head.substr(0, keyword);
    if (dict.find("/ObjStm") == std::string_view::npos) return std::nullopt;
    bool isRef = false;
    const std::optional<long long> n = valueOf(dict, "/N", isRef);
    if (!n || isRef) return std::nullopt;
    const std::optional<long long> first = valueOf(dict, "/First", isRef);
    if (!first || isRef || *first > (1 << 16)) return std::nullopt;
    std::optional<long long> length = valueOf(dict, "/Length", isRef);
    if (length && isRef) length = integerObject(bytes, layout, *length);
    if (!length) return std::nullopt;
    size_t data = size_t(offset) + keyword + 6;
    if (data < bytes.size() && bytes[data] == '\r') ++data;
    if (data < bytes.size() && bytes[data] == '\n') ++data;
    if (data > bytes.size()) return std::nullopt;
    const std::string_view raw = bytes.substr(data, size_t(*length));
    count = *n;
    if (dict.find("/FlateDecode") != std::string_view::npos) return inflated(raw, size_t(*first));
    return std::string(raw.substr(0, size_t(*first)));
}

// The objects that object streams hold, each in its stream at its place in
// the stream's table (that place modulo `width` where one is given), as a
// cross-reference stream would list them. An object found at an offset of
// its own keeps it.
void placeStreamObjects(std::string_view bytes, FileLayout& layout, int width) {
    const size_t objects = layout.entries.size();
    for (size_t stream = 1; stream < objects; ++stream) {
        if (layout.entries[stream].type != 1) continue;
        long long count = 0;
        const std::optional<std::string> table =
            streamTable(bytes, layout, layout.entries[stream].offset, count);
        if (!table) continue;
        size_t at = 0;
        for (long long index = 0; index < count && index < kMostNumber; ++index) {
            skipSpaces(*table, at);
            const std::optional<long long> number = digitsAt(*table, at);
            skipSpaces(*table, at);
            if (!number || !digitsAt(*table, at)) break;
            if (*number <= 0 || *number > kMostNumber) continue;
            if (layout.entries.size() <= size_t(*number)) layout.entries.resize(size_t(*number) + 1);
            FileLayout::Entry& e = layout.entries[size_t(*number)];
            if (e.type == 0) e = {2, 0, qint64(stream), int(width > 0 ? index % width : index)};
        }
    }
}

FileLayout layoutOf(std::string_view bytes, int width = 0) {
    FileLayout layout;
    layout.fileSize = qint64(bytes.size());
    layout.startxref = layout.carried = layout.fileSize;
    placeObjects(bytes, layout);
    placeStreamObjects(bytes, layout, width);
    layout.size = int(layout.entries.size());
    layout.pages.assign(layout.entries.size(), false);
    return layout;
}

bool anyPlacePast(const FileLayout& layout, int width) {
    return std::any_of(layout.entries.begin(), layout.entries.end(),
                       [width](const FileLayout::Entry& e) { return e.type == 2 && e.index >= width; });
}

void check(bool holds) {
    if (!holds) std::abort();
}

// What one reading of the file gave, to compare two readings by.
struct Reading {
    std::vector<engine::PageRecord> pages;
    std::vector<std::optional<engine::ObjectExtent>> contents;  // each page's in turn
    std::vector<bool> plainResources;
};

// Exactly equal: QRectF's own comparison is fuzzy, and never equal where a
// side is infinite.
bool sameBox(const QRectF& a, const QRectF& b) {
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool samePage(const engine::PageRecord& a, const engine::PageRecord& b) {
    return a.object == b.object && sameBox(a.media, b.media) && sameBox(a.crop, b.crop) &&
           a.rotate == b.rotate && a.userUnit == b.userUnit && a.resources == b.resources &&
           a.resourcesText == b.resourcesText && a.contents == b.contents &&
           a.contentsArray == b.contentsArray && a.groupText == b.groupText;
}

bool sameExtent(const std::optional<engine::ObjectExtent>& a, const std::optional<engine::ObjectExtent>& b) {
    if (!a || !b) return !a && !b;
    return a->begin == b->begin && a->dataBegin == b->dataBegin && a->dataLength == b->dataLength &&
           a->end == b->end;
}

bool sameReading(const Reading& a, const Reading& b) {
    if (a.pages.size() != b.pages.size() || a.contents.size() != b.contents.size() ||
        a.plainResources != b.plainResources)
        return false;
    for (size_t i = 0; i < a.pages.size(); ++i)
        if (!samePage(a.pages[i], b.pages[i])) return false;
    for (size_t i = 0; i < a.contents.size(); ++i)
        if (!sameExtent(a.contents[i], b.contents[i])) return false;
    return true;
}

// The pages under object 1 (2 where 1 gives none), each page's boxes
// checked for sense and its content streams and resources read through
// `streams`.
Reading readFile(engine::SourceBytes& bytes, const FileLayout& layout, engine::ObjectStreams& streams,
                 qint64 fileSize) {
    Reading r;
    for (const int root : {1, 2}) {
        auto pages = engine::readPageRecords(bytes.window(), layout, streams, {root, 0});
        if (!pages) continue;
        r.pages = std::move(*pages);
        break;
    }
    for (const engine::PageRecord& page : r.pages) {
        for (const QRectF& box : {page.media, page.crop, page.visibleBox()})
            check(box.width() >= 0 && box.height() >= 0);
        for (const engine::ObjectRef& ref : page.contents) {
            std::optional<engine::ContentStream> s =
                engine::readContentStream(bytes.window(), layout, streams, ref);
            if (s) {
                const engine::ObjectExtent& e = s->extent;
                check(e.begin >= 0 && e.dataBegin >= e.begin && e.dataLength >= 0 &&
                      e.dataBegin + e.dataLength <= e.end && e.end <= fileSize);
            }
            r.contents.push_back(s ? std::optional(s->extent) : std::nullopt);
        }
        r.plainResources.push_back(page.resources &&
                                   engine::isPlainDictionary(bytes.peek(), layout, *page.resources, streams));
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = workPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FileLayout layout = layoutOf(text);
    engine::SourceBytes bytes(path);
    if (!bytes.isOpen()) return 0;
    // As the engine does with a file's layout before it reads it.
    engine::placeByStreamTables(bytes.window(), layout);

    engine::ObjectStreams streams;
    const Reading first = readFile(bytes, layout, streams, qint64(size));
    // Every stream but the one read last set aside, and read back from there.
    engine::ObjectStreams tight(std::make_shared<engine::DecodedBudget>(1));
    const Reading second = readFile(bytes, layout, tight, qint64(size));
    check(sameReading(first, second));

    if (anyPlacePast(layout, kPlaceWidth)) {
        // Places given wrapped, mended from the streams' own tables: read
        // without fault. (Not always as above: a table that lists a number
        // twice gives it no one place to mend to.)
        FileLayout wrapped = layoutOf(text, kPlaceWidth);
        engine::placeByStreamTables(bytes.window(), wrapped);
        engine::ObjectStreams streamsAgain;
        (void)readFile(bytes, wrapped, streamsAgain, qint64(size));
    }
    return 0;
}
