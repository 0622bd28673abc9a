#pragma once

#include "variable_data/vd_job.h"
#include "variable_data/vd_run.h"

class PdfEngine;

// Draws barcode row `page.cr` of `job` as symbology `symbology` (20, 13, 34,
// 8, 3 or 58) on the page open in `engine`: the bars scaled to the row's
// width and height, an optional white box and the human-readable text.
// Data the encoder refuses draws nothing and is reported through `sink`.
void write_var_barcode(const VdJob& job, const VdPageState& page, PdfEngine& engine, int symbology,
                       const VdMessageSink& sink);
