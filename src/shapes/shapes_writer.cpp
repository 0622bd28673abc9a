/*
 * Writes each input again as `<name>_shapes.pdf` with the job's shape drawn on chosen pages, all
 * through one PdfEngine passed in by the caller. run_files refuses a bad job before touching any
 * file, then works out the output clashes for the whole list once. It then calls write_pdf per
 * input and counts what was written. write_pdf refuses an output it cannot replace, opens the
 * input and copies every page as a template. It draws on the selected pages and closes the output.
 * Every failure after the input is opened goes through failed, which drops the half-built
 * document.
 */
#include "shapes/shapes_writer.h"

#include "controls/page_list.h"
#include "engine/pdf_engine.h"
#include "shapes/shape_drawing.h"
#include "shared/file_messages.h"
#include "shared/output_files.h"
#include "shared/run_outputs.h"
#include "shared/run_progress.h"

#include <QFileInfo>

namespace shapes_writer {

namespace {

// Returns the message so each failure point can be a single `return failed(...)`.
QString failed(PdfEngine& engine, const QString& message) {
    // Nothing reaches the disk before the output is written: dropping the
    // document leaves no half-written file and an earlier output as it was.
    output_files::drop_output(engine);
    return message;
}

}  // namespace

// For example, "docs/report.pdf" becomes "docs/report_shapes.pdf".
QString output_path(const QString& input) {
    return output_files::output_path(input, QStringLiteral("_shapes.pdf"));
}

QString write_pdf(const ShapesJob& job, const QString& input, const QString& output, PdfEngine& engine) {
    const QString name = QFileInfo(input).fileName();
    // Checked before the input is opened, so an output that cannot be replaced costs no engine
    // work.
    if (const QString refusal = output_files::replace_refusal(output); !refusal.isEmpty()) return refusal;
    if (engine.OpenImportFile(input, 0, QString()) < 0)
        return failed(engine, file_messages::open_refused(engine, name));
    const int page_count = engine.GetInPageCount();
    // An input with no pages is refused rather than written as an empty output.
    if (page_count < 1) return failed(engine, file_messages::no_pages(name));

    engine.CreateNewPDF(output);
    // The containment test below expects each page number framed by commas. That way page 3
    // matches ",3," but not ",13,".
    const QString selected = page_list::pages(job.pages, page_count);
    for (int p = 1; p <= page_count; ++p) {
        int templ = engine.ImportPage(p);
        if (templ < 0) return failed(engine, file_messages::page_refused(engine, p, name, job.unit));
        // The turn is applied to the template before w and h are read, so the shape is laid out on
        // the page as it appears.
        const int rotation = engine.GetInOrientation(p);
        if (rotation > 0) templ = engine.RotateTemplate(templ, rotation, false);
        const double w = engine.GetTemplWidth(templ);
        const double h = engine.GetTemplHeight(templ);
        engine.Append();
        engine.SetColorSpace(PdfEngine::csDeviceCMYK);
        // The page is the input page's, at its size however large.
        if (engine.SetPageSizeOfTemplate(templ) < 0)
            return failed(engine, file_messages::page_refused(engine, p, name, job.unit));
        // The input page is placed first and the shape is drawn afterwards, so the shape lies over
        // the page content.
        engine.PlaceTemplate(templ, 0, 0, w, h);
        if (selected.contains(QLatin1Char(',') + QString::number(p) + QLatin1Char(','))) {
            draw_shapes(engine, job, w, h);
        }
    }
    // The engine replaces an earlier output only once the new one is whole.
    if (engine.CloseFile() < 0)
        return failed(engine, file_messages::output_refused(engine, QFileInfo(output).fileName()));
    // Releases the document after a successful close, so the same engine can take the next input.
    engine.FreePDF();
    return QString();
}

// The repeat check runs first, then the length check; the first refusal is shown once and nothing
// is written. A non-empty clashes[i] skips that input with the clash as its message. With 1 output
// written the result reads "<name> file created.", with 3 it reads "Shapes added to 3 files.", and
// with none it is empty.
RunOutcome run_files(const ShapesJob& job, const QStringList& inputs, PdfEngine& engine,
                     RunProgress& progress, const std::function<void(const QString&)>& show_message) {
    RunOutcome outcome;
    QString refusal = repeat_refusal(job);
    if (refusal.isEmpty()) refusal = length_refusal(job);
    if (!refusal.isEmpty()) {
        show_message(refusal);
        return outcome;
    }
    const QStringList clashes = run_outputs::clashes(inputs, output_path);
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const QString& input = inputs[i];
        progress.set_file_name(QFileInfo(input).fileName());
        progress.set_phase(QStringLiteral("Reading PDF"));
        const QString output = output_path(input);
        outcome.pdf_out = output;
        const QString message = clashes[i].isEmpty() ? write_pdf(job, input, output, engine) : clashes[i];
        if (message.isEmpty()) {
            ++outcome.written;
            outcome.last_written = output;
        } else {
            show_message(message);
        }
        // After each file the phase goes back to the window's caption.
        progress.set_phase(QStringLiteral("Add Lines, Boxes or Circles"));
    }
    if (outcome.written == 1) {
        outcome.result_message = QFileInfo(outcome.last_written).fileName() + " file created.";
    } else if (outcome.written > 1) {
        outcome.result_message = "Shapes added to " + QString::number(outcome.written) + " files.";
    }
    return outcome;
}

}  // namespace shapes_writer
