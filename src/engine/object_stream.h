#pragma once

// An object stream of a file, decoded: the objects it holds as text, read
// straight from the file's bytes. Only a stream written plainly is read so
// (its dictionary /Type /ObjStm, /N and /First given in place, /Length in
// place or as a number object of its own at an offset, flate or no filter,
// its data decoding whole, its table of numbers and offsets in order);
// anything else gives nothing, and the caller turns to the full parser.

#include "engine/decoded_spill.h"
#include "engine/file_identity.h"
#include "engine/file_layout.h"
#include "engine/object_extent.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct ObjectRef;

// The whole non-negative number that object `ref` is, where the file keeps
// it plainly at an offset of its own ("n g obj 1234 endobj"): a stream's
// /Length given as an object.
std::optional<long long> integerAtOffset(FileWindow& file, const FileLayout& layout, ObjectRef ref);

class ObjectStreams;
// The same for a number kept at an offset or in one of the file's object
// streams, read through `streams`.
std::optional<long long> integerObject(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                       ObjectRef ref);

// Bytes in one block of the allocator's, grown where they stand when it can
// and cut to their length when done: a stream's data is kept in the block it
// was decoded into, not copied once more.
class ByteBlock {
public:
    ByteBlock() = default;
    ByteBlock(ByteBlock&& other) noexcept { *this = std::move(other); }
    ByteBlock& operator=(ByteBlock&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~ByteBlock() { std::free(data_); }
    // Room for `capacity` bytes; false where there is none.
    bool reserve(size_t capacity);
    // Cut to the bytes used.
    void fit();
    void clear();
    char* data() { return data_; }
    std::string_view view() const { return {data_, size_}; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    void setSize(size_t size) { size_ = size; }

private:
    char* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
};

class ObjectStream {
public:
    // The object stream that is object `number` of the file. `tableOnly`:
    // only as much of its data as its table of numbers and offsets takes, for
    // numbers() and placeOf() (object() finds nothing then).
    static std::optional<ObjectStream> read(FileWindow& file, const FileLayout& layout, int number,
                                            bool tableOnly = false);

    // The text of object `number`, from its start to the end of the stream's
    // data: the object at `index` where it is that one, the one the stream's
    // own table puts anywhere else otherwise (some writers give a place too
    // few bytes in their cross-reference, every place past its reach wrapped).
    std::optional<std::string_view> object(int index, int number) const;
    // Where object `number` (found as object() finds it) starts in the data,
    // and where the object after it starts (the data's end after the last).
    std::optional<std::pair<size_t, size_t>> extentOf(int index, int number) const;
    // The numbers of the objects it holds, in its order.
    std::vector<int> numbers() const;
    // Where the stream's table puts object `number`, if it holds it.
    std::optional<int> placeOf(int number) const;
    // Its data, decoded: the table, then the objects.
    std::string_view data() const { return data_.view(); }
    // The length of its data, also where only its table is kept.
    size_t dataSize() const { return dataSize_; }
    // The same stream without its data, for finding its objects in a copy
    // of the data kept elsewhere.
    ObjectStream tableAlone() const;
    // The same stream with `data` (its data as read before) in place of its
    // own.
    ObjectStream withData(ByteBlock data) const;
    // The memory it holds.
    size_t bytes() const {
        return data_.capacity() + entries_.capacity() * sizeof(Entry) +
               places_.capacity() * sizeof(places_[0]);
    }

private:
    ByteBlock data_;
    size_t dataSize_ = 0;
    bool tableOnly_ = false;
    struct Entry {
        int number;
        size_t start;  // in the data
    };
    std::vector<Entry> entries_;
    // Number -> place, sorted by number: made the first time an object is
    // not where it is looked for.
    mutable std::vector<std::pair<int, int>> places_;
};

// Where the file's cross-reference gives two objects of one object stream
// the same place, its place field too short for the stream (a place past
// its reach written modulo it), every object of that stream takes its place
// from the stream's own table, so that whatever lists the object again
// lists it where it stands. The file's bytes are read through `file`.
void placeByStreamTables(FileWindow& file, FileLayout& layout);

// The bytes the object streams of several files may keep decoded together
// (ObjectStreams): past it, the stream read longest ago is let go, whichever
// file's it is, and set aside (DecodedSpill) to be read back rather than
// decoded again. One for all the files an engine reads, so that a job of
// many files holds no more than one file would, however many it opens; each
// is read on the engine's thread, and let go on any. The streams of one
// file opened more than once are decoded, kept and set aside once for all
// its openings.
//
// Where nothing can be set aside (no temporary folder, a full one, a write
// refused), the budget is twice as large: a stream let go then is decoded
// again when read again, and the larger budget keeps that from happening
// over and over for a file whose streams fit in it.
class DecodedBudget {
public:
    static constexpr size_t kDefaultBytes = size_t(16) << 20;
    explicit DecodedBudget(size_t bytes = kDefaultBytes) : limit_(bytes) {}
    DecodedBudget(const DecodedBudget&) = delete;
    DecodedBudget& operator=(const DecodedBudget&) = delete;
    // The bytes kept decoded now.
    size_t held() const;
    // How many streams were decoded so far.
    size_t decodes() const;
    // The bytes set aside and still wanted.
    uint64_t setAside() const;
    // How many streams were set aside so far.
    uint64_t setAsideCount() const;
    // The bytes it keeps decoded before it lets go: the budget asked for,
    // twice that where nothing more can be set aside.
    size_t limit();
    // Gives back the room that what was set aside takes, where it stands on
    // the filesystem `device`, for a write there that found too little: what
    // was set aside is decoded again where it is read again, and nothing
    // more is set aside until no file is read any more. Whether it gave back
    // any.
    bool giveBackRoom(uint64_t device);

private:
    friend class ObjectStreams;
    using FileId = uint64_t;
    // The place of a stream in the order of reading.
    struct Kept {
        FileId file;
        int number;
        size_t bytes;
    };
    // A stream of a file read so far.
    struct Entry {
        // Decoded and kept within the budget (`kept` its place there); none
        // where not written plainly, or set aside.
        std::shared_ptr<const ObjectStream> stream;
        bool inBudget = false;
        std::list<Kept>::iterator kept;
        // Set aside: where its data stands, and its table to find objects in it.
        std::optional<DecodedSpill::Place> setAside;
        std::shared_ptr<const ObjectStream> table;
    };
    // A file read through one ObjectStreams or more.
    struct File {
        std::optional<NotedBytes> key;  // its size with it, where known
        int users = 0;
        std::unordered_map<int, Entry> streams;
    };
    // A piece of a stream's data read back from where it was set aside.
    struct Piece {
        FileId file;
        int stream;
        size_t from;
        std::shared_ptr<const std::string> bytes;
    };
    // Everything below is under the lock.
    size_t limitNow();
    // A user more of the file `key` (a file of its own where there is no
    // key), and one fewer: the last one gone, what was read of it is let go.
    FileId join(const std::optional<NotedBytes>& key);
    void leave(FileId file);
    // Keeps `entry`, just read or read back, within the budget; lets go of
    // the oldest others past it.
    void keep(FileId file, int number, Entry& entry);
    // Lets go of `entry`'s share of the budget and of what it set aside.
    void letGo(Entry& entry);
    // The room the files read leave free for what is written from them.
    uint64_t roomForOutputs() const;

    mutable std::mutex mutex_;
    const size_t limit_;
    size_t held_ = 0;
    size_t decodes_ = 0;
    std::list<Kept> order_;  // the least recently read first
    std::unordered_map<FileId, File> files_;
    std::map<NotedBytes, FileId> byKey_;
    FileId nextFile_ = 1;
    DecodedSpill spill_;
    // The pieces read back last, whichever file's, the oldest first: a few
    // for all the files, however many a job reads back.
    std::vector<Piece> pieces_;
};

// The text of an object that stands in an object stream, and what keeps it:
// the stream it was read from, or the piece of its data read back from
// where the stream was set aside. Valid for as long as it is kept.
class ObjectText {
public:
    ObjectText(std::shared_ptr<const void> keeps, std::string_view text)
        : keeps_(std::move(keeps)), text_(text) {}
    std::string_view text() const { return text_; }

private:
    std::shared_ptr<const void> keeps_;
    std::string_view text_;
};

// The object streams of one file read so far, each decoded once and kept
// for every reader of the file (its pages, links, fields, and the output
// that carries it) while the budget it shares allows, then set aside and
// read back from there. What object and hold hand out stays valid while the
// caller keeps it, even where the budget lets its stream go meanwhile: a
// reader may read on through other streams while it looks into one.
class ObjectStreams {
public:
    // With a budget of its own.
    ObjectStreams();
    explicit ObjectStreams(std::shared_ptr<DecodedBudget> budget);
    ~ObjectStreams();
    // Moved, the streams read go with it.
    ObjectStreams(ObjectStreams&& other) noexcept;
    ObjectStreams& operator=(ObjectStreams&& other) noexcept;

    // Takes `budget` in place of its own, for the file `key` (as its
    // NotedFile noted it): another ObjectStreams of the same key and budget,
    // the same file opened again unchanged (a file combined with itself),
    // shares its streams, and the budget keeps room on the disk for an
    // output made of it. The streams read so far are let go.
    void share(std::shared_ptr<DecodedBudget> budget, std::optional<NotedBytes> key = std::nullopt);
    // The object stream `number` of the file, whole, or nothing where it is
    // not written plainly: for a reader of many of its objects.
    std::shared_ptr<const ObjectStream> hold(FileWindow& file, const FileLayout& layout, int number);
    // The text of object `number` where the file keeps it in an object
    // stream, from its start on (at least to the start of the object after
    // it, and a byte more where there is one).
    std::optional<ObjectText> object(FileWindow& file, const FileLayout& layout, int number, int generation);
    // Lets go of the stream `number`, for a reader that is its last (kept
    // where another opening of the file still reads it).
    void forget(int number);
    // Lets go of every stream read: for a file no longer read.
    void clear();

private:
    // The file in the budget, joined where it is not yet.
    DecodedBudget::FileId file();
    // Object `number` of the stream `streamNumber`, set aside at `place`
    // with its `table`, read back: from one of the pieces read back last
    // where it stands in one (a reader mostly reads objects that stand
    // together, a link and its action), else with a piece of the data after
    // it.
    std::optional<ObjectText> readBack(DecodedBudget::FileId file, int streamNumber,
                                       const DecodedSpill::Place& place, const ObjectStream& table, int index,
                                       int number);

    std::shared_ptr<DecodedBudget> budget_;
    std::optional<NotedBytes> key_;
    DecodedBudget::FileId file_ = 0;  // 0 while it has not joined the budget
};

}  // namespace engine
