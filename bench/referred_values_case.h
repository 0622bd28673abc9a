#pragma once

// Files whose values stand where a reader does not look first, combined
// beside their twins and the peers (combine_bench --referred):
//   - the two-page form of `fields` text fields and `links` links whose
//     second page gives its MediaBox by reference, or as an array of
//     references, with itself, beside the same file with the box in place
//     (box_reference_pdf.h), as written plainly and packed in an object
//     stream (goal: 1.25 or less of its twin's time and memory);
//   - the one-page index of 32,768 links (link_heavy_pdf.h) with one page
//     that inherited its box appended by qpdf's page merge (which gives
//     that page its box by reference), with itself, beside the index that
//     merge writes alone, with itself (goal: 1.3 or less);
//   - a 1,000-page file qpdf's page merge made of 240 small forms, a third
//     of them giving their box on their page tree node, and the pages of a
//     long file (merged_forms_input.h), with a 2-page file, beside qpdf and
//     mutool (goal: mutool's time or less, twice its memory or less);
//   - a 40-page book whose objects stand in 24 object streams of about
//     3 MiB decoded each, every page's links, actions and names spread over
//     several of them (spread_streams_pdf.h), with itself, beside qpdf and
//     mutool (goal: 1.5 or less of mutool's time, no more than its memory);
//     and the same book with two of its middle pages replaced by a two-page
//     one, beside the peers doing that with page ranges, and beside our
//     concatenation of the same two files.
// Prints each comparison, then a closing table of the ratios.

#include "../tests/support/box_reference_pdf.h"
#include "../tests/support/link_heavy_pdf.h"
#include "../tests/support/spread_streams_pdf.h"
#include "merged_forms_input.h"
#include "peer_runs.h"
#include "real_like_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace referred_values {

// Ours beside the peers concatenating `inputs` (`bytes` in all, `pages`
// pages), in `work`, each `rounds` times.
using Concatenate = std::function<bench::Compared(const QString& work, const QStringList& inputs,
                                                  qint64 bytes, int pages, int rounds)>;
// Ours replacing pages `range` ("first-last") of `whole`, of `pages` pages,
// by `part`, beside the peers doing the same with page ranges, in `work`.
using Replace = std::function<bench::Compared(const QString& work, const QString& whole, const QString& range,
                                              const QString& part, qint64 bytes, int pages)>;

inline double ratio(double a, double b) { return b > 0 ? a / b : 0; }

// Prints ours over `base` ("over <what>") and the goal.
inline void printOver(const char* what, const bench::Run& ours, const bench::Run& base, const char* goal) {
    std::printf("  over %s: wall %.2fx cpu %.2fx mem %.2fx (goal: %s)\n", what,
                ratio(ours.seconds, base.seconds), ratio(ours.cpu, base.cpu),
                ratio(ours.peak_mib, base.peak_mib), goal);
}

// Runs qpdf with `args` through `launcher`: whether it wrote its output.
inline bool qpdf(bench::ChildLauncher& launcher, const QStringList& args) {
    const std::optional<bench::Run> r = bench::run_process(launcher, QStringLiteral("qpdf"), args);
    return r && r->ran;
}

