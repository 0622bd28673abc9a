#include "imposition/single_copy/single_copy_run.h"

#include "shared/font_messages.h"

#include "imposition/single_copy/output_names.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "shared/run_outputs.h"
#include "shared/run_progress.h"

#include <QFileInfo>

namespace single_copy_writer {

namespace {

QString result_message(const SingleCopyResult& last, int files, int written) {
    if (!last.nf.isEmpty()) {
        // The folder's own name: "Variable Pages from Report.final" stays
        // whole, it has no extension to drop.
        return QStringLiteral("Folder ") + QFileInfo(last.nf).fileName() + QStringLiteral(" created with ") +
               QString::number(last.file_count) + QStringLiteral(" PDFs.");
    }
    if (files == 1 || written == 1) {
        return QStringLiteral("Imposed PDF ") + QFileInfo(last.pdf_out).fileName() +
               QStringLiteral(" created.");
    }
    return QString::number(written) + QStringLiteral(" files imposed for single copy.");
}

}  // namespace

RunOutcome run_files(SingleCopyJob job, const QStringList& files, PdfEngine& engine, RunProgress& progress,
                     const std::function<void(const QString&)>& show) {
    RunOutcome outcome;
    const QStringList clashes =
        run_outputs::clashes(files, [&job](const QString& in) { return run_output(job, in); });
    // A job text in a font that is not installed, or with characters its
    // face cannot set, is said once for the run, whatever the engine was
    // asked before it.
    font_messages::take(engine);
    const auto say_fonts = [&] {
        for (const QString& message : font_messages::take(engine)) show(message);
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        job.pdf_in = files[i];
        progress.set_file_name(QString());
        if (job.pdf_in.isEmpty()) {
            // The run ends here: no result message, and nothing to open.
            outcome.last_ok = false;
            say_fonts();
            return outcome;
        }
        progress.set_file_name(QFileInfo(job.pdf_in).fileName());

        SingleCopyResult result;
        if (clashes[i].isEmpty()) {
            result = write_pdf(job, engine, progress);
        } else {
            // Refused like a file the writer cannot do: the run goes on.
            result.messages << clashes[i];
        }
        for (const QString& message : result.messages) show(message);
        if (!result.pdf_out.isEmpty()) {
            outcome.pdf_out = result.pdf_out;
            outcome.last_ok = result.ok;
        }
        if (result.ok) {
            ++outcome.written;
            if (i == files.size() - 1) show(result_message(result, int(files.size()), outcome.written));
        }
        progress.set_phase(QStringLiteral("Impose Single Copy"));
        progress.set_progress(0, 100);
    }
    progress.set_file_name(QString());
    say_fonts();
    return outcome;
}

}  // namespace single_copy_writer
