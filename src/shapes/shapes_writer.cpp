#include "shapes/shapes_writer.h"

#include "controls/page_list.h"
#include "engine/pdf_engine.h"
#include "shapes/shape_drawing.h"
#include "shared/file_messages.h"
#include "shared/output_files.h"
#include "shared/run_progress.h"

#include <QFileInfo>

namespace shapes_writer {

namespace {

QString failed(PdfEngine& engine, const QString& message) {
    // Nothing reaches the disk before CloseFile: dropping the document
    // leaves no half-written output and the engine ready for the next file.
    engine.FreePDF();
    return message;
}

// The same file, whichever way the two paths spell it.
bool same_file(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

QString output_is_input(const QString& output) {
    return "Unable to write " + QFileInfo(output).fileName() +
           "\nIt is one of the files chosen for this run and is left as it is.";
}

}  // namespace

QString output_path(const QString& input) {
    return output_files::output_path(input, QStringLiteral("_shapes.pdf"));
}

QString write_pdf(const ShapesJob& job, const QString& input, const QString& output, PdfEngine& engine) {
    const QString name = QFileInfo(input).fileName();
    if (engine.OpenImportFile(input, 0, QString()) < 0)
        return failed(engine, file_messages::unreadable(name));
    const int page_count = engine.GetInPageCount();
    if (page_count < 1) return failed(engine, file_messages::no_pages(name));

    engine.CreateNewPDF(output);
    const QString selected = page_list::pages(job.pages, page_count);
    for (int p = 1; p <= page_count; ++p) {
        int templ = engine.ImportPage(p);
        if (templ < 0) return failed(engine, file_messages::unreadable(name));
        double w = engine.GetTemplWidth(templ);
        double h = engine.GetTemplHeight(templ);
        const int rotation = engine.GetInOrientation(p);
        if (rotation == 90 || rotation == 270) std::swap(w, h);
        engine.Append();
        engine.SetColorSpace(PdfEngine::csDeviceCMYK);
        engine.SetPageWidth(w);
        engine.SetPageHeight(h);
        if (rotation > 0) templ = engine.RotateTemplate(templ, rotation, false);
        engine.PlaceTemplate(templ, 0, 0, w, h);
        if (selected.contains(QLatin1Char(',') + QString::number(p) + QLatin1Char(','))) {
            draw_shapes(engine, job, w, h);
        }
    }
    // The engine replaces an earlier output only once the new one is whole.
    if (engine.CloseFile() < 0)
        return failed(engine, file_messages::unwritable(QFileInfo(output).fileName()));
    engine.FreePDF();
    return QString();
}

RunOutcome run_files(const ShapesJob& job, const QStringList& inputs, PdfEngine& engine,
                     RunProgress& progress, const std::function<void(const QString&)>& show_message) {
    RunOutcome outcome;
    for (const QString& input : inputs) {
        progress.set_file_name(QFileInfo(input).fileName());
        progress.set_phase(QStringLiteral("Reading PDF"));
        const QString output = output_path(input);
        outcome.pdf_out = output;
        QString message;
        for (const QString& other : inputs) {
            if (same_file(other, output)) message = output_is_input(output);
        }
        if (message.isEmpty()) message = write_pdf(job, input, output, engine);
        if (message.isEmpty()) {
            ++outcome.written;
            outcome.last_written = output;
        } else {
            show_message(message);
        }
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
