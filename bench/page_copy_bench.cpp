// Our n-up (4-up) and single-copy writers against the open page copiers on the
// same real-like input, in one run: `qpdf --empty --pages` and `mutool merge`.
// The input is the real-like input of real_like_input.h: the PDF manuals
// Debian installs and book-like pages, repeated up to the page count asked
// for.
// Each tool runs as its own process; its wall time and peak memory are the
// process's own (wait4), its output size is the file it wrote. Our writers
// run in page_copy_run, a program beside this one holding only what a writer
// needs. The tools run in turn, several times at the smaller sizes, and each
// row is the tool's run of median wall time. Every row also gives the time
// per page, and a closing table sets the sizes side by side, so whether the
// time per page stays flat from 100 to 10,000 pages reads off one line per
// tool. Our rows add "done": the time until the writer returned its result
// inside the process (what an operator waits for in the program; the
// process's wall time adds its start and its exit), and "freed": until the
// engine was gone, everything it held freed.
//
//   page_copy_bench [pages ...]      default: 100 1000 10000
#include "child_process.h"
#include "engine/pdf_engine.h"
#include "real_like_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Run {
    bool ran = false;
    double seconds = 0;  // wall
    double cpu = 0;      // user + system: what the machine's other load does not change
    double peak_mib = 0;
    qint64 bytes = 0;
    // Ours, inside the process (0 when not known): until the writer returned
    // its result, and until the engine was gone with all it had freed.
    double done = 0, freed = 0;
};

bench::ChildLauncher launcher;

// Runs `program args` to its end; wall time and the child's own peak memory.
// Its standard output goes to `out`, or nowhere.
std::optional<Run> run_process(const QString& program, const QStringList& args,
                               const QString& out = QString()) {
    std::vector<std::string> argv{program.toStdString()};
    for (const QString& a : args) argv.push_back(a.toStdString());
    const std::optional<bench::ChildRun> child = launcher.run(argv, out.toStdString());
    if (!child) return std::nullopt;
    Run r;
    r.seconds = child->seconds;
    r.cpu = child->cpu;
    r.peak_mib = child->peak_mib;
    // qpdf exits 3 for "succeeded with warnings"; the output is written.
    r.ran = WIFEXITED(child->status) && (WEXITSTATUS(child->status) == 0 || WEXITSTATUS(child->status) == 3);
    return r;
}

// "w x h" of every page of `path` when they all share one size, else "".
QString uniform_size(const QString& path) {
    PdfEngine e;
    if (e.OpenImportFile(path) < 0) return QString();
    QString size;
    for (int p = 1; p <= e.GetInPageCount(); ++p) {
        const int t = e.ImportPage(p);
        if (t <= 0) return QString();
        const QString s =
            QStringLiteral("%1 x %2").arg(qRound(e.GetTemplWidth(t))).arg(qRound(e.GetTemplHeight(t)));
        if (!size.isEmpty() && s != size) return QString();
        size = s;
    }
    return size;
}

// The two figures a writer run printed: until done, until freed.
void read_done(const QString& path, Run& r) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    if (lines.size() == 2) {
        r.done = lines[0].toDouble();
        r.freed = lines[1].toDouble();
    }
}

