/*
 * Runs shapes_writer on PDFs made in a temp folder and reads the outputs back. page_painting and
 * pdf_inspect report where paths, clips, shadings and graphics states landed, and what the
 * rendered pixels show. Most cases start from box_job and change a few fields. The fixture routes
 * every message into a list and progress calls into a Recorder, and sets millimetres as the shared
 * unit. The tests cover placement, copies, page choice, rotated pages, linear and radial
 * gradients, bad inputs, refused repeats and lengths, and output names that clash with inputs or
 * folders.
 */
#include <gtest/gtest.h>

#include <functional>

#include "box_job.h"
#include "engine/pdf_engine.h"
#include "shapes/shapes_writer.h"
#include "shared/gradient_spec.h"
#include "shared/module1_state.h"
#include "shared/run_progress.h"
#include "shared/units.h"
#include "support/page_painting.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A4 in points: the centred-circle case expects the fixture's pages to be this size.
constexpr double kA4w = 595.28;
constexpr double kA4h = 841.89;

// Keeps every phase caption and file name in call order, so a test can check which files a run
// reached.
class Recorder : public RunProgress {
public:
    void set_phase(const QString& caption) override { phases << caption; }
    void set_file_name(const QString& name) override { files << name; }
    QStringList phases;
    QStringList files;
};

// Gives an empty array when the file cannot be opened, so a missing output never matches a
// non-empty snapshot.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShapesWriterTest : public ::testing::Test {
protected:
    void SetUp() override { Module1::pref_unit = "mm"; }
    void TearDown() override { Module1::reset_state(); }

    shapes_writer::RunOutcome run(const ShapesJob& job, const QStringList& inputs) {
        return shapes_writer::run_files(job, inputs, engine, progress,
                                        [this](const QString& m) { messages << m; });
    }
    // Uses EXPECT rather than ASSERT, so the path is returned even when the fixture fails to write
    // it.
    QString input(const QString& name, int pages = 1) {
        const QString path = folder.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages));
        return path;
    }
    // The shapes painted on a page: paths closed, filled and stroked, or clipped.
    static QList<page_painting::Path> painted(const QString& path, int page, bool clips = false) {
        QList<page_painting::Path> out;
        for (const page_painting::Path& p : page_painting::read(path, page).paths) {
            if (clips ? p.clip : p.paint == "b") out << p;
        }
        return out;
    }

    PdfEngine engine;
    Recorder progress;
    QStringList messages;
    TempFolder folder;
};

// A tolerance of 0.011 admits values rounded to two decimals in the page's content.
void expect_rect(const QRectF& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x(), x, 0.011);
    EXPECT_NEAR(r.y(), y, 0.011);
    EXPECT_NEAR(r.width(), w, 0.011);
    EXPECT_NEAR(r.height(), h, 0.011);
}

// box_job's 10 mm corner and 50 × 20 mm size come out as 28.35, 28.35, 141.73 and 56.69 pt. Its
// fill and stroke alphas must end up as ca and CA in the last graphics state.
TEST_F(ShapesWriterTest, BoxIsDrawnWhereTheFormPutsItWithItsOpacities) {
    const QString plan = input("Plan.pdf");
    const shapes_writer::RunOutcome out = run(box_job(), {plan});
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(out.result_message, "Plan_shapes.pdf file created.");
    const QString output = folder.file("Plan_shapes.pdf");
    ASSERT_TRUE(pdf_inspect::qpdfCheck(output));
    const QList<page_painting::Path> boxes = painted(output, 1);
    ASSERT_EQ(boxes.size(), 1);
    expect_rect(boxes[0].bounds(), 28.35, 28.35, 141.73, 56.69);
    const page_painting::Painting page = page_painting::read(output, 1);
    ASSERT_FALSE(page.gstates.isEmpty());
    EXPECT_DOUBLE_EQ(page.gstates.last().ca, 0.5);
    EXPECT_DOUBLE_EQ(page.gstates.last().CA, 0.8);
    EXPECT_EQ(progress.files, QStringList{"Plan.pdf"});
    EXPECT_TRUE(progress.phases.contains("Reading PDF"));
}

