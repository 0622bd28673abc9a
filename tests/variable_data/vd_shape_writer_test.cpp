/*
 * Checks how the variable-data run draws Rectangle, Circle and Line rows on an A4 page. It reads
 * back the page's paths, shadings and graphics states, and in one case the rendered pixels. Rows
 * are built in millimetre text from point values, so expected coordinates are in points with the y
 * axis pointing up. Each run goes through the fixture, which keeps the last output path for the
 * PDF inspection calls. Gradient fills are built as key@value strings that replace the first
 * colour of the row's colour spec.
 */
#include "vd_test_job.h"

#include "shared/gradient_spec.h"

#include "support/page_painting.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// A length in points as the millimetre text of a cell.
QString mm(double points) { return QString::number(points / 72 * 25.4, 'f', 4); }

// Cells are, in order: type, x, y, alignment, angle, width, height, text, font, size and colour
// spec. A zero or negative `h` leaves the height cell empty, as a Line row has.
QStringList shape_row(const QString& kind, double x, double y, const QString& align, double w, double h,
                      const QString& spec, const QString& angle = "0", const QString& size = "10") {
    return {kind, mm(x), mm(y), align, angle, mm(w), h > 0 ? mm(h) : QString(), "", "Liberation Sans*Normal",
            size, spec};
}

// Builds key@value pairs joined by `%`, with `linear` and `radial` always set opposite. `ang_rad`
// carries the direction code of a linear fill, or the factor of a radial one ("1.02" below).
// Callers append ",None,1,100,100", so the string fills the first colour slot.
QString gradient(bool linear, const QString& angle, const QString& stops, const QString& stroke = "None",
                 const QString& fill_opacity = "100", const QString& stroke_opacity = "100") {
    return QStringLiteral(
               "linear@%1%radial@%2%ang_menu@0%ang_rad@%3%gradient_box@%4%text_col@Gradient%"
               "stroke_col@%5%stroke_width@2%fill_opacity@%6%stroke_opacity@%7")
        .arg(linear ? "1" : "0", linear ? "0" : "1", angle, stops, stroke, fill_opacity, stroke_opacity);
}

const QString kWhiteBlack = "0 0 0 0*0$0 0 0 1*1";
const QString kWhiteCyanBlack = "0 0 0 0*0$1 0 0 0*0.25$0 0 0 1*1";
const QList<double> kWhite{0, 0, 0, 0}, kCyan{1, 0, 0, 0}, kBlack{0, 0, 0, 1};

class VdShapeWriter : public ::testing::Test {
protected:
    TempFolder dir;
    QString output;
    // Every call makes a fresh A4 input and puts all rows on page 1. The output path is kept in
    // `output` for later pixel and text checks.
    page_painting::Painting run(const QList<QStringList>& rows) {
        const VdRunResult r = run_job(job_for(a4_input(dir), rows));
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        output = r.output_path;
        return page_painting::read(output, 1);
    }
    // Gradient shapes show up only as clip paths. Separating the two kinds lets a case check that
    // nothing else was painted.
    QList<page_painting::Path> drawn(const page_painting::Painting& page, bool clips = false) {
        QList<page_painting::Path> out;
        for (const page_painting::Path& p : page.paths)
            if (p.clip == clips) out.append(p);
        return out;
    }
};

// The 0.02 pt tolerance covers the four-decimal millimetre text produced by `mm()`.
void expect_point(QPointF got, QPointF want, const char* what) {
    EXPECT_NEAR(got.x(), want.x(), 0.02) << what;
    EXPECT_NEAR(got.y(), want.y(), 0.02) << what;
}

// The anchor is at (100,200) and the box is 30×20. L and B put that corner on the anchor, C
// centres on it, and R and T put the far side there. For example, RT spans x 70..100 and y
// 180..200. A Line keeps y at 200 whatever its letters.
TEST_F(VdShapeWriter, PlainShapesSitOnTheirAnchor) {
    struct Case {
        QString kind, align;
        QRectF box;
    };
    const QList<Case> cases{
        {"Rectangle", "LB", {100, 200, 30, 20}},
        {"Rectangle", "CC", {85, 190, 30, 20}},
        {"Rectangle", "RT", {70, 180, 30, 20}},
        {"Circle", "LB", {100, 200, 30, 20}},
        {"Circle", "CC", {85, 190, 30, 20}},
        {"Circle", "RT", {70, 180, 30, 20}},
        {"Line", "L", {100, 200, 30, 0}},
        {"Line", "C", {85, 200, 30, 0}},
        {"Line", "RT", {70, 200, 30, 0}},
        // A circle without a letter it knows is not shifted on that axis.
        {"Circle", "", {85, 190, 30, 20}},
        {"Circle", "XY", {85, 190, 30, 20}},
        {"Circle", "L", {100, 190, 30, 20}},
        {"Circle", "QT", {85, 180, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + " " + c.align).toStdString());
        const auto paths =
            drawn(run({shape_row(c.kind, 100, 200, c.align, 30, 20, "0 0 0 1,0 0 0 1,1,100,100")}));
        ASSERT_EQ(paths.size(), 1);
        const QRectF b = paths[0].bounds();
        EXPECT_NEAR(b.left(), c.box.left(), 0.02);
        EXPECT_NEAR(b.top(), c.box.top(), 0.02);
        EXPECT_NEAR(b.width(), c.box.width(), 0.02);
        EXPECT_NEAR(b.height(), c.box.height(), 0.02);
    }
}

