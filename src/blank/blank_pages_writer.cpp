#include "blank/blank_pages_writer.h"

#include "blank/blank_messages.h"
#include "blank/blank_page_limit.h"
#include "controls/page_list.h"
#include "engine/pdf_engine.h"
#include "shared/file_messages.h"
#include "shared/output_files.h"
#include "shared/run_outputs.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The input as the run's messages name it: its file name, and the
// operator's unit, in which a page size refusal gives its bound.
struct Input {
    QString name;
    QString unit;
    // The message for its page `page`, which the engine refused.
    QString page_refused(const PdfEngine& engine, int page) const {
        return file_messages::page_refused(engine, page, name, unit);
    }
};

// One input's outcome: empty message and ok for a written output.
struct InputOutcome {
    bool ok = false;
    QString message;
};

InputOutcome failed(PdfEngine& engine, const QString& message) {
    // Nothing is written before CloseFile, so dropping the document leaves an
    // earlier output as it was and the engine clean for the next run.
    output_files::drop_output(engine);
    return {false, message};
}

// Blank pages of the size of input page 1, `first` its template, in its
// units and however large it is: "" when added, else why not.
QString add_blanks(PdfEngine& engine, std::int64_t count, int first, const Input& input,
                   const std::function<void()>& tick) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (engine.Append() < 0) return file_messages::unreadable(input.name);
        engine.SetColorSpace(PdfEngine::csDeviceCMYK);
        if (engine.SetPageSizeOfTemplate(first) < 0) return input.page_refused(engine, 1);
        if (tick) tick();
    }
    return QString();
}

// The message for an input whose pages the engine refused to import all at
// once: the first page it refuses alone, named with its cause. Imported
// again one by one into the output, which is dropped after.
QString whole_file_refused(PdfEngine& engine, int page_count, const Input& input) {
    for (int page = 1; page <= page_count; ++page)
        if (engine.ImportPDFPage(page, 1.0, 1.0) < 0) return input.page_refused(engine, page);
    return file_messages::unreadable(input.name);
}

// Builds the output's pages; "" when done, else why not.
QString run_steps(PdfEngine& engine, const std::vector<blank_order::Step>& steps, int first, int page_count,
                  const Input& input, const std::function<void()>& tick) {
    for (const auto& step : steps) {
        switch (step.kind) {
            case blank_order::StepKind::blanks:
                if (QString refused = add_blanks(engine, step.count, first, input, tick); !refused.isEmpty())
                    return refused;
                break;
            case blank_order::StepKind::input_page:
                if (engine.ImportPDFPage(step.page, 1.0, 1.0) < 0)
                    return input.page_refused(engine, step.page);
                break;
            case blank_order::StepKind::whole_file:
                if (engine.ImportPDFFile(step.page, 1.0, 1.0) < 0)
                    return whole_file_refused(engine, page_count, input);
                break;
        }
    }
    return QString();
}

InputOutcome write_one(const BlankPagesJob& job, const QString& input, const QString& output,
                       PdfEngine& engine, const std::function<void()>& tick) {
    const QString name = QFileInfo(input).fileName();
    // An earlier output is replaced without a question, but never a folder.
    if (const QString refusal = output_files::replace_refusal(output); !refusal.isEmpty())
        return {false, refusal};
    if (engine.OpenImportFile(input, 0, QString()) < 0)
        return failed(engine, file_messages::open_refused(engine, name));
    const int page_count = engine.GetInPageCount();
    if (page_count < 1) return failed(engine, file_messages::no_pages(name));
    // The interval is checked before the output exists, so a refused input
    // leaves nothing half-made on disk.
    if (!blank_order::interval_fits(job.counts.vpage, page_count)) {
        return failed(engine, "Number of pages not multiples of " + job.vpage_text);
    }

    const QString expanded = job.counts.ablanks > 0 ? page_list::pages(job.pg_after, page_count) : QString();
    // A count no output could hold is refused before the output is begun.
    if (const QString too_many =
            blank_limit::add_blanks_refusal(job.counts, page_count, expanded, engine.GetInObjectCount());
        !too_many.isEmpty())
        return failed(engine, too_many);

    engine.CreateNewPDF(output);
    // Every blank page takes the size of input page 1 as its template gives it.
    const Input named{name, job.unit};
    const int first = engine.ImportPage(1);
    if (first < 0) return failed(engine, named.page_refused(engine, 1));

    const QString refused = run_steps(engine, blank_order::plan(job.counts, page_count, expanded), first,
                                      page_count, named, tick);
    if (!refused.isEmpty()) return failed(engine, refused);
    const QString unwritten = output_files::write_output(engine, output);
    return {unwritten.isEmpty(), unwritten};
}

}  // namespace

QString blank_output_path(const QString& input) {
    const QFileInfo info(input);
    return info.dir().filePath(info.completeBaseName() + "_blank.pdf");
}

BlankPagesResult write_blank_pages(const BlankPagesJob& job, PdfEngine& engine,
                                   const std::function<void()>& tick) {
    BlankPagesResult result;
    // A group of no pages would never move through the input; refuse it before
    // any file is touched.
    if (blank_order::interval_too_small(job.counts)) {
        result.message = blank_messages::interval_too_small();
        return result;
    }
    const QStringList clashes = run_outputs::clashes(job.inputs, blank_output_path);
    int written = 0;
    for (qsizetype i = 0; i < job.inputs.size(); ++i) {
        const QString& input = job.inputs[i];
        // A dropped item that carried no file ends the run without a word.
        if (input.isEmpty()) return result;
        if (!clashes[i].isEmpty()) {
            result.left_out << clashes[i];
            continue;
        }
        result.last_input = input;
        const QString output = blank_output_path(input);
        const InputOutcome outcome = write_one(job, input, output, engine, tick);
        if (!outcome.ok) {
            result.message = outcome.message;
            return result;
        }
        result.last_output = output;
        ++written;
    }
    if (written == 0) return result;
    result.ok = true;
    // The count is of the outputs written, not of the inputs given.
    result.message = written == 1
                         ? QFileInfo(result.last_output).fileName() + " file created with blank pages."
                         : QString::number(written) + " files created with blank pages.";
    return result;
}
