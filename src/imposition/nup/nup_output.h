#pragma once

#include "imposition/nup/nup_job.h"

class PdfEngine;

// How every n-up writer opens its input and ends its output, so that a run
// either leaves a complete `<name>_ups.pdf` or nothing of that name.
namespace nup {

// Opens `pdf_in` as the engine's import file. Its page count, or 0 with
// `message` set ("Unable to open <name>: ..." or "<name> has no pages.").
int open_input(PdfEngine& engine, const QString& pdf_in, QString& message);

// Stops a run: the document is dropped unwritten and any file of the
// output's name goes too; the result is a failure carrying `message`.
NupResult discard_output(PdfEngine& engine, NupResult result, const QString& message);

// Writes the document and frees the engine. When the engine cannot write,
// nothing of the output's name remains and the result says
// "Unable to write <name>.".
NupResult finish_output(PdfEngine& engine, NupResult result);

}  // namespace nup