// The expected paint operators are f (fill only), S (stroke only), B (both) and nothing when both
// colours are None. Case does not matter for "None". A Line is stroked even when only its first
// colour is set.
TEST_F(VdShapeWriter, FillModeFollowsWhichColourIsNone) {
    struct Case {
        QString kind, spec, paint;  // "" paint: nothing drawn
    };
    const QList<Case> cases{
        {"Rectangle", "0 0 0 1,None,1,100,100", "f"},    {"Rectangle", "None,0 0 0 1,1,100,100", "S"},
        {"Rectangle", "0 0 0 1,0 0 0 1,1,100,100", "B"}, {"Rectangle", "none,NONE,1,100,100", ""},
        {"Circle", "0 0 0 1,None,1,100,100", "f"},       {"Circle", "None,None,1,100,100", ""},
        {"Line", "0 0 0 1,None,1,100,100", "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + " " + c.spec).toStdString());
        const auto paths = drawn(run({shape_row(c.kind, 100, 200, "LB", 30, 20, c.spec)}));
        if (c.paint.isEmpty()) {
            EXPECT_TRUE(paths.isEmpty());
            continue;
        }
        ASSERT_EQ(paths.size(), 1);
        EXPECT_EQ(paths[0].paint, c.paint);
    }
}

// A positive value is measured in millimetres from the left or bottom edge; 10 mm is 28.35 pt. A
// negative value is measured from the right or top, "-0" is the far edge and an empty cell is the
// page centre. Non-numeric text follows the same sign rule: "-x" lands on the right edge, and
// "abc" lands on 0.
TEST_F(VdShapeWriter, EdgeRelativePositions) {
    struct Case {
        QString x, y;
        QPointF at;
    };
    const QList<Case> cases{
        {"", "", {297.64, 420.945}},    {"10", "-10", {28.35, 841.89 - 28.35}},
        {"-10", "10", {566.93, 28.35}}, {"-0", "-0", {595.28, 841.89}},
        {"-x", "abc", {595.28, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.x + " " + c.y).toStdString());
        QStringList row = shape_row("Rectangle", 0, 0, "LB", 30, 20, "0 0 0 1,None,1,100,100");
        row[vd_col::X] = c.x;
        row[vd_col::Y] = c.y;
        const auto paths = drawn(run({row}));
        ASSERT_EQ(paths.size(), 1);
        EXPECT_NEAR(paths[0].bounds().left(), c.at.x(), 0.01);
        EXPECT_NEAR(paths[0].bounds().top(), c.at.y(), 0.01);
    }
}

// With width 0, the label's width sets the box width, so four H's come out twice as wide as two.
TEST_F(VdShapeWriter, LabelWidensTheShapeAndRadiusRoundsCorners) {
    QStringList row = shape_row("Rectangle", 100, 200, "LB", 0, 20, "0 0 0 1,None,1,100,100");
    row[vd_col::Text] = "HH";
    const double two = drawn(run({row}))[0].bounds().width();
    row[vd_col::Text] = "HHHH";
    const double four = drawn(run({row}))[0].bounds().width();
    EXPECT_GT(two, 5);
    EXPECT_NEAR(four, 2 * two, 0.02);
    // No label text is drawn.
    EXPECT_TRUE(pdf_inspect::textBoxes(output, 1).isEmpty() ||
                pdf_inspect::textBoxes(output, 1).first().text.trimmed().isEmpty());

    // The second value of the size cell, "10,2", is a 2 mm corner radius, which is 5.67 pt. The
    // bottom edge's straight run therefore starts at x 105.67.
    const auto rounded =
        drawn(run({shape_row("Rectangle", 100, 200, "LB", 30, 20, "0 0 0 1,None,1,100,100", "0", "10,2")}));
    ASSERT_EQ(rounded.size(), 1);
    // The bottom edge's straight run starts where the lower-left corner's
    // curve ends, one radius in from the side.
    double edge_start = 0;
    // This keeps points on the bottom edge in the left half of the box (centre 115). The rightmost
    // of them is where the corner curve ends.
    for (const QPointF& p : rounded[0].points)
        if (std::abs(p.y() - 200) < 0.01 && p.x() < 115) edge_start = std::max(edge_start, p.x());
    EXPECT_NEAR(edge_start, 105.67, 0.02);
}

// The code turns the axis inside the shape: "90" runs up the height, 200→220. The angle rotates
// the shape: a width axis at 90° runs 200→230. With both set, the height axis turns to point left,
// 100→80. Code "180" keeps the code-0 axis but swaps the end colours.
TEST_F(VdShapeWriter, LinearAxisFollowsAnchorAndAngle) {
    struct Case {
        QString kind, align, code, angle;
        QPointF start, end;
    };
    const QList<Case> cases{
        {"Rectangle", "LB", "0", "0", {100, 200}, {130, 200}},
        {"Rectangle", "CC", "180", "0", {85, 190}, {115, 190}},
        {"Rectangle", "RT", "0", "0", {70, 180}, {100, 180}},
        {"Rectangle", "LB", "90", "0", {100, 200}, {100, 220}},
        {"Rectangle", "LB", "0", "90", {100, 200}, {100, 230}},
        {"Rectangle", "LB", "90", "90", {100, 200}, {80, 200}},
        {"Circle", "CC", "180", "0", {85, 190}, {115, 190}},
        {"Line", "C", "0", "0", {85, 200}, {115, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + " " + c.align + " " + c.code + " " + c.angle).toStdString());
        const auto page = run({shape_row(c.kind, 100, 200, c.align, 30, 20,
                                         gradient(true, c.code, kWhiteBlack) + ",None,1,100,100", c.angle)});
        ASSERT_EQ(page.shadings.size(), 1);
        expect_point(page.shadings[0].start(), c.start, "start");
        expect_point(page.shadings[0].end(), c.end, "end");
        const bool reversed = c.code == "180";
        EXPECT_EQ(page.shadings[0].c0, reversed ? kBlack : kWhite);
        EXPECT_EQ(page.shadings[0].c1, reversed ? kWhite : kBlack);
    }
}

// On a 200 pt box, cyan at 0.25 gives a stop 50 pt along. Code 0 therefore splits at x 150, and
// code 270 runs upward from black with cyan at y 350, 150 up. The codes "45" and "0.0" produce no
// shading, but the shape still clips.
TEST_F(VdShapeWriter, StopsChainForwardAndReversed) {
    struct Case {
        QString code;
        QList<std::tuple<QPointF, QPointF, QList<double>, QList<double>>> shadings;
    };
    const QList<Case> cases{
        {"0", {{{100, 200}, {150, 200}, kWhite, kCyan}, {{150, 200}, {300, 200}, kCyan, kBlack}}},
        {"270", {{{100, 200}, {100, 350}, kBlack, kCyan}, {{100, 350}, {100, 400}, kCyan, kWhite}}},
        {"45", {}},
        {"0.0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const auto page = run({shape_row("Rectangle", 100, 200, "LB", 200, 200,
                                         gradient(true, c.code, kWhiteCyanBlack) + ",None,1,100,100")});
        ASSERT_EQ(page.shadings.size(), c.shadings.size());
        for (qsizetype i = 0; i < c.shadings.size(); ++i) {
            const auto& [start, end, c0, c1] = c.shadings[i];
            expect_point(page.shadings[i].start(), start, "start");
            expect_point(page.shadings[i].end(), end, "end");
            EXPECT_EQ(page.shadings[i].c0, c0);
            EXPECT_EQ(page.shadings[i].c1, c1);
        }
        // The rectangle only clips, empty or not.
        const auto clips = drawn(page, true);
        ASSERT_EQ(clips.size(), 1);
        EXPECT_EQ(clips[0].paint, "n");
        EXPECT_TRUE(drawn(page).isEmpty());
    }
}

