/*
 * Gives each name a distinct form and keeps its bytes for this object's lifetime: take() looks the
 * name up in the table, copies a new name into block storage through keep(), and for a taken one
 * tries numbered suffixes, starting after the count stored with it.
 */
#include "engine/free_name.h"

#include <charconv>
#include <cstring>

namespace engine {

namespace {

// Names up to 64 KiB share blocks of this size; longer ones get a block of their own.
constexpr size_t kBlock = size_t(64) << 10;

}  // namespace

std::string_view TakenNames::keep(std::string_view name) {
    if (name.empty()) return {};
    char* at = nullptr;
    if (name.size() > kBlock) {
        // Put before the others: the last block stays the one being filled.
        at = blocks_.insert(blocks_.begin(), std::make_unique<char[]>(name.size()))->get();
    } else {
        // A name that does not fit the space left starts a new block; the old block's tail stays
        // unused.
        if (name.size() > left_) {
            blocks_.push_back(std::make_unique<char[]>(kBlock));
            left_ = kBlock;
        }
        at = blocks_.back().get() + (kBlock - left_);
        left_ -= name.size();
    }
    std::memcpy(at, name.data(), name.size());
    return {at, name.size()};
}

std::string_view TakenNames::take(std::string_view name) {
    // The value kept with a name is the last suffix given it; 0 means none yet.
    const auto [own, free] = table_.insert(name, 0);
    if (free) {
        const std::string_view kept = keep(name);
        table_.moveName(own, kept);
        return kept;
    }
    // A name opening with the UTF-16BE mark gets a zero byte before each suffix character, so "+2"
    // is written as 00 2B 00 32.
    const bool utf16 = name.size() >= 2 && name[0] == '\xfe' && name[1] == '\xff';
    uint32_t n = table_.value(own);
    std::string given;
    for (;;) {
        char suffix[16] = {'+'};
        const char* end = std::to_chars(suffix + 1, suffix + sizeof suffix, ++n).ptr;
        given.assign(name);
        for (const char* c = suffix; c != end; ++c) {
            if (utf16) given += '\0';
            given += *c;
        }
        const auto [place, fresh] = table_.insert(given, 0);
        if (!fresh) continue;
        const std::string_view kept = keep(given);
        table_.moveName(place, kept);
        // Storing n means the next clash starts after it: with "x" and "x+1" given, a third "x"
        // tries "x+2" first.
        table_.value(own) = n;
        return kept;
    }
}

}  // namespace engine
