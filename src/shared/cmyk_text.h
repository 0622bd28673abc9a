#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Reading a CMYK colour text ("0 0 0 1" is black): four ink amounts from 0 to
// 1, cyan first, separated by single blanks. Field k is the k-th piece between
// single blanks, so two blanks in a row make an empty field; a missing or
// non-numeric field reads as 0 and fields after the fourth are ignored. The
// keywords "None", "Random" and "Gradient" therefore read as no ink.
namespace cmyk_text {

// The four amounts as typed (not clamped), for SetFillColor / SetStrokeColor.
std::array<double, 4> components(const QString& text);

// The packed colour of the shadings: each amount times 255, truncated toward
// zero (0.5 gives 127, 0.58 gives 147, 1 gives 255), packed by PdfEngine::CMYK.
uint32_t ink(const QString& text);

}  // namespace cmyk_text
