// Opening a long PDF in the PDF view window and showing page 1, or page 500,
// at 150 dpi, beside pdftoppm and mutool draw rendering that page of the same
// file at the same resolution, in one run. The inputs: 500 generated text
// pages, and the real-like input of real_like_input.h (manuals and book
// pages) at 1,000 and 10,000 pages.
//
// Each tool runs as its own process (child_process.h): wall time, CPU time
// and peak memory are the process's own. Ours is viewer_run, a program beside
// this one that opens the window headless, drops the file on it (which shows
// page 1) and, for page 500, types the page in and presses GO; besides its
// process figures it reports "shown": the wall and CPU time from the drop
// until the page was on the canvas, what an operator waits for once the
// window is open (the process's figures add the program's start and end,
// which a peer tool pays on every page and the open program does not), and
// for page 500 the page change alone, after page 1 was shown. The tools run
// in turn, several times, and each figure is the tool's run of median wall
// time; the host's other load moves wall times, CPU times much less. The
// open window alone (the program started, the window shown, no file) is
// measured too: what viewing adds to its peak memory is set beside
// pdftoppm's whole peak.
//
// Then files poppler cannot draw as they stand (form_inputs.h): page 1 and
// the page after the one it refuses, or the one page, each tool stopped
// after kLimit seconds.
//
//   viewer_bench [pages ...]      real-like sizes; default: 1000 10000
#include "child_process.h"
#include "engine/pdf_engine.h"
#include "form_inputs.h"
#include "peer_runs.h"
#include "real_like_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kGeneratedPages = 500;
constexpr int kResolution = 150;
const int kShownPages[] = {1, 500};

// The longest a run on a file poppler cannot draw as it stands may take.
constexpr int kLimit = 60;

bench::ChildLauncher launcher;

struct Run : bench::Run {
    // Ours: from the drop until page 1 was on the canvas, and until the page
    // asked for was, wall and CPU.
    double first = 0, shown = 0, shown_cpu = 0;
    // Stopped at the time limit, unfinished; ended well without a picture.
    bool stopped = false, no_picture = false;
};

// A text page with some drawing on each page, as office exports are.
bool make_generated(const QString& path) {
    PdfEngine e;
    if (e.CreateNewPDF(path) < 0) return false;
    for (int i = 1; i <= kGeneratedPages; ++i) {
        e.Append();
        e.SetPageWidth(595.28);
        e.SetPageHeight(841.89);
        e.SetFont(QStringLiteral("Arial"), 0, 11, true, 39);
        e.SetFillColor(0, 0, 0, 1);
        for (int line = 0; line < 40; ++line)
            e.WriteText(72, 770 - line * 17,
                        QStringLiteral("Page %1, line %2: the quick brown fox").arg(i).arg(line));
        e.SetStrokeColor(1, 0, 0, 0);
        e.Rectangle(36, 36, 523, 770, 4);
    }
    return e.CloseFile() > 0;
}

// Runs `argv` to its end, its standard output into `out`; nothing when the
// program could not be started.
std::optional<Run> run_process(const QStringList& argv, const QString& out = QString()) {
    std::vector<std::string> args;
    for (const QString& a : argv) args.push_back(a.toStdString());
    const std::optional<bench::ChildRun> child = launcher.run(args, out.toStdString());
    if (!child) return std::nullopt;
    Run r;
    r.ran = WIFEXITED(child->status) && WEXITSTATUS(child->status) == 0;
    // timeout's own status for a program it stopped.
    r.stopped = WIFEXITED(child->status) && WEXITSTATUS(child->status) == 124;
    r.seconds = child->seconds;
    r.cpu = child->cpu;
    r.peak_mib = child->peak_mib;
    return r;
}

// What viewer_run printed: the seconds until page 1 and the page asked for
// were shown, and the CPU seconds until then.
void read_shown(const QString& path, Run& r) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    if (lines.size() != 3) return;
    r.first = lines[0].toDouble();
    r.shown = lines[1].toDouble();
    r.shown_cpu = lines[2].toDouble();
}

struct Tool {
    const char* name;
    QString program;  // empty: not installed
};

