/*
 * Bookkeeping shared by the writers. A WriterRun lives for one writer call, holds the result being
 * built, and frees the engine's document in its destructor, so every return path releases it.
 * begin runs every check before any output is made. start_output and close_output bracket each
 * output, and fail or succeed settles the result.
 */
#include "combine/writer_run.h"

#include "combine/combine_files.h"
#include "engine/pdf_engine.h"
#include "shared/output_files.h"

WriterRun::WriterRun(PdfEngine& engine_, CombineProgress& progress_) : engine(engine_), progress(progress_) {}

WriterRun::~WriterRun() { engine.FreePDF(); }

bool WriterRun::begin(const QStringList& inputs, int needed, const QStringList& outputs) {
    progress.set_phase(QStringLiteral("Reading PDF"));
    // Too few inputs or no outputs fails with an empty message.
    if (inputs.size() < needed || outputs.isEmpty()) {
        fail(QString());
        return false;
    }
    // pdf_out is set before the clash check, so a refused result still names the intended output.
    result.pdf_out = outputs.first();
    const QString clash = combine_files::output_among_inputs(outputs, inputs);
    if (!clash.isEmpty()) {
        fail(clash);
        return false;
    }
    // An output that could not replace what stands at its name stops the run
    // before the first output, not halfway through the list.
    for (const QString& output : outputs) {
        const QString refusal = output_files::replace_refusal(output);
        if (!refusal.isEmpty()) {
            fail(refusal);
            return false;
        }
    }
    return true;
}

CombineResult WriterRun::fail(const QString& message) {
    result.ok = false;
    result.message = message;
    return result;
}

CombineResult WriterRun::succeed() {
    // Restores the window's phase title and clears the progress bar.
    progress.set_phase(QStringLiteral("Combine PDF"));
    progress.set_progress(0, 0);
    result.ok = true;
    result.message.clear();
    return result;
}

void WriterRun::start_output(int row, const QString& path) {
    progress.mark_row(row);
    // pdf_out follows the latest output started, so after a run with several outputs it names the
    // last one.
    result.pdf_out = path;
    engine.CreateNewPDF(path);
}

QString WriterRun::close_output(const QString& path) {
    const QString message = combine_files::close_output(engine, path);
    // Only an output closed without a message is recorded among the outputs.
    if (message.isEmpty()) result.outputs.append(path);
    return message;
}
