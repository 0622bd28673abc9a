#pragma once

#include "shapes/shapes_job.h"

#include <QString>
#include <QStringList>

#include <functional>

class PdfEngine;
class RunProgress;

// Writing `<name>_shapes.pdf` beside each input: every page copied at its own
// size with its rotation turned into the content, and the job's shape drawn
// on the pages its page list names.
namespace shapes_writer {

// The output of `input`: its name stem (up to the first ".pdf") followed by
// "_shapes.pdf", in its folder.
QString output_path(const QString& input);

// One input written to `output`. "" on success, else the message for the
// operator; a failed input leaves no output behind and an earlier output of
// that name as it was (an earlier output that could not be replaced is
// reported as "Unable to delete existing <name>" with its error code).
QString write_pdf(const ShapesJob& job, const QString& input, const QString& output, PdfEngine& engine);

struct RunOutcome {
    // The output named for the last input, whether or not it was written.
    QString pdf_out;
    // How many outputs were written, and the last of them.
    int written = 0;
    QString last_written;
    // The message that reports the result; "" when nothing was written.
    QString result_message;
};

// Every input in order: the file shown, the phase "Reading PDF" on the run
// button, the output written. A file that fails has its message shown and
// the run goes on with the next; an input whose output would replace one of
// the run's inputs, or the output of an earlier input, is left out. A job
// whose repeat count is refused (repeat_refusal) has that message shown once
// and writes nothing.
RunOutcome run_files(const ShapesJob& job, const QStringList& inputs, PdfEngine& engine,
                     RunProgress& progress, const std::function<void(const QString&)>& show_message);

}  // namespace shapes_writer
