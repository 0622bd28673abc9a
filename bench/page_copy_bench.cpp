// Our n-up (4-up) and single-copy writers against the open page copiers on the
// same real-like input (real_like_input.h: the PDF manuals Debian installs
// and book-like pages, repeated up to the page count asked for), in one run:
// `qpdf --empty --pages` and `mutool merge`.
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
#include "peer_runs.h"
#include "real_like_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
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

using namespace bench;

ChildLauncher launcher;

qint64 size_of(const QString& path) { return QFileInfo(path).size(); }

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

}  // namespace

int main(int argc, char** argv) {
    if (!start_launcher(launcher)) return 1;
    QCoreApplication app(argc, argv);
    const QString runner = runner_beside(app.applicationDirPath(), "page_copy_run");
    if (runner.isEmpty()) return 1;
    const QList<int> counts = page_counts(app.arguments());

    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("page-copy-bench-XXXXXX")));
    // KEEP=1 leaves the inputs behind, for profiling one run on its own.
    const bool keep = qEnvironmentVariableIsSet("KEEP");
    if (keep) dir.setAutoRemove(false);
    const QString sources = QDir(dir.path()).filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = real_like_documents(sources);
    if (documents.isEmpty()) {
        std::fprintf(stderr, "cannot make the book pages\n");
        return 1;
    }
    print_documents(documents);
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
        pagesBySize[size] += page_count(d);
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
            if (!make_real_like_input(launcher, work, single ? bySize[common] : documents, pages, in)) {
                std::fprintf(stderr, "cannot make the %d-page input\n", pages);
                return 1;
            }
            for (const QFileInfo& f : QDir(work).entryInfoList({QStringLiteral("r*")}, QDir::Files))
                QFile::remove(f.absoluteFilePath());
            const qint64 in_size = size_of(in);
            std::printf("\n%d pages, %s input, %.1f MB\n", pages, single ? "one-size" : "mixed",
                        in_size / 1e6);

            const QString out = QDir(work).filePath(QStringLiteral("job") + QLatin1String(writer.suffix));
            const Compared compared = compare_tools(
                launcher, work,
                {qpdf,
                 {QStringLiteral("--empty"), QStringLiteral("--pages"), in, QStringLiteral("--"), "{out}"}},
                {mutool, {QStringLiteral("merge"), QStringLiteral("-o"), "{out}", in}},
                {runner, {QLatin1String(writer.mode), in}}, out, repeats(pages));
            report_compared(compared, writer.label, in_size, pages, per_page[writer.mode]);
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
