/*
 * Checks photo_output::size_refusal, which returns an empty string for a pixel size that can be
 * saved and otherwise a message that names the size and the first limit it breaks.
 */
#include "photos/photo_output.h"

#include <gtest/gtest.h>

namespace {

// Each limit exactly reached is allowed; one pixel past it is refused, with
// the size named as it is.
TEST(PhotoSizeRefusal, HoldsEachLimitToThePixel) {
    // The cases show the order of the checks. A side under 1 is named before any type limit, and
    // the chosen type's per-side limit comes before the total of 268435456 pixels, which 16384 x
    // 16384 meets exactly. A side far past every limit is still written in full digits, with no
    // exponent.
    struct Case {
        framing::PixelSize size;
        bool jpeg;
        const char* refusal;  // "" when the size can be saved
    } const cases[] = {
        {{1, 1}, true, ""},
        {{65500, 1}, true, ""},
        {{1, 65501}, true, "1 x 65501 pixels; a JPEG picture can be at most 65500 pixels a side."},
        {{1, 65501}, false, ""},
        {{1000000, 1}, false, ""},
        {{1000001, 1}, false, "1000001 x 1 pixels; a PNG picture can be at most 1000000 pixels a side."},
        {{16384, 16384}, false, ""},
        {{16384, 16385}, false, "16384 x 16385 pixels; a saved picture can have at most 268435456 pixels."},
        {{1000000, 269}, false, "1000000 x 269 pixels; a saved picture can have at most 268435456 pixels."},
        {{39370078740157480.0, 3}, false, "39370078740157480 x 3 pixels; a PNG picture"},
        {{0, 295}, true, "0 x 295 pixels; each side must be at least 1 pixel."},
        {{236, -5}, false, "236 x -5 pixels; each side must be at least 1 pixel."},
    };
    for (const Case& c : cases) {
        const QString refusal = photo_output::size_refusal(c.size, c.jpeg);
        const QString expected = QString::fromUtf8(c.refusal);
        if (expected.isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        } else {
            // Only the opening is compared, so the advice that follows the limit does not affect
            // this test.
            EXPECT_TRUE(refusal.startsWith("The print size and resolution give " + expected))
                << refusal.toStdString();
        }
    }
}

}  // namespace
