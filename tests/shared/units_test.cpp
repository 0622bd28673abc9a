/*
 * Checks the helpers that read and write lengths in the unit held in Module1::pref_unit, which
 * these conversions read, so each case sets it first and the fixture resets all state around every
 * test. convert_units and convert_unitsd turn text with an optional unit suffix into the preferred
 * unit, at two or at a given number of decimals. points, spoints, pref_units and mm convert
 * between points and other units. leading_number, round_decimal, format_mask and plain_number
 * parse and format the numbers, with halves rounded away from zero.
 */
#include <gtest/gtest.h>

#include "shared/module1_state.h"
#include "shared/units.h"

namespace {

// Resetting both before and after keeps a pref_unit set in one test from reaching the next.
class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override { Module1::reset_state(); }
    void TearDown() override { Module1::reset_state(); }
};

// text is the length as typed, unit the preferred unit and expected the resulting text, where an
// empty string is an expected empty result.
struct ConvertCase {
    const char* text;
    const char* unit;
    const char* expected;
};

TEST_F(UnitsTest, ConvertUnitsTable) {
    // Worked numbers: 2in in mm is 2 x 25.4 = 50.80, and 10mm in pt is 10 / 25.4 x 72 = 28.346,
    // shown as 28.35. Text with no unit is taken as already in the preferred unit, so 10 passes
    // through even with an unknown unit. 10mm cannot be converted to furlong and gives empty text.
    const ConvertCase cases[] = {
        {"10", "mm", "10.00"},
        {"10.5", "mm", "10.50"},
        {"-3", "mm", "-3.00"},
        {"0", "mm", "0.00"},
        {"2in", "mm", "50.80"},
        {"2 IN", "mm", "50.80"},
        {"1cm", "mm", "10.00"},
        {"72pt", "mm", "25.40"},
        {"10mm", "mm", "10.00"},
        {"72pt", "in", "1.00"},
        {"5mm", "in", "0.20"},
        {"-5mm", "in", "-0.20"},
        {"10mm", "pt", "28.35"},
        {"1cm", "pt", "28.35"},
        {"1in", "pt", "72.00"},
        {"5mm", "cm", "0.50"},
        {"1in", "cm", "2.54"},
        {"abcmm", "mm", "0.00"},
        {"mm5", "mm", "0.00"},
        {"10mm5", "mm", "10.00"},
        {"10", "furlong", "10.00"},
        {"10", "", "10.00"},
        {"10mm", "furlong", ""},
        {"mm", "furlong", ""},
        {"", "furlong", ""},
        {"10MM", "MM", "10.00"},
        {"25.4mm", "In", "1.00"},
        // half-way values round away from zero, on both sides of zero
        {"0.125", "mm", "0.13"},
        {"-0.125", "mm", "-0.13"},
        {"2.5pt", "pt", "2.50"},
        // a negative value that rounds to zero shows no minus sign
        {"-0.001", "mm", "0.00"},
        {"-0.001in", "mm", "-0.03"},
        {".5", "mm", "0.50"},
        {"-.5cm", "mm", "-5.00"},
    };
    for (const ConvertCase& c : cases) {
        // The unit is set as text for each case, and mixed case such as MM or In converts as the
        // lower-case unit.
        Module1::pref_unit = QString::fromLatin1(c.unit);
        EXPECT_EQ(Module1::convert_units(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected))
            << "text '" << c.text << "' unit '" << c.unit << "'";
    }
}

TEST_F(UnitsTest, UnitAloneClearsAndNoUnitGivesZeroInEveryUnit) {
    // Each text is checked in all four units. A unit alone, even with spaces around it, gives
    // empty text. Text that is not a number with an optional unit gives a bare 0 rather than 0.00;
    // this includes 5m, 12. and text with a trailing space.
    for (const char* unit : {"mm", "in", "cm", "pt"}) {
        Module1::pref_unit = QString::fromLatin1(unit);
        for (const char* alone : {"mm", "In", " pt ", "CM"})
            EXPECT_EQ(Module1::convert_units(QString::fromLatin1(alone)), QString())
                << alone << " in " << unit;
        for (const char* junk : {"5m", "12.", "5mmx", "max", "", "10 ", "10mm "})
            EXPECT_EQ(Module1::convert_units(QString::fromLatin1(junk)), QStringLiteral("0"))
                << "'" << junk << "' in " << unit;
    }
}

