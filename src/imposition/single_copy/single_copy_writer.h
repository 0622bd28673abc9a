#pragma once

#include "imposition/single_copy/single_copy_job.h"

class PdfEngine;
class RunProgress;

namespace single_copy_writer {

// Imposes `job.pdf_in` for single copy: every page, once or repeated, on the
// cells of a grid of sheets, in reading or cut-and-stack order, with its
// marks and job text. Writes `<stem>_single.pdf` beside the input or, with a
// stack size, `<stem>_1.pdf`, `<stem>_2.pdf` ... into the new folder
// "Variable Pages from <name>". The run button's phases and the two
// questions ("Over write ... ?", "Add N pages at end and proceed ?") go
// through `progress`. Whatever ends the call early leaves no output of this
// call behind, and the input is only ever read.
SingleCopyResult write_pdf(const SingleCopyJob& job, PdfEngine& engine, RunProgress& progress);

}  // namespace single_copy_writer
