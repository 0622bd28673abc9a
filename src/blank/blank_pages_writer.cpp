#include "blank/blank_pages_writer.h"

#include "blank/blank_messages.h"
#include "controls/page_list.h"
#include "engine/pdf_engine.h"
#include "shared/file_messages.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct PageSize {
    double width = 0;
    double height = 0;
};

// One input's outcome: empty message and ok for a written output.
struct InputOutcome {
    bool ok = false;
    QString message;
};

InputOutcome failed(PdfEngine& engine, const QString& message) {
    // Nothing is written before CloseFile, so dropping the document leaves no
    // output behind and the engine clean for the next run.
    engine.FreePDF();
    return {false, message};
}

bool add_blanks(PdfEngine& engine, std::int64_t count, const PageSize& size) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (engine.Append() < 0) return false;
        engine.SetColorSpace(PdfEngine::csDeviceCMYK);
        engine.SetPageWidth(size.width);
        engine.SetPageHeight(size.height);
    }
    return true;
}

bool run_steps(PdfEngine& engine, const std::vector<blank_order::Step>& steps, const PageSize& size) {
    for (const auto& step : steps) {
        switch (step.kind) {
            case blank_order::StepKind::blanks:
                if (!add_blanks(engine, step.count, size)) return false;
                break;
            case blank_order::StepKind::input_page:
                if (engine.ImportPDFPage(step.page, 1.0, 1.0) < 0) return false;
                break;
            case blank_order::StepKind::whole_file:
                if (engine.ImportPDFFile(step.page, 1.0, 1.0) < 0) return false;
                break;
        }
    }
    return true;
}

InputOutcome write_one(const BlankPagesJob& job, const QString& input, const QString& output,
                       PdfEngine& engine) {
    const QString name = QFileInfo(input).fileName();
    if (engine.OpenImportFile(input, 0, QString()) < 0)
        return failed(engine, file_messages::unreadable(name));
    const int page_count = engine.GetInPageCount();
    if (page_count < 1) return failed(engine, file_messages::no_pages(name));
    // The interval is checked before the output exists, so a refused input
    // leaves nothing half-made on disk.
    if (!blank_order::interval_fits(job.counts.vpage, page_count)) {
        return failed(engine, "Number of pages not multiples of " + job.vpage_text);
    }

    engine.CreateNewPDF(output);
    // Every blank page takes the size of input page 1 as its template gives it.
    const int first = engine.ImportPage(1);
    if (first < 0) return failed(engine, file_messages::unreadable(name));
    const PageSize size{engine.GetTemplWidth(first), engine.GetTemplHeight(first)};

    const QString expanded = job.counts.ablanks > 0 ? page_list::pages(job.pg_after, page_count) : QString();
    if (!run_steps(engine, blank_order::plan(job.counts, page_count, expanded), size)) {
        return failed(engine, file_messages::unreadable(name));
    }
    if (engine.CloseFile() < 0)
        return failed(engine, file_messages::unwritable(QFileInfo(output).fileName()));
    engine.FreePDF();
    return {true, QString()};
}

}  // namespace

QString blank_output_path(const QString& input) {
    const QFileInfo info(input);
    return info.dir().filePath(info.completeBaseName() + "_blank.pdf");
}

BlankPagesResult write_blank_pages(const BlankPagesJob& job, PdfEngine& engine) {
    BlankPagesResult result;
    // A group of no pages would never move through the input; refuse it before
    // any file is touched.
    if (blank_order::interval_too_small(job.counts)) {
        result.message = blank_messages::interval_too_small();
        return result;
    }
    for (const QString& input : job.inputs) {
        // A dropped item that carried no file ends the run without a word.
        if (input.isEmpty()) return result;
        result.last_input = input;
        const QString output = blank_output_path(input);
        const InputOutcome outcome = write_one(job, input, output, engine);
        if (!outcome.ok) {
            result.message = outcome.message;
            return result;
        }
        result.last_output = output;
    }
    if (job.inputs.isEmpty()) return result;
    result.ok = true;
    result.message = job.inputs.size() == 1
                         ? QFileInfo(result.last_output).fileName() + " file created with blank pages."
                         : QString::number(job.inputs.size()) + " files created with blank pages.";
    return result;
}
