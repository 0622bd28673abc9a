/*
 * Wraps the engine's import and output calls so that each n-up writer opens, fails and finishes
 * the same way. open_input comes first, then either discard_output or finish_output ends the run
 * with a filled NupResult.
 */
#include "imposition/nup/nup_output.h"

#include "engine/pdf_engine.h"
#include "imposition/common/job_limits.h"
#include "shared/file_messages.h"
#include "shared/length_limits.h"
#include "shared/output_files.h"

#include <QFileInfo>

namespace nup {

QString job_refusal(const NupJob& job) {
    // The shared imposition checks run first, so their message wins over the job text size check.
    if (QString refusal = imposition::job_refusal(job); !refusal.isEmpty()) return refusal;
    return Module1::length_refusal(QStringLiteral("Job text size"), job.job_desc_size);
}

int open_input(PdfEngine& engine, const QString& pdf_in, QString& message) {
    const QString in_name = QFileInfo(pdf_in).fileName();
    if (engine.OpenImportFile(pdf_in, 0, QString()) < 0) {
        message = file_messages::open_refused(engine, in_name);
        return 0;
    }
    const int count = engine.GetInPageCount();
    if (count <= 0) {
        message = file_messages::no_pages(in_name);
        return 0;
    }
    return count;
}

NupResult discard_output(PdfEngine& engine, NupResult result, const QString& message) {
    output_files::drop_output(engine);
    result.ok = false;
    result.message = message;
    return result;
}

NupResult finish_output(PdfEngine& engine, NupResult result) {
    result.message = output_files::write_output(engine, result.pdf_out);
    // Success means write_output returned no message.
    result.ok = result.message.isEmpty();
    return result;
}

}  // namespace nup
