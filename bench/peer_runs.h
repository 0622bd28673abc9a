#pragma once

// Our writers and the peer tools timed as whole processes on the same input,
// and the rows that set them side by side: wall time, CPU time, peak memory,
// output size and the ratios to the peers. Shared by the benchmarks that
// compare programs (page_copy_bench, combine_bench).

#include "child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Run {
    bool ran = false;
    double seconds = 0;  // wall
    double cpu = 0;      // user + system: what the machine's other load does not change
    double peak_mib = 0;
    qint64 bytes = 0;
    // Ours, inside the process (0 when not known): until the writer returned
    // its result, and until the engine was gone with all it had freed.
    double done = 0, freed = 0;
    // The pages written, where they differ from the size of the comparison
    // (0: as many as that size).
    int pages = 0;
};

// Runs `program args` to its end; wall time and the child's own peak memory.
// Its standard output goes to `out`, or nowhere.
inline std::optional<Run> run_process(ChildLauncher& launcher, const QString& program,
                                      const QStringList& args, const QString& out = QString()) {
    std::vector<std::string> argv{program.toStdString()};
    for (const QString& a : args) argv.push_back(a.toStdString());
    const std::optional<ChildRun> child = launcher.run(argv, out.toStdString());
    if (!child) return std::nullopt;
    Run r;
    r.seconds = child->seconds;
    r.cpu = child->cpu;
    r.peak_mib = child->peak_mib;
    // qpdf exits 3 for "succeeded with warnings"; the output is written.
    r.ran = WIFEXITED(child->status) && (WEXITSTATUS(child->status) == 0 || WEXITSTATUS(child->status) == 3);
    return r;
}

// The two figures a writer run printed, until done and until freed, into
// `r`; the lines after them, where a runner lists the files it wrote.
inline QStringList read_done(const QString& path, Run& r) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    if (lines.size() < 2) return {};
    r.done = lines[0].toDouble();
    r.freed = lines[1].toDouble();
    QStringList written;
    for (qsizetype i = 2; i < lines.size(); ++i) written << QString::fromLocal8Bit(lines[i]);
    return written;
}

inline void print_row(const char* name, const std::optional<Run>& r, const Run* qpdf, const Run* mutool,
                      qint64 in, int pages) {
    if (!r) {
        std::printf("  %-22s missing (not installed)\n", name);
        return;
    }
    if (!r->ran) {
        std::printf("  %-22s failed\n", name);
        return;
    }
    std::printf("  %-22s %7.2f s wall %7.2f s cpu %7.1f MiB %7.2f MB (%.3fx in) %7.0f us/page cpu", name,
                r->seconds, r->cpu, r->peak_mib, r->bytes / 1e6, double(r->bytes) / in, r->cpu * 1e6 / pages);
    if (r->done > 0) std::printf(" done %.2f s freed %.2f s", r->done, r->freed);
    for (const auto& [peer, run] : {std::pair{"qpdf", qpdf}, std::pair{"mutool", mutool}}) {
        if (run)
            std::printf(" | /%s wall %.2fx cpu %.2fx mem %.2fx", peer, r->seconds / run->seconds,
                        r->cpu / run->cpu, r->peak_mib / run->peak_mib);
    }
    std::printf("\n");
}

// How often each tool runs at a size: a few times where a run is short,
// once where it takes seconds.
inline int repeats(int pages) { return pages <= 100 ? 7 : pages <= 1000 ? 5 : 1; }

// The run of median wall time; one that failed counts as the slowest. For
// Run and the runs of benchmarks that note more of each (derived from it).
template <typename R>
std::optional<R> median_run(std::vector<R> runs) {
    if (runs.empty()) return std::nullopt;
    std::sort(runs.begin(), runs.end(), [](const R& a, const R& b) {
        if (a.ran != b.ran) return a.ran;
        return a.seconds < b.seconds;
    });
    return runs[runs.size() / 2];
}

// Microseconds per page of every tool at every size, CPU (wall): one line per
// tool, one column per size. Our writers get a second line, "in process":
// the wall time until the writer returned, without the process's start and
// exit, which a run inside the program does not pay (no CPU figure there).
using PerPage = std::map<std::string, std::map<int, Run>>;
inline const char* const kInProcess = "  in process";

inline void print_per_page(const char* title, const std::vector<std::string>& tools, const PerPage& runs,
                           const QList<int>& counts) {
    std::printf("\n%s: microseconds per page, cpu (wall)\n  %-22s", title, "");
    for (const int pages : counts) std::printf(" %19d", pages);
    std::printf("  last/first\n");
    for (const std::string& tool : tools) {
        const auto found = runs.find(tool);
        if (found == runs.end()) continue;
        std::printf("  %-22s", tool.c_str());
        double first = 0, last = 0;
        for (const int pages : counts) {
            const auto run = found->second.find(pages);
            if (run == found->second.end()) {
                std::printf(" %19s", "-");
                continue;
            }
            const int written = run->second.pages > 0 ? run->second.pages : pages;
            const double cpu = run->second.cpu * 1e6 / written;
            const double wall = run->second.seconds * 1e6 / written;
            if (cpu > 0)
                std::printf(" %9.0f (%7.0f)", cpu, wall);
            else
                std::printf(" %9s (%7.0f)", "-", wall);
            if (first == 0) first = cpu > 0 ? cpu : wall;
            last = cpu > 0 ? cpu : wall;
        }
        if (first > 0) std::printf("  %.2fx", last / first);
        std::printf("\n");
    }
}

