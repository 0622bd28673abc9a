#pragma once

// What the work-and-turn and work-and-tumble tests share: a writer fixture
// with a temporary folder, an engine and a progress recorder, and a reader of
// the placed pages of a written sheet (where each landed, which side of its
// cell the page's head faces, and the page number printed on it).
#include "engine/pdf_engine.h"
#include "imposition/nup/nup_job.h"
#include "shared/run_progress.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cmath>

namespace turn_tumble_test {

inline constexpr double kTol = 0.01;

struct PlacedPage {
    QRectF rect;     // x, y lower-left, y up
    char top = '?';  // the cell side the page's head faces: T, B, L or R
    QString label;   // the page number printed in the middle of the page
};

// The placed pages of sheet `page`, in drawing order.
inline QList<PlacedPage> placed_pages(const QString& pdf, int page) {
    const QList<pdf_inspect::TextBox> words = pdf_inspect::textBoxes(pdf, page);
    QList<PlacedPage> out;
    for (const pdf_inspect::Placement& p : pdf_inspect::placements(pdf, page)) {
        if (!p.isForm) continue;
        PlacedPage placed;
        placed.rect = p.onPage;
        const QTransform m = p.matrix * p.ctm;
        const QPointF head = m.map(QPointF(p.bbox.center().x(), p.bbox.y() + p.bbox.height()));
        const QRectF& r = placed.rect;
        if (std::abs(head.y() - r.bottom()) < kTol)  // QRectF's bottom is the larger y
            placed.top = 'T';
        else if (std::abs(head.y() - r.top()) < kTol)
            placed.top = 'B';
        else if (std::abs(head.x() - r.left()) < kTol)
            placed.top = 'L';
        else if (std::abs(head.x() - r.right()) < kTol)
            placed.top = 'R';
        QStringList label;
        for (const pdf_inspect::TextBox& w : words)
            if (r.contains(w.box.center())) label << w.text;
        placed.label = label.join(QLatin1Char(' '));
        out.push_back(placed);
    }
    return out;
}

inline QStringList labels(const QList<PlacedPage>& pages) {
    QStringList out;
    for (const PlacedPage& p : pages) out << p.label;
    return out;
}

inline QString tops(const QList<PlacedPage>& pages) {
    QString out;
    for (const PlacedPage& p : pages) out += QLatin1Char(p.top);
    return out;
}

inline QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Recorder : public RunProgress {
public:
    void set_phase(const QString& caption) override { phases << caption; }
    void set_progress(int value, int maximum) override {
        values << value;
        last_maximum = maximum;
    }
    QStringList phases;
    QList<int> values;
    int last_maximum = -1;
};

class PairedWriterTest : public ::testing::Test {
protected:
    // A 1000 x 700 sheet and print area, no gaps, nothing ticked.
    static NupJob base_job(const QString& in) {
        NupJob j;
        j.pdf_in = in;
        j.sheet_width = j.print_width = 1000;
        j.sheet_height = j.print_height = 700;
        j.cut_marks = false;
        j.auto_rotate = false;
        j.duplex = true;
        return j;
    }
    QString input(int count, double w, double h, const QString& name = "job.pdf") {
        const QString path = tmp.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, count, w, h));
        return path;
    }
    QString input(const QList<pdf_fixtures::PageSpec>& pages, const QString& name = "job.pdf") {
        const QString path = tmp.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages));
        return path;
    }
    static pdf_fixtures::PageSpec page(double w, double h, int rotate = 0) {
        pdf_fixtures::PageSpec p;
        p.width = w;
        p.height = h;
        p.rotate = rotate;
        return p;
    }

    TempFolder tmp;
    PdfEngine engine;
    Recorder progress;
};

}  // namespace turn_tumble_test
