/*
 * Writes a ToUnicode CMap for a font whose glyphs are two-byte codes: each glyph in the map
 * becomes one bfchar line giving its code and its text as UTF-16BE hex, and the lines are grouped
 * into counted blocks between a fixed header and trailer.
 */
#include "engine/font_cmap.h"

#include <cstdio>

namespace {

void appendHex4(std::string& out, unsigned value) {
    char buf[8];
    // The mask keeps four digits, so a value such as 0x12345 prints as 2345.
    std::snprintf(buf, sizeof buf, "%04X", value & 0xffffu);
    out += buf;
}

// UTF-16BE in hex, as a CMap destination string wants it.
std::string utf16Hex(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        // Lone surrogates and values past U+10FFFF become U+FFFD.
        if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = 0xfffd;
        if (c >= 0x10000) {
            // U+1F600 gives v = 0xF600, so D83D then DE00.
            const char32_t v = c - 0x10000;
            appendHex4(out, 0xd800 + (v >> 10));
            appendHex4(out, 0xdc00 + (v & 0x3ff));
        } else {
            appendHex4(out, c);
        }
    }
    return out;
}

}  // namespace

std::string toUnicodeCMap(const std::map<uint32_t, std::u32string>& glyphText) {
    std::string out =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n"
        "<0000> <FFFF>\n"
        "endcodespacerange\n";

    std::string block;
    int inBlock = 0;
    auto flush = [&] {
        if (inBlock == 0) return;
        out += std::to_string(inBlock) + " beginbfchar\n" + block + "endbfchar\n";
        block.clear();
        inBlock = 0;
    };
    for (const auto& [glyph, text] : glyphText) {
        // Glyph 0, codes beyond four hex digits and empty texts get no line.
        if (glyph == 0 || glyph > 0xffff || text.empty()) continue;
        block += '<';
        appendHex4(block, glyph);
        block += "> <" + utf16Hex(text) + ">\n";
        // A bfchar block may hold at most 100 entries.
        if (++inBlock == 100) flush();
    }
    // Writes the last, partly filled block; an empty map gives a CMap with no bfchar block.
    flush();

    out +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return out;
}