// A tool's command: its program (empty: not installed) and arguments, where
// "{out}" stands for the file it writes.
struct Tool {
    QString program;
    QStringList args;
};

// The names the peers' rows go by: the commands they run.
struct PeerLabels {
    const char* qpdf = "qpdf --empty --pages";
    const char* mutool = "mutool merge";
};

// Each tool's run of median wall time on one input.
struct Compared {
    std::optional<Run> qpdf, mutool, ours;
};

// The two peers and ours in turn, `rounds` times, on the same input: one run
// alone moves by a fifth with the machine's other load. The peers write into
// `work`; ours prints its figures, read back with read_done, and writes the
// files it lists after them, or `ours_out` where it lists none.
inline Compared compare_tools(ChildLauncher& launcher, const QString& work, const Tool& qpdf,
                              const Tool& mutool, const Tool& ours, const QString& ours_out, int rounds) {
    const auto peer = [&](const Tool& tool, const QString& name) {
        std::optional<Run> r;
        if (tool.program.isEmpty()) return r;
        const QString out = QDir(work).filePath(name);
        QStringList args = tool.args;
        for (QString& a : args) a.replace(QLatin1String("{out}"), out);
        r = run_process(launcher, tool.program, args);
        if (r) r->bytes = QFileInfo(out).size();
        QFile::remove(out);
        return r;
    };
    std::vector<Run> qs, ms, os;
    bool qMissing = false, mMissing = false, oursFailed = false;
    const QString done = QDir(work).filePath(QStringLiteral("done.txt"));
    for (int round = 0; round < rounds; ++round) {
        const std::optional<Run> q = peer(qpdf, QStringLiteral("qpdf-copy.pdf"));
        const std::optional<Run> m = peer(mutool, QStringLiteral("mutool.pdf"));
        std::optional<Run> o = run_process(launcher, ours.program, ours.args, done);
        QStringList written{ours_out};
        if (o) {
            if (const QStringList listed = read_done(done, *o); !listed.isEmpty()) written = listed;
            for (const QString& file : written) o->bytes += QFileInfo(file).size();
        }
        for (const QString& file : written) QFile::remove(file);
        qMissing = !q;
        mMissing = !m;
        oursFailed = oursFailed || !o;
        for (const auto& [run, all] : {std::pair{&q, &qs}, std::pair{&m, &ms}}) {
            if (*run) all->push_back(**run);
        }
        if (o) os.push_back(*o);
    }
    if (rounds > 1) std::printf("  (each figure: the median of %d runs)\n", rounds);
    Compared c;
    c.qpdf = qMissing ? std::nullopt : median_run(qs);
    c.mutool = mMissing ? std::nullopt : median_run(ms);
    c.ours = oursFailed ? std::nullopt : median_run(os);
    return c;
}

// The three rows of a comparison, and their figures in `table` for
// print_per_page under `size`; `pages` is how many pages the tools wrote.
inline void report_compared(const Compared& c, const char* label, qint64 in_size, int pages, PerPage& table,
                            const PeerLabels& peers = {}, int size = 0) {
    const Run* qr = c.qpdf && c.qpdf->ran ? &*c.qpdf : nullptr;
    const Run* mr = c.mutool && c.mutool->ran ? &*c.mutool : nullptr;
    print_row(peers.qpdf, c.qpdf, nullptr, mr, in_size, pages);
    print_row(peers.mutool, c.mutool, nullptr, nullptr, in_size, pages);
    print_row(label, c.ours, qr, mr, in_size, pages);
    if (size == 0) size = pages;
    using Entry = std::pair<const char*, const std::optional<Run>*>;
    for (const auto& [tool, run] :
         {Entry{peers.qpdf, &c.qpdf}, Entry{peers.mutool, &c.mutool}, Entry{label, &c.ours}}) {
        if (!*run || !(*run)->ran) continue;
        table[tool][size] = **run;
        table[tool][size].pages = pages;
    }
    if (c.ours && c.ours->ran && c.ours->done > 0) {
        Run inside;
        inside.seconds = c.ours->done;
        inside.pages = pages;
        table[kInProcess][size] = inside;
    }
}

// The program `name` beside this one, where the build puts the programs
// our writers run in; "" (and a message) where it is not there.
inline QString runner_beside(const QString& program_dir, const char* name) {
    const QString runner = QDir(program_dir).filePath(QString::fromLatin1(name));
    if (QFileInfo(runner).isExecutable()) return runner;
    std::fprintf(stderr, "%s is not beside this program\n", name);
    return QString();
}

// The page counts given as the arguments after the program's name, or 100,
// 1,000 and 10,000.
inline QList<int> page_counts(const QStringList& args) {
    QList<int> counts;
    for (qsizetype i = 1; i < args.size(); ++i) counts.append(args[i].toInt());
    if (counts.isEmpty()) counts = {100, 1000, 10000};
    return counts;
}

// Starts `launcher` (first thing in main, before any thread); false, with
// a message, where it cannot.
inline bool start_launcher(ChildLauncher& launcher) {
    if (launcher.start()) return true;
    std::fprintf(stderr, "cannot start the launcher process\n");
    return false;
}

}  // namespace bench
