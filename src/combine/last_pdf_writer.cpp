/*
 * For every input but the last, writes an output beside it holding that input's pages followed by
 * the last file's pages. All inputs are opened before any output is written. Each output is then
 * built by switching between its own input and the last file's handle.
 */
#include "combine/last_pdf_writer.h"

#include "combine/combine_files.h"
#include "combine/writer_run.h"
#include "engine/pdf_engine.h"

namespace combine_writers {

CombineResult do_last_pdf(const CombineJob& job, PdfEngine& engine, CombineProgress& progress) {
    WriterRun run(engine, progress);
    const QStringList outputs = combine_files::outputs(job.inputs, combine_files::Outputs::BesideEachButLast,
                                                       QStringLiteral("_Combined.pdf"));
    // At least two inputs are needed: one to receive the pages and one to append.
    if (!run.begin(job.inputs, 2, outputs)) return run.result;

    // The last file is read once and appended to every output from memory.
    engine.SetUseGlobalImpFiles(true);
    QString message;
    const QList<combine_files::Opened> files = combine_files::open_all(engine, job.inputs, message);
    if (files.isEmpty()) return run.fail(message);
    const combine_files::Opened& last = files.last();

    progress.set_phase(QStringLiteral("Combining PDFs"));
    for (int i = 0; i < outputs.size(); ++i) {
        const QString& out = outputs.at(i);
        run.start_output(i, out);
        engine.ReOpenImportFile(files.at(i).handle);
        if (QString refused = combine_files::append_pages(engine, job.inputs.at(i), job.unit);
            !refused.isEmpty())
            return run.fail(refused);
        engine.ReOpenImportFile(last.handle);
        if (QString refused = combine_files::append_pages(engine, job.inputs.last(), job.unit);
            !refused.isEmpty())
            return run.fail(refused);
        // Only this output's input is closed; the last file stays open for the outputs that
        // follow.
        combine_files::close_inputs(engine, {files.at(i)});
        if (QString failed = run.close_output(out); !failed.isEmpty()) return run.fail(failed);
    }
    return run.succeed();
}

}  // namespace combine_writers
