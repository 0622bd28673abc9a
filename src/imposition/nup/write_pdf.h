#pragma once

#include "imposition/nup/nup_job.h"

class PdfEngine;
class RunProgress;

// The sheetwise n-up writer: every page of `job.pdf_in` becomes one sheet side
// of `<name>_ups.pdf` beside it, the page repeated in every cell of a grid,
// single-sided or as the fronts and backs of duplex sheets, with the mixed
// layout's extra block, the sheet-centre mark, the job text and the cut, fold,
// OPA and L marks the job asks for.
//
// The run button's phases and the progress bar go through `progress`
// (set_progress(0, 0) hides the bar). The writer shows no message: a failed
// result carries the text to show, and no output file is left behind.
NupResult ups_write_pdf(const NupJob& job, PdfEngine& engine, RunProgress& progress);