void print_run(const char* name, const std::optional<Run>& r) {
    if (!r) {
        std::printf("  %-28s missing (not installed)\n", name);
        return;
    }
    if (r->stopped) {
        std::printf("  %-28s stopped unfinished after %d s\n", name, kLimit);
        return;
    }
    if (r->no_picture) {
        std::printf("  %-28s ended after %.3f s without a picture\n", name, r->seconds);
        return;
    }
    if (!r->ran) {
        std::printf("  %-28s failed\n", name);
        return;
    }
    std::printf("  %-28s %8.3f s wall %8.3f s cpu %8.1f MiB", name, r->seconds, r->cpu, r->peak_mib);
    if (r->shown > 0) std::printf("   shown after %.3f s wall %.3f s cpu", r->shown, r->shown_cpu);
    std::printf("\n");
}

// One line of the closing table.
struct Row {
    QString input;
    int page = 0;
    std::optional<Run> ours, pdftoppm, mutool;
};

QString ratio(double a, double b) { return b > 0 ? QString::asprintf("%.2fx", a / b) : QStringLiteral("-"); }

QString figures(const std::optional<Run>& r) {
    if (!r) return QStringLiteral("missing");
    if (r->stopped) return QStringLiteral("stopped unfinished after %1 s").arg(kLimit);
    if (r->no_picture) return QStringLiteral("no picture, after %1 s").arg(r->seconds, 0, 'f', 3);
    if (!r->ran) return QStringLiteral("failed");
    return QString::asprintf("%.3f s, %.3f s, %.1f MiB", r->seconds, r->cpu, r->peak_mib);
}

// Every row in one table, ratios against pdftoppm and mutool draw: our wait
// (wall and CPU from the drop to the picture) and our process's peak memory.
void print_table(const std::vector<Row>& rows, double window_mib) {
    std::printf(
        "\n| input | page | ours shown: wall (cpu) | of it, the page change | ours process: wall, cpu, peak "
        "| "
        "pdftoppm: wall, cpu, peak | mutool draw: wall, cpu, peak | shown / pdftoppm wall (cpu) | "
        "peak / pdftoppm | peak over the window alone / pdftoppm's peak | shown / mutool wall |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& row : rows) {
        const bool ours = row.ours && row.ours->ran;
        const bool ppm = ours && row.pdftoppm && row.pdftoppm->ran;
        const bool mu = ours && row.mutool && row.mutool->ran;
        const QString shown =
            ours ? QString::asprintf("%.3f s (%.3f s)", row.ours->shown, row.ours->shown_cpu) : QString("-");
        const QString change = ours && row.page != 1
                                   ? QString::asprintf("%.3f s", row.ours->shown - row.ours->first)
                                   : QString("-");
        const QString to_ppm = ppm ? ratio(row.ours->shown, row.pdftoppm->seconds) + " (" +
                                         ratio(row.ours->shown_cpu, row.pdftoppm->cpu) + ")"
                                   : QString("-");
        const QString added = ppm && window_mib > 0
                                  ? QString::asprintf("%.1f MiB, ", row.ours->peak_mib - window_mib) +
                                        ratio(row.ours->peak_mib - window_mib, row.pdftoppm->peak_mib)
                                  : QString("-");
        std::printf("| %s | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(row.input),
                    row.page, qPrintable(shown), qPrintable(change), qPrintable(figures(row.ours)),
                    qPrintable(figures(row.pdftoppm)), qPrintable(figures(row.mutool)), qPrintable(to_ppm),
                    qPrintable(ppm ? ratio(row.ours->peak_mib, row.pdftoppm->peak_mib) : "-"),
                    qPrintable(added), qPrintable(mu ? ratio(row.ours->shown, row.mutool->seconds) : "-"));
    }
    // The open window's own memory (Qt, its fonts, the form) is paid before
    // any file is dropped; what viewing adds to it is set beside pdftoppm's
    // whole peak, as is the wait beside pdftoppm's whole run.
    std::printf(
        "\ngoal: shown within pdftoppm's wall time, and what viewing adds to the open window's peak "
        "memory at most pdftoppm's whole peak\n");
    for (const Row& row : rows) {
        if (row.ours && row.ours->ran && row.pdftoppm && row.pdftoppm->stopped) {
            // Nothing to divide by: the least it would have taken.
            std::printf("  %-24s page %3d: wall under %.3fx met (pdftoppm stopped unfinished after %d s)\n",
                        qPrintable(row.input), row.page, row.ours->shown / kLimit, kLimit);
            continue;
        }
        if (!row.ours || !row.ours->ran || !row.pdftoppm || !row.pdftoppm->ran) continue;
        const double wall = row.ours->shown / row.pdftoppm->seconds;
        const double cpu = row.ours->shown_cpu / row.pdftoppm->cpu;
        std::printf("  %-24s page %3d: wall %.2fx %s, cpu %.2fx", qPrintable(row.input), row.page, wall,
                    wall <= 1 ? "met" : "NOT met", cpu);
        if (window_mib > 0) {
            const double added = (row.ours->peak_mib - window_mib) / row.pdftoppm->peak_mib;
            std::printf(", memory added %.2fx %s", added, added <= 1 ? "met" : "NOT met");
        }
        if (row.page != 1) {
            // The viewer shows page 1 on every load: the page asked for then
            // costs the page change.
            const double change = (row.ours->shown - row.ours->first) / row.pdftoppm->seconds;
            std::printf("; the page change alone %.2fx %s", change, change <= 1 ? "met" : "NOT met");
        }
        std::printf("\n");
    }
}

