/*
 * Checks that converting a double or a text to a whole number cuts toward zero and then clamps the
 * result into a low-to-high range. NaN lands on the low end, and infinities land on the nearer
 * end. Most cases run through one table. The calls without a range show that the default range
 * reaches the type's own minimum and maximum.
 */
#include <gtest/gtest.h>

#include "shared/bounded_number.h"

#include <QList>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();
constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();

TEST(BoundedNumber, CutTowardZeroAndHeldWithinTheRange) {
    struct Case {
        double value;
        qint64 low, high;
        qint64 expected;
    };
    // Cutting comes before clamping. So -0.5 becomes 0 and fits 0..10, and -2.9 becomes -2, not
    // -3. NaN in 5..32 gives 5, the low end. 1e20 and +inf both stop at the high end, 32.
    const QList<Case> cases{
        {2.9, 0, 10, 2},
        {-2.9, -10, 10, -2},
        {-0.5, 0, 10, 0},
        {11, 0, 10, 10},
        {-11, 0, 10, 0},
        {1e20, 0, 32, 32},
        {kInf, 0, 32, 32},
        {-kInf, 0, 32, 0},
        {std::nan(""), 5, 32, 5},
        // The ends of the whole range, which a double cannot hold exactly.
        {9223372036854775807.0, kMin64, kMax64, kMax64},
        {-9223372036854775808.0, kMin64, kMax64, kMin64},
        {1e300, kMin64, kMax64, kMax64},
        {999999999999999.9, -999999999999999, 999999999999999, 999999999999999},
    };
    for (const Case& c : cases) {
        // The streamed value names the failing input, because the loop has no other case label.
        EXPECT_EQ(Module1::bounded_whole(c.value, c.low, c.high), c.expected) << c.value;
    }
    // With no range given, -1e300 still yields the qint64 minimum, so the default low end is that
    // minimum.
    EXPECT_EQ(Module1::bounded_whole(-1e300), kMin64);
}

TEST(BoundedNumber, IntsAndTexts) {
    EXPECT_EQ(Module1::bounded_int(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(Module1::bounded_int(-3e9), std::numeric_limits<int>::min());
    EXPECT_EQ(Module1::bounded_int(-2147483648.9), std::numeric_limits<int>::min());
    // NaN with the default range gives the int minimum, the low end, just as the ranged call at
    // the next line gives -1.
    EXPECT_EQ(Module1::bounded_int(std::nan("")), std::numeric_limits<int>::min());
    EXPECT_EQ(Module1::bounded_int(std::nan(""), -1, 4), -1);
    // A text gives the number it begins with; none is 0.
    EXPECT_EQ(Module1::bounded_int(QString("12.7 pages")), 12);
    EXPECT_EQ(Module1::bounded_int(QString("pages"), 1, 5), 1);
    // "99999999999" is past the int range, yet it is still clamped to the given high end rather
    // than wrapping.
    EXPECT_EQ(Module1::bounded_int(QString("99999999999"), -1, 11), 11);
    // 400 nines overflow any integer type, and the result still clamps to 32. With a leading
    // minus, it clamps to the low end, 0.
    EXPECT_EQ(Module1::bounded_int(QString(400, '9'), 0, 32), 32);
    EXPECT_EQ(Module1::bounded_int(QString("-") + QString(400, '9'), 0, 32), 0);
    EXPECT_EQ(Module1::bounded_whole(QString("-9223372036854775808")), kMin64);
    EXPECT_EQ(Module1::bounded_whole(QString("100000000000000000000"), 0, 1000), 1000);
}

}  // namespace
