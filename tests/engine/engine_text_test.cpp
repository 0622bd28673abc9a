// Text through the engine: fonts by family and style, metrics, embedding.
#include <gtest/gtest.h>

#include <QFile>

#include "engine/pdf_engine.h"
#include "support/font_coverage.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

// With no font every width is 0; after SetFont, widths scale with size and add per character, bold
// measures wider, an unknown family falls back, size 0 measures nothing and a negative size is
// refused.
TEST(EngineText, MetricsFollowTheFontAndSize) {
    PdfEngine e;
    EXPECT_DOUBLE_EQ(e.GetTextWidth("abc"), 0.0);  // no font yet
    // 1280 >> 20 is 0 and its low bit is clear, so by the face test's own checks this asks for a
    // regular upright face.
    ASSERT_GT(e.SetFont("Arial", 1280, 10, true, 39), 0);
    const double w10 = e.GetTextWidth("Hello");
    // The face test puts Hello in Arial at 4667 units of 2048 per em, about 22.8 at size 10,
    // inside these bounds.
    EXPECT_GT(w10, 15);
    EXPECT_LT(w10, 35);
    EXPECT_NEAR(e.GetTextWidth("WW"), 2 * e.GetTextWidth("W"), 1e-9);
    EXPECT_GT(e.GetAscent(), 5);
    // Callers add the descent to a box's bottom to put the baseline inside
    // the box, so it is a positive distance.
    EXPECT_GT(e.GetDescent(), 1);
    // Unlike FontFace::descent, which the face test expects below zero, this value is positive,
    // yet it must stay below the ascent.
    EXPECT_LT(e.GetDescent(), e.GetAscent());
    e.SetFont("Arial", 1280, 20, true, 39);
    EXPECT_NEAR(e.GetTextWidth("Hello"), 2 * w10, 1e-9);
    // 734003200 >> 20 is 700, over the 600 the face test counts as bold.
    e.SetFont("Arial", 734003200, 10, true, 39);  // bold: wider
    EXPECT_GT(e.GetTextWidth("Hello"), w10);
    ASSERT_GT(e.SetFont("No Such Family Anywhere", 1280, 10, true, 39), 0);  // falls back
    EXPECT_GT(e.GetTextWidth("Hello"), 0);
    ASSERT_GT(e.SetFont("Arial", 1280, 0, true, 39), 0);
    EXPECT_DOUBLE_EQ(e.GetTextWidth("Hello"), 0);
    EXPECT_LT(e.SetFont("Arial", 1280, -3, true, 39), 0);
}

TEST(EngineText, TextIsEmbeddedSubsetAndExtractable) {
    TempFolder tmp;
    const QString out = tmp.file("text.pdf");
    PdfEngine e;
    e.CreateNewPDF(out);
    e.Append();
    e.SetPageWidth(400);
    e.SetPageHeight(400);
    // Before any SetFont there is no face to write with, so this fails with a negative return.
    EXPECT_LT(e.WriteText(10, 10, "no font"), 0);
    e.SetFont("Arial", 1280, 24, true, 39);
    e.SetFillColor(0, 0, 0, 1);
    ASSERT_GT(e.WriteText(50, 300, QString::fromUtf8("Grüße €5")), 0) << e.GetErrorMessage().toStdString();
    e.SaveGraphicState();
    e.TranslateCoords(200, 100);
    e.RotateCoords(90, 0, 0);
    e.WriteText(0, 0, "Up");
    e.RestoreGraphicState();
    // 734003201 adds the low italic bit to the bold weight, asking for bold italic.
    e.SetFont("Times New Roman", 734003201, 12, true, 39);
    e.WriteText(50, 50, "Bold italic");
    e.SetFont("Arial", 1280, 30, true, 39);  // the first face again: one font object
    e.WriteText(50, 200, "Again");
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    const QString text = pdf_inspect::pageText(out, 1);
    for (const char* s : {"Grüße €5", "Up", "Bold italic", "Again"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
    // Arial and Times New Roman: the 30 pt Arial reuses the 24 pt one's font object, so a new size
    // alone adds no font.
    EXPECT_EQ(pdf_inspect::countObjects(out, "/FontDescriptor"), 2);
    // The word starts at its baseline point.
    bool found = false;
    // Only the box reading exactly Again is checked: its left edge within 2 of the x given, and
    // its extent from above 200 to past 215.
    for (const auto& box : pdf_inspect::textBoxes(out, 1)) {
        if (box.text != "Again") continue;
        found = true;
        EXPECT_NEAR(box.box.left(), 50, 2);
        EXPECT_LT(box.box.top(), 200);
        EXPECT_GT(box.box.top() + box.box.height(), 215);
    }
    EXPECT_TRUE(found);
    // 100 columns by 18 rows from x 50, y 300 give 1800 pixels, of which more than 100 must be
    // dark.
    const QImage img = pdf_inspect::render(out, 1);
    int dark = 0;
    for (int x = 50; x < 150; ++x)
        for (int y = 300; y < 318; ++y) dark += pdf_inspect::isDark(pdf_inspect::pixelAt(img, x, y, 400));
    EXPECT_GT(dark, 100);
}

// FontFile3 /OpenType came with PDF 1.6, which every output declares.
TEST(EngineText, ACffFaceIsEmbeddedAsOpenTypeInAPdf16File) {
    TempFolder tmp;
    const QString out = tmp.file("cff.pdf");
    PdfEngine e;
    e.CreateNewPDF(out);
    e.Append();
    ASSERT_GT(e.SetFont("C059", 1280, 24, true, 39), 0);
    ASSERT_GT(e.WriteText(50, 300, "Schoolbook"), 0);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 8 bytes are %PDF-1. and the minor digit at index 7, which must be 6 or more.
    const QByteArray header = file.read(8);
    EXPECT_TRUE(header.startsWith("%PDF-1.") && header.at(7) >= '6') << header.toStdString();
    const QList<pdf_inspect::EmbeddedFont> fonts = pdf_inspect::embeddedFonts(out);
    ASSERT_EQ(fonts.size(), 1);
    EXPECT_EQ(fonts[0].name, "C059-Roman");
    EXPECT_EQ(fonts[0].program, "FontFile3/OpenType");
    EXPECT_EQ(pdf_inspect::pageText(out, 1), "Schoolbook");
}

// Liberation Sans, the empty name and C059 add nothing; No Such Face adds one entry while its case
// variant and its repeat add none; Arial adds its Liberation Sans twin: two entries, in the order
// first asked.
TEST(EngineText, NamesThatAreNotInstalledAreTakenOnceEachWithTheFaceUsed) {
    PdfEngine e;
    for (const char* name :
         {"Liberation Sans", "No Such Face", "", "Arial", "no such face", "C059", "No Such Face"})
        e.SetFont(name, 1280, 10, true, 39);
    const QList<PdfFontSubstitution> taken = e.TakeFontSubstitutions();
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0].asked, "No Such Face");
    EXPECT_FALSE(taken[0].used.isEmpty());
    EXPECT_EQ(taken[1].asked, "Arial");
    EXPECT_EQ(taken[1].used, "Liberation Sans");
    EXPECT_TRUE(e.TakeFontSubstitutions().isEmpty());  // taken means gone
    e.SetFont("Arial", 734003200, 12, true, 39);
    // Once taken, a name counts as new again, here even with another style.
    ASSERT_EQ(e.TakeFontSubstitutions().size(), 1);  // and asked again, said again
}