// Repeats of 2 draw three boxes, stepped 28.35 pt, at x = 28.35, 56.70 and 85.05. The circle's
// blank centre is the page centre. Its radius of -5 mm is 14.17 pt, so its bounds start 14.17 pt
// left of and below the centre and span 28.34 pt.
TEST_F(ShapesWriterTest, CopiesStepAlongThePageAndCentredCircles) {
    ShapesJob job = box_job();
    job.repeats = 2;
    job.step_x = 28.35;
    const QString plan = input("Plan.pdf");
    run(job, {plan});
    const QList<page_painting::Path> boxes = painted(folder.file("Plan_shapes.pdf"), 1);
    ASSERT_EQ(boxes.size(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(boxes[k].bounds().x(), 28.35 + k * 28.35, 0.011) << k;

    job = box_job();
    job.kind = 2;
    job.anchor = "CC";
    job.x1 = edge_position("");
    job.y1 = edge_position("");
    job.x2 = edge_position("-5");
    run(job, {plan});
    const QList<page_painting::Path> circles = painted(folder.file("Plan_shapes.pdf"), 1);
    ASSERT_EQ(circles.size(), 1);
    expect_rect(circles[0].bounds(), kA4w / 2 - 14.17, kA4h / 2 - 14.17, 28.34, 28.34);
}

// "6" lies past the five pages and "" names none, so both draw nothing. "4-9" is cut to pages 4
// and 5. Every page still holds exactly one placement of its input page, drawn on or not.
TEST_F(ShapesWriterTest, OnlySelectedPagesGetTheShape) {
    const QString five = input("Five.pdf", 5);
    const QString output = folder.file("Five_shapes.pdf");
    const QList<std::pair<QString, QList<int>>> cases{
        {"2,4", {2, 4}}, {"6", {}}, {"", {}}, {"Odd", {1, 3, 5}}, {"4-9", {4, 5}}};
    for (const auto& [pages, drawn] : cases) {
        SCOPED_TRACE(pages.toStdString());
        ShapesJob job = box_job();
        job.pages = pages;
        run(job, {five});
        ASSERT_EQ(pdf_inspect::pageCount(output), 5);
        for (int p = 1; p <= 5; ++p) {
            EXPECT_EQ(painted(output, p).size(), drawn.contains(p) ? 1 : 0) << "page " << p;
            EXPECT_EQ(pdf_inspect::placements(output, p).size(), 1) << "page " << p;
        }
    }
}

// The 90-degree page comes out 842 × 595 with its rotation set to 0. The 180-degree page keeps its
// size. Blank positions put each box's corner at the centre of that page's own size.
TEST_F(ShapesWriterTest, PagesKeepTheirSizeWithRotationBakedIn) {
    const QString path = folder.file("Turned.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(path, {{595, 842, 90}, {595, 842, 180}, {300, 400, 0}}));
    ShapesJob job = box_job();
    job.x1 = edge_position("");
    job.y1 = edge_position("");
    run(job, {path});
    const QString output = folder.file("Turned_shapes.pdf");
    const QList<QSizeF> sizes{{842, 595}, {595, 842}, {300, 400}};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(pdf_inspect::mediaBox(output, p).size(), sizes[p - 1]);
        EXPECT_EQ(pdf_inspect::rotation(output, p), 0);
        const QList<page_painting::Path> boxes = painted(output, p);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_NEAR(boxes[0].bounds().x(), sizes[p - 1].width() / 2, 0.011);
        EXPECT_NEAR(boxes[0].bounds().y(), sizes[p - 1].height() / 2, 0.011);
    }
    // The turned page shows its content upright: the fixture's corner marker
    // (lower left of the unturned page) is now at the upper left.
    const QImage image = pdf_inspect::render(output, 1);
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(image, 10, 585, 595)));
}

