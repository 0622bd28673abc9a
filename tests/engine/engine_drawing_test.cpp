// Paths, colours, spot colour spaces, opacity and shadings on a page.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/pdf_engine.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

// Each test starts from a fresh output file in its own temporary folder, with one 400 by 400 page
// appended and set to space 1. The case table below shows that space 1 writes the CMYK operators k
// and K.
class EngineDrawing : public ::testing::Test {
protected:
    TempFolder tmp;
    PdfEngine e;
    QString out;
    void SetUp() override {
        out = tmp.file("draw.pdf");
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GT(e.Append(), 0);
        e.SetPageWidth(400);
        e.SetPageHeight(400);
        e.SetColorSpace(1);
    }
    // Closes the output and fails the test if the close fails or qpdf's check reports problems. It
    // then returns page 1 rendered, so the probes read the finished file rather than the engine's
    // state.
    QImage finish() {
        EXPECT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        return pdf_inspect::render(out, 1);
    }
    // Reads the rendered pixel at page coordinates x, y, passing the 400 point page size through.
    QColor at(const QImage& img, double x, double y) { return pdf_inspect::pixelAt(img, x, y, 400); }
};

// Each case switches space, then sets fill and stroke from the same values, and the content must
// hold both operators. In case two, 1.5 becomes 1, -1 becomes 0, 0.25 is kept and the absent
// fourth value is 0. Case three, in RGB, drops the extra 9.
TEST_F(EngineDrawing, ColoursAreWrittenInTheCurrentSpace) {
    struct Case {
        int space;
        QList<double> values;
        const char* fill;
        const char* stroke;
    } cases[] = {
        {1, {0, 0, 0, 1}, "0 0 0 1 k", "0 0 0 1 K"},
        {1, {1.5, -1, 0.25}, "1 0 0.25 0 k", "1 0 0.25 0 K"},  // clamped, missing values 0
        {0, {1, 0.5, 0, 9}, "1 0.5 0 rg", "1 0.5 0 RG"},
        {2, {0.3}, "0.3 g", "0.3 G"},
    };
    for (const auto& c : cases) {
        ASSERT_GT(e.SetColorSpace(c.space), 0);
        EXPECT_EQ(e.GetColorSpace(), c.space);
        EXPECT_GT(e.SetFillColor(c.values), 0);
        EXPECT_GT(e.SetStrokeColor(c.values), 0);
    }
    // Space 3 is refused, and the space stays at 2, the last one the loop set.
    EXPECT_LT(e.SetColorSpace(3), 0);
    EXPECT_EQ(e.GetColorSpace(), 2);
    e.SetColorSpace(1);
    // The packed forms: CMYK(255, 0, 0, 0) must come out as 1 0 0 0 k, so 255 maps to 1, and a
    // packed 0 must come out as 0 0 0 0 K.
    e.SetFillColor(PdfEngine::CMYK(255, 0, 0, 0));
    e.SetStrokeColor(uint32_t(0));
    finish();
    const QByteArray content = pdf_inspect::contentStream(out, 1);
    for (const auto& c : cases) {
        EXPECT_TRUE(content.contains(c.fill)) << c.fill;
        EXPECT_TRUE(content.contains(c.stroke)) << c.stroke;
    }
    EXPECT_TRUE(content.contains("1 0 0 0 k"));
    EXPECT_TRUE(content.contains("0 0 0 0 K"));
}

// Checks that each container a caller may hold compiles against the colour setters and is
// accepted. The literal 0 and a named int must each resolve to an overload.
TEST_F(EngineDrawing, ColourValuesComeInTheFormsWritersHold) {
    const std::array<double, 4> array = {0, 0, 0, 1};
    const std::vector<double> vector = {0, 0, 0, 1};
    const double plain[4] = {0, 0, 0, 1};
    const int none = 0;
    EXPECT_GT(e.SetFillColor(array), 0);
    EXPECT_GT(e.SetFillColor(vector), 0);
    EXPECT_GT(e.SetFillColor(plain), 0);
    EXPECT_GT(e.SetFillColor({0, 0, 0, 1}), 0);
    EXPECT_GT(e.SetFillColor(0), 0);
    EXPECT_GT(e.SetStrokeColor(none), 0);
    EXPECT_GT(e.SetStrokeColor(0, 0, 0, 1), 0);
}

