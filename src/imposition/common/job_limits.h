#pragma once

#include <QString>

struct ImpositionJob;

namespace imposition {

// Why a job's sheet and lengths cannot make an output ("" when they can),
// checked before any file is begun: a sheet of no size ("Sheet size is
// small.") or past the largest PDF page, a print area of no size ("Please
// specify Sheet size and Print area") or larger than the sheet ("Improper
// Print area"), any other length past the bounds of Module1::length_refusal
// (given in the job's unit), and a typed margin that puts the block of pages
// wholly off the sheet ("Improper Margin Left", "Improper Margin Bottom"),
// each named by its field.
QString job_refusal(const ImpositionJob& job);

}  // namespace imposition
