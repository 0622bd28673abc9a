/*
 * Tests cmyk_text and the geometry in gradient_shading that turns gradient stops into pieces of
 * PDF shading. cmyk_text splits an ink text into four components and packs it into a
 * PdfEngine::CMYK value. stops_for_angle picks and orders the stops for an angle text. axial_chain
 * lays them along an axis, one segment per neighbouring pair. radial_rings turns them into rings
 * that shrink towards a centre, and axis with ShapeFrame places the axis and centre in a turned
 * box from its anchor. Table tests label each row with SCOPED_TRACE, so a failure shows which row
 * broke.
 */
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "shared/cmyk_text.h"
#include "shared/gradient_shading.h"

#include <cmath>

namespace {

using gradient_shading::Axial;
using gradient_shading::LaidStop;
using gradient_shading::Radial;
using gradient_spec::Stop;

const QString kBlack = "0 0 0 1";
const QString kCyan = "1 0 0 0";
const QString kMagenta = "0 1 0 0";

uint32_t ink(const QString& text) { return cmyk_text::ink(text); }

// The tolerance allows for positions built from products of fractional locations and lengths.
void expect_point(QPointF actual, double x, double y) {
    EXPECT_NEAR(actual.x(), x, 1e-6);
    EXPECT_NEAR(actual.y(), y, 1e-6);
}

TEST(CmykText, FieldsAreCutAtSingleBlanks) {
    // Fields are cut at each single blank. A missing or non-numeric field is 0, and fields past
    // the fourth are dropped, as "0.9" is below.
    EXPECT_EQ(cmyk_text::components("0 0 0 1"), (std::array<double, 4>{0, 0, 0, 1}));
    EXPECT_EQ(cmyk_text::components("1 .5 0"), (std::array<double, 4>{1, 0.5, 0, 0}));
    // Two blanks make an empty field, which moves the later numbers on.
    EXPECT_EQ(cmyk_text::components("1  0.5 0.2 0.9"), (std::array<double, 4>{1, 0, 0.5, 0.2}));
    EXPECT_EQ(cmyk_text::components("None"), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(cmyk_text::components(""), (std::array<double, 4>{0, 0, 0, 0}));
}

TEST(CmykText, InkIsTruncatedTimes255) {
    // Each component is multiplied by 255 and truncated: 0.5 gives 127.5, so 127; 0.25 gives 63;
    // 0.58 gives 147.9, so 147. Text that is not an ink gives all zeros.
    EXPECT_EQ(ink("1 .5 0 0"), PdfEngine::CMYK(255, 127, 0, 0));
    EXPECT_EQ(ink("0.25 0.58 0 1"), PdfEngine::CMYK(63, 147, 0, 255));
    EXPECT_EQ(ink("Random"), PdfEngine::CMYK(0, 0, 0, 0));
    // Inks no int holds once times 255, as a hand-made cell may give.
    EXPECT_EQ(ink("99999999999 -99999999999 100000000000000000000 " + QString(400, '9')),
              PdfEngine::CMYK(255, 0, 255, 255));
}

QList<Stop> three_stops(const QString& a, const QString& b, const QString& c) {
    return {{kBlack, a}, {kCyan, b}, {kMagenta, c}};
}

struct ChainCase {
    const char* name;
    QString angle;
    QList<Stop> stops;
    QList<Axial> expected;
};

// On an axis from (0,0) to (100,0), each segment starts where the last one ended and is the
// location difference times 100 long. For "short forward" (stops at 0.2, 0.5 and 1), this gives
// 0→30 and 30→80. Angles "180" and "270" walk the pairs from the end and swap the colours, so
// "short reversed" gives 0→50 and then 50→80. A falling location steps back, as in 80→30. Any
// other angle text, including "0.0" and " 0", or fewer than two stops, gives no chain.
TEST(GradientShading, AxialChainsForwardAndReversed) {
    const QPointF start(0, 0), axis(100, 0);
    const QList<ChainCase> cases{
        {"forward",
         "0",
         three_stops("0.00", "0.50", "1"),
         {{{0, 0}, {50, 0}, ink(kBlack), ink(kCyan)}, {{50, 0}, {100, 0}, ink(kCyan), ink(kMagenta)}}},
        {"forward at 90",
         "90",
         three_stops("0.00", "0.50", "1"),
         {{{0, 0}, {50, 0}, ink(kBlack), ink(kCyan)}, {{50, 0}, {100, 0}, ink(kCyan), ink(kMagenta)}}},
        {"reversed",
         "180",
         three_stops("0.00", "0.50", "1"),
         {{{0, 0}, {50, 0}, ink(kMagenta), ink(kCyan)}, {{50, 0}, {100, 0}, ink(kCyan), ink(kBlack)}}},
        {"short forward",
         "0",
         three_stops("0.20", "0.50", "1.00"),
         {{{0, 0}, {30, 0}, ink(kBlack), ink(kCyan)}, {{30, 0}, {80, 0}, ink(kCyan), ink(kMagenta)}}},
        {"short reversed",
         "270",
         three_stops("0.20", "0.50", "1.00"),
         {{{0, 0}, {50, 0}, ink(kMagenta), ink(kCyan)}, {{50, 0}, {80, 0}, ink(kCyan), ink(kBlack)}}},
        {"falling",
         "0",
         three_stops("0", "0.8", "0.3"),
         {{{0, 0}, {80, 0}, ink(kBlack), ink(kCyan)}, {{80, 0}, {30, 0}, ink(kCyan), ink(kMagenta)}}},
        {"angle 45", "45", three_stops("0.00", "0.50", "1"), {}},
        {"radius factor", "1.02", three_stops("0.00", "0.50", "1"), {}},
        {"zero with decimals", "0.0", three_stops("0.00", "0.50", "1"), {}},
        {"zero after a blank", " 0", three_stops("0.00", "0.50", "1"), {}},
        {"one stop", "0", {{kBlack, ""}}, {}},
        {"no stop", "180", {}, {}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Axial> chain = gradient_shading::axial_chain(
            gradient_shading::stops_for_angle(c.angle, c.stops, c.stops), start, axis);
        ASSERT_EQ(chain.size(), c.expected.size());
        for (qsizetype i = 0; i < chain.size(); ++i) {
            expect_point(chain[i].start, c.expected[i].start.x(), c.expected[i].start.y());
            expect_point(chain[i].end, c.expected[i].end.x(), c.expected[i].end.y());
            EXPECT_EQ(chain[i].start_color, c.expected[i].start_color);
            EXPECT_EQ(chain[i].end_color, c.expected[i].end_color);
        }
    }
}

TEST(GradientShading, ReversedTakesTheListRowsNotTheSpecStops) {
    const QList<Stop> spec{{kBlack, "0"}, {kCyan, "1"}};
    const QList<Stop> rows{{kMagenta, "0"}, {kCyan, "1"}};
    // For "180" the stops come from the rows, with the colours reversed and the locations kept:
    // magenta@0 and cyan@1 become cyan@0 and magenta@1. For "0" the spec stops come back in order,
    // their location texts turned into numbers.
    EXPECT_EQ(gradient_shading::stops_for_angle("180", spec, rows),
              (QList<LaidStop>{{kCyan, 0}, {kMagenta, 1}}));
    EXPECT_EQ(gradient_shading::stops_for_angle("0", spec, rows), (QList<LaidStop>{{kBlack, 0}, {kCyan, 1}}));
}

TEST(GradientShading, RadialRingsRunInwardsAndOnlyTheFirstIsExtended) {
    const QList<Radial> rings = gradient_shading::radial_rings(
        gradient_shading::forward(three_stops("0.00", "0.50", "1")), {10, 20}, 1.02 * 100 / 2);
    ASSERT_EQ(rings.size(), 2);
    EXPECT_DOUBLE_EQ(rings[0].start_radius, 51);
    EXPECT_DOUBLE_EQ(rings[0].end_radius, 25.5);
    EXPECT_TRUE(rings[0].extend);
    EXPECT_EQ(rings[0].start_color, ink(kBlack));
    EXPECT_EQ(rings[0].end_color, ink(kCyan));
    EXPECT_DOUBLE_EQ(rings[1].start_radius, 25.5);
    EXPECT_NEAR(rings[1].end_radius, 0, 1e-12);
    EXPECT_FALSE(rings[1].extend);
    expect_point(rings[1].centre, 10, 20);

    // A span of more than 1 from the first stop goes below 0 and is passed on.
    const QList<Radial> wide = gradient_shading::radial_rings({{kBlack, 0}, {kCyan, 1.5}}, {0, 0}, 10);
    EXPECT_DOUBLE_EQ(wide[0].end_radius, -5);
    EXPECT_TRUE(gradient_shading::radial_rings({{kBlack, 0}}, {0, 0}, 10).isEmpty());
}

struct AxisCase {
    double angle;
    const char* anchor;
    bool horizontal;
    QPointF start, end, centre;
};

TEST(GradientShading, AxisAndCentreFollowAnchorAndTurn) {
    // A 30 x 20 box whose origin is (100, 200).
    const QList<AxisCase> cases{
        {0, "LB", true, {100, 200}, {130, 200}, {115, 210}},
        {0, "CC", true, {85, 190}, {115, 190}, {100, 200}},
        {0, "RT", true, {70, 180}, {100, 180}, {85, 190}},
        {0, "LB", false, {100, 200}, {100, 220}, {115, 210}},
        {0, "CB", false, {100, 200}, {100, 220}, {100, 210}},
        {0, "LT", false, {100, 180}, {100, 200}, {115, 190}},
        {0, "", true, {100, 200}, {130, 200}, {115, 210}},
        {90, "LB", true, {100, 200}, {100, 230}, {90, 215}},
        {90, "LB", false, {100, 200}, {80, 200}, {90, 215}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(std::string(c.anchor) + (c.horizontal ? " along" : " across") + " " +
                     std::to_string(c.angle));
        const gradient_shading::ShapeFrame frame{{100, 200}, c.angle, 30, 20, c.anchor};
        const gradient_shading::Axis a = gradient_shading::axis(frame, c.horizontal);
        expect_point(a.start, c.start.x(), c.start.y());
        // axis gives a start and a vector, so the end point is their sum.
        expect_point(a.start + a.vector, c.end.x(), c.end.y());
        expect_point(frame.box_centre(), c.centre.x(), c.centre.y());
    }
}

TEST(GradientShading, OnlyTheFourAnglesAlongOrAcross) {
    // Only the exact texts count: "0" and "180" run along the box, "90" does not, and "0.0" or an
    // empty text match neither.
    EXPECT_TRUE(gradient_shading::horizontal_axis("0"));
    EXPECT_TRUE(gradient_shading::horizontal_axis("180"));
    EXPECT_FALSE(gradient_shading::horizontal_axis("90"));
    EXPECT_FALSE(gradient_shading::horizontal_axis(""));
    EXPECT_FALSE(gradient_shading::horizontal_axis("0.0"));
}

}  // namespace
