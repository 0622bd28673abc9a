#pragma once

#include <QString>

#include <array>

// The imposition writers take their mark colours as CMYK colour texts
// ("0 0 0 1"), as the colour pickers of their windows give them.
namespace imposition {

// Cyan, magenta, yellow and black, 0 to 1.
using CmykValues = std::array<double, 4>;

// The four numbers of a CMYK colour text: its fields 1 to 4 at single blanks,
// each the number it begins with; a missing, empty or non-numeric field is 0,
// so a word such as "None" gives no ink at all.
CmykValues cmyk_from_text(const QString& text);

}  // namespace imposition
