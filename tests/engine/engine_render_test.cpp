// Pictures of output pages.
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "support/form_fixtures.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

TEST(EngineRender, PictureHasTheAskedSizeAndTheRotationApplied) {
    TempFolder tmp;
    pdf_fixtures::PagePlan upright, turned;
    upright.width = turned.width = 300;
    upright.height = turned.height = 500;
    turned.rotate = 90;
    ASSERT_TRUE(pdf_fixtures::makePdf(tmp.file("in.pdf"), {upright, turned}));
    PdfEngine e;
    e.CreateNewPDF();
    e.SetImportFlags(0x80000000);
    e.OpenImportFile(tmp.file("in.pdf"), 0, "");
    ASSERT_EQ(e.ImportPDFFile(1, 1.0, 1.0), 2);
    EXPECT_EQ(e.GetPageCount(), 2);
    EXPECT_DOUBLE_EQ(e.GetPageWidth(2), 300);  // stored size, before the rotation
    EXPECT_EQ(e.GetInOrientation(2), 90);

    const QImage one = e.RenderPagePicture(1, 150, 250, 2);
    ASSERT_EQ(one.size(), QSize(150, 250));
    EXPECT_TRUE(pdf_inspect::isRed(one.pixelColor(5, 245)));  // the marker, lower left
    const QImage two = e.RenderPagePicture(2, 250, 150, 2);
    ASSERT_EQ(two.size(), QSize(250, 150));
    EXPECT_TRUE(pdf_inspect::isRed(two.pixelColor(5, 5)));               // turned clockwise: now top left
    EXPECT_EQ(e.RenderPagePicture(2, 37, 91, 2).size(), QSize(37, 91));  // stretched to the box

    EXPECT_TRUE(e.RenderPagePicture(0, 100, 100, 2).isNull());
    EXPECT_TRUE(e.RenderPagePicture(3, 100, 100, 2).isNull());
    EXPECT_TRUE(e.RenderPagePicture(1, 0, 100, 2).isNull());
    EXPECT_TRUE(e.RenderPagePicture(1, 100000, 100000, 2).isNull());
    EXPECT_GT(e.CloseFile(), 0);
    EXPECT_EQ(e.RenderPagePicture(1, 30, 50, 2).size(), QSize(30, 50));  // still there after closing
    e.FreePDF();
    EXPECT_TRUE(e.RenderPagePicture(1, 30, 50, 2).isNull());
}

TEST(EngineRender, PictureFollowsDrawingOnTheOpenPage) {
    PdfEngine e;
    e.CreateNewPDF();
    e.Append();
    e.SetPageWidth(100);
    e.SetPageHeight(100);
    EXPECT_TRUE(pdf_inspect::isWhite(e.RenderPagePicture(1, 100, 100, 2).pixelColor(50, 50)));
    e.SetFillColor(0, 0, 0, 1);
    e.SaveGraphicState();  // left open on purpose: the picture balances it
    e.Rectangle(0, 0, 100, 100, 3);
    EXPECT_TRUE(pdf_inspect::isDark(e.RenderPagePicture(1, 100, 100, 2).pixelColor(50, 50)));
    EXPECT_GT(e.RestoreGraphicState(), 0);
}

// Makes `e` a document that views a file of two 200 x 200 pt pages whose
// page 2 cannot be decoded.
void viewBadPage2(TempFolder& tmp, PdfEngine& e) {
    const QString in = tmp.file("bad_page_2.pdf");
    ASSERT_TRUE(pdf_fixtures::makeBadContentPdf(in));
    e.CreateNewPDF();
    ASSERT_GE(e.OpenImportFile(in, 0, ""), 0);
    ASSERT_EQ(e.ViewImportFile(), 2) << e.GetErrorMessage().toStdString();
}

