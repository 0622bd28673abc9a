// Every page the engine makes keeps to the page size readers take, counted in
// the page's own units (its /UserUnit); every size the engine reports, and
// every placement, is in points.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <optional>

#include "engine/pdf_engine.h"
#include "engine_files_fixture.h"
#include "support/file_bytes.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

using pdf_fixtures::PagePlan;

namespace {

PagePlan page(double width, double height, std::optional<double> unit = std::nullopt) {
    PagePlan plan;
    plan.width = width;
    plan.height = height;
    plan.userUnit = unit;
    plan.markerSize = 0;
    return plan;
}

class EnginePageSize : public EngineFilesTest {};

// Each way the engine makes a page size: drawn, its unit changed, an import
// page scaled; and a page whose numbers no output can hold, imported whole.
// Refused, the call fails, says why, and so does the document's CloseFile,
// which keeps the earlier file.
TEST_F(EnginePageSize, APageLargerThanReadersTakeIsRefusedWhereverItIsMade) {
    const struct {
        const char* name;
        QList<PagePlan> input;  // none: the page is drawn
        std::function<int(PdfEngine&)> call;
    } cases[] = {
        {"width past the largest", {}, [](PdfEngine& e) { return e.SetPageWidth(14400.01); }},
        {"height past the largest", {}, [](PdfEngine& e) { return e.SetPageHeight(20000); }},
        {"a unit that makes the size set more units",
         {},
         [](PdfEngine& e) {
             e.SetPageWidth(10000);
             return e.SetPageUserUnit(0.5);
         }},
        {"a page imported whole, scaled past the largest",
         {page(10000, 300)},
         [](PdfEngine& e) { return e.ImportPDFPage(1, 1.5, 1); }},
        {"a page past the largest, scaled to another size past it",
         {page(14401, 300)},
         [](PdfEngine& e) { return e.ImportPDFPage(1, 1.5, 1); }},
        {"a width set beside a height taken from a template past the largest",
         {page(300, 14401)},
         [](PdfEngine& e) {
             e.Append();
             e.SetPageSizeOfTemplate(e.ImportPage(1));
             return e.SetPageWidth(14401);
         }},
        {"a unit set on a page taken from a template past the largest",
         {page(300, 14401, 2)},
         [](PdfEngine& e) {
             e.Append();
             e.SetPageSizeOfTemplate(e.ImportPage(1));
             return e.SetPageUserUnit(1);
         }},
        {"a page of numbers past any reader's",
         {page(3000000000, 3000000000)},
         [](PdfEngine& e) { return e.ImportPDFPage(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = tmp.file("out.pdf");
        ASSERT_TRUE(writeBytes(out, "earlier output"));
        ASSERT_GT(e.CreateNewPDF(out), 0);
        if (c.input.isEmpty()) {
            ASSERT_GT(e.Append(), 0);
        } else {
            ASSERT_GE(e.OpenImportFile(make("in.pdf", c.input)), 0);
        }
        EXPECT_LT(c.call(e), 0);
        EXPECT_EQ(e.GetPageFailure(), PdfEngine::PageFailure::tooLarge) << e.GetErrorMessage().toStdString();
        EXPECT_LT(e.CloseFile(), 0);
        EXPECT_EQ(e.GetPageFailure(), PdfEngine::PageFailure::tooLarge);
        EXPECT_EQ(bytesOf(out), "earlier output");
        e.FreePDF();
    }
}

// A size an input page has is no size of the engine's making: the page
// imported whole at its own size, alone or with its file, and a page given
// the size of its template, plain or turned, keep it past the largest side,
// in the page's units, and the output is as sound as the input.
TEST_F(EnginePageSize, AnInputPagesOwnSizeIsKeptPastTheLargest) {
    const struct {
        const char* name;
        PagePlan input;
        double unit;
    } cases[] = {
        {"14,401 pt a side", page(14401, 14401), 1},
        {"14,401 units of 2 pt by 300", page(14401, 300, 2), 2},
        {"20,000 pt by 14,401", page(20000, 14401), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = make("in.pdf", {c.input, page(400, 500)});
        const QString out = tmp.file("out.pdf");
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GE(e.OpenImportFile(in), 0);
        ASSERT_GT(e.ImportPDFPage(1), 0) << e.GetErrorMessage().toStdString();
        const int t = e.ImportPage(1);
        ASSERT_GT(t, 0);
        ASSERT_GT(e.Append(), 0);
        ASSERT_GT(e.SetPageSizeOfTemplate(t), 0) << e.GetErrorMessage().toStdString();
        ASSERT_GT(e.PlaceTemplate(t, 0, 0, 0, 0), 0);
        ASSERT_GT(e.Append(), 0);
        ASSERT_GT(e.SetPageSizeOfTemplate(e.RotateTemplate(t, 90)), 0) << e.GetErrorMessage().toStdString();
        ASSERT_EQ(e.ImportPDFFile(4), 2) << e.GetErrorMessage().toStdString();
        EXPECT_DOUBLE_EQ(e.GetPageWidth(1), c.input.width * c.unit);
        EXPECT_DOUBLE_EQ(e.GetPageHeight(3), c.input.width * c.unit);
        ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        e.FreePDF();

        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        ASSERT_EQ(pdf_inspect::pageCount(out), 5);
        const QRectF own(0, 0, c.input.width, c.input.height);
        const QRectF turned(0, 0, c.input.height, c.input.width);
        const QRectF written[] = {own, own, turned, own, QRectF(0, 0, 400, 500)};
        for (int p = 1; p <= 5; ++p) {
            EXPECT_EQ(pdf_inspect::mediaBox(out, p), written[p - 1]) << p;
            EXPECT_EQ(pdf_inspect::userUnit(out, p), p < 5 ? c.unit : 1) << p;
        }
        // The page given the template's size is covered by it, in its units.
        EXPECT_EQ(pdf_inspect::placements(out, 2).value(0).onPage, own);
    }
}

// Up to the largest page the sizes go through, in points or in the page's
// unit: a page of 10,000 units at 2 pt a unit is 20,000 pt and keeps its
// unit.
TEST_F(EnginePageSize, PagesUpToTheLargestAreWrittenInTheirUnits) {
    const QString unit2 = make("unit2.pdf", {page(10000, 14400, 2)});
    const QString largest = make("largest.pdf", {page(14400, 14400)});
    const QString out = tmp.file("out.pdf");
    ASSERT_GT(e.CreateNewPDF(out), 0);
    ASSERT_GT(e.Append(), 0);
    ASSERT_GT(e.SetPageWidth(14400), 0);
    ASSERT_GT(e.SetPageHeight(14400), 0);
    ASSERT_GT(e.Append(), 0);
    ASSERT_GT(e.SetPageUserUnit(2), 0);
    ASSERT_GT(e.SetPageWidth(28800), 0);
    ASSERT_GT(e.SetPageHeight(1000), 0);
    e.Rectangle(100, 200, 50, 60, PdfEngine::fmFill);
    EXPECT_DOUBLE_EQ(e.GetPageWidth(), 28800);
    ASSERT_GE(e.OpenImportFile(unit2), 0);
    ASSERT_GT(e.ImportPDFPage(1), 0);
    ASSERT_GE(e.OpenImportFile(largest), 0);
    ASSERT_GT(e.ImportPDFPage(1), 0);
    const double sizes[][2] = {{14400, 14400}, {28800, 1000}, {20000, 28800}, {14400, 14400}};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_DOUBLE_EQ(e.GetPageWidth(p), sizes[p - 1][0]) << p;
        EXPECT_DOUBLE_EQ(e.GetPageHeight(p), sizes[p - 1][1]) << p;
    }
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    const struct {
        QRectF box;
        double unit;
    } written[] = {
        {{0, 0, 14400, 14400}, 1},
        {{0, 0, 14400, 500}, 2},
        {{0, 0, 10000, 14400}, 2},
        {{0, 0, 14400, 14400}, 1},
    };
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(pdf_inspect::mediaBox(out, p), written[p - 1].box) << p;
        EXPECT_EQ(pdf_inspect::userUnit(out, p), written[p - 1].unit) << p;
    }
    // Drawn in points all the same: the page's content is scaled to its units.
    const QByteArray content = pdf_inspect::contentStream(out, 2);
    EXPECT_TRUE(content.startsWith("0.5 0 0 0.5 0 0 cm\n")) << content.toStdString();
    EXPECT_TRUE(content.contains("100 200 50 60 re")) << content.toStdString();
}

// A long output keeps its pages beside it as they are made; a page of a
// unit of its own keeps the unit there too.
TEST_F(EnginePageSize, ALongOutputKeepsEachPagesUnit) {
    const QString out = tmp.file("long.pdf");
    ASSERT_GT(e.CreateNewPDF(out), 0);
    const int pages = 1100;
    for (int p = 1; p <= pages; ++p) {
        ASSERT_GT(e.Append(), 0);
        ASSERT_GT(e.SetPageUserUnit(p % 2 ? 2 : 1), 0);
        ASSERT_GT(e.SetPageWidth(20000 / (p % 2 ? 1 : 2)), 0);
        ASSERT_GT(e.SetPageHeight(1000), 0);
    }
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(out), pages);
    for (int p : {1, 2, 1001, 1002, pages - 1, pages}) {
        const bool odd = p % 2;
        EXPECT_EQ(pdf_inspect::userUnit(out, p), odd ? 2 : 1) << p;
        EXPECT_EQ(pdf_inspect::mediaBox(out, p), QRectF(0, 0, 10000, odd ? 500 : 1000)) << p;
    }
}

// A template is no page: one larger than a page is placed scaled like any
// other, and only a box of numbers no output holds is refused, leaving the
// document as it was.
TEST_F(EnginePageSize, ATemplateIsRefusedOnlyWhereItsBoxCannotBeWritten) {
    const QString large = make("large.pdf", {page(20000, 20000)});
    const QString huge = make("huge.pdf", {page(3000000000, 3000000000)});
    const QString out = tmp.file("out.pdf");
    ASSERT_GT(e.CreateNewPDF(out), 0);
    ASSERT_GT(e.Append(), 0);
    ASSERT_GE(e.OpenImportFile(huge), 0);
    EXPECT_LT(e.ImportPage(1), 0);
    EXPECT_EQ(e.GetPageFailure(), PdfEngine::PageFailure::tooLarge);
    ASSERT_GE(e.OpenImportFile(large), 0);
    const int t = e.ImportPage(1);
    ASSERT_GT(t, 0);
    EXPECT_EQ(e.GetPageFailure(), PdfEngine::PageFailure::none);
    ASSERT_GT(e.PlaceTemplate(t, 0, 0, 500, 500), 0);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(pdf_inspect::placements(out, 1).value(0).onPage, QRectF(0, 0, 500, 500));
}

// The sizes an import page is read at are its units times its /UserUnit,
// read straight from a plainly written file or through the parser alike;
// a /UserUnit that is no number above 0 leaves points, as readers do.
TEST_F(EnginePageSize, ImportPagesAreMeasuredAndPlacedInPoints) {
    const struct {
        const char* name;
        std::optional<double> unit;
        bool byReference;
        double points;  // per unit
    } cases[] = {
        {"no unit", std::nullopt, false, 1},
        {"unit 2 in place", 2, false, 2},
        {"unit 2 by reference", 2, true, 2},
        {"unit 0.5", 0.5, false, 0.5},
        {"unit 0", 0, false, 1},
        {"negative unit", -2, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagePlan plan = page(300, 200, c.unit);
        plan.userUnitByReference = c.byReference;
        plan.rotate = 90;
        const QString in = make("in.pdf", {plan});
        ASSERT_GE(e.OpenImportFile(in), 0);
        EXPECT_DOUBLE_EQ(e.GetInPageUserUnit(1), c.points);
        EXPECT_DOUBLE_EQ(e.GetInPageWidth(1), 300 * c.points);
        EXPECT_DOUBLE_EQ(e.GetInPageHeight(1), 200 * c.points);
        const int t = e.ImportPage(1);
        ASSERT_GT(t, 0);
        EXPECT_DOUBLE_EQ(e.GetTemplWidth(t), 300 * c.points);
        const int turned = e.RotateTemplate(t, 90);
        EXPECT_DOUBLE_EQ(e.GetTemplWidth(turned), 200 * c.points);
        EXPECT_DOUBLE_EQ(e.GetTemplHeight(turned), 300 * c.points);

        // Placed at its own size it covers its size in points; placed in a
        // box, the box.
        const QString out = tmp.file("placed.pdf");
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GT(e.Append(), 0);
        e.SetPageWidth(1000);
        e.SetPageHeight(1000);
        ASSERT_GT(e.PlaceTemplate(turned, 0, 0, 0, 0), 0);
        ASSERT_GT(e.PlaceTemplate(t, 10, 20, 150, 100), 0);
        ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        const QList<pdf_inspect::Placement> placed = pdf_inspect::placements(out, 1);
        ASSERT_EQ(placed.size(), 2);
        const QRectF own = placed[0].onPage;
        EXPECT_NEAR(own.width(), 200 * c.points, 1e-3);
        EXPECT_NEAR(own.height(), 300 * c.points, 1e-3);
        const QRectF boxed = placed[1].onPage;
        EXPECT_NEAR(boxed.x(), 10, 1e-3);
        EXPECT_NEAR(boxed.width(), 150, 1e-3);
        EXPECT_NEAR(boxed.height(), 100, 1e-3);

        // A page shown as it stands is measured the same.
        ASSERT_GT(e.CreateNewPDF(), 0);
        ASSERT_GE(e.OpenImportFile(in), 0);
        ASSERT_EQ(e.ViewImportFile(), 1);
        EXPECT_DOUBLE_EQ(e.GetPageWidth(1), 300 * c.points);
        e.FreePDF();
    }
}

}  // namespace
