// Combine (concatenate) against the open page copiers, in two parts.
//
// Ten generated 100-page PDFs concatenated in this process, beside `qpdf
// --empty --pages <the ten> -- out.pdf` on the same inputs: both wall times
// (best of a few rounds), the ratio and both output sizes.
//
// Then the real-like input of page_copy_bench (real_like_input.h), combined
// from many files: made to 100, 1,000 and 10,000 pages (or the counts given)
// and split into files of two pages each, as a job gathered from many small
// documents; and the 1,000-page input ten times over (10 files x 1,000
// pages). Each is combined by `qpdf --empty --pages`, `mutool merge` and our
// concatenating writer, each as a process of its own (ours in combine_run,
// beside this program), printing wall, CPU, peak memory, output size and
// the ratios, and a closing table of the time per page at each size.
//
//   combine_bench [pages ...]      default: 100 1000 10000
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"
#include "peer_runs.h"
#include "real_like_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kFiles = 10;
constexpr int kPages = 100;
constexpr int kRounds = 3;

// Every page carries its file and page number as text and a frame, like a
// typeset job.
bool make_input(PdfEngine& engine, const QString& path, int file) {
    if (engine.CreateNewPDF(path) < 0) return false;
    for (int n = 1; n <= kPages; ++n) {
        engine.Append();
        engine.SetPageWidth(595.28);
        engine.SetPageHeight(841.89);
        engine.SetFont(QStringLiteral("DejaVu Sans"), 1280, 36.0);
        engine.SetFillColor(0.0, 0.0, 0.0, 1.0);
        engine.WriteText(100, 400, QStringLiteral("File %1 page %2").arg(file).arg(n));
        engine.Rectangle(20, 20, 555.28, 801.89, PdfEngine::fmStroke);
    }
    const bool written = engine.CloseFile() >= 0;
    engine.FreePDF();
    return written;
}

double best_of(const std::function<bool()>& run) {
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!run()) return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

int generated_case() {
    QTemporaryDir folder;
    if (qEnvironmentVariableIsSet("KEEP")) folder.setAutoRemove(false);
    const QDir dir(folder.path());
    PdfEngine engine;
    QStringList inputs;
    for (int i = 1; i <= kFiles; ++i) {
        const QString path = dir.filePath(QStringLiteral("part%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
        if (!make_input(engine, path, i)) {
            std::fprintf(stderr, "cannot make the input %s\n", qPrintable(path));
            return 1;
        }
        inputs << path;
    }

    CombineJob job;
    job.inputs = inputs;
    CombineResult result;
    const double ours = best_of([&] {
        CombineProgress silent;
        result = write_combine(job, engine, silent);
        return result.ok;
    });
    if (ours < 0) {
        std::fprintf(stderr, "combine failed: %s\n", qPrintable(result.message));
        return 1;
    }

    std::printf("combine: %d PDFs of %d pages concatenated (best of %d)\n", kFiles, kPages, kRounds);
    std::printf("  combine      %.3f s  %lld bytes\n", ours,
                static_cast<long long>(QFileInfo(result.pdf_out).size()));

    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) {
        std::printf("  qpdf         missing (not installed): no comparison\n");
        return 0;
    }
    const QString peer_out = dir.filePath(QStringLiteral("qpdf_out.pdf"));
    QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages")};
    arguments << inputs << QStringLiteral("--") << peer_out;
    const double peer = best_of([&] {
        QProcess process;
        process.start(qpdf, arguments);
        return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    });
    if (peer < 0) {
        std::printf("  qpdf         failed to run\n");
        return 1;
    }
    std::printf("  qpdf         %.3f s  %lld bytes\n", peer,
                static_cast<long long>(QFileInfo(peer_out).size()));
    std::printf("  ratio        %.2f (goal: 1.5 or less)\n", ours / peer);
    return 0;
}

bench::ChildLauncher launcher;

// Files of two pages each made of `in`, in `folder`, in page order.
QStringList split_pages(const QString& in, const QString& folder) {
    QDir().mkpath(folder);
    const auto r =
        bench::run_process(launcher, QStringLiteral("qpdf"),
                           {QStringLiteral("--split-pages=2"), in, QDir(folder).filePath("part.pdf")});
    if (!r || !r->ran) return {};
    QStringList parts;
    for (const QFileInfo& f :
         QDir(folder).entryInfoList({QStringLiteral("part-*.pdf")}, QDir::Files, QDir::Name))
        parts << f.absoluteFilePath();
    return parts;
}

// Our writer, qpdf and mutool combining `inputs` (of `pages` pages, `bytes`
// in all) in `work`.
void compare(const QString& runner, const QString& work, const QStringList& inputs, int pages, qint64 bytes,
             bench::PerPage& table) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    QStringList qpdf_args{QStringLiteral("--empty"), QStringLiteral("--pages")};
    qpdf_args << inputs << QStringLiteral("--") << QStringLiteral("{out}");
    QStringList mutool_args{QStringLiteral("merge"), QStringLiteral("-o"), QStringLiteral("{out}")};
    mutool_args << inputs;
    QStringList ours_args{QStringLiteral("--concatenate")};
    ours_args << inputs;
    const QFileInfo first(inputs.first());
    const QString ours_out = first.dir().filePath(first.completeBaseName() + QStringLiteral("_Combined.pdf"));
    const bench::Compared c = bench::compare_tools(launcher, work, {qpdf, qpdf_args}, {mutool, mutool_args},
                                                   {runner, ours_args}, ours_out, bench::repeats(pages));
    bench::report_compared(c, "ours concatenate", bytes, pages, table);
}

