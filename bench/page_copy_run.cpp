// One run of our n-up (4-up) or single-copy writer on a PDF, for
// page_copy_bench, which times it as a process beside the open page copiers.
// A program of its own, holding only what a writer needs: the writers and
// the engine link no graphics library, so its start is what a writer's
// process costs, not the benchmark's. Prints the seconds until the writer
// returned its result, then those until the engine was gone (its memory
// freed).
//
//   page_copy_run --nup in.pdf      writes in_ups.pdf beside it
//   page_copy_run --single in.pdf   writes the single-copy output beside it
#include "book_pages.h"
#include "engine/pdf_engine.h"
#include "imposition/nup/write_pdf.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "shared/run_progress.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

using bench::kMm;

class Agree : public RunProgress {
public:
    bool ask_yes_no(const QString&) override { return true; }
};

// Cut marks as a press job has them: 5 mm ticks standing 2 mm off the cell,
// so the timed sheets carry real strokes.
void real_cut_marks(ImpositionJob& j) {
    j.cut_marks = true;
    j.bleed_length = 5 * kMm;
    j.bleed_offset = 2 * kMm;
}

NupJob nup_job(const QString& in) {
    NupJob j;
    j.pdf_in = in;
    j.sh_wd = 640 * kMm;
    j.sh_ht = 900 * kMm;
    j.prt_wd = 630 * kMm;
    j.prt_ht = 890 * kMm;
    real_cut_marks(j);
    j.columns = 2;
    j.rows = 2;
    j.auto_rotate = false;
    j.duplex = false;
    return j;
}

SingleCopyJob single_job(const QString& in) {
    SingleCopyJob j;
    j.pdf_in = in;
    j.sh_wd = 640 * kMm;
    j.sh_ht = 900 * kMm;
    j.prt_wd = 630 * kMm;
    j.prt_ht = 890 * kMm;
    j.columns = 2;
    j.rows = 2;
    real_cut_marks(j);
    j.font = QStringLiteral("DejaVu Sans");
    return j;
}

// One writer run with an engine of its own; prints the seconds from the
// start of `timer` until the writer returned.
bool write_with_engine(bool nup, const QString& in, const QElapsedTimer& timer) {
    PdfEngine engine;
    Agree progress;
    bool ok = false;
    if (nup) {
        const NupResult r = ups_write_pdf(nup_job(in), engine, progress);
        if (!r.ok) std::fprintf(stderr, "n-up failed: %s\n", qPrintable(r.message));
        ok = r.ok;
    } else {
        const SingleCopyResult r = single_copy_writer::write_pdf(single_job(in), engine, progress);
        if (!r.ok) std::fprintf(stderr, "single copy failed: %s\n", qPrintable(r.messages.join('\n')));
        ok = r.ok;
    }
    std::printf("%.6f\n", timer.nsecsElapsed() / 1e9);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool nup = argc == 3 && std::strcmp(argv[1], "--nup") == 0;
    if (argc != 3 || (!nup && std::strcmp(argv[1], "--single") != 0)) {
        std::fprintf(stderr, "usage: page_copy_run --nup|--single in.pdf\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const bool ok = write_with_engine(nup, QString::fromLocal8Bit(argv[2]), timer);
    std::printf("%.6f\n", timer.nsecsElapsed() / 1e9);
    return ok ? 0 : 1;
}
