#pragma once

// Where the decoded object streams the engine sets aside go, and what that
// costs a run (combine_bench --room). The input: a 40-page book whose
// objects stand in 24 object streams of about 1.1 MiB decoded each (27 MiB
// in all: past the decoding budget alone), and a 3-page file. Our
// concatenation of the book with the small file ("cat") and of the book
// with itself, each with its temporary folder:
//   - roomy: the system's own (the base of every ratio below);
//   - none: a temporary folder that is not there, so nothing is set aside
//     (goal: cat 1.5 or less of its roomy time, the book with itself 2 or
//     less);
//   - full: a filesystem of 8 MiB of its own, filled (goal: the book with
//     itself 2 or less);
//   - shared: input, output and temporary folder on one filesystem of
//     64 MiB (goal: the output written, the same as the roomy one but for
//     its identifier).
// A filesystem of its own takes the right to mount one (root); without it
// those rows say so. Prints each row, then the ratios.

#include "../tests/support/file_bytes.h"
#include "../tests/support/small_filesystem.h"
#include "../tests/support/spread_streams_pdf.h"
#include "peer_runs.h"
#include "plain_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace set_aside_room {

struct Outcome {
    std::optional<bench::Run> run;  // the median run; ran false where any run failed
    QByteArray output;              // the last run's output, without its identifier
};

// Ours concatenating `inputs` with `tmp` as its temporary folder, `rounds`
// times; the output is written beside the first input and removed after.
inline Outcome concatenate(bench::ChildLauncher& launcher, const QString& runner, const QString& tmp,
                           const QStringList& inputs, int rounds) {
    std::vector<bench::Run> runs;
    Outcome outcome;
    const QFileInfo first(inputs.first());
    const QString out = first.dir().filePath(first.completeBaseName() + QStringLiteral("_Combined.pdf"));
    const QString done = QDir(QDir::tempPath()).filePath(QStringLiteral("ov-room-done.txt"));
    bool failed = false;
    for (int round = 0; round < rounds; ++round) {
        std::optional<bench::Run> r = bench::run_process(
            launcher, QStringLiteral("/usr/bin/env"),
            QStringList{QStringLiteral("TMPDIR=") + tmp, runner, QStringLiteral("--concatenate")} + inputs,
            done);
        if (!r || !r->ran) {
            failed = true;
            continue;
        }
        bench::read_done(done, *r);
        r->bytes = QFileInfo(out).size();
        QFile f(out);
        if (round == rounds - 1 && f.open(QIODevice::ReadOnly))
            outcome.output = withoutIdentifier(f.readAll());
        f.close();
        QFile::remove(out);
        runs.push_back(*r);
    }
    QFile::remove(done);
    outcome.run = bench::median_run(runs);
    if (failed) outcome.run = bench::Run{};
    return outcome;
}

inline void printRun(const char* name, const Outcome& o, const Outcome* base, const char* goal) {
    if (!o.run || !o.run->ran) {
        std::printf("  %-34s FAILED (no output)\n", name);
        return;
    }
    std::printf("  %-34s %7.2f s %7.2f cpu %8.1f MiB %9.1f MB out", name, o.run->seconds, o.run->cpu,
                o.run->peak_mib, o.run->bytes / 1e6);
    if (base && base->run && base->run->ran)
        std::printf("   %.2fx wall %.2fx mem over roomy (goal: %s)", o.run->seconds / base->run->seconds,
                    o.run->peak_mib / base->run->peak_mib, goal);
    std::printf("\n");
}

inline int cases(bench::ChildLauncher& launcher, const QString& runner) {
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-room-XXXXXX")));
    const QDir work(dir.path());
    const QString book = work.filePath(QStringLiteral("book.pdf"));
    const QString small = work.filePath(QStringLiteral("small.pdf"));
    const spread_streams::Shape shape{.pages = 40,
                                      .streams = 24,
                                      .linksPerPage = 600,
                                      .linksPerRun = 100,
                                      .textBytes = 1050,
                                      .noise = true};
    if (!spread_streams::write(book, shape) ||
        !plain_pdf::write_objects(
            small, {"<< /Type /Catalog /Pages 2 0 R >>",
                    "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 595 842] >>",
                    "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>",
                    "<< /Type /Page /Parent 2 0 R >>"})) {
        std::fprintf(stderr, "cannot make the book\n");
        return 1;
    }
    std::printf("a book of %d pages in %d object streams (%.1f MB written), beside a 3-page file\n",
                shape.pages, shape.streams, QFileInfo(book).size() / 1e6);
    constexpr int kRounds = 3;
    const QStringList cat{book, small}, itself{book, book};

    std::printf("\nroomy: the system's temporary folder (%s)\n", qPrintable(QDir::tempPath()));
    const Outcome roomyCat = concatenate(launcher, runner, QDir::tempPath(), cat, kRounds);
    const Outcome roomyItself = concatenate(launcher, runner, QDir::tempPath(), itself, kRounds);
    printRun("cat", roomyCat, nullptr, "");
    printRun("with itself", roomyItself, nullptr, "");

    std::printf("\nnone: no temporary folder\n");
    const QString none = work.filePath(QStringLiteral("no-such-folder"));
    const Outcome noneCat = concatenate(launcher, runner, none, cat, kRounds);
    const Outcome noneItself = concatenate(launcher, runner, none, itself, kRounds);
    printRun("cat", noneCat, &roomyCat, "1.5 or less");
    printRun("with itself", noneItself, &roomyItself, "2 or less");

    std::printf("\nfull: a temporary filesystem of 8 MiB, full\n");
    {
        SmallFilesystem full(8 << 20);
        if (!full.mounted() || !full.fillUntil(0)) {
            std::printf("  missing: %s\n", qPrintable(full.why()));
        } else {
            const Outcome fullItself = concatenate(launcher, runner, full.path(), itself, kRounds);
            printRun("with itself", fullItself, &roomyItself, "2 or less");
        }
    }

    std::printf("\nshared: input, output and temporary folder on one filesystem of 64 MiB\n");
    {
        SmallFilesystem shared(64 << 20);
        const QString sharedBook = shared.file(QStringLiteral("book.pdf"));
        if (!shared.mounted() || !QFile::copy(book, sharedBook) || !QDir(shared.path()).mkdir("tmp")) {
            std::printf("  missing: %s\n", qPrintable(shared.why()));
        } else {
            const Outcome sharedItself = concatenate(launcher, runner, shared.file(QStringLiteral("tmp")),
                                                     {sharedBook, sharedBook}, kRounds);
            printRun("with itself", sharedItself, &roomyItself, "written, the roomy output");
            if (sharedItself.run && sharedItself.run->ran)
                std::printf("  the output %s the roomy one but for its identifier\n",
                            sharedItself.output == roomyItself.output ? "is" : "is NOT");
        }
    }
    return 0;
}

}  // namespace set_aside_room
