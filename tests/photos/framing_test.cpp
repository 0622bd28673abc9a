/*
 * Table tests for the photo framing helpers. crop_frame places a crop rectangle from a fit mode, a
 * row and column anchor, zoom and pan, or gives none for settings it cannot use. preview_size fits
 * a print shape into a preview box. print_pixels, whole_number and resolution turn millimetres and
 * typed numbers into pixel sizes, and millimetre_text turns unit-suffixed text into millimetres.
 */
#include "photos/framing.h"

#include <gtest/gtest.h>

using framing::Fit;
using framing::Frame;
using framing::FrameSettings;

namespace {

struct FrameCase {
    const char* what;
    QSize photo;
    Fit fit;
    int row, column, zoom, pan_x, pan_y;
    Frame expected;
};

TEST(CropFrame, FollowsFitAnchorZoomAndPan) {
    // Fitted to the width, 3000 x 4000 gives 3000 x 3750, centred at top (4000 − 3750) / 2 = 125;
    // zoom z divides both sides by 1 + z / 100, so 100 gives 1500 x 1875 at 750, 1062, and -50
    // doubles them.
    const FrameCase cases[] = {
        {"centred, width fitting", {3000, 4000}, Fit::Width, 2, 2, 0, 0, 0, {0, 125, 3000, 3750}},
        {"zoom 100", {3000, 4000}, Fit::Width, 2, 2, 100, 0, 0, {750, 1062, 1500, 1875}},
        {"zoom 300", {3000, 4000}, Fit::Width, 2, 2, 300, 0, 0, {1125, 1531, 750, 937}},
        {"zoom -50", {3000, 4000}, Fit::Width, 2, 2, -50, 0, 0, {0, -3500, 6000, 7500}},
        {"wide photo ends at its bottom", {4000, 3000}, Fit::Width, 2, 2, 0, 0, 0, {0, -2000, 4000, 5000}},
        {"auto picks the height", {4000, 3000}, Fit::Auto, 1, 1, 0, 0, 0, {0, 0, 2400, 3000}},
        {"auto picks the width", {3000, 4000}, Fit::Auto, 1, 1, 0, 0, 0, {0, 0, 3000, 3750}},
        {"height fitting", {3000, 4000}, Fit::Height, 3, 1, 0, 0, 0, {0, 0, 3200, 4000}},
        {"pan clamped at the left", {3000, 4000}, Fit::Width, 1, 1, 100, 500, 0, {0, 0, 1500, 1875}},
        {"pan to the right", {3000, 4000}, Fit::Width, 1, 1, 100, -500, 300, {500, 300, 1500, 1875}},
        {"bottom right", {3000, 4000}, Fit::Width, 3, 3, 100, -200, -100, {1500, 2025, 1500, 1875}},
        {"odd width halves cut", {3001, 4000}, Fit::Width, 2, 2, 100, 0, 0, {750, 1062, 1500, 1875}},
    };
    for (const FrameCase& c : cases) {
        FrameSettings s;
        s.fit = c.fit;
        s.row = c.row;
        s.column = c.column;
        s.zoom = c.zoom;
        // pan_x moves the left edge the other way: -500 gives left 500, and in the bottom-right
        // case 1500 + 200 is held at 3000 − 1500 = 1500, while pan_y adds, 2125 − 100 = 2025.
        s.pan_x = c.pan_x;
        s.pan_y = c.pan_y;
        const auto frame = framing::crop_frame(c.photo, s);
        ASSERT_TRUE(frame.has_value()) << c.what;
        EXPECT_EQ(frame->left, c.expected.left) << c.what;
        EXPECT_EQ(frame->top, c.expected.top) << c.what;
        EXPECT_EQ(frame->width, c.expected.width) << c.what;
        EXPECT_EQ(frame->height, c.expected.height) << c.what;
    }
}

TEST(CropFrame, UndefinedSettingsGiveNoFrame) {
    FrameSettings s;
    // At -100, 1 + zoom / 100 is zero, so no frame size exists.
    s.zoom = -100;
    EXPECT_FALSE(framing::crop_frame({300, 400}, s));
    s.zoom = 0;
    s.canvas_width = 0;
    EXPECT_FALSE(framing::crop_frame({300, 400}, s));
    EXPECT_FALSE(framing::crop_frame({0, 400}, FrameSettings{}));
}

TEST(PreviewSize, TakesThePrintShape) {
    struct Case {
        qint64 w, h;
        QSize expected;
    } const cases[] = {{30, 20, {200, 133}}, {20, 25, {200, 250}}, {10, 50, {50, 250}}, {30, 40, {187, 250}}};
    for (const Case& c : cases) EXPECT_EQ(framing::preview_size(c.w, c.h), c.expected) << c.w << "x" << c.h;
    EXPECT_FALSE(framing::preview_size(0, 25));
    EXPECT_FALSE(framing::preview_size(20, -3));
    EXPECT_FALSE(framing::preview_size(2000, 1));  // a side under one pixel
}

TEST(PrintPixels, DividesBeforeMultiplyingAndCuts) {
    struct Case {
        double w, h;
        qint64 r;
        framing::PixelSize expected;
    } const cases[] = {{20, 25, 300, {236, 295}},
                       {20, 25, 72, {56, 70}},
                       {100, 150, 300, {1181, 1771}},
                       {25.4, 25.4, 96, {96, 96}},
                       // Past every picture, still the true size.
                       {9999, 9999, 300, {118098, 118098}},
                       {100, 100, 10000000000000000, {39370078740157480.0, 39370078740157480.0}}};
    // Millimetres are turned into inches before the resolution is applied: 20 / 25.4 * 300 =
    // 236.2, cut to 236.
    for (const Case& c : cases)
        EXPECT_EQ(framing::print_pixels(c.w, c.h, c.r), c.expected) << c.w << " at " << c.r;
    EXPECT_EQ(framing::whole_number("300.9"), 300);
    EXPECT_EQ(framing::whole_number("20.9"), 20);
    EXPECT_EQ(framing::whole_number("abc"), 0);
    EXPECT_LT(framing::print_pixels(-5, 25, 300).width, 1);
    EXPECT_EQ(framing::resolution("10000000000000000"), 10000000000000000);
    EXPECT_EQ(framing::resolution("300.9"), 300);
}

TEST(MillimetreText, ConvertsUnitSuffixes) {
    struct Case {
        const char* typed;
        const char* shown;
    } const cases[] = {{".8in", "20.32"}, {"2cm", "20.00"}, {"25mm", "25.00"}, {"2 CM", "20.00"},
                       {"20pt", "20pt"},  {"in", ""},       {" mm ", ""},      {"20", "20"},
                       {"20.5", "20.5"},  {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(framing::millimetre_text(c.typed), QString(c.shown)) << c.typed;
}

}  // namespace
