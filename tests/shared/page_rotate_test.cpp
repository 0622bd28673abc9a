#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "shared/drawing_helpers.h"
#include "shared/module1_state.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <memory>

namespace {

// A 10 pt square at the lower-left corner of a 60 x 30 "page", drawn after
// page_rotate inside a cell whose corner is (100, 50): where the square lands
// shows how the page was turned.
struct RotateCase {
    int angle;
    double x, y;  // centre of the square on the sheet
};

class PageRotateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        engine_ = std::make_unique<PdfEngine>();
        Module1::pdfo = engine_.get();
    }
    void TearDown() override { Module1::reset_state(); }

    // Writes the sheet, turning through Module1::pdfo or, with `given`,
    // through the engine passed while Module1::pdfo is another engine's;
    // false when the engine cannot write yet.
    bool draw(int angle, const QString& path, bool given = false) {
        PdfEngine& pdf = *engine_;
        if (pdf.CreateNewPDF(path) < 0 || pdf.Append() < 0) return false;
        pdf.SetPageWidth(300);
        pdf.SetPageHeight(300);
        pdf.SetColorSpace(PdfEngine::csDeviceCMYK);
        pdf.SetFillColor(0.0, 0.0, 0.0, 1.0);
        pdf.SaveGraphicState();
        pdf.TranslateCoords(100, 50);
        if (given) {
            PdfEngine other;
            Module1::pdfo = &other;
            Module1::page_rotate(pdf, angle, 60, 30);
            Module1::pdfo = engine_.get();
        } else {
            Module1::page_rotate(angle, 60, 30);
        }
        if (pdf.Rectangle(0, 0, 10, 10, PdfEngine::fmFill) < 0) return false;
        pdf.RestoreGraphicState();
        if (pdf.EndPage() < 0 || pdf.CloseFile() < 0) return false;
        pdf.FreePDF();
        return true;
    }

    std::unique_ptr<PdfEngine> engine_;
    TempFolder temp_;
};

TEST_F(PageRotateTest, TurnsKeepThePageInItsCell) {
    const RotateCase cases[] = {
        {90, 125, 55},    // (h - y, x): the page's corner goes to the right end of a 30-wide box
        {180, 155, 75},   // (w - x, h - y)
        {270, 105, 105},  // (y, w - x)
        {45, 105, 55},    // nothing turns
        {0, 105, 55},
    };
    for (const bool given : {false, true}) {
        for (const RotateCase& c : cases) {
            const QString path = temp_.file(QString("rotate%1_%2.pdf").arg(c.angle).arg(given));
            if (!draw(c.angle, path, given)) {
                GTEST_SKIP() << "the engine cannot write pages yet";
            }
            const QImage image = pdf_inspect::render(path, 1, 72);
            ASSERT_FALSE(image.isNull());
            EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::pixelAt(image, c.x, c.y, 300)))
                << c.angle << " given=" << given;
            if (c.angle == 90 || c.angle == 180 || c.angle == 270) {
                EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(image, 105, 55, 300)))
                    << c.angle << " given=" << given;
            }
        }
    }
}

TEST_F(PageRotateTest, WithoutAnEngineNothingHappens) {
    Module1::pdfo = nullptr;
    Module1::page_rotate(90, 60, 30);  // must not crash
    SUCCEED();
}

}  // namespace
