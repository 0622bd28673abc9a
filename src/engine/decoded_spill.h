#pragma once

// Decoded bytes set aside in a temporary file, for the object streams that
// the decoding budget lets go (object_stream.h): a stream set aside is read
// back from here, a piece or whole, rather than decoded again, so that a
// job whose readers move between more streams than the budget holds
// decodes each once. The file has no name (removed as soon as it is made),
// so nothing of it outlives the program.
//
// It is only ever a help, never something a run depends on: it takes bytes
// only where its filesystem can spare them and still keep free the room
// its caller asks for (an output often shares that disk), and never past
// the size this process may write; the room of bytes no longer wanted is
// handed back to the filesystem at once and used again for the next. Once
// a write fails, or finds too little room, it takes nothing more until it
// is started again (restart()): the caller lets go of what it would have
// set aside and decodes it again if it is read again.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace engine {

class DecodedSpill {
public:
    // Where bytes put here stand.
    struct Place {
        uint64_t at = 0;
        uint64_t size = 0;
    };

    DecodedSpill() = default;
    ~DecodedSpill();
    DecodedSpill(const DecodedSpill&) = delete;
    DecodedSpill& operator=(const DecodedSpill&) = delete;

    // Whether it may take bytes now; the file is made the first time this
    // is asked. False where none can be made (no temporary folder), and
    // once a write failed or found too little room.
    bool takes();
    // Keeps `bytes` where the filesystem holding the file can spare them
    // with `keepFree` bytes still free on it afterwards (on a filesystem
    // kept in memory, where the memory can spare them too). Nothing where
    // it cannot, or the write fails: the caller lets them go as it would
    // without a spill, and nothing more is taken. A failure leaves the file
    // as it was.
    std::optional<Place> put(std::string_view bytes, uint64_t keepFree);
    // `size` bytes from `from` within `place` into `into`; false where they
    // cannot be read back.
    bool read(const Place& place, uint64_t from, size_t size, char* into) const;
    // The bytes at `place` are no longer wanted: their room is given back.
    void drop(const Place& place);
    // Gives back the room of everything kept, for a write on the same
    // filesystem that found too little: every Place given out so far is
    // void, and nothing more is taken until restart().
    void giveBack();
    // For a new job, once nothing kept is wanted: emptied, and trying again
    // where it stopped taking.
    void restart();

    // The filesystem (device) the file stands on; nothing while there is no
    // file.
    std::optional<uint64_t> device() const;
    // The bytes kept and wanted.
    uint64_t wanted() const { return wanted_; }
    // How many times bytes were put here.
    uint64_t puts() const { return puts_; }
    // The file's length, holes given back included.
    uint64_t length() const { return end_; }

private:
    bool open();
    // Where `size` bytes go: the smallest hole they fit, else the end.
    uint64_t placeFor(uint64_t size) const;
    // Whether `size` more bytes, written at `at`, leave `keepFree` free.
    bool roomFor(uint64_t at, uint64_t size, uint64_t keepFree) const;
    // Marks [at, at + size) unwanted: a hole whose room goes back to the
    // filesystem, the file cut where the hole reaches its end.
    void free(uint64_t at, uint64_t size);
    void empty();

    int fd_ = -1;
    bool stopped_ = false;  // no file could be made, or a write failed or found no room
    uint64_t end_ = 0;      // the file's length
    uint64_t wanted_ = 0;
    uint64_t puts_ = 0;
    std::map<uint64_t, uint64_t> holes_;  // at -> size, none touching another or the end
};

}  // namespace engine