// The mode set inside the save must not outlast the restore. The second text needs its own 0 Tr
// before its Td, so the engine must write the restored mode again.
TEST_F(EngineDrawing, RestoreBringsBackTheTextDrawMode) {
    e.SetFont("Arial", 1280, 12, true, 39);
    e.SaveGraphicState();
    e.SetTextDrawMode(5);
    e.WriteText(10, 10, "a");
    e.RestoreGraphicState();
    e.WriteText(10, 30, "b");
    finish();
    const QByteArray content = pdf_inspect::contentStream(out, 1);
    EXPECT_TRUE(content.contains(" 5 Tr 10 10 Td"));
    EXPECT_TRUE(content.contains(" 0 Tr 10 30 Td"));
}

// Each probe pairs a point inside a shape with one just outside it. The chord must reach past 35
// to the right of its centre but stay under 25 above it. The line is 4 wide, so y 205 lies 3 past
// its edge.
TEST_F(EngineDrawing, ShapesLandWhereTheirCoordinatesSay) {
    e.SetFillColor(0, 0, 0, 1);
    e.Rectangle(10, 10, 40, 40, 3);
    e.Rectangle(150, 50, -40, -40, 3);  // mirrored: 110..150 x 10..50
    e.DrawCircle(300, 300, 30, 3);
    e.DrawChord(100, 300, 80, 40, 0, 360, 3);  // centred ellipse
    e.Triangle(200, 100, 300, 100, 250, 180, 3);
    e.SetStrokeColor(0, 0, 0, 1);
    e.SetLineWidth(4);
    e.MoveTo(20, 200);
    e.LineTo(180, 200);
    e.StrokePath();
    const QImage img = finish();
    struct Probe {
        double x, y;
        bool dark;
    } probes[] = {{30, 30, true},    {55, 30, false},  {130, 30, true},   {105, 30, false}, {300, 300, true},
                  {300, 335, false}, {100, 300, true}, {100, 325, false}, {135, 300, true}, {250, 130, true},
                  {205, 170, false}, {100, 200, true}, {100, 205, false}};
    for (const auto& p : probes)
        EXPECT_EQ(pdf_inspect::isDark(at(img, p.x, p.y)), p.dark) << p.x << "," << p.y;
}

// Turning 90 degrees about (200, 100) sends the 50 point side up the page and the 10 point side to
// the left, covering x 190..200 and y 100..150. Point (230, 105), where the unturned rectangle
// would lie, stays clear. Each save and restore pair undoes its transform.
TEST_F(EngineDrawing, CoordinatesMoveTurnAndComeBack) {
    e.SetFillColor(0, 0, 0, 1);
    e.SaveGraphicState();
    e.RotateCoords(90, 200, 100);  // origin to (200, 100), axes turned counter-clockwise
    e.Rectangle(0, 0, 50, 10, 3);  // along the new x axis: upward on the page
    e.RestoreGraphicState();
    e.SaveGraphicState();
    e.TranslateCoords(300, 300);
    e.Rectangle(0, 0, 20, 20, 3);
    e.RestoreGraphicState();
    e.Rectangle(0, 0, 20, 20, 3);  // back at the page origin
    const QImage img = finish();
    EXPECT_TRUE(pdf_inspect::isDark(at(img, 195, 140)));
    EXPECT_FALSE(pdf_inspect::isDark(at(img, 230, 105)));
    EXPECT_TRUE(pdf_inspect::isDark(at(img, 310, 310)));
    EXPECT_TRUE(pdf_inspect::isDark(at(img, 10, 10)));
}

// A stroke colour set between building the path and clipping must not end the path. After the
// restore the path is used up, so a second ClipPath is refused. W* n is the even-odd clip with no
// painting.
TEST_F(EngineDrawing, ClipPathSurvivesAColourSetBetweenPathAndClip) {
    e.SaveGraphicState();
    ASSERT_GT(e.RoundRect(100, 100, 200, 200, 40, 10), 0);
    EXPECT_GT(e.SetStrokeColor(1, 0, 0, 0), 0);
    ASSERT_GT(e.ClipPath(1, 10), 0);
    e.SetFillColor(0, 0, 0, 1);
    e.Rectangle(0, 0, 400, 400, 3);
    e.RestoreGraphicState();
    EXPECT_LT(e.ClipPath(1, 10), 0);  // no path left
    const QImage img = finish();
    EXPECT_TRUE(pdf_inspect::isDark(at(img, 200, 200)));
    EXPECT_TRUE(pdf_inspect::isWhite(at(img, 103, 103)));  // the rounded corner is cut away
    EXPECT_TRUE(pdf_inspect::isWhite(at(img, 50, 50)));
    EXPECT_TRUE(pdf_inspect::contentStream(out, 1).contains("W* n"));
}