// A document that views its import file: the file's pages, their sizes and
// pictures, with nothing imported. Page 2 of the file cannot be decoded; it
// is refused when it is drawn, as ImportPage refuses it, and page 1 is not.
TEST(EngineRender, AViewDrawsThePagesOfItsFileAndRefusesOnlyThePageThatCannotBeRead) {
    TempFolder tmp;
    PdfEngine e;
    ASSERT_NO_FATAL_FAILURE(viewBadPage2(tmp, e));
    EXPECT_EQ(e.GetPageCount(), 2);
    EXPECT_DOUBLE_EQ(e.GetPageWidth(2), 200);
    EXPECT_DOUBLE_EQ(e.GetPageHeight(1), 200);
    EXPECT_DOUBLE_EQ(e.GetPageWidth(3), 0);

    const QImage one = e.RenderPagePicture(1, 100, 100, 2);
    ASSERT_EQ(one.size(), QSize(100, 100)) << e.GetErrorMessage().toStdString();
    EXPECT_TRUE(pdf_inspect::isDark(one.pixelColor(15, 85)));  // the square at 10..60 pt, lower left
    EXPECT_TRUE(pdf_inspect::isWhite(one.pixelColor(80, 20)));
    EXPECT_TRUE(e.RenderPagePicture(2, 100, 100, 2).isNull());
    EXPECT_FALSE(e.GetErrorMessage().isEmpty());
    EXPECT_LT(e.ImportPage(2), 0) << "the same verdict as every run's";
    EXPECT_FALSE(e.RenderPagePicture(1, 50, 50, 2).isNull()) << "page 1 is still shown";
    EXPECT_TRUE(e.RenderPagePicture(3, 50, 50, 2).isNull());

    // The view takes no pages of its own; closing keeps it readable.
    EXPECT_LT(e.Append(), 0);
    EXPECT_LT(e.ImportPDFPage(1), 0);
    EXPECT_EQ(e.GetPageCount(), 2);
    EXPECT_GT(e.CloseFile(), 0);
    EXPECT_FALSE(e.RenderPagePicture(1, 50, 50, 2).isNull());
    e.FreePDF();
    EXPECT_EQ(e.GetPageCount(), 0);
    EXPECT_TRUE(e.RenderPagePicture(1, 50, 50, 2).isNull());
}

// The picture a new one replaces is let go just before the page is drawn,
// so a viewer holds one page's picture at a time; a page refused, or one
// the document does not have, leaves it as it was.
TEST(EngineRender, ThePictureReplacedIsLetGoOnlyForAPageThatIsDrawn) {
    TempFolder tmp;
    PdfEngine e;
    ASSERT_NO_FATAL_FAILURE(viewBadPage2(tmp, e));

    QImage on_show = e.RenderPagePicture(1, 100, 100, 2);
    ASSERT_FALSE(on_show.isNull());
    for (const int refused : {2, 3, 0}) {
        EXPECT_TRUE(e.RenderPagePicture(refused, 100, 100, 2, &on_show).isNull()) << refused;
        EXPECT_EQ(on_show.size(), QSize(100, 100)) << "page " << refused << " keeps the page on show";
    }
    EXPECT_TRUE(e.RenderPagePicture(1, 0, 100, 2, &on_show).isNull());
    EXPECT_EQ(on_show.size(), QSize(100, 100)) << "a size refused keeps it too";

    const QImage drawn = e.RenderPagePicture(1, 50, 50, 2, &on_show);
    EXPECT_EQ(drawn.size(), QSize(50, 50));
    EXPECT_TRUE(on_show.isNull()) << "the picture replaced is let go";
    EXPECT_TRUE(pdf_inspect::isDark(drawn.pixelColor(7, 42)));
}

