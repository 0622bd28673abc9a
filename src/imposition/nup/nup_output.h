#pragma once

#include "imposition/nup/nup_job.h"

class PdfEngine;

// How every n-up writer opens its input and ends its output, so that a run
// either leaves a complete new `<name>_ups.pdf` or the one that was there
// before, untouched.
namespace nup {

// Why the job cannot make an output ("" when it can): the sheet, print area
// and lengths every imposition job is held to, and the job text size.
QString job_refusal(const NupJob& job);

// Opens `pdf_in` as the engine's import file. Its page count, or 0 with
// `message` set (file_messages::open_refused or no_pages).
int open_input(PdfEngine& engine, const QString& pdf_in, QString& message);

// Stops a run: the document is dropped unwritten and an earlier output stays
// as it was; the result is a failure carrying `message`.
NupResult discard_output(PdfEngine& engine, NupResult result, const QString& message);

// Writes the document over any earlier output, only once it is complete, and
// frees the engine. When the engine cannot write, the earlier output stays
// and the result carries file_messages::unwritable.
NupResult finish_output(PdfEngine& engine, NupResult result);

}  // namespace nup
