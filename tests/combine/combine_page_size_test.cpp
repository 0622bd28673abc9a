// Page sizes in every combine writer: a page larger than a PDF page can be
// is refused naming its file and page, whichever writer takes it and however
// it takes it; a page of a /UserUnit of its own keeps its size, and a page
// made from it takes its unit.
#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "engine/pdf_engine.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using combine_test::LabelledFiles;
using combine_test::RecordedProgress;

pdf_fixtures::PagePlan sized(double width, double height, std::optional<double> unit = std::nullopt) {
    pdf_fixtures::PagePlan plan = combine_test::page(width, height, "S");
    plan.userUnit = unit;
    return plan;
}

QString too_large(const QString& file) {
    return "Page 1 of " + file +
           " makes a page larger than a PDF page can be: at most 14400 pt (200 in) a side.";
}

class CombinePageSize : public combine_test::CombineWriterTest {
protected:
    CombineResult run_job(CombineOperation operation, const QStringList& inputs,
                          const QString& page_text = "1", JoinSide side = JoinSide::Left) {
        CombineJob job;
        job.operation = operation;
        job.inputs = inputs;
        job.page_text = page_text;
        job.side = side;
        progress = RecordedProgress();
        return write_combine(job, engine, progress);
    }
};

// A page of 3,000,000,000 pt a side is sound PDF, but no reader takes it:
// every writer says so, naming the file and the page, wherever the file
// stands in the list, and writes nothing.
TEST_F(CombinePageSize, APageNoReaderTakesIsNamedAsTooLargeByEveryWriter) {
    const QString huge = files.file("h/huge.pdf");
    QDir().mkpath(QFileInfo(huge).path());
    ASSERT_TRUE(pdf_fixtures::makePdf(huge, {sized(3000000000, 3000000000)}));
    QString log;
    ASSERT_TRUE(pdf_inspect::qpdfCheck(huge, &log)) << log.toStdString();
    const QString a = files.file("A"), c = files.file("C");
    const struct {
        const char* name;
        CombineOperation operation;
        QStringList inputs;
    } cases[] = {
        {"concatenate", CombineOperation::Concatenate, {a, huge}},
        {"interleave", CombineOperation::Interleave, {a, huge}},
        {"last pdf, listed first", CombineOperation::LastPdf, {huge, c}},
        {"last pdf, the last", CombineOperation::LastPdf, {a, huge}},
        {"insert, inserted", CombineOperation::Insert, {a, huge}},
        {"insert, inserted into", CombineOperation::Insert, {huge, c}},
        {"replace, replacing", CombineOperation::Replace, {a, huge}},
        {"merge, the base", CombineOperation::Merge, {huge, c}},
        {"merge, the overlay", CombineOperation::Merge, {a, huge}},
        {"join, the input", CombineOperation::Join, {huge, c}},
        {"join, the joined page", CombineOperation::Join, {a, huge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = combine_test::pdfs_below(files.root());
        const CombineResult result = run_job(c.operation, c.inputs);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, too_large("huge.pdf"));
        EXPECT_TRUE(result.outputs.isEmpty());
        EXPECT_EQ(combine_test::pdfs_below(files.root()), before);
    }
}

// Pages of 20,000 pt are read by readers as something else: taken whole or
// made into a merged page, they are refused as a joined page of that size is.
TEST_F(CombinePageSize, APageLargerThanTheLargestIsRefusedWhereverItWouldBeWritten) {
    const QString big = files.file("b/big.pdf");
    const QString big2 = files.file("c/big2.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(big, {sized(20000, 20000)}));
    ASSERT_TRUE(pdf_fixtures::makePdf(big2, {sized(20000, 20000)}));
    const QString earlier = files.file("b/big_Merged.pdf");
    QFile out(earlier);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("earlier output");
    out.close();
    for (CombineOperation operation : {CombineOperation::Merge, CombineOperation::Concatenate}) {
        const CombineResult result = run_job(operation, {big, big2});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, too_large("big.pdf"));
    }
    QFile kept(earlier);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier output");
    // A small overlay stretched over a large page: the page is what is refused.
    EXPECT_EQ(run_job(CombineOperation::Merge, {big, files.file("C")}).message, too_large("big.pdf"));
    // A large overlay on a small page is placed scaled into it.
    EXPECT_TRUE(run_job(CombineOperation::Merge, {files.file("C"), big}).ok);
}

// A page of 10,000 units at 2 pt a unit is 20,000 pt: copied whole it keeps
// its unit; merged or joined, the output page is made in its unit, as large
// as it, with the page placed over the whole of it.
TEST_F(CombinePageSize, APageOfItsOwnUnitKeepsItsSizeInEveryWriter) {
    const QString wide = files.file("w/wide.pdf");
    QDir().mkpath(QFileInfo(wide).path());
    ASSERT_TRUE(pdf_fixtures::makePdf(wide, {sized(10000, 10000, 2)}));
    const QString c = files.file("C");  // 400 x 500 pt

    ASSERT_TRUE(run_job(CombineOperation::Concatenate, {wide, c}).ok);
    const QString combined = files.file("w/wide_Combined.pdf");
    EXPECT_EQ(pdf_inspect::mediaBox(combined, 1), QRectF(0, 0, 10000, 10000));
    EXPECT_EQ(pdf_inspect::userUnit(combined, 1), 2);
    EXPECT_EQ(pdf_inspect::userUnit(combined, 2), 1);

    const CombineResult merged = run_job(CombineOperation::Merge, {wide, c});
    ASSERT_TRUE(merged.ok) << merged.message.toStdString();
    const QString merge_out = files.file("w/wide_Merged.pdf");
    EXPECT_EQ(pdf_inspect::mediaBox(merge_out, 1), QRectF(0, 0, 10000, 10000));
    EXPECT_EQ(pdf_inspect::userUnit(merge_out, 1), 2);
    for (const pdf_inspect::Placement& p : pdf_inspect::placements(merge_out, 1))
        EXPECT_EQ(p.onPage.toRect(), QRect(0, 0, 10000, 10000));

    const CombineResult joined = run_job(CombineOperation::Join, {wide, c}, "", JoinSide::Right);
    ASSERT_TRUE(joined.ok) << joined.message.toStdString();
    const QString join_out = files.file("w/wide_Join_right.pdf");
    // 20,000 + 400 pt wide: 10,200 units of 2 pt.
    EXPECT_EQ(pdf_inspect::mediaBox(join_out, 1), QRectF(0, 0, 10200, 10000));
    EXPECT_EQ(pdf_inspect::userUnit(join_out, 1), 2);
    const QList<pdf_inspect::Placement> placed = pdf_inspect::placements(join_out, 1);
    ASSERT_EQ(placed.size(), 2);
    EXPECT_EQ(placed[0].onPage.toRect(), QRect(0, 0, 10000, 10000));
    EXPECT_EQ(placed[1].onPage.toRect(), QRect(10000, 0, 200, 250));

    // Joined past the largest page of those units, it is refused with the
    // bound in points.
    EXPECT_EQ(run_job(CombineOperation::Join, {wide, wide}, "", JoinSide::Right).message,
              "Page 1 of wide.pdf joined with wide.pdf makes a page larger than a PDF page can be: at most "
              "28800 pt (400 in) a side.");
}

}  // namespace
