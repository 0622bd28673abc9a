#include "engine/free_name.h"

namespace engine {

std::string freeName(const std::string& name, std::unordered_map<std::string, int>& taken) {
    const auto [own, free] = taken.try_emplace(name, 0);
    if (free) return name;
    const bool utf16 = name.size() >= 2 && name[0] == '\xfe' && name[1] == '\xff';
    int& n = own->second;
    std::string given;
    do {
        given = name;
        for (const char c : "+" + std::to_string(++n)) {
            if (utf16) given += '\0';
            given += c;
        }
    } while (!taken.try_emplace(given, 0).second);
    return given;
}

}  // namespace engine