// The gradient of the window's example: stops as given, Linear at `angle`.
ShapesJob gradient_job(const QString& angle, bool linear, const QList<gradient_spec::Stop>& stops) {
    ShapesJob job = box_job();
    job.x1 = edge_position("0");
    job.y1 = edge_position("0");
    job.x2 = edge_position("35.278");  // 100 pt
    job.y2 = edge_position("17.639");  // 50 pt
    job.fill_col = "Gradient";
    gradient_spec::Spec spec;
    spec.linear = linear;
    spec.radial = !linear;
    spec.ang_rad = angle;
    spec.stops = stops;
    spec.stroke_col = "None";
    spec.stroke_width = "0";
    spec.fill_opacity = "100";
    spec.stroke_opacity = "0";
    job.gradient = gradient_spec::write(spec);
    job.gradient_rows = stops;
    job.radius_factor = angle;
    return job;
}

const QList<gradient_spec::Stop> kStops{{"0 0 0 1", "0.00"}, {"1 0 0 0", "0.50"}, {"0 1 0 0", "1"}};

struct WrittenShading {
    QPointF start, end;
    QList<double> c0, c1;
};

// With a linear gradient, each neighbouring pair of stops becomes one type 2 shading over its
// share of the box. At 0 degrees the box is split at x = 50. At 180 the coordinates are the same
// and the colours reversed. At 90 the split is at y = 25. Angles 45 and 1.02 write no shading, but
// the box is still laid down as the clip.
TEST_F(ShapesWriterTest, LinearGradientsAreChainsOfAxialShadings) {
    const QList<double> black{0, 0, 0, 1}, cyan{1, 0, 0, 0}, magenta{0, 1, 0, 0};
    const QList<std::pair<QString, QList<WrittenShading>>> cases{
        {"0", {{{0, 0}, {50, 0}, black, cyan}, {{50, 0}, {100, 0}, cyan, magenta}}},
        {"180", {{{0, 0}, {50, 0}, magenta, cyan}, {{50, 0}, {100, 0}, cyan, black}}},
        {"90", {{{0, 0}, {0, 25}, black, cyan}, {{0, 25}, {0, 50}, cyan, magenta}}},
        {"45", {}},
        {"1.02", {}},
    };
    const QString plan = input("Plan.pdf");
    for (const auto& [angle, expected] : cases) {
        SCOPED_TRACE(angle.toStdString());
        run(gradient_job(angle, true, kStops), {plan});
        const QString output = folder.file("Plan_shapes.pdf");
        const page_painting::Painting page = page_painting::read(output, 1);
        ASSERT_EQ(page.shadings.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(page.shadings[i].type, 2);
            EXPECT_NEAR(page.shadings[i].start().x(), expected[i].start.x(), 0.01);
            EXPECT_NEAR(page.shadings[i].start().y(), expected[i].start.y(), 0.01);
            EXPECT_NEAR(page.shadings[i].end().x(), expected[i].end.x(), 0.01);
            EXPECT_NEAR(page.shadings[i].end().y(), expected[i].end.y(), 0.01);
            EXPECT_EQ(page.shadings[i].c0, expected[i].c0);
            EXPECT_EQ(page.shadings[i].c1, expected[i].c1);
        }
        // The box is the clip, whether or not anything is painted into it;
        // the gradient fill strokes no outline of its own.
        const QList<page_painting::Path> clips = painted(output, 1, true);
        ASSERT_EQ(clips.size(), 1);
        expect_rect(clips[0].bounds(), 0, 0, 100, 50);
        EXPECT_TRUE(painted(output, 1).isEmpty());
    }
}