// Characters a face has no glyph for print as nothing: the engine keeps them
// for the caller to say, once per family, in the order written.
TEST(EngineText, CharactersAFaceLacksAreTakenOncePerFamily) {
    const QString latin = font_coverage::family_that("AB", QString::fromUtf8("東京大"));
    ASSERT_FALSE(latin.isEmpty()) << "no installed face without these characters";
    TempFolder tmp;
    PdfEngine e;
    e.CreateNewPDF(tmp.file("missing.pdf"));
    e.Append();
    e.SetFont(latin, 1280, 12, true, 39);
    e.GetTextWidth(QString::fromUtf8("測る"));  // measuring writes nothing
    // This lacks 東 and 京, then 東 again, and the tab is not counted; the next write adds only 大
    // though the size changed, leaving one entry 東京大 in first-seen order.
    ASSERT_GT(e.WriteText(10, 10, QString::fromUtf8("A東京\tB東")), 0);
    e.SetFont(latin, 1280, 20, true, 39);
    e.WriteText(10, 30, QString::fromUtf8("京大"));
    e.WriteText(10, 50, "AB");
    const QList<PdfMissingGlyphs> missing = e.TakeMissingGlyphs();
    ASSERT_EQ(missing.size(), 1);
    EXPECT_EQ(missing[0].family, font_coverage::face_family(latin));
    EXPECT_EQ(missing[0].characters, QString::fromUtf8("東京大"));
    EXPECT_TRUE(e.TakeMissingGlyphs().isEmpty());  // taken means gone

    // A face that has them, where one is installed, leaves nothing to say.
    const QString cjk = font_coverage::family_that(QString::fromUtf8("東京大"));
    if (!cjk.isEmpty()) {
        e.SetFont(cjk, 1280, 12, true, 39);
        e.WriteText(10, 70, QString::fromUtf8("東京大"));
        EXPECT_TRUE(e.TakeMissingGlyphs().isEmpty()) << cjk.toStdString();
    }
    EXPECT_GT(e.CloseFile(), 0);
}

// Mode 3 is refused and 4 accepted; with 4 the letters become the clip, so the shading painted
// inside the saved state fills only them, and the stream carries 4 Tr.
TEST(EngineText, ClipModesLetAShadingShowThroughTheLetters) {
    TempFolder tmp;
    const QString out = tmp.file("clip.pdf");
    PdfEngine e;
    e.CreateNewPDF(out);
    e.Append();
    e.SetPageWidth(400);
    e.SetPageHeight(200);
    e.SetFont("Arial", 734003200, 80, true, 39);
    const int sh = e.CreateAxialShading(0, 0, 400, 0, 1.0, PdfEngine::CMYK(255, 0, 0, 0),
                                        PdfEngine::CMYK(255, 0, 0, 0), false, false);
    e.SaveGraphicState();
    EXPECT_LT(e.SetTextDrawMode(3), 0);
    ASSERT_GT(e.SetTextDrawMode(4), 0);
    e.TranslateCoords(20, 50);
    e.WriteText(0, 0, "IIII");
    e.ApplyShading(sh);
    e.RestoreGraphicState();
    e.SetTextDrawMode(0);
    ASSERT_GT(e.CloseFile(), 0);
    EXPECT_TRUE(pdf_inspect::contentStream(out, 1).contains(" 4 Tr "));
    const QImage img = pdf_inspect::render(out, 1);
    int cyan = 0, other = 0;
    // Row 75 sampled at every second x gives 200 samples, so the checks below ask for more than 10
    // cyan pixels and fewer than 140.
    for (int x = 0; x < 400; x += 2) {
        const QColor c = pdf_inspect::pixelAt(img, x, 75, 200);
        if (c.red() < 80 && c.blue() > 180)
            ++cyan;
        else if (!pdf_inspect::isWhite(c))
            ++other;
    }
    EXPECT_GT(cyan, 10);        // inside the letters
    EXPECT_GT(200 - cyan, 60);  // but not everywhere
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 10, 150, 200)));
}

}  // namespace
