#pragma once

// An object stream of a file, decoded: the objects it holds as text, read
// straight from the file's bytes. Only a stream written plainly is read so
// (its dictionary /Type /ObjStm, /N and /First given in place, /Length in
// place or as a number object of its own at an offset, flate or no filter, its data decoding whole, its table
// of numbers and offsets in order); anything else gives nothing, and the caller turns to the full parser.

#include "engine/file_layout.h"
#include "engine/object_extent.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ObjectRef;

// The whole non-negative number that object `ref` is, where the file keeps
// it plainly at an offset of its own ("n g obj 1234 endobj"): a stream's
// /Length given as an object.
std::optional<long long> integerAtOffset(FileWindow& file, const FileLayout& layout, ObjectRef ref);

class ObjectStream {
public:
    // The object stream that is object `number` of the file.
    static std::optional<ObjectStream> read(FileWindow& file, const FileLayout& layout, int number);

    // The text of the object at `index` in the stream, from its start to the
    // end of the stream's data, where it is object `number`.
    std::optional<std::string_view> object(int index, int number) const;
    // The numbers of the objects it holds, in its order.
    std::vector<int> numbers() const;

private:
    std::string data_;
    struct Entry {
        int number;
        size_t start;  // in data_
    };
    std::vector<Entry> entries_;
};

// The object streams of one file read so far, each read once.
class ObjectStreams {
public:
    // The object stream `number` of the file, or nothing where it is not
    // written plainly.
    const ObjectStream* get(FileWindow& file, const FileLayout& layout, int number);
    // The text of object `ref` where the file keeps it in an object stream.
    std::optional<std::string_view> object(FileWindow& file, const FileLayout& layout, int number,
                                           int generation);

private:
    std::map<int, std::optional<ObjectStream>> read_;
};

}  // namespace engine
