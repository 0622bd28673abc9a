// Combine against the open page copiers, in three parts.
//
// Ten generated 100-page PDFs concatenated in this process, beside `qpdf
// --empty --pages <the ten> -- out.pdf` on the same inputs: both wall times
// (best of a few rounds), the ratio and both output sizes.
//
// Then the real-like input of page_copy_bench (real_like_input.h), combined
// from many files: made to 100, 1,000 and 10,000 pages (or the counts given)
// and split into files of two pages each, as a job gathered from many small
// documents; and the 1,000-page input ten times over (10 files x 1,000
// pages). Each is combined by `qpdf --empty --pages`, `mutool merge` and our
// concatenating writer, each as a process of its own (ours in combine_run,
// beside this program), printing wall, CPU, peak memory, output size and
// the ratios, and a closing table of the time per page at each size.
//
// Then every other writer on the real-like input of each size (N pages, cut
// into tenths for the writers that take many files), beside the peers doing
// the nearest job on the same files, writing the same pages:
//   interleave     the ten tenths; the peers concatenate them (N pages)
//   last PDF       the ten tenths and a 2-page last file (ten outputs); the
//                  peers concatenate tenth 1, last, tenth 2, last, ... into
//                  one file (N + 20 pages)
//   insert         the second file (a tenth) after page N/2 of the whole; the
//                  peers do the same with page ranges (1.1 N pages)
//   replace        a tenth in place of pages N/2+1 to N/2+N/10; the peers do
//                  the same with page ranges (N pages)
//   merge bg/fg    a 2-page overlay under (over) every page of the whole,
//                  odd and even; qpdf --underlay (--overlay) does that job,
//                  fitting the overlay into the page where we stretch it to
//                  the page's box (the same on pages of the overlay's size).
//                  No mutool command overlays pages: mutool merge
//                  concatenates the two files instead (N + 2 pages)
//   join           a 1-page file left of every page of the whole. No peer
//                  puts two pages side by side on one: both concatenate the
//                  two files instead (N + 1 pages)
// The per-page tables divide by the pages our writer wrote.
//
// In a run of its own (large_file_cases), a long file joined by qpdf (as it
// is, with one page that lists a dictionary among its content streams, and
// with one page naming resources with a stray "#") and a one-page index of
// tens of thousands of links in one object stream (as it is, and with its
// cross-reference's places in the stream wrapped at 65,536).
//
// In a run of its own, a one-page form of tens of thousands of fields in
// object streams (form_heavy_input.h) concatenated with itself, and in the
// middle of many small files (a 300-page real-like input in files of two
// pages), then the same form with every field of one name alone, beside
// qpdf and mutool on the same files.
//
//   combine_bench [--writers] [pages ...]   default: 100 1000 10000
//     --writers: only the third part
//   combine_bench --fields [widgets]        default: 65000
//   combine_bench --large [links]           default: 32768
//   combine_bench --named [links ...]       a book's named links (named_links_case.h)
//   combine_bench --values [links] [forms]  default: 32768 240
//     an index whose content's /Length is packed among its links, and a
//     1,000-page merge of small forms (value_cases)
//   combine_bench --referred
//     a page box given by reference beside its twin in place, and a book in
//     object streams past the decoding budget (referred_values_case.h)
//   combine_bench --room
//     a book past the decoding budget with a roomy temporary folder, none, a
//     full one, and one on the small disk of its input and output
//     (set_aside_room_case.h)
#include "../tests/support/link_heavy_pdf.h"
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"
#include "forgiven_slips_input.h"
#include "form_heavy_input.h"
#include "merged_forms_input.h"
#include "named_links_case.h"
#include "peer_runs.h"
#include "plain_pdf.h"
#include "real_like_input.h"
#include "referred_values_case.h"
#include "set_aside_room_case.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr int kFiles = 10;
constexpr int kPages = 100;
constexpr int kRounds = 3;

// Every page carries its file and page number as text and a frame, like a
// typeset job.
bool make_input(PdfEngine& engine, const QString& path, int file) {
    if (engine.CreateNewPDF(path) < 0) return false;
    for (int n = 1; n <= kPages; ++n) {
        engine.Append();
        engine.SetPageWidth(595.28);
        engine.SetPageHeight(841.89);
        engine.SetFont(QStringLiteral("DejaVu Sans"), 1280, 36.0);
        engine.SetFillColor(0.0, 0.0, 0.0, 1.0);
        engine.WriteText(100, 400, QStringLiteral("File %1 page %2").arg(file).arg(n));
        engine.Rectangle(20, 20, 555.28, 801.89, PdfEngine::fmStroke);
    }
    const bool written = engine.CloseFile() >= 0;
    engine.FreePDF();
    return written;
}

