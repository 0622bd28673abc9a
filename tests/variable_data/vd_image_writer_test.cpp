/*
 * Runs variable-data jobs with picture and barcode rows on a blank A4 page and checks the output
 * rendered at 144 dpi. A picture fills its box, and a corner radius leaves the corner white. Names
 * that leave the input folder are refused with one message and no image object. A later barcode
 * keeps its magenta after a picture, and an outline follows the box edge.
 */
#include "vd_test_job.h"

#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// Render resolution and A4 page height in points, which at uses to turn page points into pixels.
constexpr double kDpi = 144, kPageH = 841.89;

// A one-page input with a blank label and no marker, so samples outside a field's box should read
// white.
QString white_page(const TempFolder& dir) {
    const QString input = dir.file("in.pdf");
    pdf_fixtures::PagePlan plan;
    plan.label = " ";
    plan.markerSize = 0;
    pdf_fixtures::makePdf(input, {plan});
    return input;
}

QColor at(const QImage& page, double x, double y) { return pdf_inspect::pixelAt(page, x, y, kPageH, kDpi); }

TEST(VdImageWriter, ImageFillsItsBoxAndRoundedCornersShowNoFill) {
    TempFolder dir;
    const QString input = white_page(dir);
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("red.jpg"), 40, 20, Qt::red));
    // Box 28.35..113.39 both ways (30 mm from 10 mm).
    for (const QString& radius : {QString("0"), QString("2")}) {
        const VdRunResult r = run_job(job_for(input, {image_row("red.jpg", radius)}));
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.field_messages.isEmpty());
        const QImage page = pdf_inspect::render(r.output_path, 1, kDpi);
        EXPECT_TRUE(pdf_inspect::isRed(at(page, 70, 70)));
        EXPECT_TRUE(pdf_inspect::isRed(at(page, 29, 70)));
        // A point 6 points in from the top right stays red with either radius.
        EXPECT_TRUE(pdf_inspect::isRed(at(page, 112.8, 112.8 - 6)));
        EXPECT_TRUE(pdf_inspect::isWhite(at(page, 27.5, 70)));
        EXPECT_TRUE(pdf_inspect::isWhite(at(page, 114.2, 70)));
        // The corner itself: image without radius, page white (never black) with it.
        const QColor corner = at(page, 28.8, 28.8);
        if (radius == "0")
            EXPECT_TRUE(pdf_inspect::isRed(corner));
        else
            EXPECT_TRUE(pdf_inspect::isWhite(corner)) << corner.name().toStdString();
    }
}

TEST(VdImageWriter, NamesOutsideTheInputFolderFailAsUnimportable) {
    TempFolder dir;
    QDir(dir.path()).mkdir("sub");
    const QString input = dir.file("sub/in.pdf");
    pdf_fixtures::PagePlan plan;
    pdf_fixtures::makePdf(input, {plan});
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("x.jpg"), 10, 10, Qt::red));
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("sub/ok.jpg"), 10, 10, Qt::red));
    // Each name either leaves sub, the input's folder, or is missing there: '..' steps, an
    // absolute path, a backslash path and a missing file. sub/../ok.jpg is refused too, although
    // it would resolve to the existing sub/ok.jpg.
    const QList<QString> names{"../x.jpg",    dir.file("x.jpg"), "..",
                               "sub\\ok.jpg", "missing.jpg",     "sub/../ok.jpg"};
    for (const QString& name : names) {
        const VdRunResult r = run_job(job_for(input, {image_row(name)}));
        // A refused picture does not fail the run; it adds exactly one field message.
        ASSERT_TRUE(r.ok) << name.toStdString();
        EXPECT_EQ(r.field_messages, QStringList{"Failed to import image : " + name}) << name.toStdString();
        EXPECT_EQ(pdf_inspect::countObjects(r.output_path, "/Image"), 0) << name.toStdString();
    }
    // A plain name of a file beside the input is imported once.
    const VdRunResult good = run_job(job_for(input, {image_row("ok.jpg")}));
    EXPECT_TRUE(good.field_messages.isEmpty());
    EXPECT_EQ(pdf_inspect::countObjects(good.output_path, "/Image"), 1);
}

TEST(VdImageWriter, LaterFieldsAreCmykAfterAnImageOnBothPaths) {
    TempFolder dir;
    const QString input = white_page(dir);
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("rgb.jpg"), 10, 10, Qt::blue));
    QStringList bars = barcode_row("Code 128", "ABC", "0,0,0");
    bars[vd_col::X] = "60";
    bars[vd_col::Color] = "0 0 0 1,0 1 0 0,.25,100,100";  // magenta bars
    // rgb.jpg is imported and missing.jpg fails, so the barcode follows a drawn picture on one
    // path and a refused one on the other.
    for (const QString& name : {QString("rgb.jpg"), QString("missing.jpg")}) {
        const VdRunResult r = run_job(job_for(input, {image_row(name), bars}));
        ASSERT_TRUE(r.ok);
        const QImage page = pdf_inspect::render(r.output_path, 1, kDpi);
        const QColor bar = at(page, 170.3, 40);  // the first bar, from 170.08
        // High red and blue with low green read as magenta ink.
        EXPECT_GT(bar.red(), 180) << name.toStdString() << " " << bar.name().toStdString();
        EXPECT_LT(bar.green(), 80) << name.toStdString();
        EXPECT_GT(bar.blue(), 80) << name.toStdString();
    }
}

TEST(VdImageWriter, OutlineFollowsTheBox) {
    TempFolder dir;
    const QString input = white_page(dir);
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("w.png"), 10, 10, Qt::white));
    // No fill and a black outline 2 wide on a white picture, so only the box edge can be dark.
    QStringList row = image_row("w.png", "0", "None,0 0 0 1,2,100,100");
    const VdRunResult r = run_job(job_for(input, {row}));
    ASSERT_TRUE(r.ok);
    const QImage page = pdf_inspect::render(r.output_path, 1, kDpi);
    // x 28.35 is the box's left edge, 10 mm in.
    EXPECT_TRUE(pdf_inspect::isDark(at(page, 28.35, 70)));
    EXPECT_TRUE(pdf_inspect::isWhite(at(page, 70, 70)));
}

}  // namespace