// Rings are centred on the box centre (50, 25). The outer radius is half the width times the
// factor, 50 × 1.02 = 51, halved at each stop pair down to 0. Only the first, outermost ring
// extends past its ends.
TEST_F(ShapesWriterTest, RadialGradientsAreRingsFromTheOutside) {
    run(gradient_job("1.02", false, kStops), {input("Plan.pdf")});
    const page_painting::Painting page = page_painting::read(folder.file("Plan_shapes.pdf"), 1);
    ASSERT_EQ(page.shadings.size(), 2);
    const QList<QList<double>> radii{{51, 25.5}, {25.5, 0}};
    for (int i = 0; i < 2; ++i) {
        const page_painting::Shading& s = page.shadings[i];
        EXPECT_EQ(s.type, 3);
        ASSERT_EQ(s.coords.size(), 6);
        EXPECT_NEAR(s.start().x(), 50, 0.01);
        EXPECT_NEAR(s.start().y(), 25, 0.01);
        EXPECT_NEAR(s.coords[2], radii[i][0], 0.01);
        EXPECT_NEAR(s.coords[5], radii[i][1], 0.01);
        EXPECT_EQ(s.extend, (QList<bool>{i == 0, i == 0}));
    }
    // Ink 0.5 packs as 127 of 255.
    ShapesJob half = gradient_job("0", true, {{"0.5 0 0 0", "0"}, {"0 0 0 1", "1"}});
    run(half, {folder.file("Plan.pdf")});
    const page_painting::Painting linear = page_painting::read(folder.file("Plan_shapes.pdf"), 1);
    ASSERT_EQ(linear.shadings.size(), 1);
    ASSERT_EQ(linear.shadings[0].c0.size(), 4);
    // 0.5 × 255 = 127.5, which is stored as 127, so the read-back ink is 127/255, not 0.5.
    EXPECT_NEAR(linear.shadings[0].c0[0], 127.0 / 255, 1e-4);
}

// A 40 × 20 mm box centred at (20, 100) mm sits at (56.69, 283.46) pt. It is turned 30 degrees and
// repeated twice more at 170.08 pt steps. The samples lie 45 pt either way along the turned width
// (cos 30 ≈ 0.866, sin 30 = 0.5), and one point lies beyond the turned corner.
TEST_F(ShapesWriterTest, TurnedRepeatedGradientBoxesFillEachCopy) {
    ShapesJob job = gradient_job("0", true, {{"0 0 0 1", "0.00"}, {"1 0 0 0", "1"}});
    job.anchor = "CC";
    job.x1 = edge_position("20");
    job.y1 = edge_position("100");
    job.x2 = edge_position("40");
    job.y2 = edge_position("20");
    job.angle = 30;
    job.kind = 1;
    job.repeats = 2;
    job.step_x = 170.08;  // 60 mm
    run(job, {input("Plan.pdf")});
    const QImage image = pdf_inspect::render(folder.file("Plan_shapes.pdf"), 1);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const double cx = 56.69 + k * 170.08, cy = 283.46;
        EXPECT_FALSE(pdf_inspect::isWhite(pdf_inspect::pixelAt(image, cx, cy, kA4h)));
        // Along the turned width: dark at the start, light cyan-ish at the end.
        const QColor start = pdf_inspect::pixelAt(image, cx - 45 * 0.866, cy - 45 * 0.5, kA4h);
        const QColor end = pdf_inspect::pixelAt(image, cx + 45 * 0.866, cy + 45 * 0.5, kA4h);
        EXPECT_TRUE(pdf_inspect::isDark(start)) << start.name().toStdString();
        EXPECT_GT(end.blue(), 150) << end.name().toStdString();
        EXPECT_LT(end.red(), 100) << end.name().toStdString();
        // Beyond the turned corner, outside the clip, the page stays white.
        EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(image, cx + 60, cy - 40, kA4h)));
    }
}

// Each bad file must yield one message naming it, stay byte for byte as it was and get no output,
// while the good file after them is still written.
TEST_F(ShapesWriterTest, BadInputsAreReportedAndTheRunGoesOn) {
    struct Bad {
        QString name;
        bool (*make)(const QString&);
    };
    const QList<Bad> bad{
        {"Damaged.pdf", [](const QString& p) { return pdf_fixtures::makeDamagedPdf(p); }},
        {"Locked.pdf", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); }},
        {"Empty.pdf", [](const QString& p) { return pdf_fixtures::makeEmptyPdf(p); }},
        {"Text.pdf", [](const QString& p) { return pdf_fixtures::makeNonPdf(p); }},
        {"BadPage.pdf", [](const QString& p) { return pdf_fixtures::makeBadContentPdf(p); }}};
    QStringList inputs;
    QList<QByteArray> before;
    for (const Bad& b : bad) {
        ASSERT_TRUE(b.make(folder.file(b.name)));
        inputs << folder.file(b.name);
        before << bytes(folder.file(b.name));
    }
    inputs << input("Good.pdf");
    const shapes_writer::RunOutcome out = run(box_job(), inputs);
    ASSERT_EQ(messages.size(), bad.size());
    for (int i = 0; i < bad.size(); ++i) {
        EXPECT_TRUE(messages[i].contains(bad[i].name)) << messages[i].toStdString();
        EXPECT_EQ(bytes(inputs[i]), before[i]) << bad[i].name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(shapes_writer::output_path(inputs[i]))) << bad[i].name.toStdString();
    }
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(out.result_message, "Good_shapes.pdf file created.");
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("Good_shapes.pdf")), 1);

    // A run in which nothing could be written reports no result.
    messages.clear();
    EXPECT_EQ(run(box_job(), {inputs[0]}).result_message, "");
    EXPECT_EQ(messages.size(), 1);
}

