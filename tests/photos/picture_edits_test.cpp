/*
 * Checks the picture_edits primitives on small in-memory images: tone tables indexed by channel
 * value 0 to 255 for brightness, contrast and inversion, applying them per channel, painting a
 * round dab, and turning a picture by any angle.
 */
#include "photos/picture_edits.h"

#include <gtest/gtest.h>

using namespace picture_edits;

namespace {

TEST(ToneTables, BrightnessClampsAtBothEnds) {
    // Each entry is the value plus the offset, held within 0 to 255: 215 + 40 gives 255 and 40 -
    // 40 gives 0.
    const ToneTable up = offset_table(40);
    EXPECT_EQ(up[0], 40);
    EXPECT_EQ(up[200], 240);
    EXPECT_EQ(up[215], 255);
    const ToneTable down = offset_table(-40);
    EXPECT_EQ(down[40], 0);
    EXPECT_EQ(down[255], 215);
}

TEST(ToneTables, ContrastCutsTowardZero) {
    // The value 128 maps to itself at every contrast. Contrast -255 flattens every value to 128
    // and contrast 0 leaves all of them unchanged. At contrast 1, the values 64, 100 and 127 each
    // lose 1 while 129 stays.
    const int inputs[] = {0, 64, 100, 127, 128, 129, 160, 192, 255};
    struct Row {
        int c;
        int out[9];
    } const rows[] = {
        {-255, {128, 128, 128, 128, 128, 128, 128, 128, 128}},
        {-100, {71, 99, 115, 127, 128, 128, 142, 156, 183}},
        {0, {0, 64, 100, 127, 128, 129, 160, 192, 255}},
        {1, {0, 63, 99, 126, 128, 129, 160, 192, 255}},
        {100, {0, 0, 64, 125, 128, 130, 200, 255, 255}},
        {255, {0, 0, 0, 0, 128, 255, 255, 255, 255}},
    };
    for (const Row& row : rows) {
        const ToneTable table = contrast_table(row.c);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(table[inputs[i]], row.out[i]) << "c " << row.c << " v " << inputs[i];
    }
}

TEST(ToneTables, ApplyPerChannel) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.fill(qRgb(10, 100, 200));
    // The three tables go to red, green and blue in that order: red 10 rises to 255, green stays
    // at 100 and blue 200 inverts to 55.
    apply(picture, offset_table(255), offset_table(0), invert_table());
    EXPECT_EQ(picture.pixel(1, 0), qRgb(255, 100, 55));
}

TEST(Dab, PaintsTheDiscAndStaysInsideThePicture) {
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The count returned is the number of pixels painted, those within the radius of the centre.
    // That is 81 for radius 5, and 5 for radius 1 (the centre and its four neighbours). A corner
    // gives 3, a centre outside the picture gives 0, and a radius of a billion paints all 1600
    // pixels.
    EXPECT_EQ(paint_dab(picture, {20, 20}, 5, Qt::red), 81);
    EXPECT_EQ(paint_dab(picture, {20, 20}, 1, Qt::red), 5);
    EXPECT_EQ(paint_dab(picture, {20, 20}, 0, Qt::red), 1);
    EXPECT_EQ(paint_dab(picture, {0, 0}, 1, Qt::blue), 3);
    EXPECT_EQ(paint_dab(picture, {-10, 500}, 3, Qt::blue), 0);
    EXPECT_EQ(paint_dab(picture, {50, 50}, 0, Qt::blue), 0);
    EXPECT_EQ(paint_dab(picture, {20, 20}, 1000000000LL, Qt::green), 1600);
}

TEST(Turn, RightAnglesMoveEveryPixelAndSwapTheSides) {
    QImage picture(401, 300, QImage::Format_RGB32);
    picture.fill(qRgb(200, 0, 0));
    picture.setPixel(0, 0, qRgb(0, 0, 255));  // top left goes top right when turned clockwise
    // The blue marker shows where each turn sends the top left: to (299, 0) for 90, (400, 299) for
    // 180 and (0, 400) for -90.
    const QImage quarter = turned(picture, 90);
    ASSERT_EQ(quarter.size(), QSize(300, 401));
    EXPECT_EQ(quarter.pixel(299, 0), qRgb(0, 0, 255));
    for (int y = 0; y < quarter.height(); ++y) {
        for (int x = 0; x < quarter.width(); ++x) {
            if (x == 299 && y == 0) continue;
            ASSERT_EQ(quarter.pixel(x, y), qRgb(200, 0, 0)) << x << "," << y;
        }
    }
    const QImage half = turned(picture, 180);
    ASSERT_EQ(half.size(), QSize(401, 300));
    EXPECT_EQ(half.pixel(400, 299), qRgb(0, 0, 255));
    EXPECT_EQ(turned(picture, -90).pixel(0, 400), qRgb(0, 0, 255));
    EXPECT_EQ(turned(picture, 0), picture);
    EXPECT_EQ(turned(picture, 360).size(), QSize(401, 300));
}

TEST(Turn, OtherAnglesFillTheBoxAndLeaveCornersWhite) {
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    const QImage tilted = turned(picture, 45);
    // Turning 100 x 100 by 45 degrees needs a box about 100 x 1.414, so about 141 wide. The
    // corners outside the turned square are white.
    EXPECT_NEAR(tilted.width(), 142, 1);
    EXPECT_EQ(tilted.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(tilted.pixel(tilted.width() / 2, tilted.height() / 2), qRgb(0, 0, 0));
}

}  // namespace
