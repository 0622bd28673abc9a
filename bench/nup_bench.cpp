// Imposes a generated 1,000-page A5 PDF 8-up (2 x 4) on a 320 x 475 mm sheet
// with cut marks, and compares the time with qpdf copying the same pages.
// Prints wall time, peak memory and output size of the imposition, the copy's
// time and the ratios. The goal: within 1.5x of the copy's time, output no
// larger than 1.05x the input.
//
//   nup_bench [pages]          run the comparison (default 1000 pages)
//   nup_bench --impose in.pdf  (internal) impose once and print the seconds
//   nup_bench --make in.pdf N  write the generated input only (to look at it)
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

constexpr double kMm = 72.0 / 25.4;

// A line drawing of the kind press pages carry (maps, charts, outlined
// type): a thousand short segments with coordinates that do not repeat, some
// 10 KB of compressed content. Without it a page is only ~800 bytes, and the
// sheet's own marks (~430 bytes a sheet side) would outweigh every saving.
void draw_figure(PdfEngine& e, int page) {
    uint32_t seed = 2654435761u * uint32_t(page);
    auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1u << 24);
    };
    e.SetStrokeColor(1, 0.2, 0, 0);
    e.SetLineWidth(0.3);
    for (int stroke = 0; stroke < 20; ++stroke) {
        double x = next(60, 360), y = next(60, 500);
        e.MoveTo(x, y);
        for (int i = 0; i < 50; ++i) {
            x = std::clamp(x + next(-9, 9), 30.0, 390.0);
            y = std::clamp(y + next(-9, 9), 30.0, 560.0);
            e.LineTo(x, y);
        }
        e.StrokePath();
    }
}

// A book-like A5 page: a running head, some forty lines of body text and a
// line drawing, so the input's size per page is that of a real press page,
// not of an empty one.
bool make_input(const QString& path, int pages) {
    static const QStringList words =
        QStringLiteral(
            "press sheet plate ink margin gutter bleed trim fold signature proof colour register "
            "paper grain coated uncoated offset cyan magenta yellow black screen dot gain cut stack")
            .split(QLatin1Char(' '));
    PdfEngine e;
    e.CreateNewPDF(path);
    for (int p = 1; p <= pages; ++p) {
        e.Append();
        e.SetPageWidth(148 * kMm);
        e.SetPageHeight(210 * kMm);
        e.SetFillColor(0, 0, 0, 1);
        e.SetFont(QStringLiteral("DejaVu Sans"), 1280, 9);
        e.WriteText(40, 560, QStringLiteral("Chapter %1 - page %2").arg(p / 20 + 1).arg(p));
        for (int line = 0; line < 42; ++line) {
            QString text;
            for (int w = 0; w < 11; ++w) text += words[(p * 7 + line * 13 + w * 5) % words.size()] + ' ';
            e.WriteText(40, 530 - line * 11.5, text);
        }
        e.Rectangle(20, 20, 380, 555, PdfEngine::fmStroke);
        draw_figure(e, p);
    }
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
