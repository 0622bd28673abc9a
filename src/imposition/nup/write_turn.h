#pragma once

#include "imposition/nup/nup_job.h"

class PdfEngine;
class RunProgress;

// The work-and-turn writer: the pages of `job.pdf_in`, which must be an even
// number of one size, go onto sheets of `<name>_ups.pdf` beside it, each odd
// page in the left half of the sheet and the page after it (its back) in the
// mirror-image column of the right half, so that the sheet is printed, turned
// over about its vertical centre line and printed again with the same plate.
// The last sheet is filled with empty cells, or with the document repeated
// from page 1 when `fill_blanks` is set. Sheet-centre mark, job text, cut
// marks and the OPA or L marks as the job asks.
//
// Phases and the progress bar go through `progress` (set_progress(0, 0) hides
// the bar). The writer shows no message: a failed result carries the text to
// show, and no output file is left behind.
NupResult ups_write_turn(const NupJob& job, PdfEngine& engine, RunProgress& progress);
