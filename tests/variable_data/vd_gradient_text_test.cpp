/*
 * Runs variable-data jobs whose text is filled with a CMYK gradient and checks page one of each
 * output: how many shadings are painted, where their axes or circles lie against the text line,
 * which stop colours each pairs, which text render mode the letters use, and that half opacity
 * only lightens. Rows are built with kern_row or text_row around a gradient spec, then run through
 * GradientRun on an A4 input.
 */
#include "vd_test_job.h"

#include "support/page_painting.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Converts points to millimetres (72 points and 25.4 mm per inch) to four decimals, because rows
// take millimetres while the assertions speak in points; mm(100) gives 35.2778.
QString mm(double points) { return QString::number(points / 72 * 25.4, 'f', 4); }

// Fills the spec's slots: linear chooses linear@1 radial@0 or the reverse, angle goes to ang_rad,
// stops to gradient_box, and outline to stroke_col at width 1.
QString gradient(bool linear, const QString& angle, const QString& stops, const QString& outline = "None",
                 const QString& fill_opacity = "100") {
    return QStringLiteral(
               "linear@%1%radial@%2%ang_menu@0%ang_rad@%3%gradient_box@%4%text_col@Gradient%"
               "stroke_col@%5%stroke_width@1%fill_opacity@%6%stroke_opacity@100")
        .arg(linear ? "1" : "0", linear ? "0" : "1", angle, stops, outline, fill_opacity);
}

// Stops written as cmyk*location and joined by $: black at 0, cyan at 0.5, magenta at 1.
const QString kBlackCyanMagenta = "0 0 0 1*0$1 0 0 0*0.5$0 1 0 0*1";
const QList<double> kBlack{0, 0, 0, 1}, kCyan{1, 0, 0, 0}, kMagenta{0, 1, 0, 0};

// A Text Kern line of five letters at a pitch of 50 points: 200 points wide,
// its origin at (100, 700); the two-letter Align writes it unshifted.
QStringList kern_row(const QString& spec) {
    return {"Text Kern",
            mm(100),
            mm(700),
            "LL",
            "0",
            mm(50),
            "4",
            "ABCDE",
            "Liberation Sans*Normal",
            "10",
            spec + ",None,1,100,100"};
}

// dir is declared first, so it is destroyed after output and page. A failed run is only EXPECTed,
// not ASSERTed, so the constructor still reads whatever output path came back.
struct GradientRun {
    TempFolder dir;
    QString output;
    page_painting::Painting page;
    explicit GradientRun(const QList<QStringList>& rows) {
        const VdRunResult r = run_job(job_for(a4_input(dir), rows));
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        output = r.output_path;
        page = page_painting::read(output, 1);
    }
};