double best_of(const std::function<bool()>& run) {
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!run()) return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

int generated_case() {
    QTemporaryDir folder;
    if (qEnvironmentVariableIsSet("KEEP")) folder.setAutoRemove(false);
    const QDir dir(folder.path());
    PdfEngine engine;
    QStringList inputs;
    for (int i = 1; i <= kFiles; ++i) {
        const QString path = dir.filePath(QStringLiteral("part%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
        if (!make_input(engine, path, i)) {
            std::fprintf(stderr, "cannot make the input %s\n", qPrintable(path));
            return 1;
        }
        inputs << path;
    }

    CombineJob job;
    job.inputs = inputs;
    CombineResult result;
    const double ours = best_of([&] {
        CombineProgress silent;
        result = write_combine(job, engine, silent);
        return result.ok;
    });
    if (ours < 0) {
        std::fprintf(stderr, "combine failed: %s\n", qPrintable(result.message));
        return 1;
    }

    std::printf("combine: %d PDFs of %d pages concatenated (best of %d)\n", kFiles, kPages, kRounds);
    std::printf("  combine      %.3f s  %lld bytes\n", ours,
                static_cast<long long>(QFileInfo(result.pdf_out).size()));

    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) {
        std::printf("  qpdf         missing (not installed): no comparison\n");
        return 0;
    }
    const QString peer_out = dir.filePath(QStringLiteral("qpdf_out.pdf"));
    QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages")};
    arguments << inputs << QStringLiteral("--") << peer_out;
    const double peer = best_of([&] {
        QProcess process;
        process.start(qpdf, arguments);
        return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    });
    if (peer < 0) {
        std::printf("  qpdf         failed to run\n");
        return 1;
    }
    std::printf("  qpdf         %.3f s  %lld bytes\n", peer,
                static_cast<long long>(QFileInfo(peer_out).size()));
    std::printf("  ratio        %.2f (goal: 1.5 or less)\n", ours / peer);
    return 0;
}

bench::ChildLauncher launcher;

// Files of `per_file` pages each made of `in`, in `folder`, in page order.
QStringList split_pages(const QString& in, const QString& folder, int per_file = 2) {
    QDir().mkpath(folder);
    const auto r = bench::run_process(
        launcher, QStringLiteral("qpdf"),
        {QStringLiteral("--split-pages=%1").arg(per_file), in, QDir(folder).filePath("part.pdf")});
    if (!r || !r->ran) return {};
    QStringList parts;
    for (const QFileInfo& f :
         QDir(folder).entryInfoList({QStringLiteral("part-*.pdf")}, QDir::Files, QDir::Name))
        parts << f.absoluteFilePath();
    return parts;
}

// A file with pages `first` to `last` of `in`, at `out`.
bool extract_pages(const QString& in, int first, int last, const QString& out) {
    const auto r =
        bench::run_process(launcher, QStringLiteral("qpdf"),
                           {QStringLiteral("--empty"), QStringLiteral("--pages"), in,
                            QStringLiteral("%1-%2").arg(first).arg(last), QStringLiteral("--"), out});
    return r && r->ran;
}

// A one-page file whose page lists a dictionary and a number among its
// content streams, as some real files do (readers pass over them), at `out`.
bool write_odd_contents_page(const QString& out) {
    return bench::write_objects(
        out, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents [4 0 R 5 0 R 7]"
              " /Resources << /Font << /F1 6 0 R >> >> >>",
              bench::stream("BT /F1 24 Tf 72 700 Td (Odd contents) Tj ET"), "<< /Odd true >>",
              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

// One file, or a range of its pages ("" for all), in a peer's concatenation.
struct Piece {
    QString file;
    QString range;
};

QList<Piece> whole_files(const QStringList& files) {
    QList<Piece> pieces;
    for (const QString& f : files) pieces.append({f, QString()});
    return pieces;
}

QStringList piece_args(const QList<Piece>& pieces) {
    QStringList args;
    for (const Piece& p : pieces) {
        args << p.file;
        if (!p.range.isEmpty()) args << p.range;
    }
    return args;
}

// The two peers concatenating `pieces` in order into "{out}".
bench::Tool qpdf_pages(const QList<Piece>& pieces) {
    // Its warnings unprinted: a merged form's unreached widgets are hundreds.
    QStringList args{QStringLiteral("--no-warn"), QStringLiteral("--empty"), QStringLiteral("--pages")};
    args << piece_args(pieces) << QStringLiteral("--") << QStringLiteral("{out}");
    return {QStandardPaths::findExecutable(QStringLiteral("qpdf")), args};
}

bench::Tool mutool_merge(const QList<Piece>& pieces) {
    QStringList args{QStringLiteral("merge"), QStringLiteral("-o"), QStringLiteral("{out}")};
    args << piece_args(pieces);
    return {QStandardPaths::findExecutable(QStringLiteral("mutool")), args};
}

// Our writer, qpdf and mutool combining `inputs` (of `pages` pages, `bytes`
// in all) in `work`, each `rounds` times (0: as often as the size asks).
void compare(const QString& runner, const QString& work, const QStringList& inputs, int pages, qint64 bytes,
             bench::PerPage& table, int rounds = 0) {
    QStringList ours_args{QStringLiteral("--concatenate")};
    ours_args << inputs;
    const QFileInfo first(inputs.first());
    const QString ours_out = first.dir().filePath(first.completeBaseName() + QStringLiteral("_Combined.pdf"));
    const bench::Compared c = bench::compare_tools(launcher, work, qpdf_pages(whole_files(inputs)),
                                                   mutool_merge(whole_files(inputs)), {runner, ours_args},
                                                   ours_out, rounds ? rounds : bench::repeats(pages));
    bench::report_compared(c, "ours concatenate", bytes, pages, table);
}

// One writer's case at one size: our run, the peers' nearest jobs and the
// pages ours writes.
struct WriterCase {
    const char* label;
    QStringList ours;  // combine_run's operation and files
    bench::Tool qpdf, mutool;
    bench::PeerLabels peers;
    int pages;
};

// A writer's figures at every size, for print_per_page.
struct WriterTable {
    bench::PeerLabels peers;
    bench::PerPage runs;
};

// Every writer but the concatenating one on the `pages`-page input `whole`
// and the files made of it in `work`; each writer's figures in its table.
bool writer_cases(const QString& runner, const QString& work, const QString& whole, int pages,
                  std::map<std::string, WriterTable>& tables) {
    const int tenth = std::max(pages / 10, 1);
    const int half = pages / 2;
    const QStringList tenths = split_pages(whole, QDir(work).filePath(QStringLiteral("tenths")), tenth);
    const QString one = QDir(work).filePath(QStringLiteral("one.pdf"));
    const QString two = QDir(work).filePath(QStringLiteral("two.pdf"));
    if (tenths.isEmpty() || !extract_pages(whole, 1, 1, one) || !extract_pages(whole, 1, 2, two))
        return false;
    const QString& second = tenths.first();
    const int second_pages = bench::page_count(second);

    QList<Piece> with_last;  // tenth 1, last, tenth 2, last, ...
    for (const QString& t : tenths) with_last << Piece{t, QString()} << Piece{two, QString()};
    const auto range = [](int first, int last) { return QStringLiteral("%1-%2").arg(first).arg(last); };
    const QList<Piece> inserted{
        {whole, range(1, half)}, {second, QString()}, {whole, range(half + 1, pages)}};
    const int replaced_end = std::min(half + second_pages, pages);
    QList<Piece> replaced{{whole, range(1, half)}, {second, QString()}};
    if (replaced_end < pages) replaced << Piece{whole, range(replaced_end + 1, pages)};
    const QList<Piece> beside_two = whole_files({whole, two});
    const QList<Piece> beside_one = whole_files({whole, one});
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const auto layered = [&](const char* layer) {
        return bench::Tool{qpdf.isEmpty() ? QString() : qpdf,
                           {whole, QString::fromLatin1(layer), two, QStringLiteral("--from="),
                            QStringLiteral("--repeat=1-2"), QStringLiteral("--"), QStringLiteral("{out}")}};
    };
    const bench::PeerLabels concatenating;
    const bench::PeerLabels instead{"qpdf --pages (concat.)", "mutool merge (concat.)"};

    const WriterCase cases[] = {
        {"ours interleave", QStringList{"--interleave"} + tenths, qpdf_pages(whole_files(tenths)),
         mutool_merge(whole_files(tenths)), concatenating, pages},
        {"ours last PDF", QStringList{"--last-pdf"} + tenths + QStringList{two}, qpdf_pages(with_last),
         mutool_merge(with_last), concatenating, pages + 2 * int(tenths.size())},
        {"ours insert",
         {"--insert", QString::number(half), whole, second},
         qpdf_pages(inserted),
         mutool_merge(inserted),
         concatenating,
         pages + second_pages},
        {"ours replace",
         {"--replace", range(half + 1, replaced_end), whole, second},
         qpdf_pages(replaced),
         mutool_merge(replaced),
         concatenating,
         pages - (replaced_end - half) + second_pages},
        {"ours merge bg",
         {"--merge-bg", whole, two},
         layered("--underlay"),
         mutool_merge(beside_two),
         {"qpdf --underlay", "mutool merge (concat.)"},
         pages},
        {"ours merge fg",
         {"--merge-fg", whole, two},
         layered("--overlay"),
         mutool_merge(beside_two),
         {"qpdf --overlay", "mutool merge (concat.)"},
         pages},
        {"ours join left",
         {"--join-left", whole, one},
         qpdf_pages(beside_one),
         mutool_merge(beside_one),
         instead,
         pages},
    };
    for (const WriterCase& c : cases) {
        qint64 bytes = 0;
        QStringList counted;
        for (const QString& a : c.ours) {
            if (!QFileInfo(a).isFile() || counted.contains(a)) continue;
            counted << a;
            bytes += QFileInfo(a).size();
        }
        std::printf("\n%s, %d pages written, %.1f MB in\n", c.label, c.pages, bytes / 1e6);
        const bench::Compared compared = bench::compare_tools(
            launcher, work, c.qpdf, c.mutool, {runner, c.ours}, QString(), bench::repeats(pages));
        WriterTable& table = tables[c.label];
        table.peers = c.peers;
        bench::report_compared(compared, c.label, bytes, c.pages, table.runs, c.peers, pages);
    }
    return true;
}

// What our runner costs with no work at all, its libraries loaded: the floor
// of every "ours" row, which a writer inside the running program does not
// pay.
void print_start_floor(const QString& runner) {
    std::vector<bench::Run> runs;
    for (int i = 0; i < 7; ++i)
        if (const auto r = bench::run_process(launcher, runner, {QStringLiteral("--start-only")}))
            runs.push_back(*r);
    const size_t count = runs.size();
    const std::optional<bench::Run> r = bench::median_run(std::move(runs));
    if (!r) return;
    std::printf(
        "our runner's start and end with no work: %.3f s wall, %.3f s cpu, %.1f MiB (median of %zu)\n",
        r->seconds, r->cpu, r->peak_mib, count);
}

int real_like_cases(const QString& runner, QList<int> counts, bool writers_only) {
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-bench-XXXXXX")));
    if (qEnvironmentVariableIsSet("KEEP")) dir.setAutoRemove(false);
    const QString sources = QDir(dir.path()).filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = bench::real_like_documents(sources);
    if (documents.isEmpty()) {
        std::fprintf(stderr, "cannot make the book pages\n");
        return 1;
    }
    bench::print_documents(documents);
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());
    print_start_floor(runner);
    bench::PerPage many, tens;
    std::map<std::string, WriterTable> writers;
    QString thousand;  // the 1,000-page input, for ten files of it
    for (const int pages : counts) {
        const QString work = QDir(dir.path()).filePath(QStringLiteral("p%1").arg(pages));
        QDir().mkpath(work);
        const QString in = QDir(work).filePath(QStringLiteral("job.pdf"));
        if (!bench::make_real_like_input(launcher, work, documents, pages, in)) {
            std::fprintf(stderr, "cannot make the %d-page input\n", pages);
            return 1;
        }
        std::printf("\n=== %d pages, %.1f MB: every writer\n", pages, QFileInfo(in).size() / 1e6);
        if (!writer_cases(runner, work, in, pages, writers)) {
            std::fprintf(stderr, "cannot make the writers' inputs of %d pages\n", pages);
            return 1;
        }
        if (writers_only) continue;
        const QStringList parts = split_pages(in, QDir(work).filePath(QStringLiteral("parts")));
        if (parts.isEmpty()) {
            std::fprintf(stderr, "cannot split the %d-page input\n", pages);
            return 1;
        }
        qint64 bytes = 0;
        for (const QString& part : parts) bytes += QFileInfo(part).size();
        std::printf("\n%d pages in %lld files of 2 pages, %.1f MB\n", pages, parts.size(), bytes / 1e6);
        compare(runner, work, parts, pages, bytes, many);
        if (pages == 1000) thousand = in;
    }
    if (!thousand.isEmpty()) {
        const QString work = QDir(dir.path()).filePath(QStringLiteral("tens"));
        QDir().mkpath(work);
        QStringList copies;
        for (int i = 1; i <= 10; ++i) {
            copies << QDir(work).filePath(QStringLiteral("copy%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
            if (!QFile::copy(thousand, copies.last())) return 1;
        }
        std::printf("\n10 files x 1,000 pages, %.1f MB\n", 10 * QFileInfo(thousand).size() / 1e6);
        compare(runner, work, copies, 10000, 10 * QFileInfo(thousand).size(), tens);
    }
    if (!writers_only)
        bench::print_per_page("many files of 2 pages",
                              {"qpdf --empty --pages", "mutool merge", "ours concatenate", bench::kInProcess},
                              many, counts);
    for (const auto& [label, table] : writers)
        bench::print_per_page(label.c_str(), {table.peers.qpdf, table.peers.mutool, label, bench::kInProcess},
                              table.runs, counts);
    return 0;
}

// The form of `widgets` fields concatenated with itself, then among many
// small files.
int form_heavy_cases(const QString& runner, int widgets) {
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-fields-XXXXXX")));
    if (qEnvironmentVariableIsSet("KEEP")) dir.setAutoRemove(false);
    const QDir work(dir.path());
    const QString form = work.filePath(QStringLiteral("form.pdf"));
    if (!bench::make_form_heavy_input(launcher, work.filePath(QStringLiteral("plain.pdf")), form, widgets)) {
        std::fprintf(stderr, "cannot make the form of %d fields\n", widgets);
        return 1;
    }
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());
    const qint64 size = QFileInfo(form).size();
    std::printf("\na one-page form of %d fields in object streams (%.2f MB), with itself\n", widgets,
                size / 1e6);
    const QString twin = work.filePath(QStringLiteral("twin.pdf"));
    if (!QFile::copy(form, twin)) return 1;
    bench::PerPage table;
    compare(runner, dir.path(), {form, twin}, 2, 2 * size, table, 3);

    const QString sources = work.filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = bench::real_like_documents(sources);
    const QString job = work.filePath(QStringLiteral("job.pdf"));
    if (documents.isEmpty() || !bench::make_real_like_input(launcher, sources, documents, 300, job)) {
        std::fprintf(stderr, "cannot make the small files\n");
        return 1;
    }
    QStringList parts = split_pages(job, work.filePath(QStringLiteral("parts")));
    if (parts.isEmpty()) return 1;
    qint64 bytes = size;
    for (const QString& part : parts) bytes += QFileInfo(part).size();
    parts.insert(parts.size() / 2, form);
    std::printf("\nthe form in the middle of %lld files of 2 pages (%d pages, %.1f MB)\n", parts.size() - 1,
                300 + 1, bytes / 1e6);
    compare(runner, dir.path(), parts, 301, bytes, table, 3);

    // Each field's name made its own ("f+1", "f+2", ...) in turn.
    const QString one = work.filePath(QStringLiteral("one_name.pdf"));
    if (!bench::make_form_heavy_input(launcher, work.filePath(QStringLiteral("plain.pdf")), one, widgets,
                                      true))
        return 1;
    std::printf("\nthe form with every field named alike (%.2f MB)\n", QFileInfo(one).size() / 1e6);
    compare(runner, dir.path(), {one}, 1, QFileInfo(one).size(), table, 1);
    return 0;
}

// Two kinds of large file that real jobs bring: a long file joined by qpdf
// from several hundred (a plain cross-reference table, no object streams),
// and a one-page index of `links` tagged link annotations, all its objects in
// one object stream (link_heavy_pdf.h). Each beside qpdf and mutool: the long
// file with a 2-page file; the index with itself, as a page of a 1,000-page
// file (then every writer on that file), and among 300 small files.
int large_file_cases(const QString& runner, int links) {
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-large-XXXXXX")));
    if (qEnvironmentVariableIsSet("KEEP")) dir.setAutoRemove(false);
    const QDir work(dir.path());
    const QString sources = work.filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = bench::real_like_documents(sources);
    const QString joined = work.filePath(QStringLiteral("joined.pdf"));
    const QString small = work.filePath(QStringLiteral("small.pdf"));
    const QString index = work.filePath(QStringLiteral("index.pdf"));
    if (documents.isEmpty() || !bench::make_real_like_input(launcher, sources, documents, 999, joined) ||
        !extract_pages(joined, 1, 2, small) || !link_heavy::write(index, links)) {
        std::fprintf(stderr, "cannot make the large inputs\n");
        return 1;
    }
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());
    bench::PerPage table;
    const qint64 joinedSize = QFileInfo(joined).size(), smallSize = QFileInfo(small).size();
    std::printf("\na 999-page file joined by qpdf (%.1f MB) with a 2-page file\n", joinedSize / 1e6);
    compare(runner, dir.path(), {joined, small}, 1001, joinedSize + smallSize, table, 3);

    // The same long file with one page of a real file's odd kind among its
    // pages: nothing in it is damaged, so it is carried all the same.
    const QString odd = work.filePath(QStringLiteral("odd_contents.pdf"));
    const QString joinedOdd = work.filePath(QStringLiteral("joined_odd.pdf"));
    const auto oddJoined =
        write_odd_contents_page(odd)
            ? bench::run_process(
                  launcher, QStringLiteral("qpdf"),
                  {QStringLiteral("--empty"), QStringLiteral("--pages"), joined, QStringLiteral("1-500"), odd,
                   joined, QStringLiteral("501-998"), QStringLiteral("--"), joinedOdd})
            : std::nullopt;
    if (!oddJoined || !oddJoined->ran) return 1;
    const qint64 joinedOddSize = QFileInfo(joinedOdd).size();
    std::printf(
        "\nthe same with page 501 listing a dictionary among its content streams (%.1f MB), with a "
        "2-page file\n",
        joinedOddSize / 1e6);
    compare(runner, dir.path(), {joinedOdd, small}, 1001, joinedOddSize + smallSize, table, 3);

    const qint64 indexSize = QFileInfo(index).size();
    const QString twin = work.filePath(QStringLiteral("index_twin.pdf"));
    if (!QFile::copy(index, twin)) return 1;
    std::printf("\na one-page index of %d links in one object stream (%.2f MB), with itself\n", links,
                indexSize / 1e6);
    compare(runner, dir.path(), {index, twin}, 2, 2 * indexSize, table, 3);

    const QString thousand = work.filePath(QStringLiteral("with_index.pdf"));
    const auto joinedBy = bench::run_process(
        launcher, QStringLiteral("qpdf"),
        {QStringLiteral("--empty"), QStringLiteral("--pages"), joined, QStringLiteral("1-500"), index, joined,
         QStringLiteral("501-999"), QStringLiteral("--"), thousand});
    if (!joinedBy || !joinedBy->ran) return 1;
    const qint64 thousandSize = QFileInfo(thousand).size();
    std::printf("\nthe index as page 501 of a 1,000-page file (%.1f MB) with a 2-page file\n",
                thousandSize / 1e6);
    compare(runner, dir.path(), {thousand, small}, 1002, thousandSize + smallSize, table, 3);

    QStringList parts = split_pages(joined, work.filePath(QStringLiteral("parts")));
    if (parts.isEmpty()) return 1;
    parts = parts.mid(0, 150);
    qint64 bytes = indexSize;
    for (const QString& part : parts) bytes += QFileInfo(part).size();
    parts.insert(parts.size() / 2, index);
    std::printf("\nthe index in the middle of %lld files of 2 pages (%.1f MB)\n", parts.size() - 1,
                bytes / 1e6);
    compare(runner, dir.path(), parts, 301, bytes, table, 3);

    // Files whose writers slipped in a way readers forgive
    // (forgiven_slips_input.h).
    const QString wrapped = work.filePath(QStringLiteral("wrapped_index.pdf"));
    const QString wrappedTwin = work.filePath(QStringLiteral("wrapped_twin.pdf"));
    const QString strayJoined = work.filePath(QStringLiteral("joined_stray.pdf"));
    if (!bench::write_wrapped_index(wrapped, links) || !QFile::copy(wrapped, wrappedTwin) ||
        !bench::make_stray_names_joined(launcher, joined, work.filePath(QStringLiteral("stray_page.pdf")),
                                        strayJoined))
        return 1;
    const qint64 wrappedSize = QFileInfo(wrapped).size();
    std::printf("\nthe index with its places in the object stream wrapped at 65,536 (%.2f MB), with itself\n",
                wrappedSize / 1e6);
    compare(runner, dir.path(), {wrapped, wrappedTwin}, 2, 2 * wrappedSize, table, 3);
    QStringList wrappedAmong = parts;
    wrappedAmong[wrappedAmong.indexOf(index)] = wrapped;
    std::printf("\nthe wrapped index in the middle of %lld files of 2 pages (%.1f MB)\n",
                wrappedAmong.size() - 1, (bytes - indexSize + wrappedSize) / 1e6);
    compare(runner, dir.path(), wrappedAmong, 301, bytes - indexSize + wrappedSize, table, 3);
    const qint64 strayJoinedSize = QFileInfo(strayJoined).size();
    std::printf(
        "\na 999-page file joined by qpdf with eight names holding a stray # (%.1f MB), with a 2-page file\n",
        strayJoinedSize / 1e6);
    compare(runner, dir.path(), {strayJoined, small}, 1001, strayJoinedSize + smallSize, table, 3);

    std::printf("\n=== every writer on the 1,000-page file holding the index\n");
    std::map<std::string, WriterTable> writers;
    const QString writersWork = work.filePath(QStringLiteral("writers"));
    QDir().mkpath(writersWork);
    if (!writer_cases(runner, writersWork, thousand, 1000, writers)) return 1;
    return 0;
}

// Two files a combine reads single values of, each built from what makes
// them costly, beside qpdf and mutool: the one-page index of `links` links in
// one object stream (link_heavy_pdf.h) whose content's /Length is a number
// packed in that stream among them, with itself (and 4 and 8 copies of it,
// for the memory each further copy takes); and a 1,000-page file that
// qpdf's page merge made of `forms` small forms and the pages of a long file
// (merged_forms_input.h), many widgets reachable from its pages only, with a
// 2-page file: as qpdf merges them, and with its objects packed into object
// streams.
int value_cases(const QString& runner, int links, int forms) {
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("combine-values-XXXXXX")));
    if (qEnvironmentVariableIsSet("KEEP")) dir.setAutoRemove(false);
    const QDir work(dir.path());
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());
    bench::PerPage table;
    const QString index = work.filePath(QStringLiteral("index.pdf"));
    const QString twin = work.filePath(QStringLiteral("index_twin.pdf"));
    link_heavy::Packing lengthPacked;
    lengthPacked.contentLengthPacked = true;
    if (!link_heavy::write(index, links, {}, lengthPacked) || !QFile::copy(index, twin)) {
        std::fprintf(stderr, "cannot make the index\n");
        return 1;
    }
    const qint64 indexSize = QFileInfo(index).size();
    std::printf(
        "\na one-page index of %d links, its content's /Length packed among them (%.2f MB), with itself\n",
        links, indexSize / 1e6);
    compare(runner, dir.path(), {index, twin}, 2, 2 * indexSize, table, 3);
    // More copies: what each input's object streams keep decoded stays
    // within one budget for all of them, whatever their number.
    QStringList copies{index, twin};
    for (const int count : {4, 8}) {
        while (copies.size() < count) {
            copies << work.filePath(QStringLiteral("index_%1.pdf").arg(copies.size() + 1));
            if (!QFile::copy(index, copies.last())) return 1;
        }
        std::printf("\nthe same index, %d copies\n", count);
        compare(runner, dir.path(), copies, count, count * indexSize, table, 3);
    }

    const QString formsFolder = work.filePath(QStringLiteral("forms"));
    QDir().mkpath(formsFolder);
    const QString joined = work.filePath(QStringLiteral("joined.pdf"));
    const QString small = work.filePath(QStringLiteral("small.pdf"));
    if (!bench::make_long_and_short(launcher, work.path(), 1000 - forms, joined, small)) {
        std::fprintf(stderr, "cannot make the long file\n");
        return 1;
    }
    const qint64 smallSize = QFileInfo(small).size();
    for (const bool packed : {false, true}) {
        const QString merged =
            work.filePath(packed ? QStringLiteral("merged_packed.pdf") : QStringLiteral("merged_forms.pdf"));
        if (!bench::make_merged_forms_input(launcher, formsFolder, joined, forms, 1000, merged, packed)) {
            std::fprintf(stderr, "cannot make the merged forms\n");
            return 1;
        }
        const qint64 mergedSize = QFileInfo(merged).size();
        std::printf(
            "\na 1,000-page file merged by qpdf from %d small forms and a long file%s (%.1f MB), with a "
            "2-page file\n",
            forms, packed ? ", its objects in object streams" : "", mergedSize / 1e6);
        compare(runner, dir.path(), {merged, small}, 1002, mergedSize + smallSize, table, 3);
    }
    return 0;
}