// Files poppler cannot draw as they stand, some pages not at all, others
// not in a lifetime, as it builds their forms: every page of them is drawn,
// with what it shows. The pages are drawn last first, as a page after a
// page poppler refuses is refused with it.
TEST(EngineRender, AViewDrawsEveryPageOfAFileWhoseFormPopplerCannotBuild) {
    TempFolder tmp;
    struct Case {
        const char* name;
        bool (*make)(const QString& path);
        int pages;
        bool blueMiddle;  // a widget's appearance covers the middle of page 1
    };
    const Case cases[] = {
        {"a page with more widgets than poppler takes, between two others",
         [](const QString& path) {
             return form_fixtures::makeCrowdedFormPdf(path, 1, form_fixtures::kCrowdedWidgets, 1);
         },
         3, false},
        {"one widget reached in 2^30 ways",
         [](const QString& path) { return form_fixtures::makeTangledFormPdf(path, 30); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = tmp.file("form.pdf");
        ASSERT_TRUE(c.make(in));
        PdfEngine e;
        e.CreateNewPDF();
        ASSERT_GE(e.OpenImportFile(in, 0, ""), 0);
        ASSERT_EQ(e.ViewImportFile(), c.pages);
        for (int page = c.pages; page >= 1; --page) {
            const QImage picture = e.RenderPagePicture(page, 200, 200, 2);
            ASSERT_FALSE(picture.isNull()) << "page " << page << ": " << e.GetErrorMessage().toStdString();
            EXPECT_TRUE(pdf_inspect::isRed(picture.pixelColor(5, 195))) << "page " << page;
        }
        const QColor middle = e.RenderPagePicture(1, 200, 200, 2).pixelColor(100, 100);
        EXPECT_EQ(middle.blue() > 200 && middle.red() < 60, c.blueMiddle);
    }
}

TEST(EngineRender, OnlyAnEmptyMemoryDocumentViewsTheImportFile) {
    TempFolder tmp;
    const QString in = tmp.file("in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(in, 2));
    struct Case {
        const char* name;
        void (*prepare)(PdfEngine&, const QString& in, const QString& out);
    };
    const Case cases[] = {
        {"no document", [](PdfEngine& e, const QString& in, const QString&) { e.OpenImportFile(in, 0, ""); }},
        {"no import file", [](PdfEngine& e, const QString&, const QString&) { e.CreateNewPDF(); }},
        {"a document written to a file",
         [](PdfEngine& e, const QString& in, const QString& out) {
             e.CreateNewPDF(out);
             e.OpenImportFile(in, 0, "");
         }},
        {"a document with a page",
         [](PdfEngine& e, const QString& in, const QString&) {
             e.CreateNewPDF();
             e.Append();
             e.OpenImportFile(in, 0, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfEngine e;
        c.prepare(e, in, tmp.file("out.pdf"));
        const int pages = e.GetPageCount();
        EXPECT_LT(e.ViewImportFile(), 0);
        EXPECT_EQ(e.GetPageCount(), pages);
    }
}

// A picture of one page of a document being written leaves the document
// whole: every page is written, and drawing goes on where it was.
TEST(EngineRender, APictureOfOnePageLeavesTheDocumentWhole) {
    TempFolder tmp;
    const QString out = tmp.file("out.pdf");
    PdfEngine e;
    e.CreateNewPDF(out);
    for (int page = 1; page <= 3; ++page) {
        e.Append();
        e.SetPageWidth(100);
        e.SetPageHeight(100);
        e.SetFillColor(0, 0, 0, 1);
        e.Rectangle(0, 0, 25.0 * page, 100, 3);  // page k is dark over its left k quarters
    }
    for (int page = 1; page <= 3; ++page) {
        const QImage picture = e.RenderPagePicture(page, 100, 100, 2);
        ASSERT_FALSE(picture.isNull()) << page;
        EXPECT_TRUE(pdf_inspect::isDark(picture.pixelColor(25 * page - 5, 50))) << page;
        EXPECT_TRUE(pdf_inspect::isWhite(picture.pixelColor(25 * page + 5, 50))) << page;
    }
    e.Rectangle(0, 0, 100, 100, 3);  // the open page 3 goes on
    EXPECT_TRUE(pdf_inspect::isDark(e.RenderPagePicture(3, 100, 100, 2).pixelColor(95, 50)));
    EXPECT_TRUE(pdf_inspect::isWhite(e.RenderPagePicture(2, 100, 100, 2).pixelColor(95, 50)));
    e.Append();
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(pdf_inspect::pageCount(out), 4);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::render(out, 1).pixelColor(40, 50)));
    EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::render(out, 3).pixelColor(95, 50)));
}

}  // namespace
