#pragma once

// The labelled inputs of the combine tests: A (3 pages), B (2) and C (1),
// each in a folder of its own and each with a page size of its own, so that
// every output page tells by its text and MediaBox which input page it is.

#include "combine/combine_progress.h"
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSizeF>
#include <QStringList>

#include <gtest/gtest.h>

namespace combine_test {

struct Labelled {
    const char* letter;
    int pages;
    QSizeF size;
};

inline const QList<Labelled>& labelled() {
    static const QList<Labelled> files{
        {"A", 3, {300, 400}},
        {"B", 2, {350, 450}},
        {"C", 1, {400, 500}},
    };
    return files;
}

// A page spec of the given size and label, with no corner marker unless asked.
inline pdf_fixtures::PagePlan page(double width, double height, const QString& label, int rotate = 0,
                                   double marker = 0) {
    pdf_fixtures::PagePlan spec;
    spec.width = width;
    spec.height = height;
    spec.label = label;
    spec.rotate = rotate;
    spec.markerSize = marker;
    return spec;
}

// Makes A, B and C as <root>/<letter lower>/<letter>.pdf.
class LabelledFiles {
public:
    LabelledFiles() {
        for (const Labelled& f : labelled()) {
            QList<pdf_fixtures::PagePlan> pages;
            for (int i = 1; i <= f.pages; ++i)
                pages << page(f.size.width(), f.size.height(),
                              QString::fromLatin1(f.letter) + QString::number(i));
            const QString path = file(f.letter);
            QDir().mkpath(QFileInfo(path).path());
            ok_ = ok_ && pdf_fixtures::makePdf(path, pages);
        }
    }

    bool ok() const { return ok_; }
    QString root() const { return folder_.path(); }
    // "A" gives <root>/a/A.pdf; another name is taken as a path below the root.
    QString file(const QString& letter) const {
        if (letter.size() == 1) return folder_.file(letter.toLower() + "/" + letter + ".pdf");
        return folder_.file(letter);
    }
    QStringList files(const QStringList& letters) const {
        QStringList paths;
        for (const QString& l : letters) paths << file(l);
        return paths;
    }

private:
    TempFolder folder_;
    bool ok_ = true;
};

// The output read back page by page: the page's label, followed by "?" when
// its MediaBox is not the size of the labelled file it came from.
inline QString read_order(const QString& path) {
    QStringList out;
    const int count = pdf_inspect::pageCount(path);
    for (int p = 1; p <= count; ++p) {
        const QString text = pdf_inspect::pageText(path, p).simplified();
        QString word = text;
        for (const Labelled& f : labelled()) {
            if (!text.startsWith(QLatin1String(f.letter))) continue;
            const QRectF box = pdf_inspect::mediaBox(path, p);
            if (!qFuzzyCompare(box.width(), f.size.width()) || !qFuzzyCompare(box.height(), f.size.height()))
                word += "?";
        }
        out << word;
    }
    return out.join(' ');
}

inline QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every PDF below `folder`, relative to it.
inline QStringList pdfs_below(const QString& folder) {
    QStringList found;
    const QDir root(folder);
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& name : QDir(root.filePath(sub)).entryList({"*.pdf"}, QDir::Files))
            found << sub + "/" + name;
    }
    for (const QString& name : root.entryList({"*.pdf"}, QDir::Files)) found << name;
    found.sort();
    return found;
}

// What a writer told the window.
class RecordedProgress : public CombineProgress {
public:
    void set_phase(const QString& caption) override { phases << caption; }
    void set_progress(int value, int maximum) override {
        last_value = value;
        last_maximum = maximum;
    }
    void mark_row(int row) override { rows << row; }

    QStringList phases;
    QList<int> rows;
    int last_value = -1;
    int last_maximum = -1;
};

// `inputs` combined by `operation` (with `page_text`, where it takes one)
// with an engine of its own.
inline CombineResult combined(const QStringList& inputs,
                              CombineOperation operation = CombineOperation::Concatenate,
                              const QString& page_text = {}) {
    CombineJob job;
    job.operation = operation;
    job.inputs = inputs;
    job.page_text = page_text;
    PdfEngine engine;
    RecordedProgress progress;
    return write_combine(job, engine, progress);
}

// A writer test on fresh labelled files with one engine for all its runs.
class CombineWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files.ok()); }

    // One run; `progress` then holds what this run reported.
    CombineResult run(CombineOperation operation, const QStringList& inputs, const QString& page_text = {}) {
        CombineJob job;
        job.operation = operation;
        job.inputs = inputs;
        job.page_text = page_text;
        progress = RecordedProgress();
        return write_combine(job, engine, progress);
    }

    LabelledFiles files;
    PdfEngine engine;
    RecordedProgress progress;
};

}  // namespace combine_test