TEST_F(UnitsTest, ConvertUnitsdUsesItsDecimals) {
    Module1::pref_unit = QStringLiteral("mm");
    // Works like convert_units with the decimal count given: 2in gives 50.800 at three places,
    // junk still gives a bare 0, and -1.2345 goes away from zero to -1.235.
    EXPECT_EQ(Module1::convert_unitsd(QStringLiteral("2in"), 3), QStringLiteral("50.800"));
    EXPECT_EQ(Module1::convert_unitsd(QStringLiteral("5m"), 3), QStringLiteral("0"));
    EXPECT_EQ(Module1::convert_unitsd(QStringLiteral("1.23456"), 3), QStringLiteral("1.235"));
    EXPECT_EQ(Module1::convert_unitsd(QStringLiteral("-1.2345"), 3), QStringLiteral("-1.235"));
    EXPECT_EQ(Module1::convert_unitsd(QStringLiteral("pt"), 3), QString());
}

TEST_F(UnitsTest, PointsAndSpoints) {
    struct Case {
        const char* unit;
        double x;
        const char* points;
        const char* spoints;
    };
    // points drops the sign and spoints keeps it. Whole results show no decimals (1.5 in is 108
    // pt), and others show two (10 mm is 28.3465 pt, shown as 28.35).
    const Case cases[] = {
        {"mm", -10, "28.35", "-28.35"},     {"mm", 10, "28.35", "28.35"}, {"in", 1.5, "108", "108"},
        {"in", -0.5, "36", "-36"},          {"cm", 2.54, "72", "72"},     {"pt", 12.345, "12.35", "12.35"},
        {"pt", -12.345, "12.35", "-12.35"},  // half-way goes away from zero
        {"pt", -0.001, "0", "0"},            // no "-0"
        {"MM", 25.4, "72", "72"},
    };
    for (const Case& c : cases) {
        Module1::pref_unit = QString::fromLatin1(c.unit);
        EXPECT_EQ(Module1::points(c.x), QString::fromLatin1(c.points)) << c.unit << " " << c.x;
        EXPECT_EQ(Module1::spoints(c.x), QString::fromLatin1(c.spoints)) << c.unit << " " << c.x;
    }
    // An unknown preferred unit gives empty text from both.
    Module1::pref_unit = QStringLiteral("yards");
    EXPECT_EQ(Module1::points(-10), QString());
    EXPECT_EQ(Module1::spoints(-10), QString());
}

TEST_F(UnitsTest, PrefUnitsAndMm) {
    // pref_units converts points into the preferred unit: 72 pt is 25.4 mm, 1 in, 2.54 cm or 72
    // pt, and an unknown unit gives 0.
    const std::pair<const char*, double> cases[] = {
        {"mm", 25.4}, {"in", 1}, {"cm", 2.54}, {"pt", 72}, {"xx", 0}};
    for (const auto& [unit, expected] : cases) {
        Module1::pref_unit = QString::fromLatin1(unit);
        EXPECT_DOUBLE_EQ(Module1::pref_units(72), expected) << unit;
    }
    Module1::pref_unit = QStringLiteral("mm");
    // -100 pt is -35.2778 mm, so the result comes back rounded to two decimals as -35.28.
    EXPECT_DOUBLE_EQ(Module1::pref_units(-100), -35.28);
    Module1::pref_unit = QStringLiteral("nonsense");  // mm ignores the preferred unit
    // Converts millimetres to points at two decimals: 1.5 mm is 4.2520 pt, shown as 4.25, and 4 mm
    // is 11.339 pt, shown as 11.34. Zero shows as a bare 0.
    EXPECT_EQ(Module1::mm(1.5), QStringLiteral("4.25"));
    EXPECT_EQ(Module1::mm(2), QStringLiteral("5.67"));
    EXPECT_EQ(Module1::mm(4), QStringLiteral("11.34"));
    EXPECT_EQ(Module1::mm(-4), QStringLiteral("-11.34"));
    EXPECT_EQ(Module1::mm(0), QStringLiteral("0"));
}

