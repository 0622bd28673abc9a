#include "engine/object_stream.h"

#include "engine/pdf_scanner.h"

#include <zlib.h>

#include <algorithm>

namespace engine {

namespace {

// An object stream holding more than this is not read here.
constexpr size_t kMostData = size_t(64) << 20;
constexpr qint64 kHeadRead = 4096;

// `raw` inflated whole into `out`, or its first `enough` bytes at least
// where that is asked for: false where it is damaged, cut short or too
// large.
bool inflateWhole(std::string_view raw, std::string& out, std::optional<size_t> enough = std::nullopt) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = uInt(raw.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        if (out.size() > kMostData) rc = Z_MEM_ERROR;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // cut short
        if (rc == Z_OK && enough && out.size() >= *enough) rc = Z_STREAM_END;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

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
    const std::optional<std::string_view> text = streams.object(file, layout, ref.number, ref.generation);
    if (!text) return std::nullopt;
    PdfScanner s(*text);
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
    ObjectStream stream;
    stream.tableOnly_ = tableOnly;
    // The table ends at /First: a stream read for its table alone is read
    // that far.
    const std::optional<size_t> enough = tableOnly ? std::optional(size_t(first)) : std::nullopt;
    if (flate) {
        if (!inflateWhole(raw, stream.data_, enough)) return std::nullopt;
    } else {
        stream.data_.assign(raw.substr(0, std::min(raw.size(), enough.value_or(raw.size()))));
    }
    if (size_t(first) > stream.data_.size()) return std::nullopt;
    // The table: each object's number and its offset after /First, in order.
    PdfScanner table(std::string_view(stream.data_).substr(0, size_t(first)));
    size_t last = 0;
    for (long long i = 0; i < count; ++i) {
        long long n = 0, offset = 0;
        table.skipFill();
        if (!table.integer(n)) return std::nullopt;
        table.skipFill();
        if (!table.integer(offset)) return std::nullopt;
        const size_t start = size_t(first) + size_t(offset);
        if (n <= 0 || (!tableOnly && start >= stream.data_.size()) || (i > 0 && start <= last))
            return std::nullopt;
        stream.entries_.push_back({int(n), start});
        last = start;
    }
    if (tableOnly) stream.data_.clear();
    // Kept as long as its file is read: not with the room its growth left.
    stream.data_.shrink_to_fit();
    return stream;
}

std::optional<std::string_view> ObjectStream::object(int index, int number) const {
    if (tableOnly_) return std::nullopt;
    if (index < 0 || index >= int(entries_.size()) || entries_[size_t(index)].number != number) {
        const std::optional<int> place = placeOf(number);
        if (!place) return std::nullopt;
        index = *place;
    }
    return std::string_view(data_).substr(entries_[size_t(index)].start);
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

size_t DecodedBudget::held() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

ObjectStreams::ObjectStreams() : budget_(std::make_shared<DecodedBudget>()) {}

ObjectStreams::ObjectStreams(std::shared_ptr<DecodedBudget> budget) : budget_(std::move(budget)) {}

ObjectStreams::~ObjectStreams() { clear(); }

ObjectStreams::ObjectStreams(ObjectStreams&& other) noexcept : budget_(other.budget_) {
    *this = std::move(other);
}

ObjectStreams& ObjectStreams::operator=(ObjectStreams&& other) noexcept {
    if (this == &other) return *this;
    clear();
    budget_ = other.budget_;
    const std::lock_guard lock(budget_->mutex_);
    read_ = std::move(other.read_);
    other.read_.clear();
    for (auto& [number, read] : read_) read.kept->owner = this;
    return *this;
}

void ObjectStreams::share(std::shared_ptr<DecodedBudget> budget) {
    clear();
    budget_ = std::move(budget);
}

void ObjectStreams::forget(int number) {
    const auto it = read_.find(number);
    if (it == read_.end()) return;
    const std::lock_guard lock(budget_->mutex_);
    budget_->held_ -= it->second.kept->bytes;
    budget_->order_.erase(it->second.kept);
    read_.erase(it);
}

void ObjectStreams::clear() {
    const std::lock_guard lock(budget_->mutex_);
    for (const auto& [number, read] : read_) {
        budget_->held_ -= read.kept->bytes;
        budget_->order_.erase(read.kept);
    }
    read_.clear();
}

const ObjectStream* ObjectStreams::get(FileWindow& file, const FileLayout& layout, int number) {
    return hold(file, layout, number).get();
}

std::shared_ptr<const ObjectStream> ObjectStreams::hold(FileWindow& file, const FileLayout& layout, int number) {
    DecodedBudget& budget = *budget_;
    auto it = read_.find(number);
    if (it != read_.end()) {
        const std::lock_guard lock(budget.mutex_);
        budget.order_.splice(budget.order_.end(), budget.order_, it->second.kept);
        return it->second.stream;
    }
    // Decoded outside the lock: only the files' releases on other threads
    // wait for it, and they touch no stream of this file.
    std::optional<ObjectStream> read = ObjectStream::read(file, layout, number);
    const size_t bytes = read ? read->bytes() : 0;
    std::shared_ptr<const ObjectStream> stream =
        read ? std::make_shared<const ObjectStream>(std::move(*read)) : nullptr;
    const std::lock_guard lock(budget.mutex_);
    it = read_.emplace(number, Read{std::move(stream), {}}).first;
    it->second.kept = budget.order_.insert(budget.order_.end(), {this, number, bytes});
    budget.held_ += bytes;
    // The oldest let go, this one kept whatever its size.
    for (auto k = budget.order_.begin(); budget.held_ > budget.limit_ && k != budget.order_.end();) {
        if (k->owner == this && k->number == number) {
            ++k;
            continue;
        }
        const DecodedBudget::Kept oldest = *k;
        k = budget.order_.erase(k);
        budget.held_ -= oldest.bytes;
        oldest.owner->read_.erase(oldest.number);
    }
    return it->second.stream;
}

std::optional<std::string_view> ObjectStreams::object(FileWindow& file, const FileLayout& layout, int number,
                                                      int generation) {
    if (number <= 0 || number >= int(layout.entries.size()) || generation != 0) return std::nullopt;
    const FileLayout::Entry& e = layout.entries[size_t(number)];
    if (e.type != 2) return std::nullopt;
    const ObjectStream* stream = get(file, layout, int(e.offset));
    return stream ? stream->object(e.index, number) : std::nullopt;
}

}  // namespace engine
