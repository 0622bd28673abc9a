// The job text beside the block of cells: its place and how it is written.
#include "imposition/common/job_text.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(JobText, OriginBesideTheBlock) {
    // 5 mm is 14.17 pt.
    const QPointF o = imposition::job_text_origin(2, 245, 10, 100, 50);
    EXPECT_NEAR(o.x(), 614.17, 1e-9);
    EXPECT_NEAR(o.y(), 64.17, 1e-9);
    const QPointF one = imposition::job_text_origin(1, 300, 99, 20, 30);
    EXPECT_NEAR(one.x(), 334.17, 1e-9);  // no gap after a single column
}

TEST(JobText, RunsUpwardInTheGivenSizeAndNothingWhenEmpty) {
    TempFolder tmp;
    const QString path = tmp.file("text.pdf");
    PdfEngine engine;
    ASSERT_GE(engine.CreateNewPDF(path), 0);
    for (const char* text : {"Job 12", ""}) {
        ASSERT_GE(engine.Append(), 0);
        engine.SetPageWidth(400);
        engine.SetPageHeight(400);
        imposition::draw_job_text(engine, QString::fromLatin1(text), Module1::default_font, 14,
                                  QPointF(200, 100));
        ASSERT_GE(engine.EndPage(), 0);
    }
    ASSERT_GE(engine.CloseFile(), 0);
    engine.FreePDF();

    EXPECT_TRUE(pdf_inspect::pageText(path, 1).contains("Job 12"));
    const auto boxes = pdf_inspect::textBoxes(path, 1);
    ASSERT_FALSE(boxes.isEmpty());
    // Turned a quarter: taller than wide, rising from the origin, the tops of
    // the 14 pt letters toward the left (only their descent passes x 200).
    const QRectF box = boxes.first().box;
    EXPECT_GT(box.height(), box.width());
    EXPECT_NEAR(box.top(), 100, 1.0);
    EXPECT_LT(box.left(), 200 - 8);
    EXPECT_GT(box.left(), 200 - 14);
    EXPECT_GT(box.right(), 200);
    EXPECT_LT(box.right(), 200 + 5);
    EXPECT_TRUE(pdf_inspect::pageText(path, 2).trimmed().isEmpty());
    EXPECT_FALSE(pdf_inspect::contentStream(path, 2).contains("BT"));
}

}  // namespace