TEST_F(UnitsTest, RoundDecimalGoesHalfAwayFromZero) {
    // Ties go away from zero on both sides: 0.125 becomes 0.13 and -2.5 becomes -3.
    EXPECT_DOUBLE_EQ(Module1::round_decimal(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(Module1::round_decimal(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(Module1::round_decimal(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(Module1::round_decimal(-2.5, 0), -3);
    EXPECT_DOUBLE_EQ(Module1::round_decimal(1234.5678, 1), 1234.6);
    EXPECT_DOUBLE_EQ(Module1::round_decimal(28.3464566929, 2), 28.35);
}

TEST_F(UnitsTest, LeadingNumber) {
    // Reads an optional minus, digits and one decimal point from the start of the text, after
    // leading spaces, and stops at anything else. 1.2.3 gives 1.2 and 1e5 gives 1, while a leading
    // plus, a second minus or no digits gives 0.
    const std::pair<const char*, double> cases[] = {
        {"12.5mm", 12.5}, {"-3", -3},       {"abc", 0},     {"", 0},     {"-", 0},
        {".5", 0.5},      {"-.25x", -0.25}, {"12.", 12},    {"  7 ", 7}, {"1.2.3", 1.2},
        {"1e5", 1},       {"+4", 0},        {"0 0 0 1", 0}, {"--1", 0},  {"297.00", 297},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(Module1::leading_number(QString::fromLatin1(text)), expected) << "'" << text << "'";
}

TEST_F(UnitsTest, MaskAndPlainNumber) {
    // format_mask always shows the decimals, two unless a count is given, and a value that rounds
    // to zero shows no minus sign. plain_number shows only the digits needed, even for 12345678.9.
    EXPECT_EQ(Module1::format_mask(28.346), QStringLiteral("28.35"));
    EXPECT_EQ(Module1::format_mask(0), QStringLiteral("0.00"));
    EXPECT_EQ(Module1::format_mask(-0.5), QStringLiteral("-0.50"));
    EXPECT_EQ(Module1::format_mask(-0.004), QStringLiteral("0.00"));
    EXPECT_EQ(Module1::format_mask(0.0005, 3), QStringLiteral("0.001"));
    EXPECT_EQ(Module1::plain_number(28.35), QStringLiteral("28.35"));
    EXPECT_EQ(Module1::plain_number(5), QStringLiteral("5"));
    EXPECT_EQ(Module1::plain_number(-1.5), QStringLiteral("-1.5"));
    EXPECT_EQ(Module1::plain_number(12345678.9), QStringLiteral("12345678.9"));
}

TEST_F(UnitsTest, IsUnitTrimsOnlyALineEnd) {
    // Only line-end characters are trimmed before the match to mm, in, cm or pt, in any case. A
    // leading space, or a longer or shorter word, fails.
    for (const char* text : {"mm", "IN", "Cm", "pt\r\n", "mm\n", "in\r"}) {
        EXPECT_TRUE(Module1::is_unit(QString::fromLatin1(text))) << text;
    }
    for (const char* text : {"", "m", "mmm", " mm", "points", "inch"}) {
        EXPECT_FALSE(Module1::is_unit(QString::fromLatin1(text))) << text;
    }
    // unit_name gives the lower-case unit after the same trim, or empty text for anything else.
    EXPECT_EQ(Module1::unit_name(QStringLiteral("PT\r\n")), QStringLiteral("pt"));
    EXPECT_EQ(Module1::unit_name(QStringLiteral("feet")), QString());
}

TEST_F(UnitsTest, ConvertLengthFollowsTheFactorTable) {
    // The expected values follow a per-inch table: divide by the source unit's count per inch and
    // multiply by the target's, so 10 mm is 10 / 25.4 x 72 pt. An unknown unit gives 0.
    EXPECT_DOUBLE_EQ(Module1::convert_length(10, "mm", "pt"), 10 / 25.4 * 72);
    EXPECT_DOUBLE_EQ(Module1::convert_length(72, "pt", "cm"), 72.0 / 72 * 2.54);
    EXPECT_DOUBLE_EQ(Module1::convert_length(1, "in", "mm"), 25.4);
    EXPECT_DOUBLE_EQ(Module1::convert_length(3, "cm", "cm"), 3);
    EXPECT_DOUBLE_EQ(Module1::convert_length(3, "cm", "yd"), 0);
}

}  // namespace
