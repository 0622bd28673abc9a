/*
 * Builds one output beside the first listed file from the first two files: the head of the first
 * file, the whole second file, then the rest of the first file. Both files are opened together
 * with global imports, so the writer switches between them by handle. The page text is read into a
 * PageSpan against the first file's page count, and a text that is refused fails the run before
 * any output is created. Progress counts every page of the output.
 */
#include "combine/insert_replace_writer.h"

#include "combine/combine_files.h"
#include "combine/page_span.h"
#include "combine/writer_run.h"
#include "engine/pdf_engine.h"

#include <algorithm>

namespace combine_writers {

CombineResult do_insert_replace(const CombineJob& job, PdfEngine& engine, CombineProgress& progress) {
    WriterRun run(engine, progress);
    const bool insert = job.operation == CombineOperation::Insert;
    // Only the first two rows are used, and begin with a need of 2 refuses a shorter list.
    const QStringList pair = job.inputs.mid(0, 2);
    const QStringList outputs =
        combine_files::outputs(pair, combine_files::Outputs::BesideFirst,
                               insert ? QStringLiteral("_Inserted.pdf") : QStringLiteral("_Replaced.pdf"));
    if (!run.begin(pair, 2, outputs)) return run.result;
    const QString& first_file = pair.at(0);
    const QString& out = outputs.first();

    combine_files::use_global_imports(engine);
    QString message;
    const QList<combine_files::Opened> files = combine_files::open_all(engine, pair, message);
    if (files.isEmpty()) return run.fail(message);
    const combine_files::Opened& first = files.at(0);
    const combine_files::Opened& second = files.at(1);

    // With a first file of 5 pages, insert after "2" gives head 2 and tail_start 3, while replace
    // "2-3" gives head 1 and tail_start 4.
    const std::optional<PageSpan> span = insert ? page_span::insert_after(job.page_text, first.pages)
                                                : page_span::replace_pages(job.page_text, first.pages);
    if (!span) {
        return run.fail(insert ? page_span::insert_refused(job.page_text, first_file, first.pages)
                               : page_span::replace_refused(job.page_text, first_file, first.pages));
    }

    progress.set_phase(insert ? QStringLiteral("Inserting PDFs") : QStringLiteral("Replacing PDFs"));
    engine.CreateNewPDF(out);
    // tail_start is at most one past the last page, so the tail here is never negative: 5 - 4 + 1
    // = 2 pages, and inserting after page 5 gives 5 - 6 + 1 = 0.
    const int tail = int(std::max<qint64>(first.pages - span->tail_start + 1, 0));
    const int total = span->head + second.pages + tail;
    int done = 0;
    engine.ReOpenImportFile(first.handle);
    for (int p = 1; p <= span->head; ++p) {
        if (engine.ImportPDFPage(p, 1.0, 1.0) < 0)
            return run.fail(combine_files::page_refused(engine, p, first_file, job.unit));
        progress.set_progress(++done, total);
    }
    engine.ReOpenImportFile(second.handle);
    if (QString refused = combine_files::append_pages(engine, pair.at(1), job.unit); !refused.isEmpty())
        return run.fail(refused);
    // The second file is added in one step, so progress jumps by its whole page count.
    done += second.pages;
    progress.set_progress(done, total);
    // The first file must be current again before its tail pages are imported.
    engine.ReOpenImportFile(first.handle);
    // The last `tail` pages, counted back from the end so no page number
    // past the last is ever formed.
    for (int k = tail; k >= 1; --k) {
        const int page = first.pages - k + 1;
        if (engine.ImportPDFPage(page, 1.0, 1.0) < 0)
            return run.fail(combine_files::page_refused(engine, page, first_file, job.unit));
        progress.set_progress(++done, total);
    }
    combine_files::close_inputs(engine, files);
    if (QString failed = run.close_output(out); !failed.isEmpty()) return run.fail(failed);
    return run.succeed();
}

}  // namespace combine_writers
