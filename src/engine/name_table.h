#pragma once

// Names looked up by their bytes, each with a number: a book's tens of
// thousands of destination names, held without a node (and a copy of the
// name) each, as a map of strings would. The names are the caller's: they
// must stay where they are as long as the table is used.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class NameTable {
public:
    // Room for `n` names without growing.
    void reserve(size_t n);
    // The place of `name` among those added, and whether it is new: added
    // with `value` where it is.
    std::pair<uint32_t, bool> insert(std::string_view name, uint32_t value);
    // The value of `name`, or nothing.
    const uint32_t* find(std::string_view name) const;
    uint32_t& value(uint32_t place) { return entries_[place].value; }
    // Points the name at `place` elsewhere (bytes equal to it).
    void moveName(uint32_t place, std::string_view name) { entries_[place].name = name; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string_view name;
        size_t hash;
        uint32_t value;
    };
    void rehash(size_t slots);
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;  // a power of two of them, at most half used: 0 free, else place + 1
};

}  // namespace engine
