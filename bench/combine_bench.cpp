// Concatenation of ten generated 100-page PDFs into one, beside the same job
// done by `qpdf --empty --pages <the ten> -- out.pdf` on the same inputs in
// the same run. Prints both wall times (best of a few rounds), the ratio and
// both output sizes. The goal is to stay within 1.5 times qpdf's time.
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
