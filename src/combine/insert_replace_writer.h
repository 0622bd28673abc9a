#pragma once

#include "combine/combine_job.h"
#include "combine/combine_progress.h"

class PdfEngine;

namespace combine_writers {

// The second listed PDF inserted after a page of the first (Insert, into
// `<stem>_Inserted.pdf`) or put in place of a page or range of the first
// (Replace, into `<stem>_Replaced.pdf`), beside the first file. The page
// text is checked against the first file's page count before anything is
// written. Rows after the second are not read.
CombineResult do_insert_replace(const CombineJob& job, PdfEngine& engine, CombineProgress& progress);

}  // namespace combine_writers