// The cases of referred_values_case.h, each tool run three times.
int referred_cases(const QString& runner) {
    std::printf("peak memory is measured from a launcher of %.1f MiB: no figure can be below that\n",
                launcher.floor_mib());
    bench::PerPage table;
    const auto concatenate = [&](const QString& work, const QStringList& inputs, qint64 bytes, int pages,
                                 int rounds) {
        const QFileInfo first(inputs.first());
        const bench::Compared c = bench::compare_tools(
            launcher, work, qpdf_pages(whole_files(inputs)), mutool_merge(whole_files(inputs)),
            {runner, QStringList{QStringLiteral("--concatenate")} + inputs},
            first.dir().filePath(first.completeBaseName() + QStringLiteral("_Combined.pdf")), rounds);
        bench::report_compared(c, "ours concatenate", bytes, pages, table);
        return c;
    };
    // `range` is "first-last" of the `pages` pages of `whole`.
    const auto replace = [&](const QString& work, const QString& whole, const QString& range,
                             const QString& part, qint64 bytes, int pages) {
        const int first = range.section(QLatin1Char('-'), 0, 0).toInt();
        const int last = range.section(QLatin1Char('-'), 1, 1).toInt();
        const QList<Piece> pieces{{whole, QStringLiteral("1-%1").arg(first - 1)},
                                  {part, QString()},
                                  {whole, QStringLiteral("%1-%2").arg(last + 1).arg(pages)}};
        const bench::Compared c =
            bench::compare_tools(launcher, work, qpdf_pages(pieces), mutool_merge(pieces),
                                 {runner, {QStringLiteral("--replace"), range, whole, part}}, QString(), 3);
        bench::report_compared(c, "ours replace", bytes, pages - (last - first + 1) + bench::page_count(part),
                               table, {"qpdf --pages (ranges)", "mutool merge (ranges)"});
        return c;
    };
    return referred_values::cases(launcher, concatenate, replace);
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_launcher(launcher)) return 1;
    QCoreApplication app(argc, argv);
    const QString runner = bench::runner_beside(app.applicationDirPath(), "combine_run");
    if (runner.isEmpty()) return 1;
    QStringList args = app.arguments();
    if (args.removeAll(QStringLiteral("--large")) > 0)
        return large_file_cases(runner, args.size() > 1 ? args[1].toInt() : 32768);
    if (args.removeAll(QStringLiteral("--values")) > 0)
        return value_cases(runner, args.size() > 1 ? args[1].toInt() : 32768,
                           args.size() > 2 ? args[2].toInt() : 240);
    if (args.removeAll(QStringLiteral("--referred")) > 0) return referred_cases(runner);
    if (args.removeAll(QStringLiteral("--room")) > 0) return set_aside_room::cases(launcher, runner);
    if (args.removeAll(QStringLiteral("--named")) > 0)
        return named_links::cases(args.mid(1),
                                  [&](const QString& work, const QStringList& inputs, qint64 bytes) {
                                      bench::PerPage table;
                                      compare(runner, work, inputs, 2, bytes, table, 3);
                                      return table["ours concatenate"][2];
                                  });
    if (args.removeAll(QStringLiteral("--fields")) > 0)
        return form_heavy_cases(runner, args.size() > 1 ? args[1].toInt() : 65000);
    const bool writers_only = args.removeAll(QStringLiteral("--writers")) > 0;
    const QList<int> counts = bench::page_counts(args);
    if (!writers_only)
        if (const int failed = generated_case()) return failed;
    return real_like_cases(runner, counts, writers_only);
}
