/*
 * Keeps names in insertion order in a vector and finds them through a power-of-two slot array, at
 * most half full, probed linearly. Each slot holds place + 1, with 0 free, so a probe always meets
 * a free slot and stops.
 */
#include "engine/name_table.h"

#include <functional>

namespace engine {

void NameTable::reserve(size_t n) {
    entries_.reserve(n);
    // For n = 100 this gives 256 slots; the table never shrinks.
    size_t slots = 16;
    while (slots < 2 * n) slots *= 2;
    if (slots > slots_.size()) rehash(slots);
}

void NameTable::rehash(size_t slots) {
    slots_.assign(slots, 0);
    const size_t mask = slots - 1;
    for (size_t place = 0; place < entries_.size(); ++place) {
        // Reinserts by the stored hash, hashing no name again.
        size_t at = entries_[place].hash & mask;
        while (slots_[at]) at = (at + 1) & mask;
        slots_[at] = uint32_t(place + 1);
    }
}

std::pair<uint32_t, bool> NameTable::insert(std::string_view name, uint32_t value) {
    // Grows before adding: with 16 slots, the ninth name doubles them to 32.
    if (2 * (entries_.size() + 1) > slots_.size()) rehash(slots_.empty() ? 16 : 2 * slots_.size());
    const size_t hash = std::hash<std::string_view>()(name);
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    for (; slots_[at]; at = (at + 1) & mask) {
        const Entry& e = entries_[slots_[at] - 1];
        // A duplicate keeps its first place and value.
        if (e.hash == hash && e.name == name) return {slots_[at] - 1, false};
    }
    entries_.push_back({name, hash, value});
    slots_[at] = uint32_t(entries_.size());
    return {uint32_t(entries_.size() - 1), true};
}

const uint32_t* NameTable::find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const size_t hash = std::hash<std::string_view>()(name);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask; slots_[at]; at = (at + 1) & mask) {
        const Entry& e = entries_[slots_[at] - 1];
        if (e.hash == hash && e.name == name) return &e.value;
    }
    return nullptr;
}

}  // namespace engine
