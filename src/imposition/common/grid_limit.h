#pragma once

#include <QString>

namespace imposition {

// The most cells one sheet side may hold. More is no job anyone can print (a
// near-zero scale or page size, or counts typed by mistake), and laying it
// out would take minutes and megabytes, so such a grid is refused.
inline constexpr long long kMaxCellsPerSide = 10000;

// The refusal of a grid of `cells` cells, past the limit: "Too many pages on
// one sheet side (<cells>). Please check Columns and Rows."
QString too_many_cells(double cells);

}  // namespace imposition
