// The page viewers' display geometry and measuring, without any window: fit,
// zoom and scroll ranges, the canvas layout, read-outs, clicks and the margins
// box, for both fit boxes (325 x 460 in the PDF view window, 320 x 460 in the
// variable-data preview).
#include "controls/page_view_paint.h"
#include "shared/module1_state.h"
#include "shared/page_view/page_measure.h"
#include "shared/page_view/page_view.h"
#include "shared/page_view/viewer_document.h"
#include "support/qt_print.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace page_measure;

namespace {

// A4 in points; at 150 dpi it renders to 1240 x 1753, both truncated from 1240.17 and 1753.94.
constexpr double kA4W = 595.28, kA4H = 841.89;

// A plain gray picture of the given size; only its size matters to the geometry.
QImage picture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

// A page of w x h points rendered at `res` into a view with the given fit box.
page_view rendered(double w, double h, double res, double box_w = 325, int orientation = 0) {
    // The fit box is box_w x 460 canvas pixels: 325 for the PDF view window and 320 for the
    // preview.
    page_view view = make_page_view(box_w, 460);
    scale_pic(view, picture(viewer_document::picture_size(w, h, orientation, res)), res);
    return view;
}

class PageGeometry : public ::testing::Test {
protected:
    void SetUp() override { Module1::pref_unit = "mm"; }
    void TearDown() override { Module1::reset_state(); }
};

struct FitCase {
    const char* what;
    double w, h, res;
    int orientation;
    double box_w;
    QSize picture, canvas;
};

// The picture is the page at res dpi, truncated, with width and height swapped at 90 and 270. The
// canvas fills the fit box on the binding side and truncates the other side. A4 is 1753 / 1240 =
// 1.414, under 460 / 325 = 1.415, so the width binds and the height is 325 * 1753 / 1240 = 459.45,
// giving 459. The 100 x 800 page binds on height: 460 * 100 / 800 = 57.5, giving 57.
TEST_F(PageGeometry, PicturesAndCanvasesFollowThePageSizeResolutionAndFitBox) {
    const FitCase cases[] = {
        {"A4 at 150", kA4W, kA4H, 150, 0, 325, {1240, 1753}, {325, 459}},
        {"Letter at 150", 612, 792, 150, 0, 325, {1275, 1650}, {325, 420}},
        {"A4 turned 90", kA4W, kA4H, 150, 90, 325, {1753, 1240}, {325, 229}},
        {"A4 turned 270", kA4W, kA4H, 150, 270, 325, {1753, 1240}, {325, 229}},
        {"A4 turned 180", kA4W, kA4H, 150, 180, 325, {1240, 1753}, {325, 459}},
        {"A4 at 72", kA4W, kA4H, 72, 0, 325, {595, 841}, {325, 459}},
        {"A4 landscape", kA4H, kA4W, 150, 0, 325, {1753, 1240}, {325, 229}},
        {"eight times as high", 100, 800, 72, 0, 325, {100, 800}, {57, 460}},
        {"preview A4", kA4W, kA4H, 150, 0, 320, {1240, 1753}, {320, 452}},
        {"preview landscape", kA4H, kA4W, 150, 0, 320, {1753, 1240}, {320, 226}},
        {"preview 300 x 900", 300, 900, 150, 0, 320, {625, 1875}, {153, 460}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QSize size = viewer_document::picture_size(c.w, c.h, c.orientation, c.res);
        EXPECT_EQ(size, c.picture);
        page_view view = make_page_view(c.box_w, 460);
        EXPECT_EQ(scale_pic(view, picture(size), c.res), c.canvas);
        // After scale_pic the view is at zoom 1, with the whole picture visible and centred.
        EXPECT_EQ(view.z_value, 1);
        EXPECT_EQ(view.p_x, 0);
        EXPECT_EQ(view.pw_width, size.width());
        EXPECT_EQ(view.pc_y, size.height() / 2.0);
    }
}

TEST_F(PageGeometry, AnExactFitIsHeightBound) {
    // 460 / 325 exactly: both branches give the whole box.
    page_view view = make_page_view(325, 460);
    EXPECT_EQ(scale_pic(view, picture({650, 920}), 150), QSize(325, 460));
    // The height-bound branch is the one taken, so img_height is exactly 460.
    EXPECT_EQ(view.img_height, 460);
}

TEST_F(PageGeometry, NoPictureSizeWithoutAUsableResolution) {
    EXPECT_TRUE(viewer_document::picture_size(kA4W, kA4H, 0, 0).isEmpty());
    EXPECT_TRUE(viewer_document::picture_size(kA4W, kA4H, 0, -150).isEmpty());
    // A4 at 0.05 dpi would be only 0.41 x 0.58 pixels.
    EXPECT_TRUE(viewer_document::picture_size(kA4W, kA4H, 0, 0.05).isEmpty()) << "less than a pixel";
    EXPECT_TRUE(viewer_document::picture_size(kA4W, kA4H, 0, 100000).isEmpty()) << "past the engine's limit";
}

TEST_F(PageGeometry, CanvasScrollBarsAndFrameFollowTheCanvas) {
    // The canvas sits at (60, 68) with size 325 x 459, so its right and bottom edges are at 385
    // and 527, and the frame runs along them. Each bar keeps its thickness, takes the canvas's
    // length and moves to 5 pixels past its edge, at 390 and 532.
    const page_layout l = layout_page({60, 68}, {325, 459}, QRect(60, 529, 321, 15), QRect(382, 67, 15, 460));
    EXPECT_EQ(l.hor, QRect(60, 532, 325, 15));
    EXPECT_EQ(l.ver, QRect(390, 67, 15, 459));
    EXPECT_EQ(l.frame[0], QLine(60, 68, 60, 527));
    EXPECT_EQ(l.frame[1], QLine(60, 527, 385, 527));
    EXPECT_EQ(l.frame[2], QLine(385, 527, 385, 68));
    EXPECT_EQ(l.frame[3], QLine(385, 68, 60, 68));
}

TEST_F(PageGeometry, PaperSizeReadsInThePreferredUnit) {
    page_view view = rendered(kA4W, kA4H, 150);
    // pdf_width holds the picture's 1240 pixels at 150 dpi: 1240 / 150 * 25.4 = 209.97 mm. In
    // points it is 1240 / 150 * 72 = 595.20, short of the page's 595.28 because the picture width
    // was truncated.
    EXPECT_EQ(length_readout(view.pdf_width, view.page_res), "209.97");
    EXPECT_EQ(length_readout(view.pdf_height, view.page_res), "296.84");
    Module1::pref_unit = "pt";
    EXPECT_EQ(length_readout(view.pdf_width, view.page_res), "595.20");
    EXPECT_EQ(length_readout(view.pdf_height, view.page_res), "841.44");
    Module1::pref_unit = "mm";
    EXPECT_EQ(length_readout(5, 150), "0.84") << "rounded in the unit before the scale";
    EXPECT_EQ(length_readout(5, 0), "") << "no resolution, no number";
}

TEST_F(PageGeometry, ZoomSetsScrollRangesAndTheVisibleRegion) {
    struct ZoomCase {
        int slider;
        int hor_max, ver_max;
    };
    // The slider is the zoom in percent, and each range maximum is half of the picture not seen
    // along that axis. At 300 the visible part is 1240 / 3 = 413.33 wide, so (1240 - 413.33) / 2 =
    // 413; at 1000 it is (1240 - 124) / 2 = 558; at 100 nothing is hidden.
    const ZoomCase cases[] = {{300, 413, 584}, {200, 310, 438}, {1000, 558, 788}, {100, 0, 0}};
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.slider);
        page_view view = rendered(kA4W, kA4H, 150);
        const scroll_ranges ranges = zoom_to(view, c.slider);
        EXPECT_EQ(ranges.hor_max, c.hor_max);
        EXPECT_EQ(ranges.ver_max, c.ver_max);
    }
    page_view view = rendered(kA4W, kA4H, 150);
    zoom_to(view, 300);
    EXPECT_NEAR(view.pw_width, 413.33, 0.005);
    EXPECT_NEAR(view.pw_height, 584.33, 0.005);
    // The visible region stays centred on the picture's middle, 620 = 1240 / 2, so its left edge
    // is the centre minus half its width.
    EXPECT_NEAR(view.p_x, 620 - 413.333 / 2, 0.01);
}