int real_like_cases(const QString& runner, QList<int> counts) {
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-bench-XXXXXX")));
    if (qEnvironmentVariableIsSet("KEEP")) dir.setAutoRemove(false);
    const QString sources = QDir(dir.path()).filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = bench::real_like_documents(sources);
    if (documents.isEmpty()) {
        std::fprintf(stderr, "cannot make the book pages\n");
        return 1;
    }
    bench::print_documents(documents);
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());
    bench::PerPage many, tens;
    QString thousand;  // the 1,000-page input, for ten files of it
    for (const int pages : counts) {
        const QString work = QDir(dir.path()).filePath(QStringLiteral("p%1").arg(pages));
        QDir().mkpath(work);
        const QString in = QDir(work).filePath(QStringLiteral("job.pdf"));
        if (!bench::make_real_like_input(launcher, work, documents, pages, in)) {
            std::fprintf(stderr, "cannot make the %d-page input\n", pages);
            return 1;
        }
        const QStringList parts = split_pages(in, QDir(work).filePath(QStringLiteral("parts")));
        if (parts.isEmpty()) {
            std::fprintf(stderr, "cannot split the %d-page input\n", pages);
            return 1;
        }
        qint64 bytes = 0;
        for (const QString& part : parts) bytes += QFileInfo(part).size();
        std::printf("\n%d pages in %lld files of 2 pages, %.1f MB\n", pages, parts.size(), bytes / 1e6);
        compare(runner, work, parts, pages, bytes, many);
        if (pages == 1000) thousand = in;
    }
    if (!thousand.isEmpty()) {
        const QString work = QDir(dir.path()).filePath(QStringLiteral("tens"));
        QDir().mkpath(work);
        QStringList copies;
        for (int i = 1; i <= 10; ++i) {
            copies << QDir(work).filePath(QStringLiteral("copy%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
            if (!QFile::copy(thousand, copies.last())) return 1;
        }
        std::printf("\n10 files x 1,000 pages, %.1f MB\n", 10 * QFileInfo(thousand).size() / 1e6);
        compare(runner, work, copies, 10000, 10 * QFileInfo(thousand).size(), tens);
    }
    bench::print_per_page("many files of 2 pages",
                          {"qpdf --empty --pages", "mutool merge", "ours concatenate", bench::kInProcess},
                          many, counts);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_launcher(launcher)) return 1;
    QCoreApplication app(argc, argv);
    const QString runner = bench::runner_beside(app.applicationDirPath(), "combine_run");
    if (runner.isEmpty()) return 1;
    const QList<int> counts = bench::page_counts(app.arguments());
    if (const int failed = generated_case()) return failed;
    return real_like_cases(runner, counts);
}
