// The CMYK colour texts the imposition writers take for their marks.
#include "imposition/common/mark_colour.h"

#include <gtest/gtest.h>

using imposition::cmyk_from_text;
using imposition::CmykValues;

namespace {

// A text with fewer than four numbers fills the missing fields with 0. A text with no numbers,
// such as "None", gives all four as 0.
TEST(MarkColour, CmykTexts) {
    EXPECT_EQ(cmyk_from_text("0 0 0 1"), (std::array<double, 4>{0, 0, 0, 1}));
    EXPECT_EQ(cmyk_from_text("1 0 0"), (std::array<double, 4>{1, 0, 0, 0}));
    EXPECT_EQ(cmyk_from_text("None"), (std::array<double, 4>{0, 0, 0, 0}));
    // A field that is not a number reads as 0, and the fields after it keep their places.
    EXPECT_EQ(cmyk_from_text("0.5 0.25 x 1"), (std::array<double, 4>{0.5, 0.25, 0, 1}));
}

TEST(MarkColour, ReadsFourFieldsAtSingleBlanks) {
    struct Case {
        const char* text;
        CmykValues expected;
    };
    // Fields are split at single blanks, so "1  0 0 1" yields an empty second field that reads as
    // 0 and pushes the rest along: the fields are 1, empty, 0, 0 and the final 1 falls past the
    // fourth field.
    const Case cases[] = {
        {"0 0 0 1", {0, 0, 0, 1}},     {"1 1 1 1", {1, 1, 1, 1}},     {"0.5 0 0 1", {0.5, 0, 0, 1}},
        {"1  0 0 1", {1, 0, 0, 0}},    {"None", {0, 0, 0, 0}},        {"", {0, 0, 0, 0}},
        {"0.2 0.3", {0.2, 0.3, 0, 0}}, {"1 x 0.4 1", {1, 0, 0.4, 1}},
    };
    // Each text is converted with QString::fromLatin1, and a failing case prints its text.
    for (const Case& c : cases) EXPECT_EQ(cmyk_from_text(QString::fromLatin1(c.text)), c.expected) << c.text;
}

}  // namespace
