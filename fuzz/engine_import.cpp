// Any bytes as an import file: opened twice, as two import files, every page
// (up to a few) of each imported, turned as a viewer shows it, placed 2-up
// and whole, and the output written to a file (an output carrying the file
// carries the second copy object by object). Refusals are fine; crashes, leaks and undefined behaviour are
// not, and neither is an output said to be written that does not read back
// with all its pages, or needs mending where its input did not.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/pdf_engine.h"

namespace {

QString workPath(const char* name) {
    static QTemporaryDir dir;
    return QDir(dir.path()).filePath(QString::fromLatin1(name));
}

// How a file reads: its page count (-1: not at all) and whether anything
// had to be mended on the way.
struct Reading {
    int pages = -1;
    bool warnings = true;
};

Reading readBack(const QString& path) {
    Reading r;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const QByteArray name = QFile::encodeName(path);
        pdf.processFile(name.constData());
        r.pages = int(pdf.getAllPages().size());
        r.warnings = pdf.anyWarnings();
    } catch (const std::exception&) {
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_engine_import";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);

    const QString path = workPath("in.pdf"), out = workPath("out.pdf");
    QFile::remove(out);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    PdfEngine e;
    e.SetUseGlobalImpFiles(true);
    e.CreateNewPDF(out);
    int sheets = 0;
    for (int copy = 0; copy < 2; ++copy) {
        if (e.OpenImportFile(path) < 0) break;
        const int pages = std::min(e.GetInPageCount(), 4);
        for (int p = 1; p <= pages; ++p) {
            int t = e.ImportPage(p);
            if (t <= 0) continue;
            const int turn = e.GetInOrientation(p);
            if (turn > 0) t = e.RotateTemplate(t, turn);
            e.Append();
            ++sheets;
            e.SetPageWidth(600);
            e.SetPageHeight(400);
            e.PlaceTemplate(t, 0, 0, 300, 400);
            e.PlaceTemplate(t, 300, 0, 0, 0);
        }
        if (e.ImportPDFPage(1, 1, 1) > 0) ++sheets;
    }
    // An output said to be written reads back with all its pages, and with
    // nothing to mend where its input needed nothing either (a damaged
    // input's oddities, a stray "#" in a name say, may be carried over).
    if (e.CloseFile() >= 0 && sheets > 0) {
        const Reading written = readBack(out);
        if (written.pages != sheets || (written.warnings && !readBack(path).warnings)) {
            std::fprintf(stderr, "the output written does not read back with its %d pages\n", sheets);
            std::abort();
        }
    }
    e.FreePDF();
    return 0;
}
