#pragma once

#include "imposition/nup/nup_job.h"

class PdfEngine;
class RunProgress;

// The work-and-tumble writer: as ups_write_turn, but each back stands in the
// same column as its front, in the mirror-image row about the block's
// horizontal centre line (the sheet is turned over head to foot), and in the
// upright layout it stands on its head. The cells are filled column by column,
// the job text is always 10 points, and the last caption is "Writing PDF".
NupResult ups_write_tumble(const NupJob& job, PdfEngine& engine, RunProgress& progress);