// Mode 5 must paint the interior and mode 4 must leave it white. The second ellipse is 100 wide,
// so x 350 lies on its outline, 50 from the centre.
TEST_F(EngineDrawing, ClosePathPaintsByItsFillMode) {
    e.SetFillColor(0, 0, 0, 1);
    e.SetStrokeColor(0, 0, 0, 1);
    e.SetLineWidth(6);
    e.DrawArcEx(100, 100, 100, 60, 0, 360);
    EXPECT_GT(e.ClosePath(5), 0);
    e.DrawArcEx(300, 300, 100, 100, 0, 360);
    EXPECT_GT(e.ClosePath(4), 0);
    const QImage img = finish();
    EXPECT_TRUE(pdf_inspect::isDark(at(img, 100, 100)));   // filled
    EXPECT_TRUE(pdf_inspect::isDark(at(img, 350, 300)));   // outline
    EXPECT_TRUE(pdf_inspect::isWhite(at(img, 300, 300)));  // not filled
}

// States built from equal values share one handle, and the default state gets another. An unknown
// handle such as 42 is refused. Half-alpha black over white must give a mid grey, while the
// rectangle drawn after the restore is fully dark. The opaque state is never set, so one ExtGState
// object is written.
TEST_F(EngineDrawing, OpacityStatesAreSharedAndApplied) {
    PdfExtGState half;
    half.FillAlpha = 0.5;
    half.StrokeAlpha = 0.5;
    const int h1 = e.CreateExtGState(half);
    const int h2 = e.CreateExtGState(half);
    PdfExtGState opaque;
    const int h3 = e.CreateExtGState(opaque);
    ASSERT_GE(h1, 0);
    EXPECT_EQ(h1, h2);
    EXPECT_NE(h1, h3);
    EXPECT_LT(e.SetExtGState(42), 0);
    e.SaveGraphicState();
    ASSERT_GT(e.SetExtGState(h1), 0);
    e.SetExtGState(h2);
    e.SetFillColor(0, 0, 0, 1);
    e.Rectangle(0, 0, 100, 100, 3);
    e.RestoreGraphicState();
    e.SetFillColor(0, 0, 0, 1);
    e.Rectangle(200, 0, 100, 100, 3);
    const QImage img = finish();
    const QColor grey = at(img, 50, 50);
    EXPECT_GT(grey.red(), 90);
    EXPECT_LT(grey.red(), 190);
    EXPECT_TRUE(pdf_inspect::isDark(at(img, 250, 50)));
    EXPECT_EQ(pdf_inspect::countObjects(out, "/ExtGState"), 1);  // only the used one is written
}

