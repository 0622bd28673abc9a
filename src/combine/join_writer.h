#pragma once

#include "combine/combine_job.h"
#include "combine/combine_progress.h"

class PdfEngine;

namespace combine_writers {

// Beside every listed file but the last, `<stem>_Join_left.pdf` (right, top,
// bottom): each of its pages with the one page of the last file beside it
// on the chosen side, neither scaled, on a page as wide (left, right) or as
// high (top, bottom) as the two together. Every page is placed upright, as a
// viewer shows it. A last file of more than one page is refused before any
// output is made.
CombineResult do_join(const CombineJob& job, PdfEngine& engine, CombineProgress& progress);

}  // namespace combine_writers
