/*
 * For every input but the last, writes an output beside it where each page has a page of the last
 * file drawn under or over it. All inputs are opened together, and the overlay templates are made
 * upright from the last file before any output begins. Each base page is then taken upright and
 * given its own size. Both templates are placed at the base page's width and height, so the
 * overlay is stretched to the base's box.
 */
#include "combine/merge_writer.h"

#include "combine/combine_files.h"
#include "combine/upright_page.h"
#include "combine/writer_run.h"
#include "engine/pdf_engine.h"

namespace combine_writers {

CombineResult do_bg(const CombineJob& job, PdfEngine& engine, CombineProgress& progress) {
    WriterRun run(engine, progress);
    const QStringList outputs = combine_files::outputs(job.inputs, combine_files::Outputs::BesideEachButLast,
                                                       QStringLiteral("_Merged.pdf"));
    if (!run.begin(job.inputs, 2, outputs)) return run.result;

    combine_files::use_global_imports(engine);
    QString message;
    const QList<combine_files::Opened> files = combine_files::open_all(engine, job.inputs, message);
    if (files.isEmpty()) return run.fail(message);

    // The overlay pages become templates once and serve every output.
    engine.ReOpenImportFile(files.last().handle);
    const std::optional<UprightPage> odd_overlay = upright_page(engine, 1);
    const std::optional<UprightPage> even_overlay =
        files.last().pages == 2 ? upright_page(engine, 2) : odd_overlay;
    if (!odd_overlay || !even_overlay)
        return run.fail(
            combine_files::page_refused(engine, odd_overlay ? 2 : 1, job.inputs.last(), job.unit));
    const bool foreground = job.layer == MergeLayer::Foreground;

    progress.set_phase(QStringLiteral("Merging PDFs"));
    for (int i = 0; i < outputs.size(); ++i) {
        const QString& out = outputs.at(i);
        run.start_output(i, out);
        const int pages = files.at(i).pages;
        // Progress restarts at zero for each output.
        progress.set_progress(0, pages);
        engine.ReOpenImportFile(files.at(i).handle);
        for (int j = 1; j <= pages; ++j) {
            progress.set_progress(j, pages);
            const std::optional<UprightPage> base = upright_page(engine, j);
            if (!base) return run.fail(combine_files::page_refused(engine, j, job.inputs.at(i), job.unit));
            // j = 1 takes the odd overlay, j = 2 the even one, and j = 3 the odd one again.
            const UprightPage& overlay = j % 2 == 1 ? *odd_overlay : *even_overlay;
            engine.Append();
            // The merged page is the base page's, at its size however large.
            if (engine.SetPageSizeOfTemplate(base->templ) < 0)
                return run.fail(combine_files::page_refused(engine, j, job.inputs.at(i), job.unit));
            // The template placed first lies underneath: for Foreground the base goes first so the
            // overlay covers it, and for Background the order is reversed.
            const int first = foreground ? base->templ : overlay.templ;
            const int second = foreground ? overlay.templ : base->templ;
            engine.PlaceTemplateEx(first, 0, 0, base->width, base->height);
            engine.PlaceTemplateEx(second, 0, 0, base->width, base->height);
        }
        combine_files::close_inputs(engine, {files.at(i)});
        if (QString failed = run.close_output(out); !failed.isEmpty()) return run.fail(failed);
    }
    return run.succeed();
}

}  // namespace combine_writers