// For Rectangle and Circle, the outer radius is half the longer side times 1.02 (15×1.02 = 15.3,
// 50×1.02 = 51). The inner ring sits at 0.75 of that radius (15.3×0.75 = 11.475), matching cyan's
// 0.25 stop. A Line instead uses half its diagonal, √(50²+25²) = 55.9017, with no extension. The
// centre is the middle of the anchored box.
TEST_F(VdShapeWriter, RadialRingsCentreRadiusAndExtension) {
    struct Case {
        QString kind, align;
        double w, h;
        QPointF centre;
        QList<double> radii;
        bool first_extended;
    };
    const QList<Case> cases{
        {"Rectangle", "LB", 30, 20, {115, 210}, {15.3, 11.475, 0}, true},
        {"Rectangle", "CC", 30, 20, {100, 200}, {15.3, 11.475, 0}, true},
        {"Circle", "RT", 30, 20, {85, 190}, {15.3, 11.475, 0}, true},
        {"Circle", "", 30, 20, {100, 200}, {15.3, 11.475, 0}, true},
        {"Rectangle", "LB", 100, 20, {150, 210}, {51, 38.25, 0}, true},
        {"Line", "LB", 100, 50, {150, 225}, {55.9017, 41.9263, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + " " + c.align).toStdString());
        const auto page = run({shape_row(c.kind, 100, 200, c.align, c.w, c.h,
                                         gradient(false, "1.02", kWhiteCyanBlack) + ",None,1,100,100")});
        ASSERT_EQ(page.shadings.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const page_painting::Shading& s = page.shadings[i];
            // Type 3 is a PDF radial shading, and its coords hold x0 y0 r0 x1 y1 r1. So indexes 2
            // and 5 are the start and end radii.
            EXPECT_EQ(s.type, 3);
            expect_point(s.start(), c.centre, "centre");
            ASSERT_EQ(s.coords.size(), 6);
            EXPECT_NEAR(s.coords[2], c.radii[i], 0.01);
            EXPECT_NEAR(s.coords[5], c.radii[i + 1], 0.01);
            const bool extended = i == 0 && c.first_extended;
            // Only the first, outer shading extends past both ends, and only for Rectangle and
            // Circle.
            EXPECT_EQ(s.extend, QList<bool>({extended, extended}));
        }
    }
}

