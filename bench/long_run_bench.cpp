// Long runs: time and peak memory of BLANK PDF at 100,000 and 1,000,000 A4
// pages, and of a variable-data run of 100,000 records (one text box of
// running numbers on a one-page input), each in a child process so its peak
// is its own. Beside each, qpdf making a file of as many pages by repeating
// one page of a one-page file (qpdf --empty --pages in.pdf 1,1,...), the
// figures and the ratio; a qpdf that is not installed is reported missing.
// Memory must stay flat from 100,000 to 1,000,000 blank pages.
//
// Then ADD BLANKS on a long file of small pages (long_input.h, 60,000 pages):
// one blank page at the beginning, then one at the end, where the output
// passes the count past which its finished pages are kept beside it. The
// end must cost about what the beginning does. Beside each, qpdf and mutool
// putting a one-page file before (after) the long one (qpdf --empty --pages,
// mutool merge, each stopped after three minutes).
//
//   long_run_bench                  every part
//   long_run_bench --add-blanks [pages]   only ADD BLANKS, default 60000
#include "blank/blank_pages_job.h"
#include "blank/blank_pages_writer.h"
#include "blank/blank_pdf_job.h"
#include "blank/blank_pdf_writer.h"
#include "engine/pdf_engine.h"
#include "forked_run.h"
#include "long_input.h"
#include "variable_data/vd_job.h"
#include "variable_data/vd_run.h"
#include "vd_run_in_child.h"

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
#include <string>
#include <vector>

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
    std::printf(
        "%-22s %8d pages: %8.2f s (cpu %6.2f s)  %7.3f us/page  peak %8.1f MiB  output %11lld bytes%s\n", who,
        pages, f.seconds, f.cpu, f.seconds * 1e6 / pages, f.peak_kib / 1024.0,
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

// A peer program run to its end, or stopped after `limit` seconds; its
// output's size from `out`.
Figures peer(const std::vector<QString>& argv, const QString& out, int limit) {
    const QString timeout = QStandardPaths::findExecutable(QStringLiteral("timeout"));
    std::vector<QByteArray> args;
    if (!timeout.isEmpty())
        for (const QString& a : {timeout, QStringLiteral("-k"), QStringLiteral("5"), QString::number(limit)})
            args.push_back(QFile::encodeName(a));
    for (const QString& a : argv) args.push_back(QFile::encodeName(a));
    Figures f = in_child([&] {
        std::vector<char*> raw;
        for (QByteArray& a : args) raw.push_back(a.data());
        raw.push_back(nullptr);
        execvp(raw[0], raw.data());
        return false;
    });
    f.bytes = QFileInfo(out).size();
    QFile::remove(out);
    return f;
}

void print_peer(const char* who, const char* where, const std::optional<Figures>& f, const Figures& ours,
                int limit) {
    if (!f) {
        std::printf("  %-8s %-9s missing (not installed)\n", who, where);
        return;
    }
    if (!f->ok) {
        std::printf("  %-8s %-9s %s after %.1f s, peak %.1f MiB\n", who, where,
                    f->seconds >= limit ? "stopped" : "failed", f->seconds, f->peak_kib / 1024.0);
        return;
    }
    std::printf(
        "  %-8s %-9s %8.2f s (cpu %6.2f s)  peak %8.1f MiB  output %11lld bytes  ours/%s time %.2f cpu %.2f "
        "peak "
        "%.2f\n",
        who, where, f->seconds, f->cpu, f->peak_kib / 1024.0, static_cast<long long>(f->bytes), who,
        ours.seconds / f->seconds, ours.cpu / f->cpu, double(ours.peak_kib) / double(f->peak_kib));
}

// ADD BLANKS of one blank page at the beginning and at the end of a long
// file of `pages` small pages, beside the peers putting a blank page there.
int add_blanks(const QString& folder, int pages) {
    constexpr int kLimit = 180;
    const QString input = QDir(folder).filePath(QStringLiteral("long.pdf"));
    const QString blank = QDir(folder).filePath(QStringLiteral("blank.pdf"));
    const bool made = in_child([&] {
                          if (!bench::write_long_input(input, pages)) return false;
                          PdfEngine engine;
                          if (engine.CreateNewPDF(blank) < 0) return false;
                          engine.Append();
                          engine.SetPageWidth(283);
                          engine.SetPageHeight(425);
                          return engine.CloseFile() >= 0;
                      }).ok;
    if (!made) {
        std::fprintf(stderr, "cannot write the long input\n");
        return 1;
    }
    std::printf("ADD BLANKS on %d small pages (%.1f MB), one blank page\n", pages,
                QFileInfo(input).size() / 1e6);
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    const QString peer_out = QDir(folder).filePath(QStringLiteral("peer.pdf"));
    struct Where {
        const char* name;
        BlankPagesForm form;
        QStringList order;  // the files as the peers join them
    };
    const Where places[] = {
        {"beginning", {"1", "", "", "", "", ""}, {blank, input}},
        {"end", {"", "1", "", "", "", ""}, {input, blank}},
    };
    for (const Where& where : places) {
        const QString out = blank_output_path(input);
        Figures ours = in_child([&] {
            PdfEngine engine;
            const BlankPagesResult r = write_blank_pages(read_blank_pages_job(where.form, {input}), engine);
            if (!r.ok) std::fprintf(stderr, "ADD BLANKS failed: %s\n", qPrintable(r.message));
            return r.ok;
        });
        ours.bytes = QFileInfo(out).size();
        // KEEP=1 keeps the outputs to look at: long_blank_<where>.pdf.
        if (qEnvironmentVariableIsSet("KEEP"))
            QFile::rename(out, QDir(folder).filePath(QStringLiteral("long_blank_%1.pdf").arg(where.name)));
        QFile::remove(out);
        std::printf("at the %s\n", where.name);
        print("  ADD BLANKS", pages + 1, ours);
        std::optional<Figures> by_qpdf, by_mutool;
        if (!qpdf.isEmpty()) {
            std::vector<QString> args{qpdf, QStringLiteral("--empty"), QStringLiteral("--pages")};
            for (const QString& file : where.order) args.push_back(file);
            args.insert(args.end(), {QStringLiteral("--"), peer_out});
            by_qpdf = peer(args, peer_out, kLimit);
        }
        if (!mutool.isEmpty()) {
            std::vector<QString> args{mutool, QStringLiteral("merge"), QStringLiteral("-o"), peer_out};
            for (const QString& file : where.order) args.push_back(file);
            by_mutool = peer(args, peer_out, kLimit);
        }
        print_peer("qpdf", where.name, by_qpdf, ours, kLimit);
        print_peer("mutool", where.name, by_mutool, ours, kLimit);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (qEnvironmentVariableIsSet("KEEP")) {
        folder.setAutoRemove(false);
        std::printf("the files stay in %s\n", qPrintable(folder.path()));
    }
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--add-blanks"))
        return add_blanks(folder.path(), args.size() > 2 ? args[2].toInt() : 60'000);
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
    return add_blanks(folder.path(), 60'000 / scale);
}