void print_row(const char* name, const std::optional<Run>& r, const Run* qpdf, const Run* mutool, qint64 in,
               int pages) {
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

qint64 size_of(const QString& path) { return QFileInfo(path).size(); }

// How often each tool runs at a size: a few times where a run is short,
// once where it takes seconds.
int repeats(int pages) { return pages <= 100 ? 7 : pages <= 1000 ? 5 : 1; }

// The run of median wall time; one that failed counts as the slowest.
std::optional<Run> median_run(std::vector<Run> runs) {
    if (runs.empty()) return std::nullopt;
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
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
const char* const kInProcess = "  in process";

void print_per_page(const char* title, const std::vector<std::string>& tools, const PerPage& runs,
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
            const double cpu = run->second.cpu * 1e6 / pages;
            const double wall = run->second.seconds * 1e6 / pages;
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

}  // namespace

int main(int argc, char** argv) {
    if (!launcher.start()) {
        std::fprintf(stderr, "cannot start the launcher process\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString runner = QDir(app.applicationDirPath()).filePath(QStringLiteral("page_copy_run"));
    if (!QFileInfo(runner).isExecutable()) {
        std::fprintf(stderr, "page_copy_run is not beside this program\n");
        return 1;
    }

    QList<int> counts;
    for (qsizetype i = 1; i < args.size(); ++i) counts.append(args[i].toInt());
    if (counts.isEmpty()) counts = {100, 1000, 10000};

    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("page-copy-bench-XXXXXX")));
    // KEEP=1 leaves the inputs behind, for profiling one run on its own.
    const bool keep = qEnvironmentVariableIsSet("KEEP");
    if (keep) dir.setAutoRemove(false);
    const QString sources = QDir(dir.path()).filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = bench::real_like_documents(sources);
    if (documents.isEmpty()) {
        std::fprintf(stderr, "cannot make the book pages\n");
        return 1;
    }
    int source_pages = 0;
    for (const QString& d : documents) source_pages += bench::page_count(d);
    std::printf("sources: %lld documents, %d pages (%lld manuals from /usr/share/doc, 200 made pages)\n",
                documents.size(), source_pages, documents.size() - 1);
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());

    // Single copy takes pages of one size only: its input is made of the
    // documents of the most common size.
    QMap<QString, QStringList> bySize;
    QMap<QString, int> pagesBySize;
    for (const QString& d : documents) {
        const QString size = uniform_size(d);
        if (size.isEmpty()) continue;
        bySize[size].append(d);
        pagesBySize[size] += bench::page_count(d);
    }
    QString common;
    for (auto it = pagesBySize.cbegin(); it != pagesBySize.cend(); ++it)
        if (common.isEmpty() || it.value() > pagesBySize[common]) common = it.key();
    std::printf("single-copy input: %lld of them with every page %s pt (%d pages)\n", bySize[common].size(),
                qPrintable(common), pagesBySize[common]);

    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const struct {
        const char* mode;
        const char* label;
        const char* suffix;
    } writers[] = {{"--nup", "ours n-up 4-up", "_ups.pdf"},
                   {"--single", "ours single copy 2x2", "_single.pdf"}};
    // Per writer's input: tool -> size -> run.
    std::map<std::string, PerPage> per_page;
    for (const int pages : counts) {
        for (const auto& writer : writers) {
            const bool single = QLatin1String(writer.mode) == QLatin1String("--single");
            const QString work =
                QDir(dir.path()).filePath(QStringLiteral("p%1%2").arg(pages).arg(writer.mode));
            QDir().mkpath(work);
            const QString in = QDir(work).filePath(QStringLiteral("job.pdf"));
            if (!bench::make_real_like_input(launcher, work, single ? bySize[common] : documents, pages,
                                             in)) {
                std::fprintf(stderr, "cannot make the %d-page input\n", pages);
                return 1;
            }
            const qint64 in_size = size_of(in);
            std::printf("\n%d pages, %s input, %.1f MB\n", pages, single ? "one-size" : "mixed",
                        in_size / 1e6);

            // A peer copies the input into `name` in the work folder.
            const auto peer = [&](const QString& program, QStringList args, const QString& name) {
                std::optional<Run> r;
                if (program.isEmpty()) return r;
                const QString out = QDir(work).filePath(name);
                for (QString& a : args) a.replace(QLatin1String("{out}"), out);
                r = run_process(program, args);
                if (r) r->bytes = size_of(out);
                QFile::remove(out);
                return r;
            };
            // Each tool runs `rounds` times, the three in turn, and the run
            // of median wall time stands for it: one run alone moves by a
            // fifth with the machine's other load.
            const int rounds = repeats(pages);
            std::vector<Run> qs, ms, os;
            bool qMissing = false, mMissing = false, oursFailed = false;
            const QString out = QDir(work).filePath(QStringLiteral("job") + QLatin1String(writer.suffix));
            const QString done = QDir(work).filePath(QStringLiteral("done.txt"));
            for (int round = 0; round < rounds; ++round) {
                const std::optional<Run> q = peer(
                    qpdf,
                    {QStringLiteral("--empty"), QStringLiteral("--pages"), in, QStringLiteral("--"), "{out}"},
                    QStringLiteral("qpdf-copy.pdf"));
                const std::optional<Run> m =
                    peer(mutool, {QStringLiteral("merge"), QStringLiteral("-o"), "{out}", in},
                         QStringLiteral("mutool.pdf"));
                std::optional<Run> o = run_process(runner, {QLatin1String(writer.mode), in}, done);
                if (o) {
                    o->bytes = size_of(out);
                    read_done(done, *o);
                }
                QFile::remove(out);
                qMissing = !q;
                mMissing = !m;
                oursFailed = oursFailed || !o;
                for (const auto& [run, all] : {std::pair{&q, &qs}, std::pair{&m, &ms}}) {
                    if (*run) all->push_back(**run);
                }
                if (o) os.push_back(*o);
            }
            const std::optional<Run> q = qMissing ? std::nullopt : median_run(qs);
            const std::optional<Run> m = mMissing ? std::nullopt : median_run(ms);
            const std::optional<Run> ours = oursFailed ? std::nullopt : median_run(os);
            if (rounds > 1) std::printf("  (each figure: the median of %d runs)\n", rounds);

            const Run* qr = q && q->ran ? &*q : nullptr;
            const Run* mr = m && m->ran ? &*m : nullptr;
            print_row("qpdf --empty --pages", q, nullptr, mr, in_size, pages);
            print_row("mutool merge", m, nullptr, nullptr, in_size, pages);
            print_row(writer.label, ours, qr, mr, in_size, pages);
            PerPage& table = per_page[writer.mode];
            using Entry = std::pair<const char*, const std::optional<Run>*>;
            for (const auto& [tool, run] :
                 {Entry{"qpdf --empty --pages", &q}, Entry{"mutool merge", &m}, Entry{writer.label, &ours}}) {
                if (*run && (*run)->ran) table[tool][pages] = **run;
            }
            if (ours && ours->ran && ours->done > 0) {
                Run inside;
                inside.seconds = ours->done;
                table[kInProcess][pages] = inside;
            }
            if (keep)
                std::printf("  kept: %s\n", qPrintable(in));
            else
                QDir(work).removeRecursively();
        }
    }
    for (const auto& writer : writers) {
        const bool single = QLatin1String(writer.mode) == QLatin1String("--single");
        print_per_page(single ? "one-size input" : "mixed input (n-up)",
                       {"qpdf --empty --pages", "mutool merge", writer.label, kInProcess},
                       per_page[writer.mode], counts);
    }
    return 0;
}
