/*
 * Tests gradient_spec, a text format that stores a gradient as ten "name@value" items joined by
 * "%". The stops sit inside the gradient_box item as "colour*location" pairs joined by "$". write
 * turns a Spec into this text and read parses it back. item fetches one value by its position,
 * read_stops splits the stops, and is_gradient recognises the text by how it starts. The tests pin
 * the exact written text, check that reading then writing gives it back, and cover malformed
 * input.
 */
#include <gtest/gtest.h>

#include "shared/gradient_spec.h"

#include <limits>

namespace {

using gradient_spec::Spec;
using gradient_spec::Stop;

const char* const kExample =
    "linear@1%radial@0%ang_menu@0%ang_rad@0%gradient_box@0 0 0 1*0.00$0 1 1 0*1%text_col@Gradient%"
    "stroke_col@0 0 0 1%stroke_width@0.25%fill_opacity@100%stroke_opacity@100";

Spec example() {
    Spec s;
    s.linear = true;
    s.ang_menu = 0;
    s.ang_rad = "0";
    s.stops = {{"0 0 0 1", "0.00"}, {"0 1 1 0", "1"}};
    s.stroke_col = "0 0 0 1";
    s.stroke_width = "0.25";
    s.fill_opacity = "100";
    s.stroke_opacity = "100";
    return s;
}

TEST(GradientSpec, WritesTheTenItemsInOrder) { EXPECT_EQ(gradient_spec::write(example()), kExample); }

TEST(GradientSpec, ReadsBackWhatItWrote) {
    const Spec back = gradient_spec::read(kExample);
    EXPECT_TRUE(back.linear);
    EXPECT_FALSE(back.radial);
    EXPECT_EQ(back.ang_rad, "0");
    EXPECT_EQ(back.stops, example().stops);
    EXPECT_EQ(back.text_col, "Gradient");
    EXPECT_EQ(back.stroke_col, "0 0 0 1");
    EXPECT_EQ(back.stroke_width, "0.25");
    EXPECT_EQ(back.stroke_opacity, "100");
    EXPECT_EQ(gradient_spec::write(back), kExample);
}

TEST(GradientSpec, AnAngleRowNoIntHoldsIsHeldAtItsEnds) {
    // ang_menu is read as a number truncated towards zero and held to the int range. Non-numeric
    // text gives 0. Only three items are needed for it to be found.
    const QList<std::pair<QString, int>> cases{{"3", 3},
                                               {"2.9", 2},
                                               {"99999999999", std::numeric_limits<int>::max()},
                                               {"-100000000000000000000", std::numeric_limits<int>::min()},
                                               {"x", 0}};
    for (const auto& [row, expected] : cases) {
        EXPECT_EQ(gradient_spec::read("linear@1%radial@0%ang_menu@" + row).ang_menu, expected)
            << row.toStdString();
    }
}

TEST(GradientSpec, EmptyAndLoneStopsKeepTenItems) {
    Spec s = example();
    s.stops.clear();
    const QString none = gradient_spec::write(s);
    // Even with no stops all ten items stay, so there are nine "%", and gradient_box is written
    // empty.
    EXPECT_EQ(none.count('%'), 9);
    EXPECT_TRUE(none.contains("%gradient_box@%"));
    EXPECT_TRUE(gradient_spec::read_stops(gradient_spec::item(none, gradient_spec::kStops)).isEmpty());

    s.stops = {{"1 0 0 0", ""}};
    // A lone stop writes "colour*" with no "$" and an empty location.
    EXPECT_TRUE(gradient_spec::write(s).contains("%gradient_box@1 0 0 0*%"));
}

TEST(GradientSpec, ItemsAreFoundByPositionAndMissingOnesAreEmpty) {
    EXPECT_EQ(gradient_spec::item(kExample, gradient_spec::kStrokeWidth), "0.25");
    // Positions count from 0, so 10 and −1 are outside the ten items and give an empty string.
    EXPECT_EQ(gradient_spec::item(kExample, 10), "");
    EXPECT_EQ(gradient_spec::item(kExample, -1), "");
    EXPECT_EQ(gradient_spec::item("linear@1", gradient_spec::kAngRad), "");
    // A value holding "@" ends at it, as every reader of the format does.
    EXPECT_EQ(gradient_spec::item("linear@1%radial@0@x", 1), "0");
    // A "%" typed into a value shifts the later items.
    Spec s = example();
    s.stroke_width = "0%5";
    // The extra "%" makes position 8 hold "5", which has no "@", so its value is empty.
    EXPECT_EQ(gradient_spec::item(gradient_spec::write(s), gradient_spec::kFillOpacity), "");
}

TEST(GradientSpec, RecognisedByItsFirstSixLetters) {
    EXPECT_TRUE(gradient_spec::is_gradient(kExample));
    // The six letters match whatever their case.
    EXPECT_TRUE(gradient_spec::is_gradient("LINEAR@0%radial@1"));
    EXPECT_FALSE(gradient_spec::is_gradient("0 0 0 1"));
    EXPECT_FALSE(gradient_spec::is_gradient("Gradient"));
    EXPECT_FALSE(gradient_spec::is_gradient(""));
}

TEST(GradientSpec, StopWithoutStarHasNoLocation) {
    // A stop with no "*" gets an empty location. Only the text up to a second "*" is kept as the
    // location, so "0.5*x" gives "0.5".
    const QList<Stop> stops = gradient_spec::read_stops("0 0 0 1$1 0 0 0*0.5*x");
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0], (Stop{"0 0 0 1", ""}));
    EXPECT_EQ(stops[1], (Stop{"1 0 0 0", "0.5"}));
}

}  // namespace
