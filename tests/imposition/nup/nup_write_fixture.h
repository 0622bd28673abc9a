#pragma once

// What every n-up writer test shares: a fixture with a temporary folder, an
// engine and a progress recorder, inputs made in that folder, which side of
// its cell a placed page's head faces, and the refusals every writer makes
// the same way (damaged inputs, an old output that cannot be deleted).
#include "engine/pdf_engine.h"
#include "imposition/nup/nup_job.h"
#include "imposition/nup/write_pdf.h"
#include "imposition/nup/write_tumble.h"
#include "imposition/nup/write_turn.h"
#include "shared/run_progress.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <cmath>
#include <functional>

namespace nup_write_test {

inline constexpr double kTol = 0.01;

inline QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The side of its cell (x, y lower-left, y up) that a placed page's head
// faces: T, B, L or R, '?' when none.
inline char head_side(const pdf_inspect::Placement& p) {
    const QTransform m = p.matrix * p.ctm;
    const QPointF head = m.map(QPointF(p.bbox.center().x(), p.bbox.y() + p.bbox.height()));
    const QRectF& r = p.onPage;
    if (std::abs(head.y() - (r.y() + r.height())) < kTol) return 'T';
    if (std::abs(head.y() - r.y()) < kTol) return 'B';
    if (std::abs(head.x() - r.x()) < kTol) return 'L';
    if (std::abs(head.x() - (r.x() + r.width())) < kTol) return 'R';
    return '?';
}

class Recorder : public RunProgress {
public:
    void set_phase(const QString& caption) override { phases << caption; }
    void set_progress(int value, int maximum) override {
        values << value;
        last_value = value;
        last_maximum = maximum;
        ++progress_calls;
    }
    QStringList phases;
    QList<int> values;
    int last_value = -1, last_maximum = -1, progress_calls = 0;
};

// The three n-up writers, by name, for tests that hold for each of them.
using WriterFn = NupResult (*)(const NupJob&, PdfEngine&, RunProgress&);
struct NamedWriter {
    const char* name;
    WriterFn write;
};
inline const QList<NamedWriter>& every_writer() {
    static const QList<NamedWriter> writers = {
        {"sheetwise", ups_write_pdf},
        {"work and turn", ups_write_turn},
        {"work and tumble", ups_write_tumble},
    };
    return writers;
}

// An input each writer must refuse with a message naming the file.
struct BadInput {
    const char* name;
    bool (*make)(const QString&);
};

inline const QList<BadInput>& unreadable_inputs() {
    static const QList<BadInput> inputs = {
        {"damaged.pdf", [](const QString& p) { return pdf_fixtures::makeDamagedPdf(p); }},
        {"empty.pdf", [](const QString& p) { return pdf_fixtures::makeEmptyPdf(p); }},
        {"notes.pdf", [](const QString& p) { return pdf_fixtures::makeNonPdf(p); }},
        {"zero.pdf",
         [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly);
         }},
    };
    return inputs;
}

inline const BadInput kLockedInput{"locked.pdf",
                                   [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); }};

class NupWriterTest : public ::testing::Test {
protected:
    QString input(int count, double w, double h, const QString& name = "job.pdf") {
        const QString path = tmp.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, count, w, h));
        return path;
    }
    QString input(const QList<pdf_fixtures::PagePlan>& pages, const QString& name = "job.pdf") {
        const QString path = tmp.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages));
        return path;
    }
    static pdf_fixtures::PagePlan page(double w, double h, int rotate = 0) {
        pdf_fixtures::PagePlan p;
        p.width = w;
        p.height = h;
        p.rotate = rotate;
        return p;
    }

    // Each input made and run: refused with a message naming it, no output,
    // the input untouched.
    void expect_refused_untouched(const QList<BadInput>& inputs,
                                  const std::function<NupResult(const QString& in)>& run_on) {
        for (const BadInput& c : inputs) {
            SCOPED_TRACE(c.name);
            const QString in = tmp.file(c.name);
            ASSERT_TRUE(c.make(in));
            const QByteArray before = bytes_of(in);
            const NupResult r = run_on(in);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.contains(c.name)) << r.message.toStdString();
            EXPECT_FALSE(QFileInfo::exists(r.pdf_out));
            EXPECT_EQ(bytes_of(in), before);
        }
    }

    // Puts a folder with something in it where "job_ups.pdf" goes: it cannot
    // be removed like a file.
    void block_output() { ASSERT_TRUE(QDir(tmp.path()).mkpath("job_ups.pdf/keep")); }

    // The run `r` over a blocked output: refused with the I/O error, the
    // folder kept, and nothing of the run begun.
    void expect_blocked_output_kept(const NupResult& r) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith("Unable to delete existing job_ups.pdf\rI/O Error Code : "));
        EXPECT_NE(r.message.section(": ", 1).toInt(), 0);
        EXPECT_TRUE(QFileInfo(tmp.file("job_ups.pdf/keep")).isDir());
        EXPECT_TRUE(progress.phases.isEmpty());
    }

    TempFolder tmp;
    PdfEngine engine;
    Recorder progress;
};

}  // namespace nup_write_test
