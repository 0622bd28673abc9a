#pragma once

// The real-like input of the benchmarks that compare whole programs: the PDF
// manuals Debian packages install under /usr/share/doc (text, fonts, images
// of real documents) and book-like pages made by the engine, every document
// repeated as its own copy (so fonts and images are not shared across
// repeats), up to the page count asked for.

#include "book_pages.h"
#include "engine/pdf_engine.h"
#include "peer_runs.h"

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

namespace bench {

// The book pages of bench/book_pages.h with a photo-like image every tenth page.
inline bool make_book(const QString& path, const QString& image, int pages) {
    PdfEngine e;
    e.CreateNewPDF(path);
    for (int p = 1; p <= pages; ++p) {
        bench::append_book_page(e, p);
        if (p % 10 == 1) e.InsertImageEx(200, 40, 180, 120, image, 1);
    }
    return e.CloseFile() >= 0;
}

inline bool make_photo(const QString& path) {
    QImage img(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) % 256, (x * y / 50) % 256, (y * 3) % 256));
    return img.save(path, "JPG", 85);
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

// "w x h" of every page of `path` when they all share one size, else "".
inline QString uniform_size(const QString& path) {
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

inline int page_count(const QString& path) {
    PdfEngine e;
    return e.OpenImportFile(path) >= 0 ? e.GetInPageCount() : 0;
}

// `pages` pages from the documents, in turn, each repeat a copy of its own.
inline bool make_input(ChildLauncher& launcher, const QString& folder, const QStringList& documents,
                       int pages, const QString& out) {
    QStringList args{QStringLiteral("--empty"), QStringLiteral("--pages")};
    int have = 0;
    for (int round = 0; have < pages; ++round) {
        for (const QString& doc : documents) {
            if (have >= pages) break;
            const int n = std::min(page_count(doc), pages - have);
            const QString copy =
                QDir(folder).filePath(QStringLiteral("r%1-%2").arg(round).arg(QFileInfo(doc).fileName()));
            if (!QFile::exists(copy) && !QFile::copy(doc, copy)) return false;
            args << copy << QStringLiteral("1-%1").arg(n);
            have += n;
        }
    }
    args << QStringLiteral("--") << out;
    const auto r = run_process(launcher, QStringLiteral("qpdf"), args);
    return r && r->ran;
}

// The documents the input is made of, in `folder`: the manuals and 200 book
// pages with a photo-like image every tenth page. Prints what they are;
// empty where the book cannot be made.
inline QStringList real_like_documents(const QString& folder) {
    QDir().mkpath(folder);
    const QString photo = QDir(folder).filePath(QStringLiteral("photo.jpg"));
    QStringList documents = manuals(folder);
    const QString book = QDir(folder).filePath(QStringLiteral("book.pdf"));
    if (!make_photo(photo) || !make_book(book, photo, 200)) return {};
    documents.append(book);
    int pages = 0;
    for (const QString& d : documents) pages += page_count(d);
    std::printf("sources: %lld documents, %d pages (%lld manuals from /usr/share/doc, 200 made pages)\n",
                documents.size(), pages, documents.size() - 1);
    return documents;
}

}  // namespace bench