// A legal "2000000000" would draw two thousand million copies on every page:
// past 100000 copies the run is refused before any file, and an earlier
// output stays.
TEST_F(ShapesWriterTest, ARepeatOfMoreCopiesThanAPageTakesIsRefused) {
    // The earlier output has two pages, so a snapshot of its bytes shows whether a refused run
    // touched it.
    const QString plan = input("Plan.pdf");
    const QString old = input("Plan_shapes.pdf", 2);
    const QByteArray old_bytes = bytes(old);
    for (const char* repeat : {"100000", "2000000000", "100000000000000000000"}) {
        messages.clear();
        ShapesJob job = box_job();
        // Module1::val reads the text as the form would, so even the twenty-digit value reaches
        // the refusal.
        job.repeats = Module1::val(repeat);
        const shapes_writer::RunOutcome out = run(job, {plan});
        EXPECT_EQ(messages, QStringList{"Repeat must be less than 100000."}) << repeat;
        EXPECT_EQ(out.written, 0) << repeat;
        EXPECT_EQ(out.result_message, "") << repeat;
        EXPECT_EQ(bytes(old), old_bytes) << repeat;
    }
    // The refusal comes before any file is started, so the Recorder never sees a file name.
    EXPECT_TRUE(progress.files.isEmpty());
}