TEST_F(PageGeometry, ZoomingRecentresAndScrollingMovesTheView) {
    page_view view = rendered(kA4W, kA4H, 150);
    // At 200 the region is 620 x 876.5, half of that being 310 x 438.25. Scrolling moves the
    // centre by the bar value: from 620 to 720, and from 876.5 down by 50.
    zoom_to(view, 200);
    scroll_hor(view, 100);
    scroll_ver(view, -50);
    EXPECT_EQ(view.pc_x, 720);
    EXPECT_EQ(view.p_x, 720 - 310);
    EXPECT_EQ(view.p_y, 876.5 - 50 - 438.25);
    // A new zoom puts the centre back on the picture's middle and drops the scroll.
    zoom_to(view, 300);
    EXPECT_EQ(view.pc_x, 620);
    EXPECT_EQ(view.pc_y, 876.5);
}

TEST_F(PageGeometry, ZoomWithoutAPageDoesNothing) {
    page_view view = make_page_view(325, 460);
    // Without a picture the zoom stays 0 and the ranges stay empty.
    EXPECT_EQ(zoom_to(view, 300).hor_max, 0);
    EXPECT_EQ(view.z_value, 0);
}

// A press on a 650 x 920 picture shown on 325 x 460 at 150 dpi.
struct ClickCase {
    const char* unit;
    int slider;
    int anchor;
    const char* x;
    const char* y;
};

