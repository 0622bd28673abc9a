#pragma once

// The real-like input of the benchmarks that compare us with peer tools: the
// PDF manuals Debian packages install under /usr/share/doc (text, fonts,
// images of real documents) and book-like pages made by the engine, every
// document repeated as its own copy (so fonts and images are not shared
// across repeats), up to the page count asked for, concatenated by qpdf.

#include <sys/wait.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "book_pages.h"
#include "child_process.h"
#include "engine/pdf_engine.h"

namespace bench {

// A photo-like picture, a JPEG.
inline bool make_photo(const QString& path) {
    QImage img(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) % 256, (x * y / 50) % 256, (y * 3) % 256));
    return img.save(path, "JPG", 85);
}

// The book pages of book_pages.h with a photo-like image every tenth page.
inline bool make_book(const QString& path, const QString& image, int pages) {
    PdfEngine e;
    e.CreateNewPDF(path);
    for (int p = 1; p <= pages; ++p) {
        append_book_page(e, p);
        if (p % 10 == 1) e.InsertImageEx(200, 40, 180, 120, image, 1);
    }
    return e.CloseFile() >= 0;
}

inline int page_count(const QString& path) {
    PdfEngine e;
    return e.OpenImportFile(path) >= 0 ? e.GetInPageCount() : 0;
}

// The manuals Debian installs: plain or gzipped PDFs, unpacked into `folder`.
inline QStringList manuals(const QString& folder) {
    QStringList found;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.pdf"), QStringLiteral("*.pdf.gz")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString out = QDir(folder).filePath(QFileInfo(path).fileName().remove(QStringLiteral(".gz")));
        if (path.endsWith(QLatin1String(".gz"))) {
            QProcess gz;
            gz.setStandardOutputFile(out);
            gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
            if (!gz.waitForFinished(-1) || gz.exitCode() != 0) continue;
        } else if (!QFile::copy(path, out)) {
            continue;
        }
        // Only what our importer and qpdf both read cleanly.
        PdfEngine probe;
        if (probe.OpenImportFile(out) >= 0 && probe.GetInPageCount() > 0) found.append(out);
    }
    found.sort();
    return found;
}

// The documents of the real-like input, made in `folder`: the manuals, then
// 200 book pages. Empty when the book pages cannot be made.
inline QStringList real_like_documents(const QString& folder) {
    const QString photo = QDir(folder).filePath(QStringLiteral("photo.jpg"));
    const QString book = QDir(folder).filePath(QStringLiteral("book.pdf"));
    if (!make_photo(photo) || !make_book(book, photo, 200)) return {};
    QStringList documents = manuals(folder);
    documents.append(book);
    return documents;
}

// `pages` pages from `documents`, in turn, each repeat a copy of its own made
// in `folder` for the while, concatenated by qpdf (run through `launcher`)
// into `out`.
inline bool make_real_like_input(ChildLauncher& launcher, const QString& folder, const QStringList& documents,
                                 int pages, const QString& out) {
    std::vector<std::string> argv{"qpdf", "--empty", "--pages"};
    QStringList copies;
    int have = 0;
    for (int round = 0; have < pages; ++round) {
        for (const QString& doc : documents) {
            if (have >= pages) break;
            const int n = std::min(page_count(doc), pages - have);
            const QString copy =
                QDir(folder).filePath(QStringLiteral("r%1-%2").arg(round).arg(QFileInfo(doc).fileName()));
            if (!QFile::exists(copy) && !QFile::copy(doc, copy)) return false;
            copies.append(copy);
            argv.push_back(copy.toStdString());
            argv.push_back(QStringLiteral("1-%1").arg(n).toStdString());
            have += n;
        }
    }
    argv.push_back("--");
    argv.push_back(out.toStdString());
    const std::optional<ChildRun> r = launcher.run(argv, "");
    for (const QString& copy : copies) QFile::remove(copy);
    // qpdf exits 3 for "succeeded with warnings"; the output is written.
    return r && WIFEXITED(r->status) && (WEXITSTATUS(r->status) == 0 || WEXITSTATUS(r->status) == 3);
}

// A real-like file of `pages` pages at `out`, made in `work` (its sources
// in a folder "sources" there), and its first two pages at `firstTwo`: a long
// file and a short one to combine with another.
inline bool make_long_and_short(ChildLauncher& launcher, const QString& work, int pages, const QString& out,
                                const QString& firstTwo) {
    const QString sources = QDir(work).filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QStringList documents = real_like_documents(sources);
    if (documents.isEmpty() || !make_real_like_input(launcher, sources, documents, pages, out)) return false;
    const std::optional<ChildRun> r = launcher.run(
        {"qpdf", "--empty", "--pages", out.toStdString(), "1-2", "--", firstTwo.toStdString()}, "");
    return r && WIFEXITED(r->status) && (WEXITSTATUS(r->status) == 0 || WEXITSTATUS(r->status) == 3);
}

// Says what `documents` (real_like_documents) are.
inline void print_documents(const QStringList& documents) {
    int pages = 0;
    for (const QString& d : documents) pages += page_count(d);
    std::printf("sources: %lld documents, %d pages (%lld manuals from /usr/share/doc, 200 made pages)\n",
                documents.size(), pages, documents.size() - 1);
}

}  // namespace bench
