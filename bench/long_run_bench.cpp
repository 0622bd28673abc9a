// Long runs: time and peak memory of BLANK PDF at 100,000 and 1,000,000 A4
// pages, and of a variable-data run of 100,000 records (one text box of
// running numbers on a one-page input), each in a child process so its peak
// is its own. Beside each, qpdf making a file of as many pages by repeating
// one page of a one-page file (qpdf --empty --pages in.pdf 1,1,...), the
// figures and the ratio; a qpdf that is not installed is reported missing.
// Memory must stay flat from 100,000 to 1,000,000 blank pages.
#include "blank/blank_pdf_job.h"
#include "blank/blank_pdf_writer.h"
#include "engine/pdf_engine.h"
#include "forked_run.h"
#include "vd_run_in_child.h"
#include "variable_data/vd_job.h"
#include "variable_data/vd_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using bench::Figures;
using bench::in_child;

Figures blank_pdf(const QString& out, int pages) {
    Figures f = in_child([&] {
        BlankPdfJob job;
        job.output_path = out;
        job.width = 595.28;
        job.height = 841.89;
        job.page_count = pages;
        PdfEngine engine;
        const BlankPdfResult r = write_blank_pdf(job, engine);
        if (!r.ok) std::fprintf(stderr, "blank run failed: %s\n", qPrintable(r.message));
        return r.ok;
    });
    f.bytes = QFileInfo(out).size();
    return f;
}

bool one_page(const QString& path, bool form) {
    PdfEngine engine;
    if (engine.CreateNewPDF(path) < 0) return false;
    engine.Append();
    if (form) {
        engine.SetFont(QStringLiteral("Liberation Sans"), 1280, 24);
        engine.WriteText(300, 780, QStringLiteral("Ticket"));
        engine.Rectangle(20, 20, 555.28, 801.89, PdfEngine::fmStroke);
    }
    return engine.CloseFile() >= 0;
}

Figures tickets(const QString& input, int records) {
    VdJob job;
    job.input_path = input;
    job.page_mode = VdPageMode::Selected;
    job.pg_no = QStringLiteral("1");
    job.pg_qty = QString::number(records);
    job.rows = {{"Text", "300", "-60", "L", "0", "", "4", "No. [$auto]", "Liberation Sans*Normal", "18",
                 "0 0 0 1,None,.25,100,100"}};
    return bench::vd_run_in_child(job);
}

// qpdf repeating page 1 of `input` `pages` times, its arguments in a file.
std::optional<Figures> qpdf_repeat(const QString& folder, const QString& input, int pages) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) return std::nullopt;
    const QString args = QDir(folder).filePath(QStringLiteral("qpdf_args.txt"));
    const QString out = QDir(folder).filePath(QStringLiteral("qpdf_%1.pdf").arg(pages));
    QFile file(args);
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    QByteArray range;
    range.reserve(qsizetype(pages) * 2);
    for (int i = 0; i < pages; ++i) range += i ? ",1" : "1";
    file.write("--empty\n--pages\n" + QFile::encodeName(input) + "\n" + range + "\n--\n" +
               QFile::encodeName(out) + "\n");
    file.close();
    Figures f = in_child([&] {
        const QByteArray at = "@" + QFile::encodeName(args);
        execl(qPrintable(qpdf), "qpdf", at.constData(), nullptr);
        return false;
    });
    f.bytes = QFileInfo(out).size();
    QFile::remove(out);
    return f;
}

void print(const char* who, int pages, const Figures& f) {
    std::printf("%-22s %8d pages: %8.2f s  %7.3f us/page  peak %8.1f MiB  output %11lld bytes%s\n", who,
                pages, f.seconds, f.seconds * 1e6 / pages, f.peak_kib / 1024.0,
                static_cast<long long>(f.bytes), f.ok ? "" : "  FAILED");
}

void compare(const char* who, int pages, const Figures& ours, const std::optional<Figures>& qpdf) {
    print(who, pages, ours);
    if (!qpdf) {
        std::printf("%-22s %8d pages: qpdf missing (not installed)\n", "qpdf", pages);
        return;
    }
    print("qpdf --pages repeat", pages, *qpdf);
    if (qpdf->ok && qpdf->seconds > 0 && qpdf->peak_kib > 0)
        std::printf("%-22s %8d pages: time ours/qpdf %.2f  peak ours/qpdf %.2f\n", "ratio", pages,
                    ours.seconds / qpdf->seconds, double(ours.peak_kib) / double(qpdf->peak_kib));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString blank_input = QDir(folder.path()).filePath(QStringLiteral("blank_a4.pdf"));
    const QString form_input = QDir(folder.path()).filePath(QStringLiteral("form.pdf"));
    if (!one_page(blank_input, false) || !one_page(form_input, true)) {
        std::fprintf(stderr, "cannot write the inputs\n");
        return 1;
    }
    // Smaller counts for a quick look: LONG_RUN_SCALE=10 divides every count by 10.
    const int scale =
        std::max(1, std::atoi(qEnvironmentVariable("LONG_RUN_SCALE", "1").toLatin1().constData()));
    for (int pages : {100'000 / scale, 1'000'000 / scale}) {
        const QString out = QDir(folder.path()).filePath(QStringLiteral("blank_%1.pdf").arg(pages));
        const Figures ours = blank_pdf(out, pages);
        QFile::remove(out);
        compare("blank pdf", pages, ours, qpdf_repeat(folder.path(), blank_input, pages));
    }
    const int records = 100'000 / scale;
    const Figures ours = tickets(form_input, records);
    compare("variable data tickets", records, ours, qpdf_repeat(folder.path(), form_input, records));
    return 0;
}