TEST(VdGradientText, ShadingsRunAlongTheLine) {
    struct Case {
        QString code;
        QList<std::tuple<double, double, QList<double>, QList<double>>> shadings;  // x from, x to, c0, c1
    };
    // On the 200-point line starting at x 100, the 0.5 stop falls at x 200. Angle 0 gives black to
    // cyan, then cyan to magenta. Angle 180 keeps the left-to-right axis with the colours swapped.
    // Angle 45 expects no shadings at all.
    const QList<Case> cases{
        {"0", {{100, 200, kBlack, kCyan}, {200, 300, kCyan, kMagenta}}},
        {"180", {{100, 200, kMagenta, kCyan}, {200, 300, kCyan, kBlack}}},
        {"45", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const GradientRun run({kern_row(gradient(true, c.code, kBlackCyanMagenta))});
        ASSERT_EQ(run.page.shadings.size(), c.shadings.size());
        for (qsizetype i = 0; i < c.shadings.size(); ++i) {
            const auto& [from, to, c0, c1] = c.shadings[i];
            const page_painting::Shading& s = run.page.shadings[i];
            EXPECT_NEAR(s.start().x(), from, 0.02);
            EXPECT_NEAR(s.end().x(), to, 0.02);
            EXPECT_NEAR(s.start().y(), 700, 0.02);
            EXPECT_NEAR(s.end().y(), 700, 0.02);
            EXPECT_EQ(s.c0, c0);
            EXPECT_EQ(s.c1, c1);
        }
    }
}

TEST(VdGradientText, AcrossTheLineAndRadial) {
    const GradientRun across({kern_row(gradient(true, "90", kBlackCyanMagenta))});
    ASSERT_EQ(across.page.shadings.size(), 2);
    // From the descent line up one font size (10 points), starting at the
    // line origin's x.
    const page_painting::Shading& first = across.page.shadings[0];
    EXPECT_NEAR(first.start().x(), 100, 0.02);
    EXPECT_LT(first.start().y(), 700);
    EXPECT_GT(first.start().y(), 696);
    // The cyan stop at 0.5 lies halfway up that height, 5 points above the start.
    EXPECT_NEAR(first.end().y() - first.start().y(), 5, 0.02);
    EXPECT_NEAR(across.page.shadings[1].end().y() - first.start().y(), 10, 0.02);

    const GradientRun radial({kern_row(gradient(false, "1.02", kBlackCyanMagenta))});
    ASSERT_EQ(radial.page.shadings.size(), 2);
    // The shadings are centred on the line's midpoint, x = 100 + 200/2 = 200, with an outer radius
    // of 100, half the line's width. The first runs from radius 100 to 50, the second from 50 to
    // 0.
    const QList<double> radii{100, 50, 0};
    for (int i = 0; i < 2; ++i) {
        const page_painting::Shading& s = radial.page.shadings[i];
        EXPECT_EQ(s.type, 3);
        EXPECT_NEAR(s.start().x(), 200, 0.02);
        EXPECT_NEAR(s.start().y(), 700, 0.02);
        // coords follow the PDF type 3 order x0 y0 r0 x1 y1 r1, so indexes 2 and 5 are the start
        // and end radii.
        EXPECT_NEAR(s.coords[2], radii[i], 0.02);
        EXPECT_NEAR(s.coords[5], radii[i + 1], 0.02);
        EXPECT_EQ(s.extend, QList<bool>({false, false}));
    }
}

TEST(VdGradientText, ClipModeAndCentredAxis) {
    // Outline None: the letters only clip (mode 7); an outline colour strokes
    // them as they clip (mode 5).
    QStringList row =
        text_row(mm(300), mm(500), "C", "Centred", gradient(true, "0", kBlackCyanMagenta) + ",None");
    const GradientRun clip_only({row});
    EXPECT_TRUE(pdf_inspect::contentStream(clip_only.output, 1).contains(" 7 Tr"));
    // Fill-and-clip mode 4 would paint the letters solid beneath the gradient.
    EXPECT_FALSE(pdf_inspect::contentStream(clip_only.output, 1).contains(" 4 Tr"));
    // The centred line's axis is centred on X.
    ASSERT_EQ(clip_only.page.shadings.size(), 2);
    EXPECT_NEAR(clip_only.page.shadings[0].end().x(), 300, 0.02);
    // The first start plus the second end equalling 600 puts the two ends equally far either side
    // of x 300.
    EXPECT_NEAR(clip_only.page.shadings[0].start().x() + clip_only.page.shadings[1].end().x(), 600, 0.02);

    row[vd_col::Color] = gradient(true, "0", kBlackCyanMagenta, "0 1 0 0");
    const GradientRun outlined({row});
    EXPECT_TRUE(pdf_inspect::contentStream(outlined.output, 1).contains(" 5 Tr"));
}

TEST(VdGradientText, HalfOpaqueGradientShowsNoBlack) {
    // Both stops are cyan, so the fill is one ink at 50 percent; size 60 makes the letters tall
    // enough to sample.
    QStringList row = text_row(mm(100), mm(500), "L", "HHHH",
                               gradient(true, "0", "1 0 0 0*0$1 0 0 0*1", "None", "50") + ",None");
    row[vd_col::Size] = "60";
    const GradientRun run({row});
    const QImage img = pdf_inspect::render(run.output, 1);
    int tinted = 0;
    // Samples x 100 to 299 along y 520, 20 points above the baseline, crossing letters and gaps
    // alike; 841.89 is the A4 page height in points.
    for (double x = 100; x < 300; x += 1) {
        const QColor c = pdf_inspect::pixelAt(img, x, 520, 841.89);
        EXPECT_GT(c.red(), 110) << x;  // never dark
        EXPECT_GT(c.green(), 200) << x;
        if (c.red() < 200) ++tinted;
    }
    EXPECT_GT(tinted, 20);  // the gradient shows through the letters
}

}  // namespace
