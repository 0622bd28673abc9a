#pragma once

#include "combine/combine_job.h"
#include "combine/combine_progress.h"

class PdfEngine;

// The two writers that turn every listed file into one PDF beside the first,
// named by its stem and "_Combined.pdf".
namespace combine_writers {

// The files one after another, every page at its own size. Each file is
// marked once its pages are in.
CombineResult do_combine(const CombineJob& job, PdfEngine& engine, CombineProgress& progress);

// Page 1 of every file, then page 2 of every file, and so on up to the
// longest file; a file that has run out of pages is skipped.
CombineResult do_int(const CombineJob& job, PdfEngine& engine, CombineProgress& progress);

}  // namespace combine_writers
