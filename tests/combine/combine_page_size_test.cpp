// Page sizes in every combine writer: a page an input has is carried at its
// size, however large, and a merged page made on it has that size; a page
// the writer makes anew (two pages joined) past the largest a PDF page can
// be is refused, as is a page whose numbers no output can hold, naming its
// file and page and the bound in the operator's unit; a page of a /UserUnit
// of its own keeps its size, and a page made from it takes its unit.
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

QString too_large(const QString& file, const QString& bound = "14400 pt (200 in)") {
    return "Page 1 of " + file + " makes a page larger than a PDF page can be: at most " + bound + " a side.";
}

class CombinePageSize : public combine_test::CombineWriterTest {
protected:
    CombineResult run_job(CombineOperation operation, const QStringList& inputs,
                          const QString& page_text = "1", JoinSide side = JoinSide::Left,
                          const QString& unit = "pt") {
        CombineJob job;
        job.operation = operation;
        job.inputs = inputs;
        job.page_text = page_text;
        job.side = side;
        job.unit = unit;
        progress = RecordedProgress();
        return write_combine(job, engine, progress);
    }
};

// A page of 3,000,000,000 pt a side is sound PDF, but no reader takes it:
// every writer says so, naming the file and the page, wherever the file
// stands in the list, with the bound in the operator's unit, and writes
// nothing.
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
    const struct {
        const char* unit;
        const char* bound;
    } units[] = {{"pt", "14400 pt (200 in)"}, {"mm", "5080 mm"}};
    for (const auto& u : units) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + u.unit);
            const QStringList before = combine_test::pdfs_below(files.root());
            const CombineResult result = run_job(c.operation, c.inputs, "1", JoinSide::Left, u.unit);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message, too_large("huge.pdf", u.bound));
            EXPECT_TRUE(result.outputs.isEmpty());
            EXPECT_EQ(combine_test::pdfs_below(files.root()), before);
        }
    }
}

// A page of 14,401 units a side is one past the largest, yet an input has
// it, and readers that open the input open it: every writer but join carries
// it at its size and unit, taken whole or made into a merged page (upright,
// as a viewer shows it). A joined page is a size the writer makes: past the
// largest, it is refused with the bound in the operator's unit.
TEST_F(CombinePageSize, AnInputPagePastTheLargestIsCarriedAtItsSizeAndOnlyAJoinedPageIsRefused) {
    const struct {
        const char* name;
        pdf_fixtures::PagePlan page;
        const char* join_bound;  // in mm: 14,400 of its units
    } inputs[] = {
        {"off14401.pdf", sized(14401, 14401), "5080 mm"},
        {"unit14401.pdf", sized(14401, 300, 2), "10160 mm"},
        {"turned14401.pdf", combine_test::page(300, 14401, "T", 90), "5080 mm"},
    };
    const struct {
        const char* name;
        CombineOperation operation;
        QStringList inputs;  // "L" the large file
        int page;            // the large page's place in the output
        bool upright;        // made anew from the page, as a viewer shows it
    } writers[] = {
        {"concatenate, first", CombineOperation::Concatenate, {"L", "C"}, 1, false},
        {"concatenate, after three", CombineOperation::Concatenate, {"A", "L"}, 4, false},
        {"interleave", CombineOperation::Interleave, {"A", "L"}, 2, false},
        {"last pdf, listed first", CombineOperation::LastPdf, {"L", "C"}, 1, false},
        {"last pdf, the last", CombineOperation::LastPdf, {"A", "L"}, 4, false},
        {"insert, inserted", CombineOperation::Insert, {"A", "L"}, 2, false},
        {"insert, inserted into", CombineOperation::Insert, {"L", "C"}, 1, false},
        {"replace, replacing", CombineOperation::Replace, {"A", "L"}, 1, false},
        {"merge, the base", CombineOperation::Merge, {"L", "C"}, 1, true},
    };
    for (const auto& in : inputs) {
        const QString large = files.file(QStringLiteral("l/") + in.name);
        QDir().mkpath(QFileInfo(large).path());
        ASSERT_TRUE(pdf_fixtures::makePdf(large, {in.page}));
        const pdf_fixtures::PagePlan& page = in.page;
        const double unit = page.userUnit.value_or(1);
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(in.name) + ", " + w.name);
            QStringList paths;
            for (const QString& letter : w.inputs) paths << (letter == "L" ? large : files.file(letter));
            const CombineResult result = run_job(w.operation, paths);
            ASSERT_TRUE(result.ok) << result.message.toStdString();
            const QString out = result.outputs.value(0);
            QString log;
            EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
            const bool turned = w.upright && page.rotate % 180;
            const QRectF box(0, 0, turned ? page.height : page.width, turned ? page.width : page.height);
            EXPECT_EQ(pdf_inspect::mediaBox(out, w.page), box);
            EXPECT_EQ(pdf_inspect::userUnit(out, w.page), unit);
            EXPECT_EQ(pdf_inspect::rotation(out, w.page), w.upright ? 0 : page.rotate);
            if (w.upright) {
                for (const pdf_inspect::Placement& p : pdf_inspect::placements(out, w.page))
                    EXPECT_EQ(p.onPage, box);
            }
        }
        SCOPED_TRACE(std::string(in.name) + ", joined");
        const CombineResult joined =
            run_job(CombineOperation::Join, {large, files.file("C")}, "", JoinSide::Right, "mm");
        EXPECT_FALSE(joined.ok);
        EXPECT_EQ(joined.message,
                  QStringLiteral("Page 1 of %1 joined with C.pdf makes a page larger than a PDF "
                                 "page can be: at most %2 a side.")
                      .arg(in.name, in.join_bound));
        EXPECT_TRUE(joined.outputs.isEmpty());
    }
    // A large overlay on a small page is placed scaled into it.
    EXPECT_TRUE(run_job(CombineOperation::Merge, {files.file("C"), files.file("l/off14401.pdf")}).ok);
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
