/*
 * Two writers that build one output beside the first input from every listed file, both named with
 * the "_Combined.pdf" suffix. Each starts a WriterRun, which checks the inputs and the output name
 * before anything is written and frees the engine's document when the writer returns. Pages are
 * then imported into a new PDF, and the output is closed through the run, which records it.
 * do_combine reads the files one at a time in list order; do_int opens them all together and takes
 * pages in turn.
 */
#include "combine/concatenate_writer.h"

#include "combine/combine_files.h"
#include "combine/writer_run.h"
#include "engine/pdf_engine.h"

#include <algorithm>

namespace combine_writers {

namespace {

const QString kSuffix = QStringLiteral("_Combined.pdf");

}  // namespace

CombineResult do_combine(const CombineJob& job, PdfEngine& engine, CombineProgress& progress) {
    WriterRun run(engine, progress);
    const QStringList outputs =
        combine_files::outputs(job.inputs, combine_files::Outputs::BesideFirst, kSuffix);
    // begin needs at least one input; when it refuses, its result already holds the message, so
    // that result is returned unchanged.
    if (!run.begin(job.inputs, 1, outputs)) return run.result;
    const QString& out = outputs.first();

    progress.set_phase(QStringLiteral("Combining PDFs"));
    engine.CreateNewPDF(out);
    // One file open at a time: a long list needs no more memory than its
    // largest file. The engine's import settings are left as they are.
    for (int i = 0; i < job.inputs.size(); ++i) {
        const QString& input = job.inputs.at(i);
        QString message;
        if (!combine_files::open_input(engine, input, message)) return run.fail(message);
        message = combine_files::append_pages(engine, input, job.unit);
        if (!message.isEmpty()) return run.fail(message);
        engine.CloseImportFile();
        // A row is marked only after its file's pages are in and the file is closed, so a failure
        // leaves the failing row unmarked.
        progress.mark_row(i);
    }
    if (QString failed = run.close_output(out); !failed.isEmpty()) return run.fail(failed);
    return run.succeed();
}

CombineResult do_int(const CombineJob& job, PdfEngine& engine, CombineProgress& progress) {
    WriterRun run(engine, progress);
    const QStringList outputs =
        combine_files::outputs(job.inputs, combine_files::Outputs::BesideFirst, kSuffix);
    if (!run.begin(job.inputs, 1, outputs)) return run.result;
    const QString& out = outputs.first();

    // Every file stays open beside the others, so each page is fetched by
    // switching files rather than opening one again.
    combine_files::use_global_imports(engine);
    QString message;
    const QList<combine_files::Opened> files = combine_files::open_all(engine, job.inputs, message);
    // An empty list means open_all failed, with the reason left in message.
    if (files.isEmpty()) return run.fail(message);

    progress.set_phase(QStringLiteral("Combining PDFs"));
    engine.CreateNewPDF(out);
    int longest = 0;
    // The longest file sets the number of rounds. For example, files of 3 and 1 pages give 1a, 1b,
    // 2a, 3a.
    for (const auto& file : files) longest = std::max(longest, file.pages);
    for (int page = 1; page <= longest; ++page) {
        for (int k = 0; k < files.size(); ++k) {
            if (page > files.at(k).pages) continue;
            engine.ReOpenImportFile(files.at(k).handle);
            // A negative return means the engine refused the page, and the run stops with a
            // message naming that page and its file.
            if (engine.ImportPDFPage(page, 1.0, 1.0) < 0)
                return run.fail(combine_files::page_refused(engine, page, job.inputs.at(k), job.unit));
        }
    }
    // The inputs are closed before the output is closed and recorded.
    combine_files::close_inputs(engine, files);
    if (QString failed = run.close_output(out); !failed.isEmpty()) return run.fail(failed);
    return run.succeed();
}

}  // namespace combine_writers
