// Engine throughput: every page of a generated PDF imported as a template and
// placed on its own output page, as the imposition writers do. Prints pages
// per second for growing page counts (the time per page must stay flat) and
// the peak memory, and compares output and input sizes: fonts and images used
// on every page must be stored once however often the page is placed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

#include "engine/pdf_engine.h"

namespace {

long peakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// An input whose pages share one font and one image, each page with its own text.
bool makeInput(const QString& path, const QString& image, int pages) {
    PdfEngine e;
    if (e.CreateNewPDF(path) < 0) return false;
    for (int i = 1; i <= pages; ++i) {
        e.Append();
        e.SetPageWidth(595.28);
        e.SetPageHeight(841.89);
        e.SetFont(QStringLiteral("Arial"), 1280, 48, true, 39);
        e.SetFillColor(0, 0, 0, 1);
        e.WriteText(72, 700, QStringLiteral("Page %1").arg(i));
        e.InsertImageEx(72, 72, 200, 200, image, 1);
        e.SetStrokeColor(1, 0, 0, 0);
        e.Rectangle(36, 36, 523, 770, 4);
    }
    return e.CloseFile() > 0;
}

struct Result {
    double seconds = 0;
    qint64 outBytes = 0;
};

Result placeAll(const QString& in, const QString& out, int pages) {
    PdfEngine e;
    QElapsedTimer timer;
    timer.start();
    e.CreateNewPDF(out);
    e.OpenImportFile(in, 0, QString());
    for (int p = 1; p <= pages; ++p) {
        int t = e.ImportPage(p);
        double w = e.GetTemplWidth(t), h = e.GetTemplHeight(t);
        e.Append();
        e.SetPageWidth(w + 36);
        e.SetPageHeight(h + 36);
        e.PlaceTemplate(t, 18, 18, w, h);
    }
    e.CloseFile();
    e.FreePDF();
    return {timer.nsecsElapsed() / 1e9, QFileInfo(out).size()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("photo.png"));
    QImage picture(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    picture.save(image);

    const int maxPages = argc > 1 ? std::max(10, atoi(argv[1])) : 1000;
    const QString input = dir.filePath(QStringLiteral("input.pdf"));
    QElapsedTimer timer;
    timer.start();
    if (!makeInput(input, image, maxPages)) {
        std::fprintf(stderr, "could not make the input\n");
        return 1;
    }
    const qint64 inBytes = QFileInfo(input).size();
    std::printf("input: %d pages, %.1f KiB, made in %.2f s\n", maxPages, inBytes / 1024.0,
                timer.nsecsElapsed() / 1e9);
    placeAll(input, dir.filePath(QStringLiteral("warm-up.pdf")), std::min(maxPages, 50));  // fonts, caches
    std::printf("%8s %10s %12s %14s %12s\n", "pages", "seconds", "pages/s", "us/page", "out/in size");
    for (int pages : {maxPages / 4, maxPages / 2, maxPages}) {
        const Result r = placeAll(input, dir.filePath(QStringLiteral("out.pdf")), pages);
        std::printf("%8d %10.3f %12.0f %14.1f %12.2f\n", pages, r.seconds, pages / r.seconds,
                    1e6 * r.seconds / pages, double(r.outBytes) / inBytes);
    }
    std::printf("peak memory (VmHWM): %.1f MiB\n", peakRssKb() / 1024.0);
    return 0;
}
