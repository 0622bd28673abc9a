#pragma once

#include <cstdint>
#include <map>
#include <string>

// The text of a ToUnicode CMap that maps 2-byte glyph ids back to the Unicode
// text they stand for, so viewers can search and copy text set in a subset.
// Glyph 0 (.notdef) is left out: it stands for every character a face lacks.
std::string toUnicodeCMap(const std::map<uint32_t, std::u32string>& glyphText);
