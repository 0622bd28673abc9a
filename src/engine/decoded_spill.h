#pragma once

// Decoded bytes set aside in a temporary file, for the object streams that
// the decoding budget lets go (object_stream.h): a stream set aside is read
// back from here, a piece or whole, rather than decoded again, so that a
// job whose readers move between more streams than the budget holds
// decodes each once. The file has no name (removed as soon as it is made),
// so nothing of it outlives the program; it is emptied whenever nothing in
// it is wanted any more.

#include <cstdint>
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

    // Keeps `bytes`; nothing where the file cannot take them (no temporary
    // folder, a full disk): the caller lets them go as it would without a
    // spill. A failure leaves the file as it was.
    std::optional<Place> put(std::string_view bytes);
    // `size` bytes from `from` within `place` into `into`; false where they
    // cannot be read back.
    bool read(const Place& place, uint64_t from, size_t size, char* into) const;
    // The bytes at `place` are no longer wanted.
    void drop(const Place& place);
    // The bytes kept and wanted.
    uint64_t wanted() const { return wanted_; }

private:
    bool open();

    int fd_ = -1;
    bool failed_ = false;  // no file could be made: not tried again
    uint64_t end_ = 0;     // the file's length
    uint64_t wanted_ = 0;
};

}  // namespace engine
