/*
 * Checks the Module1 text and number helpers only by their results: collapsing whitespace,
 * repeating text, line-end handling, 1/0 flags, dd-MM-yyyy dates, sine and cosine of degrees, and
 * Roman numerals. Beside ordinary values, each test feeds edge input such as blank, zero, negative
 * or out-of-range values. The expected strings then fix what each helper returns at its limits.
 */
#include <gtest/gtest.h>

#include "shared/text_helpers.h"

namespace {

TEST(TextHelpers, SingleSpace) {
    // Tabs, CR and LF all count as spaces. Runs collapse to one space and both ends are trimmed,
    // so text that is all blank gives an empty string.
    EXPECT_EQ(Module1::single_space(QStringLiteral("  one\t two\r\nthree  \n")),
              QStringLiteral("one two three"));
    EXPECT_EQ(Module1::single_space(QStringLiteral(" \t\r\n ")), QString());
    EXPECT_EQ(Module1::single_space(QStringLiteral("a     b")), QStringLiteral("a b"));
    EXPECT_EQ(Module1::single_space(QStringLiteral("[1  2\t\t3]")), QStringLiteral("[1 2 3]"));
}

TEST(TextHelpers, Replicate) {
    EXPECT_EQ(Module1::replicate(QStringLiteral("0"), 3), QStringLiteral("000"));
    EXPECT_EQ(Module1::replicate(QStringLiteral("ab"), 1), QStringLiteral("ab"));
    // Zero and negative counts both give empty text.
    EXPECT_EQ(Module1::replicate(QStringLiteral("0"), 0), QString());
    EXPECT_EQ(Module1::replicate(QStringLiteral("0"), -2), QString());
}

TEST(TextHelpers, LinefeedAndSplitLine) {
    // Each CR, CRLF or LF becomes one LF. The trailing "\n\r" is therefore two line ends, not one
    // pair, and gives "\n\n".
    EXPECT_EQ(Module1::linefeed(QStringLiteral("a\rb\r\nc\n\r")), QStringLiteral("a\nb\nc\n\n"));
    // Splitting uses the same line ends and keeps an empty entry after a final line end. Two line
    // ends in "\r\r" give three entries.
    EXPECT_EQ(Module1::split_line(QStringLiteral("a\rb\r\nc\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString()}));
    EXPECT_EQ(Module1::split_line(QStringLiteral("x")), QStringList{QStringLiteral("x")});
    EXPECT_EQ(Module1::split_line(QStringLiteral("\r\r")).size(), 3);
}

TEST(TextHelpers, Flags) {
    EXPECT_EQ(Module1::one_zero(true), QStringLiteral("1"));
    EXPECT_EQ(Module1::one_zero(false), QStringLiteral("0"));
    // Only a value equal to one counts as true, whether it comes as text, integer, double or bool.
    // Text may carry a trailing line end, but yes, true, 10 and 1.5 are all false.
    EXPECT_TRUE(Module1::true_false(QStringLiteral("1")));
    EXPECT_TRUE(Module1::true_false(QStringLiteral("1\r\n")));
    EXPECT_TRUE(Module1::true_false("1"));
    EXPECT_TRUE(Module1::true_false(1));
    EXPECT_TRUE(Module1::true_false(qint64(1)));
    EXPECT_TRUE(Module1::true_false(1.0));
    EXPECT_TRUE(Module1::true_false(true));
    for (const char* text : {"0", "", "yes", "true", "-1", "10", "2", "1.5"})
        EXPECT_FALSE(Module1::true_false(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(Module1::true_false(0));
    EXPECT_FALSE(Module1::true_false(2));
    EXPECT_FALSE(Module1::true_false(false));
}

TEST(TextHelpers, DateText) {
    // Day and month are padded to two digits and the year to four, so year 999 shows as 0999.
    EXPECT_EQ(Module1::date_string(QDate(2026, 3, 5)), QStringLiteral("05-03-2026"));
    EXPECT_EQ(Module1::date_string(QDate(2026, 12, 12)), QStringLiteral("12-12-2026"));
    EXPECT_EQ(Module1::date_string(QDate(999, 1, 31)), QStringLiteral("31-01-0999"));
    EXPECT_EQ(Module1::current_date_string(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
}

TEST(TextHelpers, SineAndCosineOfDegrees) {
    const std::tuple<double, double, double> cases[] = {
        // degrees, sin, cos
        {30, 0.5, 0.866}, {45, 0.7071, 0.7071}, {60, 0.866, 0.5}, {90, 1, 0},
        {180, 0, -1},     {270, -1, 0},         {-90, -1, 0},
    };
    for (const auto& [d, s, c] : cases) {
        // EXPECT_DOUBLE_EQ allows almost no error, so results must be rounded to four decimals: 60
        // degrees gives exactly 0.866, and 180 degrees gives exactly 0 and -1.
        EXPECT_DOUBLE_EQ(Module1::sin_deg(d), s) << d;
        EXPECT_DOUBLE_EQ(Module1::cos_deg(d), c) << d;
    }
}

TEST(TextHelpers, RomanNumerals) {
    const std::tuple<qint64, const char*, const char*> cases[] = {
        {4, "R", "IV"},        {4, "r", "iv"},   {4, "", "iv"}, {4, "Roman", "IV"}, {49, "R", "XLIX"},
        {99, "R", "XCIX"},     {100, "R", "C"},  {0, "R", ""},  {101, "R", "?"},    {-1, "R", "?"},
        {88, "R", "LXXXVIII"}, {14, "x", "xiv"}, {1, "R", "I"}, {40, "R", "XL"},    {90, "R", "XC"},
    };
    // R and Roman select upper case, while r, x and an empty selector give lower case. Values run
    // from 1 to 100: 0 gives empty text, and 101 or -1 gives a question mark.
    for (const auto& [n, selector, expected] : cases)
        EXPECT_EQ(Module1::roman(n, QString::fromLatin1(selector)), QString::fromLatin1(expected)) << n;
}

}  // namespace
