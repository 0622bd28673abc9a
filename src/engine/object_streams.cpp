// The object streams of the engine's import files kept decoded within one
// budget (DecodedBudget, ObjectStreams in object_stream.h).
#include "engine/object_stream.h"

#include <algorithm>

namespace engine {

namespace {

// Room left free on the disk of what is set aside, beyond what the files
// read are taken to need.
constexpr uint64_t kRoomToSpare = uint64_t(16) << 20;

}  // namespace

size_t DecodedBudget::held() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

size_t DecodedBudget::decodes() const {
    const std::lock_guard lock(mutex_);
    return decodes_;
}

uint64_t DecodedBudget::setAside() const {
    const std::lock_guard lock(mutex_);
    return spill_.wanted();
}

uint64_t DecodedBudget::setAsideCount() const {
    const std::lock_guard lock(mutex_);
    return spill_.puts();
}

size_t DecodedBudget::limit() {
    const std::lock_guard lock(mutex_);
    return limitNow();
}

size_t DecodedBudget::limitNow() { return spill_.takes() ? limit_ : 2 * limit_; }

uint64_t DecodedBudget::roomForOutputs() const {
    // An output carries the files it is made of as they stand (a file
    // combined with itself, twice), and a long output's pages stand beside
    // it until it is written: twice their bytes, and a little more.
    uint64_t bytes = 0;
    for (const auto& [id, file] : files_)
        if (file.key)
            bytes += uint64_t(std::max<std::int64_t>(file.key->identity.size, 0)) * uint64_t(file.users);
    return 2 * bytes + kRoomToSpare;
}

bool DecodedBudget::giveBackRoom(uint64_t device) {
    const std::lock_guard lock(mutex_);
    if (spill_.length() == 0 || spill_.device() != device) return false;
    for (auto& [id, file] : files_) {
        for (auto it = file.streams.begin(); it != file.streams.end();) {
            Entry& entry = it->second;
            entry.setAside.reset();
            entry.table.reset();
            // One not held decoded has nothing left: decoded again when read.
            it = entry.inBudget ? std::next(it) : file.streams.erase(it);
        }
    }
    pieces_.clear();
    spill_.giveBack();
    return true;
}

DecodedBudget::FileId DecodedBudget::join(const std::optional<NotedBytes>& key) {
    if (key) {
        if (const auto known = byKey_.find(*key); known != byKey_.end()) {
            ++files_.at(known->second).users;
            return known->second;
        }
    }
    const FileId id = nextFile_++;
    File& file = files_[id];
    file.key = key;
    file.users = 1;
    if (key) byKey_[*key] = id;
    return id;
}

void DecodedBudget::leave(FileId id) {
    const auto it = files_.find(id);
    if (it == files_.end() || --it->second.users > 0) return;
    std::erase_if(pieces_, [&](const Piece& piece) { return piece.file == id; });
    for (auto& [number, entry] : it->second.streams) letGo(entry);
    if (it->second.key) byKey_.erase(*it->second.key);
    files_.erase(it);
    // No file read any more: the job is over, and the next one may set
    // aside again what this one could not.
    if (files_.empty()) spill_.restart();
}

void DecodedBudget::letGo(Entry& entry) {
    if (entry.inBudget) {
        held_ -= entry.kept->bytes;
        order_.erase(entry.kept);
        entry.inBudget = false;
    }
    if (entry.setAside) spill_.drop(*entry.setAside);
    entry.setAside.reset();
}

void DecodedBudget::keep(FileId id, int number, Entry& entry) {
    const size_t bytes = entry.stream ? entry.stream->bytes() : 0;
    entry.kept = order_.insert(order_.end(), {id, number, bytes});
    entry.inBudget = true;
    held_ += bytes;
    // The oldest let go, this one kept whatever its size. A stream let go
    // is set aside first, once: read back from there, it is not decoded
    // again. One that cannot be set aside is let go whole, and decoded
    // again if it is read again.
    for (auto k = order_.begin(); held_ > limitNow() && k != order_.end();) {
        if (k->file == id && k->number == number) {
            ++k;
            continue;
        }
        const Kept oldest = *k;
        File& file = files_.at(oldest.file);
        const auto it = file.streams.find(oldest.number);
        Entry& out = it->second;
        if (out.stream && !out.setAside && spill_.takes()) {
            out.setAside = spill_.put(out.stream->data(), roomForOutputs());
            if (out.setAside)
                out.table = std::make_shared<const ObjectStream>(out.stream->tableAlone());
            else if (held_ <= limitNow())
                break;  // nothing more is set aside, and the larger budget holds it
        }
        k = order_.erase(k);
        held_ -= oldest.bytes;
        out.inBudget = false;
        out.stream.reset();
        if (!out.setAside) file.streams.erase(it);
    }
}

ObjectStreams::ObjectStreams() : budget_(std::make_shared<DecodedBudget>()) {}

ObjectStreams::ObjectStreams(std::shared_ptr<DecodedBudget> budget) : budget_(std::move(budget)) {}

ObjectStreams::~ObjectStreams() { clear(); }

ObjectStreams::ObjectStreams(ObjectStreams&& other) noexcept
    : budget_(other.budget_), key_(other.key_), file_(std::exchange(other.file_, 0)) {}

ObjectStreams& ObjectStreams::operator=(ObjectStreams&& other) noexcept {
    if (this == &other) return *this;
    clear();
    budget_ = other.budget_;
    key_ = other.key_;
    file_ = std::exchange(other.file_, 0);
    return *this;
}

void ObjectStreams::share(std::shared_ptr<DecodedBudget> budget, std::optional<NotedBytes> key) {
    clear();
    budget_ = std::move(budget);
    key_ = key;
    // Counted from now on among the files whose outputs the room left on
    // the disk is kept for, whether or not any of its streams is read.
    const std::lock_guard lock(budget_->mutex_);
    file();
}

DecodedBudget::FileId ObjectStreams::file() {
    if (file_ == 0) file_ = budget_->join(key_);
    return file_;
}

void ObjectStreams::forget(int number) {
    if (file_ == 0) return;
    DecodedBudget& budget = *budget_;
    const std::lock_guard lock(budget.mutex_);
    DecodedBudget::File& file = budget.files_.at(file_);
    if (file.users > 1) return;  // another opening of the file reads on
    const auto it = file.streams.find(number);
    if (it == file.streams.end()) return;
    std::erase_if(budget.pieces_,
                  [&](const auto& piece) { return piece.file == file_ && piece.stream == number; });
    budget.letGo(it->second);
    file.streams.erase(it);
}

void ObjectStreams::clear() {
    if (file_ == 0) return;
    const std::lock_guard lock(budget_->mutex_);
    budget_->leave(std::exchange(file_, 0));
}

std::shared_ptr<const ObjectStream> ObjectStreams::hold(FileWindow& file, const FileLayout& layout,
                                                        int number) {
    DecodedBudget& budget = *budget_;
    DecodedBudget::FileId id = 0;
    std::optional<DecodedSpill::Place> place;
    std::shared_ptr<const ObjectStream> table;
    {
        const std::lock_guard lock(budget.mutex_);
        id = this->file();
        auto& streams = budget.files_.at(id).streams;
        const auto it = streams.find(number);
        if (it != streams.end() && it->second.inBudget) {
            budget.order_.splice(budget.order_.end(), budget.order_, it->second.kept);
            return it->second.stream;
        }
        if (it != streams.end()) {
            place = it->second.setAside;
            table = it->second.table;
        }
    }
    // What is read or decoded below is read outside the lock: only the
    // files' releases on other threads wait for it, and they touch no
    // stream of this file.
    std::shared_ptr<const ObjectStream> stream;
    bool decoded = false;
    if (place) {
        // Set aside: read back whole, as it was decoded.
        ByteBlock data;
        const size_t size = table->dataSize();
        if (data.reserve(size) && budget.spill_.read(*place, 0, size, data.data())) {
            data.setSize(size);
            stream = std::make_shared<const ObjectStream>(table->withData(std::move(data)));
        } else {
            // Not read back: decoded again.
            const std::lock_guard lock(budget.mutex_);
            auto& streams = budget.files_.at(id).streams;
            if (const auto it = streams.find(number); it != streams.end() && !it->second.inBudget) {
                budget.letGo(it->second);
                streams.erase(it);
            }
            place.reset();
        }
    }
    if (!place) {
        std::optional<ObjectStream> read = ObjectStream::read(file, layout, number);
        if (read) stream = std::make_shared<const ObjectStream>(std::move(*read));
        decoded = true;
    }
    const std::lock_guard lock(budget.mutex_);
    if (decoded) ++budget.decodes_;
    DecodedBudget::Entry& entry = budget.files_.at(id).streams[number];
    if (entry.inBudget) return entry.stream;
    entry.stream = std::move(stream);
    budget.keep(id, number, entry);
    return entry.stream;
}

std::optional<ObjectText> ObjectStreams::object(FileWindow& file, const FileLayout& layout, int number,
                                                int generation) {
    if (number <= 0 || number >= int(layout.entries.size()) || generation != 0) return std::nullopt;
    const FileLayout::Entry& e = layout.entries[size_t(number)];
    if (e.type != 2) return std::nullopt;
    const int streamNumber = int(e.offset);
    // Set aside: the object read back, the stream left where it is.
    DecodedBudget::FileId id = 0;
    std::optional<DecodedSpill::Place> place;
    std::shared_ptr<const ObjectStream> table;
    {
        const std::lock_guard lock(budget_->mutex_);
        id = this->file();
        const auto& streams = budget_->files_.at(id).streams;
        if (const auto it = streams.find(streamNumber); it != streams.end() && !it->second.inBudget) {
            place = it->second.setAside;
            table = it->second.table;
        }
    }
    if (place) {
        if (!table->extentOf(e.index, number)) return std::nullopt;
        if (std::optional<ObjectText> text = readBack(id, streamNumber, *place, *table, e.index, number))
            return text;
    }
    std::shared_ptr<const ObjectStream> stream = hold(file, layout, streamNumber);
    const std::optional<std::string_view> text = stream ? stream->object(e.index, number) : std::nullopt;
    if (!text) return std::nullopt;
    return ObjectText(std::move(stream), *text);
}

std::optional<ObjectText> ObjectStreams::readBack(DecodedBudget::FileId id, int streamNumber,
                                                  const DecodedSpill::Place& place, const ObjectStream& table,
                                                  int index, int number) {
    // The pieces read back: a few, each at least this long.
    constexpr size_t kPieces = 4;
    constexpr size_t kPieceBytes = size_t(64) << 10;
    const std::pair<size_t, size_t> extent = *table.extentOf(index, number);
    // A byte past the object's end: a token that ends there is taken whole,
    // as it is from the stream's data.
    const size_t end = std::min(extent.second + 1, table.dataSize());
    DecodedBudget& budget = *budget_;
    {
        const std::lock_guard lock(budget.mutex_);
        for (const DecodedBudget::Piece& piece : budget.pieces_) {
            if (piece.file == id && piece.stream == streamNumber && piece.from <= extent.first &&
                end <= piece.from + piece.bytes->size())
                return ObjectText(piece.bytes,
                                  std::string_view(*piece.bytes).substr(extent.first - piece.from));
        }
    }
    // Pieces stand where the data is cut in lengths of kPieceBytes, so that
    // a reader going back through a stream's objects finds them as one going
    // forward does; an object longer than the rest of its piece is read in a
    // longer one.
    const size_t from = extent.first / kPieceBytes * kPieceBytes;
    const size_t to = std::min(std::max(end, from + kPieceBytes), table.dataSize());
    auto bytes = std::make_shared<std::string>(to - from, '\0');
    if (!budget.spill_.read(place, from, bytes->size(), bytes->data())) return std::nullopt;
    {
        const std::lock_guard lock(budget.mutex_);
        if (budget.pieces_.size() == kPieces) budget.pieces_.erase(budget.pieces_.begin());
        budget.pieces_.push_back({id, streamNumber, from, bytes});
    }
    const std::string_view text = std::string_view(*bytes).substr(extent.first - from);
    return ObjectText(std::move(bytes), text);
}

}  // namespace engine