struct Tools {
    QString pdftoppm, mutool, viewer;  // empty: not installed
};

// Where the runs write: the peers' pictures, our figures, the folder of both.
struct Work {
    QString picture, shown, folder;
};

// Page `page` of `path` shown by each tool in turn, a few times, every run
// under `limit` (a command that stops the program it runs after a time; none
// for no limit). A tool stopped is not run again.
Row measure(const QString& name, const QString& path, int page, const Tools& tools, const Work& work,
            const QStringList& limit) {
    const QString n = QString::number(page);
    const QString res = QString::number(kResolution);
    // A few runs each, the three tools in turn: one run alone moves with the
    // machine's other load.
    const int rounds = bench::page_count(path) > 1000 ? 3 : 5;
    std::vector<Run> ours, ppm, mu;
    const auto stopped = [](const std::vector<Run>& runs) { return !runs.empty() && runs.back().stopped; };
    for (int round = 0; round < rounds; ++round) {
        if (!stopped(ours)) {
            if (std::optional<Run> r = run_process(limit + QStringList{tools.viewer, path, n}, work.shown)) {
                read_shown(work.shown, *r);
                ours.push_back(*r);
            }
        }
        // A peer that ends well without a picture of the page has not drawn
        // it: pdftoppm writes one white pixel for a page it cannot get.
        const auto drawn = [&](std::optional<Run> r, std::vector<Run>& runs) {
            const QFileInfoList pictures =
                QDir(work.folder).entryInfoList({QStringLiteral("peer*")}, QDir::Files);
            const bool picture = std::any_of(pictures.begin(), pictures.end(),
                                             [](const QFileInfo& f) { return f.size() > 1024; });
            if (r && r->ran && !picture) {
                r->ran = false;
                r->no_picture = true;
            }
            for (const QFileInfo& f : pictures) QFile::remove(f.absoluteFilePath());
            if (r) runs.push_back(*r);
        };
        if (!tools.pdftoppm.isEmpty() && !stopped(ppm))
            drawn(run_process(limit +
                              QStringList{tools.pdftoppm, "-r", res, "-f", n, "-l", n, path, work.picture}),
                  ppm);
        if (!tools.mutool.isEmpty() && !stopped(mu))
            drawn(run_process(limit + QStringList{tools.mutool, "draw", "-q", "-r", res, "-o",
                                                  work.picture + ".ppm", path, n}),
                  mu);
    }
    // A tool stopped once is stopped: its other runs, if any, finished.
    const auto median = [&](const std::vector<Run>& runs) {
        return stopped(runs) ? std::optional<Run>(runs.back()) : bench::median_run(runs);
    };
    const Row row{name, page, median(ours), median(ppm), median(mu)};
    std::printf(" page %d at %d dpi (each figure: the median of up to %d runs)\n", page, kResolution, rounds);
    print_run("ours: PDF VIEW, drop + show", row.ours);
    print_run("pdftoppm -r 150", row.pdftoppm);
    print_run("mutool draw -r 150", row.mutool);
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    if (!launcher.start()) {
        std::fprintf(stderr, "cannot start the launcher process\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString viewer = QDir(app.applicationDirPath()).filePath(QStringLiteral("viewer_run"));
    if (!QFileInfo(viewer).isExecutable()) {
        std::fprintf(stderr, "viewer_run is not beside this program\n");
        return 1;
    }
    QList<int> counts;
    for (qsizetype i = 1; i < args.size(); ++i) counts.append(args[i].toInt());
    if (counts.isEmpty()) counts = {1000, 10000};

    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("viewer-bench-XXXXXX")));
    // KEEP=1 leaves the inputs behind, for profiling one run on its own.
    if (qEnvironmentVariableIsSet("KEEP")) {
        dir.setAutoRemove(false);
        std::printf("inputs kept in %s\n", qPrintable(dir.path()));
    }
    const QString sources = QDir(dir.path()).filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = bench::real_like_documents(sources);
    const QString generated = QDir(dir.path()).filePath(QStringLiteral("generated.pdf"));
    if (documents.isEmpty() || !make_generated(generated)) {
        std::fprintf(stderr, "cannot make the inputs\n");
        return 1;
    }
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());
    struct Input {
        QString name, path;
    };
    std::vector<Input> inputs{{QStringLiteral("generated, %1 pages").arg(kGeneratedPages), generated}};
    for (const int pages : counts) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("real%1.pdf").arg(pages));
        if (!bench::make_real_like_input(launcher, dir.path(), documents, pages, path)) {
            std::fprintf(stderr, "cannot make the %d-page input\n", pages);
            return 1;
        }
        inputs.push_back({QStringLiteral("real-like, %1 pages").arg(pages), path});
    }

    const Tool pdftoppm{"pdftoppm -r 150", QStandardPaths::findExecutable(QStringLiteral("pdftoppm"))};
    const Tool mutool{"mutool draw -r 150", QStandardPaths::findExecutable(QStringLiteral("mutool"))};
    const QString picture = QDir(dir.path()).filePath(QStringLiteral("peer"));
    const QString shown_file = QDir(dir.path()).filePath(QStringLiteral("shown.txt"));
    std::vector<Run> alone;
    for (int round = 0; round < 3; ++round) {
        if (std::optional<Run> r = run_process({viewer, generated, QStringLiteral("0")})) alone.push_back(*r);
    }
    const std::optional<Run> window = bench::median_run(alone);
    print_run("the open window alone", window);
    const double window_mib = window && window->ran ? window->peak_mib : 0;

    const Tools tools{pdftoppm.program, mutool.program, viewer};
    const Work work{picture, shown_file, dir.path()};
    std::vector<Row> rows;
    for (const Input& input : inputs) {
        const int count = bench::page_count(input.path);
        std::printf("\n%s: %d pages, %.1f MB\n", qPrintable(input.name), count,
                    QFileInfo(input.path).size() / 1e6);
        for (const int page : kShownPages)
            rows.push_back(measure(input.name, input.path, page, tools, work, {}));
    }
    // Files poppler cannot draw as they stand: each tool is stopped at the
    // limit, and not run again once it has been.
    const QString crowded = QDir(dir.path()).filePath(QStringLiteral("crowded.pdf"));
    const QString tangled = QDir(dir.path()).filePath(QStringLiteral("tangled.pdf"));
    const QString timeout = QStandardPaths::findExecutable(QStringLiteral("timeout"));
    if (timeout.isEmpty() || !bench::make_crowded_form_input(crowded, 11, 6, 40000) ||
        !bench::make_tangled_form_input(tangled, 30)) {
        std::fprintf(stderr, "cannot make the inputs with forms, or timeout is missing\n");
        return 1;
    }
    const QStringList limit{timeout, QStringLiteral("-k"), QStringLiteral("5"), QString::number(kLimit)};
    const struct {
        QString name, path;
        int page;
    } hard[] = {
        {QStringLiteral("page 6 of 40,000 fields, 11 pages"), crowded, 1},
        {QStringLiteral("page 6 of 40,000 fields, 11 pages"), crowded, 7},
        {QStringLiteral("a widget reached 2^30 ways"), tangled, 1},
    };
    for (const auto& input : hard) {
        std::printf("\n%s: %.1f MB\n", qPrintable(input.name), QFileInfo(input.path).size() / 1e6);
        rows.push_back(measure(input.name, input.path, input.page, tools, work, limit));
    }
    print_table(rows, window_mib);
    return 0;
}