TEST_F(PageGeometry, AClickReadsFromTheAnchorCorner) {
    // At 100 each canvas pixel is 2 picture pixels, so the press at (100, 100) is picture (200,
    // 200), which is 200 / 150 = 1.333 in = 33.87 mm from the top left. From the right it is 450
    // px = 76.20 mm, and from the bottom 720 px = 121.92 mm. At 200 the 325 x 460 region starts at
    // (162.5, 230), so the press lands at (262.5, 330), which is 44.45 x 55.88 mm.
    const ClickCase cases[] = {
        {"mm", 100, kTopLeft, "33.87", "33.87"},     {"mm", 100, kTopRight, "76.20", "33.87"},
        {"mm", 100, kBottomLeft, "33.87", "121.92"}, {"mm", 100, kBottomRight, "76.20", "121.92"},
        {"in", 100, kTopLeft, "1.33", "1.33"},       {"cm", 100, kTopLeft, "3.39", "3.39"},
        {"pt", 100, kTopLeft, "96.00", "96.00"},     {"mm", 200, kTopLeft, "44.45", "55.88"},
        {"mm", 200, kBottomRight, "65.62", "99.91"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.slider) + " " + std::to_string(c.anchor));
        Module1::pref_unit = c.unit;
        page_view view = make_page_view(325, 460);
        scale_pic(view, picture({650, 920}), 150);
        zoom_to(view, c.slider);
        point_rows rows;
        const page_distances at = distances_at(view, QPointF(100, 100), QSize(325, 460));
        // With one point per measurement, the point index stays at 1 and the result row repeats
        // point 1.
        EXPECT_EQ(measure_click(rows, 1, kOnePoint, c.anchor, false, at, view.page_res), 1);
        EXPECT_EQ(rows.px_1, c.x);
        EXPECT_EQ(rows.py_1, c.y);
        EXPECT_EQ(rows.px_3, c.x) << "one point repeats itself";
    }
}