inline int cases(bench::ChildLauncher& launcher, const Concatenate& concatenate, const Replace& replace) {
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-referred-XXXXXX")));
    if (qEnvironmentVariableIsSet("KEEP")) dir.setAutoRemove(false);
    const QDir work(dir.path());
    struct Row {
        std::string name;
        bench::Run ours, base;  // the base: the twin's run, or mutool's
        const char* against;
    };
    std::vector<Row> rows;

    for (const bool packed : {false, true}) {
        bench::Run twin;
        for (const auto box : {box_reference::Box::InPlace, box_reference::Box::ByReference,
                               box_reference::Box::ArrayOfReferences}) {
            const char* name = box == box_reference::Box::InPlace       ? "in place"
                               : box == box_reference::Box::ByReference ? "by reference"
                                                                        : "an array of references";
            const QString one =
                work.filePath(QStringLiteral("box%1%2.pdf").arg(int(box)).arg(packed ? "p" : ""));
            const QString copy =
                work.filePath(QStringLiteral("box%1%2_copy.pdf").arg(int(box)).arg(packed ? "p" : ""));
            box_reference::Shape shape;
            shape.box = box;
            shape.packed = packed;
            if (!box_reference::write(one, shape) || !QFile::copy(one, copy)) {
                std::fprintf(stderr, "cannot make the form of the box %s\n", name);
                return 1;
            }
            const qint64 bytes = 2 * QFileInfo(one).size();
            std::printf(
                "\na form of %d fields and %d links, its second page's box %s%s (%.2f MB), with itself\n",
                shape.fields, shape.links, name, packed ? ", in an object stream" : "", bytes / 2e6);
            // A tenth of a second each: more runs, for a steady median.
            const bench::Compared c = concatenate(work.path(), {one, copy}, bytes, 4, 7);
            if (!c.ours) return 1;
            if (box == box_reference::Box::InPlace) {
                twin = *c.ours;
                continue;
            }
            printOver("the box in place", *c.ours, twin, "1.25 or less");
            rows.push_back(
                {std::string("box ") + name + (packed ? ", packed" : ""), *c.ours, twin, "in place"});
        }
    }

    // The index, and the index with a page whose box qpdf gives by reference.
    const QString index = work.filePath(QStringLiteral("index.pdf"));
    const QString indexCopy = work.filePath(QStringLiteral("index_copy.pdf"));
    const QString inherited = work.filePath(QStringLiteral("inherited.pdf"));
    const QString indexBox = work.filePath(QStringLiteral("index_box.pdf"));
    const QString indexBoxCopy = work.filePath(QStringLiteral("index_box_copy.pdf"));
    link_heavy::Packing lengthPacked;
    lengthPacked.contentLengthPacked = true;
    // Both as qpdf's page merge writes them: the index alone, and with the
    // page.
    const QString generated = work.filePath(QStringLiteral("index_generated.pdf"));
    if (!link_heavy::write(generated, 32768, {}, lengthPacked) ||
        !qpdf(launcher, {QStringLiteral("--empty"), QStringLiteral("--pages"), generated,
                         QStringLiteral("--"), index}) ||
        !QFile::copy(index, indexCopy) ||
        !plain_pdf::write_objects(
            inherited,
            {"<< /Type /Catalog /Pages 2 0 R >>",
             "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595 842] >>",
             "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>", plain_pdf::stream("0 0 m 595 842 l S")}) ||
        !qpdf(launcher, {QStringLiteral("--empty"), QStringLiteral("--pages"), generated, inherited,
                         QStringLiteral("--"), indexBox}) ||
        !QFile::copy(indexBox, indexBoxCopy)) {
        std::fprintf(stderr, "cannot make the index\n");
        return 1;
    }
    std::printf("\nthe one-page index of 32,768 links, merged alone by qpdf (%.2f MB), with itself\n",
                QFileInfo(index).size() / 1e6);
    const bench::Compared indexAlone =
        concatenate(work.path(), {index, indexCopy}, 2 * QFileInfo(index).size(), 2, 3);
    std::printf("\nthe index with a page whose box qpdf's merge gives by reference (%.2f MB), with itself\n",
                QFileInfo(indexBox).size() / 1e6);
    const bench::Compared withBox =
        concatenate(work.path(), {indexBox, indexBoxCopy}, 2 * QFileInfo(indexBox).size(), 4, 3);
    if (!indexAlone.ours || !withBox.ours) return 1;
    printOver("the index alone", *withBox.ours, *indexAlone.ours, "1.3 or less");
    rows.push_back({"index with a box by reference", *withBox.ours, *indexAlone.ours, "index alone"});

    // The merged forms, a third of them with their box inherited.
    const QString formsFolder = work.filePath(QStringLiteral("forms"));
    QDir().mkpath(formsFolder);
    const QString longFile = work.filePath(QStringLiteral("long.pdf"));
    const QString small = work.filePath(QStringLiteral("small.pdf"));
    const QString merged = work.filePath(QStringLiteral("merged_forms.pdf"));
    constexpr int kForms = 240;
    if (!bench::make_long_and_short(launcher, work.path(), 1000 - kForms, longFile, small) ||
        !bench::make_merged_forms_input(launcher, formsFolder, longFile, kForms, 1000, merged, false, true)) {
        std::fprintf(stderr, "cannot make the merged forms\n");
        return 1;
    }
    const qint64 mergedBytes = QFileInfo(merged).size() + QFileInfo(small).size();
    std::printf(
        "\na 1,000-page file merged by qpdf from %d small forms, a third with their box inherited, and a "
        "long file (%.1f MB), with a 2-page file\n",
        kForms, QFileInfo(merged).size() / 1e6);
    const bench::Compared forms = concatenate(work.path(), {merged, small}, mergedBytes, 1002, 3);
    if (!forms.ours) return 1;
    if (forms.mutool) {
        printOver("mutool", *forms.ours, *forms.mutool, "1 or less, memory 2 or less");
        rows.push_back({"merged forms, boxes inherited", *forms.ours, *forms.mutool, "mutool"});
    }

    const QString book = work.filePath(QStringLiteral("book.pdf"));
    const QString copy = work.filePath(QStringLiteral("book_copy.pdf"));
    const QString part = work.filePath(QStringLiteral("part.pdf"));
    spread_streams::Shape shape;
    spread_streams::Shape short_shape = shape;
    short_shape.pages = 2;
    if (!spread_streams::write(book, shape) || !QFile::copy(book, copy) ||
        !spread_streams::write(part, short_shape)) {
        std::fprintf(stderr, "cannot make the book\n");
        return 1;
    }
    const qint64 bookBytes = QFileInfo(book).size(), partBytes = QFileInfo(part).size();
    std::printf(
        "\na book of %d pages in %d object streams of about %.1f MiB decoded (%.1f MB), with itself\n",
        shape.pages, shape.streams,
        double(shape.pages) * shape.linksPerPage * (shape.textBytes + 200) / shape.streams / (1 << 20),
        bookBytes / 1e6);
    const bench::Compared joined = concatenate(work.path(), {book, copy}, 2 * bookBytes, 2 * shape.pages, 3);
    if (!joined.ours) return 1;
    if (joined.mutool) {
        printOver("mutool", *joined.ours, *joined.mutool, "1.5 or less, memory 1 or less");
        rows.push_back({"book with itself", *joined.ours, *joined.mutool, "mutool"});
    } else {
        std::printf("  mutool missing (not installed): no ratio\n");
    }

    const int half = shape.pages / 2;
    std::printf("\nthe book with pages %d-%d replaced by a book of %d pages (%.1f MB)\n", half, half + 1,
                short_shape.pages, (bookBytes + partBytes) / 1e6);
    const bench::Compared replaced =
        replace(work.path(), book, QStringLiteral("%1-%2").arg(half).arg(half + 1), part,
                bookBytes + partBytes, shape.pages);
    if (!replaced.ours) return 1;
    if (replaced.mutool)
        rows.push_back({"book, two pages replaced", *replaced.ours, *replaced.mutool, "mutool"});
    std::printf("\nthe same two files concatenated, for the memory a replace should not pass\n");
    const bench::Compared both =
        concatenate(work.path(), {book, part}, bookBytes + partBytes, shape.pages + short_shape.pages, 3);
    if (!both.ours) return 1;
    printOver("our concatenate", *replaced.ours, *both.ours, "about 1: no copy of a whole file");
    rows.push_back({"replace over our concatenate", *replaced.ours, *both.ours, "concatenate"});

    std::printf("\nours over the base (median runs)\n  %-36s %-12s %16s %16s %7s %7s\n", "case", "base",
                "ours (s, MiB)", "base (s, MiB)", "wall", "mem");
    for (const Row& r : rows)
        std::printf("  %-36s %-12s %7.2f %8.1f %7.2f %8.1f %6.2fx %6.2fx\n", r.name.c_str(), r.against,
                    r.ours.seconds, r.ours.peak_mib, r.base.seconds, r.base.peak_mib,
                    ratio(r.ours.seconds, r.base.seconds), ratio(r.ours.peak_mib, r.base.peak_mib));
    return 0;
}

}  // namespace referred_values
