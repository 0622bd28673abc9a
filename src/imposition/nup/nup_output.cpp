#include "imposition/nup/nup_output.h"

#include "engine/pdf_engine.h"

#include <QFile>
#include <QFileInfo>

namespace nup {

int open_input(PdfEngine& engine, const QString& pdf_in, QString& message) {
    const QString in_name = QFileInfo(pdf_in).fileName();
    if (engine.OpenImportFile(pdf_in, 0, QString()) < 0) {
        message = QStringLiteral("Unable to open ") + in_name +
                  QStringLiteral(": it is damaged, protected or not a PDF file, or it has no pages.");
        return 0;
    }
    const int count = engine.GetInPageCount();
    if (count <= 0) {
        message = in_name + QStringLiteral(" has no pages.");
        return 0;
    }
    return count;
}

NupResult discard_output(PdfEngine& engine, NupResult result, const QString& message) {
    engine.FreePDF();
    if (QFileInfo::exists(result.pdf_out)) QFile::remove(result.pdf_out);
    result.ok = false;
    result.message = message;
    return result;
}

NupResult finish_output(PdfEngine& engine, NupResult result) {
    const int written = engine.CloseFile();
    engine.FreePDF();
    if (written < 0) {
        // The engine leaves an old file alone when it cannot write; that is
        // not this run's output, so nothing of the name may remain.
        QFile::remove(result.pdf_out);
        result.ok = false;
        result.message =
            QStringLiteral("Unable to write ") + QFileInfo(result.pdf_out).fileName() + QLatin1Char('.');
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace nup