TEST_F(PageGeometry, TwoPointModesGiveDistanceAndCentre) {
    page_view view = make_page_view(325, 460);
    scale_pic(view, picture({650, 920}), 150);
    const QSize canvas(325, 460);
    for (int mode : {kDistance, kCentre}) {
        SCOPED_TRACE(mode);
        point_rows rows;
        // The first press fills point 1 and returns 2, the index of the next point to fill.
        int c_point =
            measure_click(rows, 1, mode, kTopLeft, false, distances_at(view, {100, 100}, canvas), 150);
        EXPECT_EQ(c_point, 2);
        EXPECT_EQ(rows.px_3, mode == kDistance ? "33.87" : "16.93") << "point 2 still empty: half of point 1";
        c_point =
            measure_click(rows, c_point, mode, kTopLeft, false, distances_at(view, {250, 320}, canvas), 150);
        EXPECT_EQ(c_point, 2);
        EXPECT_EQ(rows.px_1, "33.87");
        EXPECT_EQ(rows.px_2, "84.67");
        EXPECT_EQ(rows.py_2, "108.37");
        EXPECT_EQ(rows.px_3, mode == kDistance ? "50.80" : "59.27");
        EXPECT_EQ(rows.py_3, mode == kDistance ? "74.50" : "71.12");
    }
}

TEST_F(PageGeometry, SuccessiveClicksMeasureFromThePreviousPoint) {
    page_view view = rendered(kA4W, kA4H, 150, 320);
    const QSize canvas(320, 452);
    // Preview fit: 1240 / 320 = 3.875 picture pixels per canvas pixel across and 1753 / 452 down.
    // With the fifth argument true and index 2, the press fills point 2: x = 80 * 3.875 = 310 px =
    // 52.49 mm, and from the bottom 1753 - 387.83 = 1365.17 px = 231.17 mm.
    point_rows rows{"0", "0", "", "", "", ""};
    int c_point =
        measure_click(rows, 2, kDistance, kBottomLeft, true, distances_at(view, {80, 100}, canvas), 150);
    EXPECT_EQ(rows.px_2, "52.49");
    EXPECT_EQ(rows.py_2, "231.17");
    EXPECT_EQ(rows.px_3, "52.49");
    // The next press moves the old point 2 into point 1 and fills point 2 anew, so each distance
    // is measured from the previous press.
    measure_click(rows, c_point, kDistance, kBottomLeft, true, distances_at(view, {240, 300}, canvas), 150);
    EXPECT_EQ(rows.px_1, "52.49");
    EXPECT_EQ(rows.px_2, "157.48");
    EXPECT_EQ(rows.py_2, "99.82");
    EXPECT_EQ(rows.px_3, "104.99");
    EXPECT_EQ(rows.py_3, "131.35");
}

TEST_F(PageGeometry, PreviewFitGivesTheSameReadingsAtItsOwnScale) {
    page_view view = rendered(kA4W, kA4H, 150, 320);
    const QSize canvas(320, 452);
    point_rows rows;
    // From the right edge the press is 1240 - 310 = 930 px = 157.48 mm; from the top it is 387.83
    // px = 65.67 mm.
    measure_click(rows, 1, kOnePoint, kTopRight, false, distances_at(view, {80, 100}, canvas), 150);
    EXPECT_EQ(rows.px_1, "157.48");
    EXPECT_EQ(rows.py_1, "65.67");
    zoom_to(view, 200);
    // At 200 the canvas centre reads the page centre, 620 x 876.5 px from the bottom left, which
    // is 104.99 x 148.42 mm.
    measure_click(rows, 1, kOnePoint, kBottomLeft, false, distances_at(view, {160, 226}, canvas), 150);
    EXPECT_EQ(rows.px_1, "104.99");
    EXPECT_EQ(rows.py_1, "148.42");
    zoom_to(view, 100);
    // The rows are reset so the centre pair starts with empty points.
    rows = {};
    int c_point =
        measure_click(rows, 1, kCentre, kBottomLeft, false, distances_at(view, {80, 100}, canvas), 150);
    measure_click(rows, c_point, kCentre, kBottomLeft, false, distances_at(view, {160, 200}, canvas), 150);
    EXPECT_EQ(rows.px_2, "104.99");
    EXPECT_EQ(rows.py_2, "165.49");
    EXPECT_EQ(rows.px_3, "78.74");
    EXPECT_EQ(rows.py_3, "198.33");
}

