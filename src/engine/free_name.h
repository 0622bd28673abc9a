#pragma once

// Names made distinct where the files an output joins use one name for
// different things (form fields, named destinations).

#include <string>
#include <unordered_map>

namespace engine {

// `name`, or where it is taken, the first of "name+1", "name+2", ... that
// is not, the suffix written as the name is (UTF-16 or bytes); the name
// given is taken from then on. `taken`: each name taken, with the last
// suffix given it (those below it stay taken), so that thousands of names
// alike do not each try every suffix before theirs.
std::string freeName(const std::string& name, std::unordered_map<std::string, int>& taken);

}  // namespace engine