// Typed lengths in mm (the shapes window's unit), the thickness in points.
TEST_F(ShapesWriterTest, LengthsPastThePageBoundsAreRefusedNamingTheirField) {
    // For each length field, the bound of 5080 mm is the same length as 14400 pt (200 in). Each
    // refusal names the field that broke it, and a position exactly at 5080 is drawn.
    const QString plan = input("Plan.pdf");
    const QString old = input("Plan_shapes.pdf", 2);
    const QByteArray old_bytes = bytes(old);
    const QString twenty_digits = "10000000000000000000";
    struct {
        const char* name;
        std::function<void(ShapesJob&)> adjust;
        QString message;  // empty: drawn
    } cases[] = {
        {"origin x", [&](ShapesJob& j) { j.x1 = edge_position(twenty_digits); },
         "Origin X must be from -5080 to 5080 mm."},
        {"origin y from the top", [&](ShapesJob& j) { j.y1 = edge_position("-" + twenty_digits); },
         "Origin Y must be from -5080 to 5080 mm."},
        {"box width", [&](ShapesJob& j) { j.x2 = edge_position("5081"); },
         "Width must be from -5080 to 5080 mm."},
        {"line end point y",
         [&](ShapesJob& j) {
             j.kind = 0;
             j.y2 = edge_position(twenty_digits);
         },
         "End Point Y must be from -5080 to 5080 mm."},
        {"thickness", [](ShapesJob& j) { j.thickness = 1e19; }, "Thick must be from -14400 to 14400 pt."},
        {"corner radius", [](ShapesJob& j) { j.corner_radius = 1e19; }, "Rad must be from -5080 to 5080 mm."},
        {"repeat step x", [](ShapesJob& j) { j.step_x = -1e19; }, "Repeat X must be from -5080 to 5080 mm."},
        {"repeat step y", [](ShapesJob& j) { j.step_y = 1e19; }, "Repeat Y must be from -5080 to 5080 mm."},
        {"a position at the bound", [](ShapesJob& j) { j.x1 = edge_position("5080"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ShapesJob job = box_job();
        c.adjust(job);
        const shapes_writer::RunOutcome out = run(job, {plan});
        // An accepted case replaces the old output, so the test checks that the replacement passes
        // qpdf rather than comparing bytes.
        if (c.message.isEmpty()) {
            EXPECT_EQ(out.written, 1);
            EXPECT_TRUE(pdf_inspect::qpdfCheck(old));
            continue;
        }
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(out.written, 0);
        EXPECT_EQ(bytes(old), old_bytes);
    }
}

// The bounds are named in the unit the form's lengths are typed in; the
// thickness is typed in points whatever that unit is.
TEST_F(ShapesWriterTest, TheBoundsOfARefusalAreInTheFormsUnit) {
    const QString plan = input("Plan.pdf");
    struct {
        const char* unit;
        QString bounds;
    } cases[] = {
        {"mm", "-5080 to 5080 mm"},
        {"in", "-200 to 200 in"},
        {"cm", "-508 to 508 cm"},
        {"pt", "-14400 to 14400 pt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        ShapesJob job = box_job();
        job.unit = c.unit;
        job.x1 = {false, false, 14400.01};
        messages.clear();
        EXPECT_EQ(run(job, {plan}).written, 0);
        EXPECT_EQ(messages, QStringList{"Origin X must be from " + c.bounds + "."});

        job = box_job();
        job.unit = c.unit;
        job.thickness = 14401;
        messages.clear();
        EXPECT_EQ(run(job, {plan}).written, 0);
        EXPECT_EQ(messages, QStringList{"Thick must be from -14400 to 14400 pt."});
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file("Plan_shapes.pdf")));
}

// Plan.pdf is refused because its output, Plan_shapes.pdf, is itself an input of the run. That
// file is left as it was but is still processed in its own right, into Plan_shapes_shapes.pdf, so
// one file is written.
TEST_F(ShapesWriterTest, AnOutputThatIsAnInputOfTheRunIsRefused) {
    const QString plan = input("Plan.pdf");
    const QString old = input("Plan_shapes.pdf", 2);
    const QByteArray old_bytes = bytes(old);
    const shapes_writer::RunOutcome out = run(box_job(), {plan, old});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Plan_shapes.pdf"));
    EXPECT_EQ(bytes(old), old_bytes);
    EXPECT_EQ(out.written, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.file("Plan_shapes_shapes.pdf")));
}

TEST_F(ShapesWriterTest, TwoInputsOfOneOutputAndAnOutputThatCannotBeReplaced) {
    const QString job_lower = input("Job.pdf");
    const QString job_upper = input("Job.PDF");
    const QString plan = input("Plan.pdf");
    // A folder where the output would go cannot be replaced by it.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Plan_shapes.pdf"));
    const QString last = input("Last.pdf");
    const shapes_writer::RunOutcome out = run(box_job(), {job_lower, job_upper, plan, last});
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("Job.PDF") && messages[0].contains("Job_shapes.pdf"))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[1].startsWith("Unable to delete existing Plan_shapes.pdf\rI/O Error Code : "))
        << messages[1].toStdString();
    EXPECT_TRUE(QFileInfo(folder.file("Plan_shapes.pdf")).isDir());
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.result_message, "Shapes added to 2 files.");
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("Last_shapes.pdf")), 1);
}

TEST_F(ShapesWriterTest, OutputNamesAndResultMessages) {
    // Both examples lose their whole PDF suffix, whatever its case, before "_shapes.pdf" is added.
    EXPECT_EQ(QFileInfo(shapes_writer::output_path("/x/Plan.pdf.pdf")).fileName(), "Plan_shapes.pdf");
    EXPECT_EQ(QFileInfo(shapes_writer::output_path("/x/Scan.PDF")).fileName(), "Scan_shapes.pdf");
    const QStringList three{input("A.pdf"), input("B.pdf"), input("C.pdf")};
    EXPECT_EQ(run(box_job(), three).result_message, "Shapes added to 3 files.");
    // An earlier output is replaced by the new one.
    ShapesJob job = box_job();
    // An empty page list draws nothing, so an empty A_shapes.pdf shows the earlier output with its
    // box was replaced.
    job.pages = "";
    run(job, {three[0]});
    EXPECT_TRUE(painted(folder.file("A_shapes.pdf"), 1).isEmpty());
}

}  // namespace