// When a stroke colour is set, the clip path of a Circle or Line is also stroked (S); with "None",
// or for any Rectangle, it is only clipped (n). Fill opacity 50 and stroke opacity 40 appear as ca
// 0.5 and CA 0.4 in the last graphics state.
TEST_F(VdShapeWriter, GradientClipStrokesOutlineAndSetsOpacity) {
    struct Case {
        QString kind, stroke, clip_paint;
    };
    const QList<Case> cases{
        {"Circle", "0 0 0 1", "S"},
        {"Circle", "None", "n"},
        {"Line", "0 1 0 0", "S"},
        {"Rectangle", "0 0 0 1", "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + " " + c.stroke).toStdString());
        const auto page =
            run({shape_row(c.kind, 100, 200, "LB", 30, 20,
                           gradient(true, "0", kWhiteBlack, c.stroke, "50", "40") + ",None,1,100,100")});
        const auto clips = drawn(page, true);
        ASSERT_EQ(clips.size(), 1);
        EXPECT_EQ(clips[0].paint, c.clip_paint);
        EXPECT_TRUE(drawn(page).isEmpty());
        ASSERT_FALSE(page.gstates.isEmpty());
        EXPECT_DOUBLE_EQ(page.gstates.back().ca, 0.5);
        EXPECT_DOUBLE_EQ(page.gstates.back().CA, 0.4);
    }
}

// `ph` turns PDF y-up coordinates into image rows for pixelAt.
TEST_F(VdShapeWriter, RenderedShapesShowInsideNotOutside) {
    // A wide white-to-black rectangle, a half-transparent cyan circle and a
    // line with no stroke colour of its own.
    const QString circle = gradient(false, "1.02", "1 0 0 0*0$1 0 0 0*1", "None", "50", "100");
    run({shape_row("Rectangle", 100, 500, "LB", 200, 100,
                   gradient(true, "0", kWhiteBlack) + ",None,1,100,100"),
         shape_row("Circle", 200, 300, "CC", 100, 100, circle + ",None,1,100,100"),
         shape_row("Line", 100, 150, "L", 200, 0, "None,None,6,100,100")});
    const QImage img = pdf_inspect::render(output, 1);
    const double ph = 841.89;
    // The rectangle spans x 100..300, white to black. Points just inside each end show the end
    // colours, and points just outside show the white page.
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 103, 550, ph)));
    EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::pixelAt(img, 297, 550, ph)));
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 95, 550, ph)));
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 305, 550, ph)));
    // Circle: a light cyan with no black under it, white at the box corner.
    const QColor inside = pdf_inspect::pixelAt(img, 200, 300, ph);
    EXPECT_GT(inside.red(), 110);
    EXPECT_GT(inside.green(), 200);
    EXPECT_GT(inside.blue(), 200);
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 153, 253, ph)));
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 200, 355, ph)));
    // The line is stroked in black.
    EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::pixelAt(img, 200, 150, ph)));
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 200, 160, ph)));
}

}  // namespace
