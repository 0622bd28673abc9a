/*
 * Checks how copy_geometry turns a job into the position, size and angle of one copy, and how
 * copy_count and repeat_refusal treat the repeat field. Each case gives positions as the window's
 * fields would, in millimetres. job_of passes them through edge_position into a ShapesJob. The
 * test then compares the CopyGeometry fields with expected point values, within 0.005, on a fixed
 * A4 page. The fixture sets the shared preferred unit before each test and resets all Module1
 * state after it.
 */
#include <gtest/gtest.h>

#include "shapes/shape_geometry.h"
#include "shared/module1_state.h"

#include <cmath>
#include <limits>

namespace {

// A4 page size in points, passed as page width and height to copy_geometry. Blank positions are
// expected at half of these, and "-0" at the full size.
constexpr double kA4w = 595.28;
constexpr double kA4h = 841.89;

// A job as the window reads it, positions typed in millimetres.
struct Fields {
    int kind = 1;
    // An empty string stands for a blank field. A blank angle leaves angle_given false in job_of.
    QString x1 = {}, y1 = {}, x2 = {}, y2 = {}, angle = {};
};

// angle_given is set only for a non-empty angle text, so a blank angle and "0" reach copy_geometry
// differently. Thickness is fixed at 0.25, which every line case expects as its height.
ShapesJob job_of(const Fields& f) {
    ShapesJob job;
    job.kind = f.kind;
    job.x1 = edge_position(f.x1);
    job.y1 = edge_position(f.y1);
    job.x2 = edge_position(f.x2);
    job.y2 = edge_position(f.y2);
    job.angle_given = !f.angle.isEmpty();
    job.angle = f.angle.toDouble();
    job.thickness = 0.25;
    return job;
}

struct GeometryCase {
    const char* name;
    Fields fields;
    CopyGeometry expected;
};

class ShapeGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { Module1::pref_unit = "mm"; }
    void TearDown() override { Module1::reset_state(); }
};

TEST_F(ShapeGeometryTest, PositionsSizesAndTurns) {
    // 100 pt is 35.277... mm; these texts give exactly 100.00 and 50.00 pt.
    const QString p100 = "35.278", p50 = "17.639", p150 = "52.917";
    // Worked numbers: 10 mm is 10 × 72 / 25.4 = 28.35 pt, 50 mm is 141.73 pt and 20 mm is 56.69
    // pt. A circle radius of 5 mm (14.17 pt) gives a width and height of 28.34, whatever its sign.
    // The line from (100, 100) to (50, 150) has dx -50 and dy 50, so its length is 70.71 and its
    // angle 135. A line whose end fields are blank runs to the page centre.
    const QList<GeometryCase> cases{
        {"box from the lower left", {1, "10", "10", "50", "20"}, {28.35, 28.35, 141.73, 56.69, 0, 0}},
        {"empty position is the page centre",
         {1, "", "", "50", "20"},
         {kA4w / 2, kA4h / 2, 141.73, 56.69, 0, 0}},
        {"negative counts from the top",
         {1, "10", "-10", "50", "20"},
         {28.35, kA4h - 28.35, 141.73, 56.69, 0, 0}},
        {"minus zero is the far edge", {1, "-0", "-0", "50", "20"}, {kA4w, kA4h, 141.73, 56.69, 0, 0}},
        {"box keeps its signs", {1, "10", "10", "-50", "-20", "30"}, {28.35, 28.35, -141.73, -56.69, 30, 0}},
        {"circle radius", {2, "10", "10", "5", "", "45"}, {28.35, 28.35, 28.34, 28.34, 0, 0}},
        {"circle negative radius", {2, "10", "10", "-5"}, {28.35, 28.35, 28.34, 28.34, 0, 0}},
        {"oval ignores its angle", {3, "10", "10", "-50", "20", "45"}, {28.35, 28.35, 141.73, 56.69, 0, 0}},
        {"triangle turns", {4, "10", "10", "50", "-20", "45"}, {28.35, 28.35, 141.73, 56.69, 45, 0}},
        {"line up and left", {0, p100, p100, p50, p150}, {100, 100, 70.71, 0.25, 135, 0}},
        {"line straight down", {0, p100, p100, p100, p50}, {100, 100, 50, 0.25, -90, 0}},
        {"line straight up", {0, p100, p50, p100, p100}, {100, 50, 50, 0.25, 90, 0}},
        {"line to the left", {0, p100, p100, p50, p100}, {100, 100, 50, 0.25, 180, 0}},
        {"line of no length", {0, p100, p100, p100, p100}, {100, 100, 0, 0.25, 0, 0}},
        {"line to the page centre",
         {0, "0", "0"},
         {0, 0, std::hypot(kA4w / 2, kA4h / 2), 0.25, std::atan(kA4h / kA4w) * 180 / M_PI, 0}},
        {"line with angle and length", {0, "10", "10", "50", "", "45"}, {28.35, 28.35, 141.73, 0, 45, 0}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CopyGeometry g = copy_geometry(job_of(c.fields), kA4w, kA4h);
        EXPECT_NEAR(g.x, c.expected.x, 0.005);
        EXPECT_NEAR(g.y, c.expected.y, 0.005);
        EXPECT_NEAR(g.width, c.expected.width, 0.005);
        EXPECT_NEAR(g.height, c.expected.height, 0.005);
        EXPECT_NEAR(g.angle, c.expected.angle, 0.005);
        // The zero-length line is the case where an angle computed from dx and dy could come out
        // undefined; it must give 0 instead.
        EXPECT_FALSE(std::isnan(g.angle));
    }
}

// The table shows the number of copies as repeats plus one with the fraction dropped, held between
// 0 and 100000. For example, 2.5 gives 3, -0.5 gives 0, and both infinities are clamped.
TEST_F(ShapeGeometryTest, CopyCount) {
    const double inf = std::numeric_limits<double>::infinity();
    const QList<std::pair<double, int>> cases{{0, 1},         {2, 3},        {2.5, 3},        {3, 4},
                                              {-1, 0},        {-0.5, 0},     {99999, 100000}, {2e9, 100000},
                                              {1e20, 100000}, {inf, 100000}, {-1e20, 0},      {-inf, 0}};
    for (const auto& [repeats, copies] : cases) {
        ShapesJob job;
        job.repeats = repeats;
        EXPECT_EQ(copy_count(job), copies) << repeats;
        // Only a count that would draw more than the most a page takes is refused.
        EXPECT_EQ(repeat_refusal(job).isEmpty(), repeats < 100000) << repeats;
    }
    // 99999.5 reaches the 100000-copy ceiling but is still accepted, because the refusal depends
    // on the repeat value itself being below 100000, not on the copy count.
    ShapesJob job;
    job.repeats = 99999.5;
    EXPECT_EQ(copy_count(job), 100000);
    EXPECT_EQ(repeat_refusal(job), "");
    job.repeats = 100000;
    EXPECT_EQ(repeat_refusal(job), "Repeat must be less than 100000.");
}

}  // namespace
