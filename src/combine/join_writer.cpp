#include "combine/join_writer.h"

#include "combine/combine_files.h"
#include "combine/upright_page.h"
#include "combine/writer_run.h"
#include "engine/pdf_engine.h"
#include "shared/input_page_size.h"
#include "shared/length_limits.h"

#include <QFileInfo>
#include <QSizeF>

namespace combine_writers {

namespace {

QString suffix(JoinSide side) {
    switch (side) {
        case JoinSide::Left:
            return QStringLiteral("_Join_left.pdf");
        case JoinSide::Right:
            return QStringLiteral("_Join_right.pdf");
        case JoinSide::Top:
            return QStringLiteral("_Join_top.pdf");
        case JoinSide::Bottom:
            break;
    }
    return QStringLiteral("_Join_bottom.pdf");
}

// The output page of `input` with `joined` on `side`: the two side by side
// or one above the other, as wide or as high as both together.
QSizeF joined_size(JoinSide side, const UprightPage& input, const UprightPage& joined) {
    if (side == JoinSide::Left || side == JoinSide::Right) return {input.width + joined.width, input.height};
    return {input.width, input.height + joined.height};
}

// The refusal of page `page` of `path` joined with the last file's page,
// which makes a page larger than readers take, naming both files and giving
// the bound in `unit`.
QString joined_size_refusal(PdfEngine& engine, const QString& path, int page, const QString& joined_path,
                            const QString& unit) {
    const QString field = QStringLiteral("Page %1 of %2 joined with %3")
                              .arg(page)
                              .arg(QFileInfo(path).fileName(), QFileInfo(joined_path).fileName());
    return Module1::page_too_large(field, engine.GetInPageUserUnit(page), unit);
}

// One output page, made from page `page` of the current import file: its
// size and where the input page and the joined page go. False where the
// engine refuses the size.
bool join_page(PdfEngine& engine, JoinSide side, int page, const UprightPage& input,
               const UprightPage& joined) {
    const double w = input.width, h = input.height, jw = joined.width, jh = joined.height;
    const QSizeF size = joined_size(side, input, joined);
    engine.Append();
    if (!size_in_input_units(engine, page, size.width(), size.height())) return false;
    switch (side) {
        case JoinSide::Left:
            engine.PlaceTemplateEx(joined.templ, 0, 0, jw, jh);
            engine.PlaceTemplateEx(input.templ, jw, 0, w, h);
            break;
        case JoinSide::Right:
            engine.PlaceTemplateEx(input.templ, 0, 0, w, h);
            engine.PlaceTemplateEx(joined.templ, w, 0, jw, jh);
            break;
        case JoinSide::Top:
            engine.PlaceTemplateEx(input.templ, 0, 0, w, h);
            engine.PlaceTemplateEx(joined.templ, 0, h, jw, jh);
            break;
        case JoinSide::Bottom:
            engine.PlaceTemplateEx(joined.templ, 0, 0, jw, jh);
            engine.PlaceTemplateEx(input.templ, 0, jh, w, h);
            break;
    }
    return true;
}

}  // namespace

CombineResult do_join(const CombineJob& job, PdfEngine& engine, CombineProgress& progress) {
    WriterRun run(engine, progress);
    const QStringList outputs =
        combine_files::outputs(job.inputs, combine_files::Outputs::BesideEachButLast, suffix(job.side));
    if (!run.begin(job.inputs, 2, outputs)) return run.result;

    combine_files::use_global_imports(engine);
    QString message;
    const auto last = combine_files::open_input(engine, job.inputs.last(), message);
    if (!last) return run.fail(message);
    if (last->pages > 1) return run.fail(QStringLiteral("Last PDF should have only one page."));
    const std::optional<UprightPage> joined = upright_page(engine, 1);
    if (!joined) return run.fail(combine_files::page_refused(engine, 1, job.inputs.last(), job.unit));
    const QList<combine_files::Opened> files =
        combine_files::open_all(engine, job.inputs.mid(0, outputs.size()), message);
    if (files.isEmpty()) return run.fail(message);

    progress.set_phase(QStringLiteral("Merging PDFs"));
    for (int i = 0; i < outputs.size(); ++i) {
        const QString& out = outputs.at(i);
        run.start_output(i, out);
        engine.ReOpenImportFile(files.at(i).handle);
        for (int j = 1; j <= files.at(i).pages; ++j) {
            const std::optional<UprightPage> page = upright_page(engine, j);
            if (!page) return run.fail(combine_files::page_refused(engine, j, job.inputs.at(i), job.unit));
            if (!join_page(engine, job.side, j, *page, *joined))
                return run.fail(
                    joined_size_refusal(engine, job.inputs.at(i), j, job.inputs.last(), job.unit));
        }
        combine_files::close_inputs(engine, {files.at(i)});
        if (QString failed = run.close_output(out); !failed.isEmpty()) return run.fail(failed);
    }
    return run.succeed();
}

}  // namespace combine_writers
