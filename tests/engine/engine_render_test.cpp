// Pictures of output pages.
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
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

}  // namespace
