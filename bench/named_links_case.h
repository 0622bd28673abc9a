#pragma once

// A book's named links combined, beside qpdf and mutool (combine_bench
// --named [links ...]): one page of N links, each naming a destination of its
// own (/Dest (dN)), every name in one flat /Names /Dests array
// (link_heavy_pdf.h), combined with itself, beside the same page of URI
// links; N 5,000, 20,000 and 50,000 unless given. Then two files of 40,000
// such links whose array of names is one object of over a megabyte, outside
// their object stream, beside the URI twin. Each output of ours is read back:
// every link must lead to its own copy's page and every name be kept.
// Then the page of 20,000 links naming theirs by name objects (/Dest /dN)
// through the catalog's older /Dests dictionary, beside the same page naming
// them by strings. Prints each comparison, the named file's figures over the
// URI file's (goal: 1.2 or less), the name objects' over the strings' (goal:
// 1.5 or less) and a closing table of them.

#include "../tests/support/link_heavy_pdf.h"
#include "../tests/support/link_targets.h"
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"
#include "peer_runs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace named_links {

// Ours beside the peers on `inputs` (`bytes` in all), in `work`; ours' run of
// median wall time.
using Compare = std::function<bench::Run(const QString& work, const QStringList& inputs, qint64 bytes)>;

// Whether the two copies of a page of `links` named links, concatenated,
// lead each to its own page, every name kept. Written once more here, in
// this process: the runs compared leave no output behind.
inline bool leadRight(const QStringList& inputs, int links) {
    CombineJob job;
    job.inputs = inputs;
    PdfEngine engine;
    CombineProgress silent;
    const CombineResult result = write_combine(job, engine, silent);
    if (!result.ok) return false;
    const std::vector<std::vector<int>> expected{std::vector<int>(size_t(links), 1),
                                                 std::vector<int>(size_t(links), 2)};
    const bool right = link_fixtures::linkTargets(result.pdf_out) == expected &&
                       link_fixtures::destinationTreeSize(result.pdf_out).names == 2 * links;
    QFile::remove(result.pdf_out);
    return right;
}

// The file of `links` links of `shape` and its copy, in `folder`.
inline QStringList twoCopies(const QDir& folder, const char* name, int links, link_heavy::Shape shape) {
    const QString one = folder.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(name)));
    const QString two = folder.filePath(QStringLiteral("%1_copy.pdf").arg(QLatin1String(name)));
    if (!link_heavy::write(one, links, shape) || !QFile::copy(one, two)) return {};
    return {one, two};
}

inline int cases(const QStringList& args, const Compare& compare) {
    QList<int> counts;
    for (const QString& a : args)
        if (const int n = a.toInt(); n > 0) counts << n;
    if (counts.isEmpty()) counts = {5000, 20000, 50000};
    struct Case {
        int links;
        bool apart;
        link_heavy::Leads leads = link_heavy::Leads::ByName;
    };
    std::vector<Case> all;
    for (const int n : counts) all.push_back({n, false});
    all.push_back({40000, true});
    all.push_back({20000, false, link_heavy::Leads::ByNameObject});

    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-named-XXXXXX")));
    if (qEnvironmentVariableIsSet("KEEP")) dir.setAutoRemove(false);
    struct Row {
        Case c;
        bench::Run named, base;  // the URI links, or the links by strings
        bool right = false;
    };
    std::vector<Row> rows;
    for (const Case& c : all) {
        const QDir work(
            QDir(dir.path()).filePath(QStringLiteral("%1%2%3")
                                          .arg(c.links)
                                          .arg(c.apart ? "a" : "")
                                          .arg(c.leads == link_heavy::Leads::ByNameObject ? "o" : "")));
        QDir().mkpath(work.path());
        const bool byObject = c.leads == link_heavy::Leads::ByNameObject;
        const QStringList named = twoCopies(work, "named", c.links, {c.leads, c.apart});
        // Name objects are held to the same links named by strings.
        const QStringList base =
            twoCopies(work, "base", c.links, {byObject ? link_heavy::Leads::ByName : link_heavy::Leads::ToUri});
        if (named.isEmpty() || base.isEmpty()) {
            std::fprintf(stderr, "cannot make the pages of %d links\n", c.links);
            return 1;
        }
        const char* baseName = byObject ? "strings" : "URI";
        const qint64 namedBytes = 2 * QFileInfo(named[0]).size(), baseBytes = 2 * QFileInfo(base[0]).size();
        std::printf("\none page of %d %s links, the names %s (%.2f MB), with itself\n", c.links,
                    byObject ? "name-object" : "named",
                    byObject ? "in /Dests" : c.apart ? "one object of its own" : "in the object stream",
                    namedBytes / 2e6);
        Row row{c, compare(work.path(), named, namedBytes), {}, false};
        std::printf("\nthe same page of %d links by %s (%.2f MB), with itself\n", c.links, baseName,
                    baseBytes / 2e6);
        row.base = compare(work.path(), base, baseBytes);
        row.right = leadRight(named, c.links);
        if (!row.right) std::printf("  the named links do not all lead to their pages, or names are lost\n");
        if (row.named.ran && row.base.ran)
            std::printf("  named over %s: wall %.2fx cpu %.2fx mem %.2fx (goal: %s or less)\n", baseName,
                        row.named.seconds / row.base.seconds, row.named.cpu / row.base.cpu,
                        row.named.peak_mib / row.base.peak_mib, byObject ? "1.5" : "1.2");
        rows.push_back(row);
    }
    std::printf("\nnamed links over URI links (name objects over strings), ours (median runs)\n");
    std::printf("  %-8s %-7s %20s %20s %8s %8s  %s\n", "links", "names", "named (s, MiB)", "base (s, MiB)",
                "wall", "mem", "every link right");
    bool sound = true;
    for (const Row& r : rows) {
        sound = sound && r.right;
        std::printf("  %-8d %-7s %9.2f %10.1f %9.2f %10.1f %7.2fx %7.2fx  %s\n", r.c.links,
                    r.c.leads == link_heavy::Leads::ByNameObject ? "objects"
                    : r.c.apart                                  ? "apart"
                                                                 : "packed", r.named.seconds, r.named.peak_mib, r.base.seconds,
                    r.base.peak_mib, r.base.seconds > 0 ? r.named.seconds / r.base.seconds : 0.0,
                    r.base.peak_mib > 0 ? r.named.peak_mib / r.base.peak_mib : 0.0, r.right ? "yes" : "NO");
    }
    return sound ? 0 : 1;
}

}  // namespace named_links
