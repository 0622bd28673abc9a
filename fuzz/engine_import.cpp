// Any bytes as an import file: opened, every page (up to a few) imported,
// turned as a viewer shows it, placed 2-up and whole, and the output written
// to memory. Refusals are fine; crashes, leaks and undefined behaviour are not.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "engine/pdf_engine.h"

namespace {

QString inputPath() {
    static QTemporaryDir dir;
    return QDir(dir.path()).filePath(QStringLiteral("in.pdf"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_engine_import";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);

    const QString path = inputPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    PdfEngine e;
    e.CreateNewPDF();
    if (e.OpenImportFile(path) >= 0) {
        const int pages = std::min(e.GetInPageCount(), 4);
        for (int p = 1; p <= pages; ++p) {
            int t = e.ImportPage(p);
            if (t <= 0) continue;
            const int turn = e.GetInOrientation(p);
            if (turn > 0) t = e.RotateTemplate(t, turn);
            e.Append();
            e.SetPageWidth(600);
            e.SetPageHeight(400);
            e.PlaceTemplate(t, 0, 0, 300, 400);
            e.PlaceTemplate(t, 300, 0, 0, 0);
        }
        e.ImportPDFPage(1, 1, 1);
    }
    e.CloseFile();
    e.FreePDF();
    return 0;
}
