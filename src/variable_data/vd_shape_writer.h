#pragma once

#include "variable_data/vd_job.h"

class PdfEngine;

// The writers of shape rows: each draws row `page.cr` of `job` on the page
// open in `engine`, flat-coloured or filled with the gradient spec of its
// Outline cell, inside one saved graphics state. A label text widens the
// shape by its measured width and is never drawn.
void write_var_rect(const VdJob& job, const VdPageState& page, PdfEngine& engine);
void write_var_circle(const VdJob& job, const VdPageState& page, PdfEngine& engine);
void write_var_line(const VdJob& job, const VdPageState& page, PdfEngine& engine);
