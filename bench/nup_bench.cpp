// Imposes a generated 1,000-page A5 PDF 8-up (2 x 4) on a 320 x 475 mm sheet
// with cut marks, and compares the time with qpdf copying the same pages.
// Prints wall time, peak memory and output size of the imposition, the copy's
// time and the ratios. The goal: within 1.5x of the copy's time, output no
// larger than 1.05x the input.
//
//   nup_bench [pages]          run the comparison (default 1000 pages)
//   nup_bench --impose in.pdf  (internal) impose once and print the seconds
//   nup_bench --make in.pdf N  write the generated input only (to look at it)
#include "book_pages.h"
#include "engine/pdf_engine.h"
#include "imposition/nup/write_pdf.h"
#include "shared/run_progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

using bench::kMm;

// The book pages of bench/book_pages.h.
bool make_input(const QString& path, int pages) {
    PdfEngine e;
    e.CreateNewPDF(path);
    for (int p = 1; p <= pages; ++p) bench::append_book_page(e, p);
    return e.CloseFile() >= 0 && e.FreePDF() >= 0;
}

NupJob bench_job(const QString& in) {
    NupJob j;
    j.pdf_in = in;
    j.sh_wd = 320 * kMm;
    j.sh_ht = 475 * kMm;
    j.prt_wd = 315 * kMm;
    j.prt_ht = 450 * kMm;
    j.cut_marks = true;
    j.bleed = 3 * kMm;
    j.bleed_length = 1 * kMm;
    j.bleed_offset = 1 * kMm;
    // A5 does not fit 8 times at full size; typed counts are used as typed.
    j.columns = 2;
    j.rows = 4;
    j.auto_rotate = false;
    j.duplex = false;
    return j;
}

int impose(const QString& in) {
    PdfEngine engine;
    RunProgress silent;
    QElapsedTimer t;
    t.start();
    const NupResult r = ups_write_pdf(bench_job(in), engine, silent);
    const double s = t.nsecsElapsed() / 1e9;
    if (!r.ok) {
        std::fprintf(stderr, "imposition failed: %s\n", qPrintable(r.message));
        return 1;
    }
    std::printf("%.6f\n", s);
    return 0;
}

double run_timed(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return -1;
    const double s = t.nsecsElapsed() / 1e9;
    if (out) *out = p.readAllStandardOutput();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--impose")) return impose(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("--make"))
        return make_input(args[2], args[3].toInt()) ? 0 : 1;

    const int pages = args.size() > 1 ? args[1].toInt() : 1000;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("bench.pdf"));
    if (!make_input(in, pages)) {
        std::fprintf(stderr, "could not write the input\n");
        return 1;
    }
    const qint64 in_size = QFileInfo(in).size();

    QByteArray child_out;
    const double wall = run_timed(app.applicationFilePath(), {QStringLiteral("--impose"), in}, &child_out);
    if (wall < 0) {
        std::fprintf(stderr, "imposition run failed\n");
        return 1;
    }
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);  // before qpdf runs: the imposition child only
    const double impose_s = child_out.trimmed().toDouble();
    const qint64 out_size = QFileInfo(dir.filePath(QStringLiteral("bench_ups.pdf"))).size();

    const QString copy = dir.filePath(QStringLiteral("copy.pdf"));
    const double qpdf_s =
        run_timed(QStringLiteral("qpdf"),
                  {QStringLiteral("--empty"), QStringLiteral("--pages"), in, QStringLiteral("--"), copy});

    std::printf("input: %d A5 pages, %lld bytes\n", pages, in_size);
    std::printf("n-up 8-up on 320 x 475 mm with cut marks:\n");
    std::printf("  writer time        %.3f s (process wall %.3f s)\n", impose_s, wall);
    std::printf("  peak memory        %.1f MiB\n", ru.ru_maxrss / 1024.0);
    std::printf("  output size        %lld bytes (%.3fx input)\n", out_size, double(out_size) / in_size);
    if (qpdf_s >= 0) {
        std::printf("qpdf --empty --pages copy: %.3f s\n", qpdf_s);
        std::printf("ratio writer / copy:       %.2fx (goal <= 1.5x)\n", impose_s / qpdf_s);
        std::printf("ratio process / copy:      %.2fx\n", wall / qpdf_s);
    } else {
        std::printf("qpdf copy could not be run\n");
    }
    return 0;
}