TEST_F(PageGeometry, MarginsClicksFillLeftTopThenRightBottom) {
    page_view view = rendered(kA4W, kA4H, 150);
    point_rows rows;
    const QSize canvas(325, 459);
    // The first margins press fills point 1 with left and top: (40, 82) gives 152.6 x 313.2
    // picture px, which is 25.84 x 53.03 mm.
    int c_point =
        measure_click(rows, 1, kMargins, kTopLeft, false, distances_at(view, {40, 82}, canvas), 150);
    EXPECT_EQ(c_point, 2);
    // The second press fills point 2 from the right and bottom edges: 1240 - 152.6 = 1087.4 px =
    // 184.13 mm, and 1753 - 313.2 = 1439.8 px = 243.81 mm.
    measure_click(rows, c_point, kMargins, kTopLeft, false, distances_at(view, {40, 82}, canvas), 150);
    EXPECT_EQ(rows.px_1, "25.84");
    EXPECT_EQ(rows.py_1, "53.03");
    EXPECT_EQ(rows.px_2, "184.13");
    EXPECT_EQ(rows.py_2, "243.81");
    EXPECT_EQ(rows.px_3, "") << "margins leave the result row";
}

struct BoxCase {
    const char* unit;
    QPoint from, to;
    const char* left;
    const char* top;
    const char* right;
    const char* bottom;
};

TEST_F(PageGeometry, AMarginsBoxGivesItsDistancesFromTheFourEdges) {
    // Drags in any direction give the same box. A zero-size box measures its one point from all
    // four edges, and a drag past the canvas is held at the canvas edge, giving 0.00 for right and
    // bottom.
    const BoxCase cases[] = {
        {"mm", {100, 150}, {200, 300}, "25.84", "53.03", "119.52", "146.80"},
        {"pt", {100, 150}, {200, 300}, "73.26", "150.32", "338.81", "416.14"},
        {"in", {100, 150}, {200, 300}, "1.02", "2.09", "4.70", "5.78"},
        {"mm", {200, 300}, {100, 150}, "25.84", "53.03", "119.52", "146.80"},
        {"mm", {200, 150}, {100, 300}, "25.84", "53.03", "119.52", "146.80"},
        {"mm", {100, 150}, {100, 150}, "25.84", "53.03", "184.13", "243.81"},
        {"mm", {60, 68}, {385, 527}, "0.00", "0.00", "0.00", "0.00"},
        {"mm", {100, 150}, {500, 600}, "25.84", "53.03", "0.00", "0.00"},
    };
    // The edges count as x + width and y + height, 385 and 527, matching the frame.
    const QRect canvas(60, 68, 325, 459);
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " box");
        Module1::pref_unit = c.unit;
        page_view view = rendered(kA4W, kA4H, 150);
        rubber_band band;
        ASSERT_TRUE(rubber_band::inside(c.from, canvas));
        band.press(c.from);
        band.drag(c.to, canvas);
        const QRect box = band.release(c.to, canvas);
        const margins m = box_margins(view, canvas, box.topLeft(), box.bottomRight());
        EXPECT_EQ(m.left, c.left);
        EXPECT_EQ(m.top, c.top);
        EXPECT_EQ(m.right, c.right);
        EXPECT_EQ(m.bottom, c.bottom);
    }
}

TEST_F(PageGeometry, PreviewMarginsBox) {
    page_view view = rendered(kA4W, kA4H, 150, 320);
    const QRect canvas(60, 67, 320, 452);
    // The box corners relative to the canvas are (80, 100) and (240, 400). Right is 1240 - 930 =
    // 310 px = 52.49 mm, and bottom is 1753 - 1551.33 = 201.67 px = 34.15 mm.
    const margins m = box_margins(view, canvas, {140, 167}, {300, 467});
    EXPECT_EQ(m.left, "52.49");
    EXPECT_EQ(m.top, "65.67");
    EXPECT_EQ(m.right, "52.49");
    EXPECT_EQ(m.bottom, "34.15");
}

