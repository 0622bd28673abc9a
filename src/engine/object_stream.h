#pragma once

// An object stream of a file, decoded: the objects it holds as text, read
// straight from the file's bytes. Only a stream written plainly is read so
// (its dictionary /Type /ObjStm, /N and /First given in place, /Length in
// place or as a number object of its own at an offset, flate or no filter, its data decoding whole, its table
// of numbers and offsets in order); anything else gives nothing, and the caller turns to the full parser.

#include "engine/file_layout.h"
#include "engine/object_extent.h"

#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The numbers of the objects it holds, in its order.
    std::vector<int> numbers() const;
    // Where the stream's table puts object `number`, if it holds it.
    std::optional<int> placeOf(int number) const;
    // Its data, decoded: the table, then the objects.
    std::string_view data() const { return data_; }
    // The memory it holds.
    size_t bytes() const {
        return data_.capacity() + entries_.capacity() * sizeof(Entry) +
               places_.capacity() * sizeof(places_[0]);
    }

private:
    std::string data_;
    bool tableOnly_ = false;
    struct Entry {
        int number;
        size_t start;  // in data_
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
// file's it is. One for all the files an engine reads, so that a job of many
// files holds no more than one file would, however many it opens; each is
// read on the engine's thread, and let go on any.
class DecodedBudget {
public:
    static constexpr size_t kDefaultBytes = size_t(32) << 20;
    explicit DecodedBudget(size_t bytes = kDefaultBytes) : limit_(bytes) {}
    DecodedBudget(const DecodedBudget&) = delete;
    DecodedBudget& operator=(const DecodedBudget&) = delete;
    // The bytes kept decoded now.
    size_t held() const;

private:
    friend class ObjectStreams;
    struct Kept {
        ObjectStreams* owner;
        int number;
        size_t bytes;
    };
    mutable std::mutex mutex_;
    const size_t limit_;
    size_t held_ = 0;
    std::list<Kept> order_;  // the least recently read first
};

// The object streams of one file read so far, each decoded once and kept
// for every reader of the file (its pages, links, fields, and the output
// that carries it) while the budget it shares allows. A stream or text
// handed out by get or object is valid until the next read of any file of
// that budget; one held (hold) stays while it is held, even where the
// budget lets it go meanwhile: for a reader that reads on while it looks
// into it.
class ObjectStreams {
public:
    // With a budget of its own.
    ObjectStreams();
    explicit ObjectStreams(std::shared_ptr<DecodedBudget> budget);
    ~ObjectStreams();
    // Moved, the streams read go with it.
    ObjectStreams(ObjectStreams&& other) noexcept;
    ObjectStreams& operator=(ObjectStreams&& other) noexcept;

    // Takes `budget` in place of its own; the streams read so far are let go.
    void share(std::shared_ptr<DecodedBudget> budget);
    // The object stream `number` of the file, or nothing where it is not
    // written plainly.
    const ObjectStream* get(FileWindow& file, const FileLayout& layout, int number);
    // The same, held by the caller.
    std::shared_ptr<const ObjectStream> hold(FileWindow& file, const FileLayout& layout, int number);
    // The text of object `ref` where the file keeps it in an object stream.
    std::optional<std::string_view> object(FileWindow& file, const FileLayout& layout, int number,
                                           int generation);
    // Lets go of the stream `number`, for a reader that is its last.
    void forget(int number);
    // Lets go of every stream read: for a file no longer read.
    void clear();

private:
    struct Read {
        std::shared_ptr<const ObjectStream> stream;  // none where not written plainly
        std::list<DecodedBudget::Kept>::iterator kept;
    };
    std::shared_ptr<DecodedBudget> budget_;
    std::unordered_map<int, Read> read_;
};

}  // namespace engine
