// Single-copy imposition of a large job: a generated 1,000-page A6 PDF on
// 2 x 4 cells, duplex, cut and stack, split into stacks of 100 sheet sides.
// Prints the wall time, the peak memory and the stack files' total size
// against the input's.
#include "engine/pdf_engine.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "shared/run_progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Agrees to the fill question: the job's last sheet is padded with blanks.
class Agree : public RunProgress {
public:
    bool ask_yes_no(const QString&) override { return true; }
};

long peak_memory_kib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Every page carries its own number as text, like a numbered job.
bool make_input(PdfEngine& engine, const QString& path, int pages) {
    if (engine.CreateNewPDF(path) < 0) return false;
    for (int n = 1; n <= pages; ++n) {
        engine.Append();
        engine.SetPageWidth(297.64);
        engine.SetPageHeight(419.53);
        engine.SetFont(QStringLiteral("DejaVu Sans"), 1280, 48.0);
        engine.SetFillColor(0.0, 0.0, 0.0, 1.0);
        engine.WriteText(100, 200, QString::number(n));
        engine.Rectangle(20, 20, 257.64, 379.53, PdfEngine::fmStroke);
    }
    const bool written = engine.CloseFile() >= 0;
    engine.FreePDF();
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (qEnvironmentVariableIsSet("KEEP")) folder.setAutoRemove(false);
    const QString input = QDir(folder.path()).filePath(QStringLiteral("job.pdf"));
    PdfEngine engine;
    if (!make_input(engine, input, 1000)) {
        std::fprintf(stderr, "cannot make the input\n");
        return 1;
    }

    SingleCopyJob job;
    job.pdf_in = input;
    job.sh_wd = 1000;
    job.sh_ht = 1800;
    job.prt_wd = 980;
    job.prt_ht = 1780;
    job.columns = 2;
    job.rows = 4;
    job.cut_marks = true;
    job.bleed = 8.5;
    job.bleed_length = 8.5;
    job.bleed_offset = 2.83;
    job.duplex = true;
    job.cut_stack = true;
    job.pages_per_stack = 100;
    job.job_desc = QStringLiteral("[filename] [date] [pageof]");
    job.font = QStringLiteral("DejaVu Sans");

    Agree progress;
    QElapsedTimer timer;
    timer.start();
    const SingleCopyResult result = single_copy_writer::write_pdf(job, engine, progress);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!result.ok) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(result.messages.join(QLatin1Char('\n'))));
        return 1;
    }

    qint64 output_size = 0;
    int files = 0;
    for (QDirIterator it(result.nf, QDir::Files); it.hasNext();) {
        output_size += QFileInfo(it.next()).size();
        ++files;
    }
    const qint64 input_size = QFileInfo(input).size();
    std::printf("single_copy: 1000 pages, 2 x 4 cells, duplex, cut and stack, stacks of 100 sides\n");
    std::printf("  time         %.3f s\n", seconds);
    std::printf("  peak memory  %.1f MiB\n", peak_memory_kib() / 1024.0);
    std::printf("  stack files  %d, %lld bytes\n", files, static_cast<long long>(output_size));
    std::printf("  input        %lld bytes\n", static_cast<long long>(input_size));
    std::printf("  size ratio   %.3f\n", double(output_size) / double(input_size));
    return 0;
}