TEST_F(PageGeometry, ABoxEdgeBeyondThePageKeepsItsSign) {
    // After a page change with a scroll bar off centre, the view reaches past
    // the picture's left edge.
    page_view view = rendered(kA4W, kA4H, 150);
    // At zoom 1 this puts the region's left edge 100 px left of the picture, -100 / 150 in =
    // -16.93 mm, and its right edge 100 px short of the picture's right.
    scroll_hor(view, -100);
    const margins m = box_margins(view, QRect(60, 68, 325, 459), {60, 68}, {385, 527});
    EXPECT_EQ(m.left, "-16.93");
    EXPECT_EQ(m.right, "16.93");
    point_rows rows;
    measure_click(rows, 1, kDistance, kTopLeft, false, distances_at(view, {0, 0}, {325, 459}), 150);
    EXPECT_EQ(rows.px_1, "-16.93");
    EXPECT_EQ(rows.px_3, "16.93") << "a distance is a magnitude";
}

TEST_F(PageGeometry, TheBoxHugsTheCanvasAndDrawsItsFourSides) {
    const QRect canvas(60, 68, 325, 459);
    EXPECT_TRUE(rubber_band::inside({385, 527}, canvas));
    EXPECT_FALSE(rubber_band::inside({386, 300}, canvas));
    EXPECT_FALSE(rubber_band::inside({100, 528}, canvas));
    EXPECT_FALSE(rubber_band::inside({59, 300}, canvas));
    rubber_band band;
    band.press({100, 150});
    // The drag to (50, 700) is held to the canvas at (60, 527), so the width is 60 - 100 = -40,
    // and the four sides are drawn from the press point.
    band.drag({50, 700}, canvas);
    EXPECT_EQ(band.drect_width, -40);
    EXPECT_EQ(band.drect_height, 527 - 150);
    const auto lines = band.lines();
    EXPECT_EQ(lines[0], QLine(100, 150, 60, 150));
    EXPECT_EQ(lines[1], QLine(60, 150, 60, 527));
    EXPECT_EQ(lines[2], QLine(60, 527, 100, 527));
    EXPECT_EQ(lines[3], QLine(100, 150, 100, 527));
}

TEST_F(PageGeometry, PaintStretchesTheVisibleRegionOverThePageArea) {
    page_view view = make_page_view(325, 460);
    QImage page(650, 920, QImage::Format_RGB32);
    page.fill(Qt::blue);
    // The left half red, so a zoomed view into the left shows red only.
    for (int y = 0; y < 920; ++y)
        for (int x = 0; x < 325; ++x) page.setPixelColor(x, y, Qt::red);
    QImage canvas(325, 460, QImage::Format_RGB32);
    {
        canvas.fill(Qt::red);
        QPainter g(&canvas);
        g.setBackground(Qt::green);
        pdf_canvas_Paint(g, view);  // no page yet: nothing but the cleared box
    }
    // The painter's background fills the whole canvas over the earlier red.
    EXPECT_EQ(canvas.pixelColor(100, 100), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::green)) << "no outline without a page area";

    scale_pic(view, page, 150);
    zoom_to(view, 200);
    // At 200 the region is 325 px wide. Its centre at 325 - 162 = 163 puts it at 0.5 to 325.5,
    // inside the red half, so the whole canvas width shows red.
    scroll_hor(view, -162);
    {
        QPainter g(&canvas);
        pdf_canvas_Paint(g, view);
    }
    EXPECT_EQ(canvas.pixelColor(160, 230), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(300, 230), QColor(Qt::red));

    // Scrolled past the picture's left edge: the part off the picture is white.
    scale_pic(view, page, 150);
    // scale_pic again brings the zoom back to 1. At 2 picture px per canvas px, canvas x below 50
    // lies left of the picture, canvas x 100 maps to the red picture x 100, and canvas x 300 maps
    // to the blue picture x 500.
    scroll_hor(view, -100);
    {
        QPainter g(&canvas);
        pdf_canvas_Paint(g, view);
    }
    EXPECT_EQ(canvas.pixelColor(20, 230), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(100, 230), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(300, 230), QColor(Qt::blue));
}

}  // namespace
