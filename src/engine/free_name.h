#pragma once

// Names made distinct where the files an output joins use one name for
// different things (form fields, named destinations).

#include "engine/name_table.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TakenNames {
public:
    // Room for `n` names without growing.
    void reserve(size_t n) { table_.reserve(n); }
    // `name`, or where it is taken, the first of "name+1", "name+2", ... that
    // is not, the suffix written as the name is (UTF-16 or bytes); the name
    // given is taken from then on. Each name taken keeps the last suffix
    // given it (those below it stay taken), so that thousands of names alike
    // do not each try every suffix before theirs. The name given stays as
    // long as this does.
    std::string_view take(std::string_view name);

private:
    // `name` copied where it stays.
    std::string_view keep(std::string_view name);
    NameTable table_;
    // The names' bytes, in blocks (a name longer than a block in its own).
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t left_ = 0;  // free bytes at the end of the last block
};

}  // namespace engine
