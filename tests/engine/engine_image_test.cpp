// Images: JPEG passed through, other formats decoded, one object per file.
#include <gtest/gtest.h>

#include <QFile>

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

// Each test writes to a fresh 400 by 400 page in its own temporary folder. finish closes the file,
// runs qpdf's check and renders page 1.
class EngineImage : public ::testing::Test {
protected:
    TempFolder tmp;
    PdfEngine e;
    QString out;
    void SetUp() override {
        out = tmp.file("images.pdf");
        e.CreateNewPDF(out);
        e.Append();
        e.SetPageWidth(400);
        e.SetPageHeight(400);
    }
    QImage finish() {
        EXPECT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        return pdf_inspect::render(out, 1);
    }
};

// Each 20 by 10 picture goes into an 80 by 40 box twice: once at its y, covering 0..40, and once
// with height -40 at y + 200, covering 160..200. Probes at y 20 and 180 must match the file's
// colour within 40 per channel, and y 60 stays white. The six placements share three image
// objects.
TEST_F(EngineImage, EachFormatLandsInItsBoxAndIsStoredOnce) {
    struct Case {
        const char* file;
        QColor color;
        double x, y;
    } cases[] = {{"red.png", QColor(255, 0, 0), 0, 0},
                 {"green.jpg", QColor(0, 255, 0), 100, 0},
                 {"blue.tif", QColor(0, 0, 255), 200, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(pdf_fixtures::makeImage(tmp.file(c.file), 20, 10, c.color));
        ASSERT_GT(e.InsertImageEx(c.x, c.y, 80, 40, tmp.file(c.file), 1), 0) << c.file;
        ASSERT_GT(e.InsertImageEx(c.x, c.y + 200, 80, -40, tmp.file(c.file), 1), 0);  // mirrored: hangs down
    }
    const QImage img = finish();
    for (const auto& c : cases) {
        for (double y : {20.0, 180.0}) {
            const QColor got = pdf_inspect::pixelAt(img, c.x + 40, y, 400);
            EXPECT_NEAR(got.red(), c.color.red(), 40) << c.file << " " << y;
            EXPECT_NEAR(got.green(), c.color.green(), 40) << c.file << " " << y;
            EXPECT_NEAR(got.blue(), c.color.blue(), 40) << c.file << " " << y;
        }
        EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, c.x + 40, 60, 400)));
    }
    EXPECT_EQ(pdf_inspect::countObjects(out, "/Image"), 3);
}

// The CMYK file is pure cyan, so red must be low and blue high. The RGB file's bytes must appear
// unchanged in the output, which shows the JPEG was stored without being decoded.
TEST_F(EngineImage, JpegIsPassedThroughCmykIncluded) {
    const QString rgb = tmp.file("photo.jpg");
    const QString cmyk = tmp.file("cmyk.jpg");
    ASSERT_TRUE(pdf_fixtures::makeImage(rgb, 16, 16, QColor(200, 100, 50)));
    ASSERT_TRUE(pdf_fixtures::makeCmykJpeg(cmyk, 16, 16, 255, 0, 0, 0));
    ASSERT_GT(e.InsertImageEx(0, 0, 100, 100, rgb, 1), 0);
    ASSERT_GT(e.InsertImageEx(200, 0, 100, 100, cmyk, 1), 0) << e.GetErrorMessage().toStdString();
    EXPECT_LT(e.InsertImageEx(0, 0, 10, 10, rgb, 2), 0);  // a JPEG holds one image
    const QImage img = finish();
    const QColor c = pdf_inspect::pixelAt(img, 250, 50, 400);
    EXPECT_LT(c.red(), 80);  // cyan, not its inverse
    EXPECT_GT(c.blue(), 180);
    // The stored stream is the file itself.
    QFile f(rgb);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QFile o(out);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    EXPECT_TRUE(o.readAll().contains(f.readAll()));
}

// The right half is fully transparent, so the black rectangle beneath must show there while the
// left half is blue. The alpha channel becomes a second image object.
TEST_F(EngineImage, TransparencyBecomesASoftMask) {
    QImage half(20, 20, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            half.setPixelColor(x, y, QColor(0, 0, 255));  // left half blue, right clear
    ASSERT_TRUE(half.save(tmp.file("half.png")));
    e.SetFillColor(0, 0, 0, 1);
    e.Rectangle(0, 0, 400, 100, 3);
    ASSERT_GT(e.InsertImageEx(0, 0, 400, 100, tmp.file("half.png"), 1), 0);
    const QImage img = finish();
    EXPECT_GT(pdf_inspect::pixelAt(img, 100, 50, 400).blue(), 180);
    EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::pixelAt(img, 300, 50, 400)));  // the black shows through
    EXPECT_EQ(pdf_inspect::countObjects(out, "/Image"), 2);                     // the picture and its mask
}

// Each of these fails with an error message set: a missing file, a non-image under a .png name,
// and a .jpg holding a few bytes then junk. Asking for image 0 fails too. Afterwards the page has
// no placements and an empty content stream.
TEST_F(EngineImage, UnreadableFilesFailAndLeaveThePageAlone) {
    ASSERT_TRUE(pdf_fixtures::makeNonPdf(tmp.file("bad.png")));
    QFile broken(tmp.file("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8\xFF\xE0\x00\x10garbage");
    broken.close();
    for (const char* name : {"missing.png", "bad.png", "broken.jpg"}) {
        EXPECT_LT(e.InsertImageEx(0, 0, 10, 10, tmp.file(name), 1), 0) << name;
        EXPECT_FALSE(e.GetErrorMessage().isEmpty());
    }
    EXPECT_LT(e.InsertImageEx(0, 0, 10, 10, tmp.file("bad.png"), 0), 0);
    finish();
    EXPECT_TRUE(pdf_inspect::placements(out, 1).isEmpty());
    EXPECT_TRUE(pdf_inspect::contentStream(out, 1).trimmed().isEmpty());
}

}  // namespace
