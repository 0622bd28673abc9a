#include "engine/object_stream.h"

#include "engine/pdf_scanner.h"

#include <zlib.h>

#include <algorithm>

namespace engine {

namespace {

// An object stream holding more than this is not read here.
constexpr size_t kMostData = size_t(64) << 20;
constexpr qint64 kHeadRead = 4096;

// A flate stream's data inflated in steps into one block, grown as it
// fills: the table of an object stream first, which tells how large the
// rest is, then the rest.
class Inflater {
public:
    explicit Inflater(std::string_view raw) {
        ok_ = inflateInit(&z_) == Z_OK;
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
        z_.avail_in = uInt(raw.size());
    }
    ~Inflater() {
        if (ok_) inflateEnd(&z_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates into `out` until it holds `until` bytes (the room it has
    // first, twice that where it fills) or the data ends: Z_STREAM_END
    // where it ended, Z_OK where there is more, an error where it is
    // damaged, cut short or past kMostData.
    int run(ByteBlock& out, size_t until) {
        if (!ok_) return Z_STREAM_ERROR;
        int rc = Z_OK;
        while (rc == Z_OK && out.size() < until) {
            if (out.size() == out.capacity() &&
                (out.capacity() > kMostData ||
                 !out.reserve(std::min(out.capacity() * 2 + 4096, kMostData + 1))))
                return Z_MEM_ERROR;
            const size_t room = std::min(out.capacity(), until) - out.size();
            z_.next_out = reinterpret_cast<Bytef*>(out.data() + out.size());
            z_.avail_out = uInt(room);
            rc = inflate(&z_, Z_NO_FLUSH);
            out.setSize(out.size() + room - z_.avail_out);
            if (out.size() > kMostData) return Z_MEM_ERROR;
            if (rc == Z_BUF_ERROR && z_.avail_in == 0) return Z_DATA_ERROR;  // cut short
        }
        return rc;
    }

private:
    z_stream z_{};
    bool ok_ = false;
};

}  // namespace

std::optional<long long> integerAtOffset(FileWindow& file, const FileLayout& layout, ObjectRef ref) {
    if (!layout.has(QPDFObjGen(ref.number, ref.generation))) return std::nullopt;
    const FileLayout::Entry& e = layout.entries[size_t(ref.number)];
    if (e.type != 1) return std::nullopt;
    PdfScanner s(file.read(e.offset, 256));
    long long v = 0;
    if (!s.objectHead(ref.number, ref.generation) || !s.integer(v) || v < 0) return std::nullopt;
    if (!s.keyword("endobj")) return std::nullopt;
    return v;
}

std::optional<long long> integerObject(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                       ObjectRef ref) {
    if (!layout.has(QPDFObjGen(ref.number, ref.generation))) return std::nullopt;
    if (layout.entries[size_t(ref.number)].type != 2) return integerAtOffset(file, layout, ref);
    const std::optional<ObjectText> text = streams.object(file, layout, ref.number, ref.generation);
    if (!text) return std::nullopt;
    PdfScanner s(text->text());
    long long v = 0;
    // A reference is no number, though it starts with one.
    if (s.reference()) return std::nullopt;
    s.skipFill();
    if (!s.integer(v)) return std::nullopt;
    return v;
}

std::optional<ObjectStream> ObjectStream::read(FileWindow& file, const FileLayout& layout, int number,
                                               bool tableOnly) {
    if (number <= 0 || number >= int(layout.entries.size())) return std::nullopt;
    const FileLayout::Entry& e = layout.entries[size_t(number)];
    if (e.type != 1) return std::nullopt;
    long long count = -1, first = -1, length = -1;
    std::optional<ObjectRef> lengthRef;
    bool typed = false, flate = false;
    {
        PdfScanner s(file.read(e.offset, kHeadRead));
        if (!s.objectHead(number, e.generation) || !s.take("<<")) return std::nullopt;
        std::vector<std::string_view> keys;
        for (;;) {
            s.skipFill();
            if (s.take(">>")) break;
            const std::optional<std::string_view> key = s.name();
            if (!key || std::find(keys.begin(), keys.end(), *key) != keys.end()) return std::nullopt;
            keys.push_back(*key);
            s.skipFill();
            if (*key == "/Type") {
                const std::optional<std::string_view> type = s.name();
                typed = type && *type == "/ObjStm";
                if (!typed) return std::nullopt;
            } else if (*key == "/Length") {
                // Some writers give the length as an object of its own,
                // written after the data: read once this head is done with,
                // as reading it moves the window the head stands in.
                lengthRef = s.reference();
                if (!lengthRef && !s.integer(length)) return std::nullopt;
            } else if (*key == "/N" || *key == "/First") {
                long long& v = *key == "/N" ? count : first;
                if (s.reference() || !s.integer(v)) return std::nullopt;
            } else if (*key == "/Filter") {
                if (!s.flateFilter()) return std::nullopt;
                flate = true;
            } else if (*key == "/Extends") {
                if (!s.reference()) return std::nullopt;
            } else {
                return std::nullopt;
            }
        }
        if (!typed || count < 0 || first < 0 || (length < 0 && !lengthRef) || !s.keyword("stream"))
            return std::nullopt;
    }
    if (lengthRef) {
        const std::optional<long long> v = integerAtOffset(file, layout, *lengthRef);
        if (!v) return std::nullopt;
        length = *v;
    }
    const std::optional<ObjectExtent> extent = findStreamExtent(file, e.offset, number, e.generation, length);
    if (!extent) return std::nullopt;
    const std::string_view raw = file.read(extent->dataBegin, extent->dataLength);
    if (qint64(raw.size()) != extent->dataLength) return std::nullopt;
    if (size_t(first) > kMostData) return std::nullopt;
    ObjectStream stream;
    stream.tableOnly_ = tableOnly;
    ByteBlock& data = stream.data_;
    // The table first: it ends at /First, and a stream read for its table
    // alone is read that far.
    std::optional<Inflater> inflater;
    if (flate) {
        inflater.emplace(raw);
        const int rc = data.reserve(size_t(first)) ? inflater->run(data, size_t(first)) : Z_MEM_ERROR;
        if (rc != Z_OK && rc != Z_STREAM_END) return std::nullopt;
    } else {
        const size_t size = tableOnly ? std::min(raw.size(), size_t(first)) : raw.size();
        if (!data.reserve(size)) return std::nullopt;
        std::copy_n(raw.data(), size, data.data());
        data.setSize(size);
    }
    if (size_t(first) > data.size()) return std::nullopt;
    // The table: each object's number and its offset after /First, in order.
    PdfScanner table(data.view().substr(0, size_t(first)));
    size_t last = 0;
    for (long long i = 0; i < count; ++i) {
        long long n = 0, offset = 0;
        table.skipFill();
        if (!table.integer(n)) return std::nullopt;
        table.skipFill();
        if (!table.integer(offset)) return std::nullopt;
        const size_t start = size_t(first) + size_t(offset);
        if (n <= 0 || start > kMostData || (i > 0 && start <= last)) return std::nullopt;
        stream.entries_.push_back({int(n), start});
        last = start;
    }
    if (tableOnly) {
        data.clear();
        return stream;
    }
    if (inflater) {
        // The rest, into a block as large as the table says it is: its last
        // object starts where the table puts it, and is taken to be about
        // as long as the others. Decoded where it is kept, the data is
        // neither copied nor cut afterwards.
        const size_t average = count > 1 ? (last - size_t(first)) / size_t(count - 1) : 0;
        if (!data.reserve(std::min(last + 2 * average + 4096, kMostData + 1))) return std::nullopt;
        if (inflater->run(data, kMostData + 1) != Z_STREAM_END) return std::nullopt;
        inflater.reset();
        // Only a last object far longer than the others leaves much room.
        if (data.capacity() - data.size() > data.size() / 8) data.fit();
    }
    if (!stream.entries_.empty() && stream.entries_.back().start >= data.size()) return std::nullopt;
    stream.dataSize_ = data.size();
    return stream;
}

std::optional<std::pair<size_t, size_t>> ObjectStream::extentOf(int index, int number) const {
    if (index < 0 || index >= int(entries_.size()) || entries_[size_t(index)].number != number) {
        const std::optional<int> place = placeOf(number);
        if (!place) return std::nullopt;
        index = *place;
    }
    const size_t end = size_t(index) + 1 < entries_.size() ? entries_[size_t(index) + 1].start : dataSize_;
    return std::pair(entries_[size_t(index)].start, end);
}

std::optional<std::string_view> ObjectStream::object(int index, int number) const {
    if (tableOnly_ || data_.size() != dataSize_) return std::nullopt;
    const std::optional<std::pair<size_t, size_t>> extent = extentOf(index, number);
    if (!extent) return std::nullopt;
    return data_.view().substr(extent->first);
}

ObjectStream ObjectStream::tableAlone() const {
    ObjectStream table;
    table.dataSize_ = dataSize_;
    table.tableOnly_ = true;
    table.entries_ = entries_;
    return table;
}

ObjectStream ObjectStream::withData(ByteBlock data) const {
    ObjectStream stream;
    stream.data_ = std::move(data);
    stream.dataSize_ = dataSize_;
    stream.entries_ = entries_;
    return stream;
}

std::optional<int> ObjectStream::placeOf(int number) const {
    if (places_.empty()) {
        places_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i) places_.emplace_back(entries_[i].number, int(i));
        std::sort(places_.begin(), places_.end());
    }
    const auto it = std::lower_bound(places_.begin(), places_.end(), std::pair(number, 0));
    // A number the table gives twice has no one place.
    if (it == places_.end() || it->first != number || (it + 1 != places_.end() && (it + 1)->first == number))
        return std::nullopt;
    return it->second;
}

std::vector<int> ObjectStream::numbers() const {
    std::vector<int> all;
    all.reserve(entries_.size());
    for (const Entry& e : entries_) all.push_back(e.number);
    return all;
}

void placeByStreamTables(FileWindow& file, FileLayout& layout) {
    // The places the cross-reference gives, grouped by stream: a counting
    // sort, as a file may list a million objects.
    const size_t size = layout.entries.size();
    std::vector<int> from(size + 1, 0);
    const auto inStream = [&](const FileLayout::Entry& e) {
        return e.type == 2 && e.offset > 0 && e.offset < qint64(size);
    };
    for (const FileLayout::Entry& e : layout.entries)
        if (inStream(e)) ++from[size_t(e.offset) + 1];
    for (size_t n = 0; n < size; ++n) from[n + 1] += from[n];
    std::vector<int> places(static_cast<size_t>(from[size]));
    std::vector<int> next(from.begin(), from.end() - 1);
    for (const FileLayout::Entry& e : layout.entries)
        if (inStream(e)) places[size_t(next[size_t(e.offset)]++)] = e.index;
    std::vector<int> misplaced;
    for (size_t stream = 1; stream < size; ++stream) {
        const auto begin = places.begin() + from[stream], end = places.begin() + from[stream + 1];
        if (end - begin < 2) continue;
        std::sort(begin, end);
        if (std::adjacent_find(begin, end) != end) misplaced.push_back(int(stream));
    }
    for (const int number : misplaced) {
        const std::optional<ObjectStream> stream = ObjectStream::read(file, layout, number, true);
        if (!stream) continue;  // read through the parser, which finds objects by their numbers
        for (FileLayout::Entry& e : layout.entries) {
            if (e.type != 2 || e.offset != number) continue;
            // An object the table does not hold keeps the place given: it
            // is not found there either way.
            if (const std::optional<int> place = stream->placeOf(int(&e - layout.entries.data())))
                e.index = *place;
        }
    }
}

bool ByteBlock::reserve(size_t capacity) {
    if (capacity <= capacity_) return true;
    // realloc: a large block often grows where it stands, unmoved.
    char* grown = static_cast<char*>(std::realloc(data_, capacity));
    if (!grown) return false;
    data_ = grown;
    capacity_ = capacity;
    return true;
}

void ByteBlock::fit() {
    if (size_ == capacity_) return;
    if (size_ == 0) {
        clear();
        return;
    }
    // Cut where it stands: the allocator hands the rest back unmoved.
    if (char* cut = static_cast<char*>(std::realloc(data_, size_))) {
        data_ = cut;
        capacity_ = size_;
    }
}

void ByteBlock::clear() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

}  // namespace engine
