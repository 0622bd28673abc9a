#pragma once

#include "combine/combine_job.h"
#include "combine/combine_progress.h"

class PdfEngine;

namespace combine_writers {

// Beside every listed file but the last, `<stem>_Combined.pdf`: that file's
// pages followed by every page of the last file. Every input is opened
// before the first output is written.
CombineResult do_last_pdf(const CombineJob& job, PdfEngine& engine, CombineProgress& progress);

}  // namespace combine_writers