// The DeviceN space takes four colorants and a PostScript tint function, and separations for three
// of them are attached to it. Each of these is refused: an unknown colorant, a tint function with
// an unknown operator, one without braces, and an empty separation name.
TEST_F(EngineDrawing, SeparationAndDeviceNSpacesGoIntoThePage) {
    const QString tint =
        "{0 0 3 index 0.44 mul 0 add add add 0 4 index 0.5 mul 4 index 0 add add add 0 5 index 0 0 add add "
        "add 6 "
        "index 0.1 mul 0 0 6 index add add add 8 4 roll pop pop pop pop}";
    const QStringList colorants = {"White", "Orange", "Violet", "Black"};
    const int dn = e.CreateDeviceNColorSpace(colorants, tint, 1, -1);
    ASSERT_GE(dn, 0) << e.GetErrorMessage().toStdString();
    QList<int> seps;
    seps << e.CreateSeparationCS("White", 1, -1, PdfEngine::CMYK(0, 0, 0, 25))
         << e.CreateSeparationCS("Orange", 1, -1, PdfEngine::CMYK(0, 128, 255, 0))
         << e.CreateSeparationCS("Violet", 1, -1, PdfEngine::CMYK(112, 255, 0, 0));
    for (int s : seps) EXPECT_GE(s, 0);
    EXPECT_GT(e.AddDeviceNSeparations(dn, {"White", "Orange", "Violet"}, seps), 0);
    EXPECT_LT(e.AddDeviceNSeparations(dn, {"Green"}, {seps[0]}), 0);  // no such colorant
    EXPECT_LT(e.CreateDeviceNColorSpace(colorants, "{0 0 3 index frobnicate}", 1, -1), 0);
    EXPECT_LT(e.CreateDeviceNColorSpace(colorants, "0 0 0 0", 1, -1), 0);
    EXPECT_LT(e.CreateSeparationCS("", 1, -1, 0), 0);
    // Filling through the DeviceN space writes its name with cs and the four tints with scn.
    ASSERT_GT(e.SetFillColorSpaceTints(dn, {0, 1, 0, 0}), 0);  // full Orange
    e.Rectangle(0, 0, 100, 100, 3);
    e.SetFillColorSpaceTints(seps[2], {1});  // Violet
    e.Rectangle(200, 0, 100, 100, 3);
    const QImage img = finish();
    const QColor orange = at(img, 50, 50);
    EXPECT_GT(orange.red(), 200);
    EXPECT_LT(orange.blue(), 80);
    EXPECT_LT(at(img, 250, 50).green(), 100);
    const QByteArray content = pdf_inspect::contentStream(out, 1);
    EXPECT_TRUE(content.contains(" cs 0 1 0 0 scn"));
    // The colorants entry is expected in name order (Orange, Violet, White) rather than the order
    // in which they were attached.
    const QStringList spaces = pdf_inspect::colorSpaces(out, 1);
    EXPECT_TRUE(spaces.contains("/DeviceN /White /Orange /Violet /Black colorants: /Orange /Violet /White"))
        << spaces.join(" | ").toStdString();
    for (const char* ink : {"/Separation /White", "/Separation /Orange", "/Separation /Violet"})
        EXPECT_TRUE(spaces.contains(ink)) << ink;
}

// The axial shading keeps its page coordinates when applied inside a moved and turned frame. The
// probe at x 110 sees near cyan and the one at x 290 near magenta, while points above and below
// the clip stay white.
TEST_F(EngineDrawing, ShadingPaintsWhereItWasDefinedAfterMovesAndTurns) {
    // Cyan to magenta from page x 100 to 300, made in page points.
    const int sh = e.CreateAxialShading(100, 100, 300, 100, 1.0, PdfEngine::CMYK(255, 0, 0, 0),
                                        PdfEngine::CMYK(0, 255, 0, 0), false, false);
    ASSERT_GE(sh, 0);
    e.SaveGraphicState();
    e.TranslateCoords(200, 200);
    e.RotateCoords(90, 0, 0);
    // In this frame (u, v) is page (200 - v, 200 + u): the clip is page 100..300 x 50..150.
    e.Rectangle(-150, -100, 100, 200, 10);
    e.ClipPath(0, 10);
    ASSERT_GT(e.ApplyShading(sh), 0);
    e.RestoreGraphicState();
    // A handle five past the one just made does not exist and is refused. An axial shading built
    // from the following arguments is refused too.
    EXPECT_LT(e.ApplyShading(sh + 5), 0);
    EXPECT_LT(e.CreateAxialShading(0, 0, 1, 1, 0.5, 0, 0, false, false), 0);
    const int radial = e.CreateRadialShading(50, 350, 40, 50, 350, -3, 1.0, PdfEngine::CMYK(0, 0, 0, 255),
                                             PdfEngine::CMYK(0, 0, 0, 0), false, false);
    ASSERT_GE(radial, 0);  // the negative radius counts as 0
    e.SaveGraphicState();
    // The radial's clip is the page's top-left 100 point square, and at (50, 315), 35 points from
    // the centre, the page is no longer white.
    e.Rectangle(0, 300, 100, 100, 10);
    e.ClipPath(0, 10);
    e.ApplyShading(radial);
    e.RestoreGraphicState();
    const QImage img = finish();
    const QColor left = at(img, 110, 100), right = at(img, 290, 100);
    EXPECT_LT(left.red(), 80);  // cyan
    EXPECT_GT(left.blue(), 180);
    EXPECT_LT(right.green(), 80);  // magenta
    EXPECT_GT(right.red(), 180);
    EXPECT_TRUE(pdf_inspect::isWhite(at(img, 200, 170)));  // outside the clip
    EXPECT_TRUE(pdf_inspect::isWhite(at(img, 200, 40)));
    EXPECT_TRUE(pdf_inspect::isWhite(at(img, 50, 350)));  // the radial's centre: the end colour
    EXPECT_FALSE(pdf_inspect::isWhite(at(img, 50, 315)));
}

}  // namespace
