#include "vd_test_job.h"

#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr double kDpi = 288;

// A page under a red square, so a white box shows where it reaches.
QString red_page(const TempFolder& dir) {
    const QString input = dir.file("red.pdf");
    pdf_fixtures::PagePlan plan;
    plan.label = " ";
    plan.markerSize = 400;
    pdf_fixtures::makePdf(input, {plan});
    return input;
}

QString white_page(const TempFolder& dir) {
    const QString input = dir.file("white.pdf");
    pdf_fixtures::PagePlan plan;
    plan.label = " ";
    plan.markerSize = 0;
    pdf_fixtures::makePdf(input, {plan});
    return input;
}

// What zbarimg reads from page 1, as "TYPE:data" lines.
QString decoded(const TempFolder& dir, const QString& pdf) {
    const QString png = dir.file("page.png");
    // Only the corner that holds the symbol: zbarimg is slow on a whole page.
    const QImage page = pdf_inspect::render(pdf, 1, kDpi);
    const int side = int(250 * kDpi / 72);
    page.copy(0, page.height() - side, side, side).save(png);
    QProcess zbar;
    zbar.start("zbarimg", {"-q", png});
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

TEST(VdBarcodeWriter, EverySymbologyDecodesToItsData) {
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    TempFolder dir;
    struct Case {
        QString kind, text, width, read;
    };
    const QList<Case> cases{
        {"Code 128", "VD-0042", "60", "CODE-128:VD-0042"},
        {"EAN 13", "978020137962", "40", "EAN-13:9780201379624"},
        {"UPC A", "01234567890", "40", "EAN-13:0012345678905"},
        {"Code 39", "CODE39", "60", "CODE-39:CODE39"},
        {"Code i25", "123456", "40", "I2/5:123456"},
        {"QR Code", "line one|line two", "30", "QR-Code:line one\nline two"},
    };
    for (const Case& c : cases) {
        const VdRunResult r =
            run_job(job_for(white_page(dir), {barcode_row(c.kind, c.text, "10,2,0", c.width, "15")}));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.field_messages.isEmpty());
        EXPECT_EQ(decoded(dir, r.output_path), c.read) << c.kind.toStdString();
    }
}

TEST(VdBarcodeWriter, WhiteBoxReachesTheMarginOnEverySide) {
    TempFolder dir;
    struct Probe {
        double x, y;
        bool white;
    };
    struct Case {
        QStringList row;
        QList<Probe> probes;
    };
    // Linear, "10,2,0": bars 28.35..113.39 by 28.35..56.70; box 22.68..119.06
    // by 12.68..62.37. QR "0,2,2": symbol 28.35..113.39 square; box top
    // 119.06, bottom 17.01.
    const QList<Case> cases{
        {barcode_row("Code 128", "ABC", "10,2,0"),
         {{23.5, 13.5, true},
          {21.8, 13.5, false},
          {23.5, 11.8, false},
          {23.5, 61.5, true},
          {23.5, 63.2, false},
          {118.2, 40, true},
          {119.9, 40, false}}},
        {barcode_row("QR Code", "ABC", "0,2,2"),
         {{23.5, 118.2, true}, {23.5, 119.9, false}, {23.5, 17.9, true}, {23.5, 16.2, false}}},
    };
    for (const Case& c : cases) {
        const VdRunResult r = run_job(job_for(red_page(dir), {c.row}));
        ASSERT_TRUE(r.ok);
        const QImage page = pdf_inspect::render(r.output_path, 1, kDpi);
        for (const Probe& p : c.probes) {
            const QColor colour = pdf_inspect::pixelAt(page, p.x, p.y, 841.89, kDpi);
            EXPECT_EQ(pdf_inspect::isWhite(colour), p.white)
                << c.row[0].toStdString() << " " << p.x << "," << p.y;
            if (!p.white) EXPECT_TRUE(pdf_inspect::isRed(colour));
        }
    }
}

TEST(VdBarcodeWriter, BarsStartAtXAndReachTheWidth) {
    TempFolder dir;
    const VdRunResult r = run_job(job_for(white_page(dir), {barcode_row("Code 128", "ABC", "0,0,0")}));
    ASSERT_TRUE(r.ok);
    const QImage page = pdf_inspect::render(r.output_path, 1, kDpi);
    auto dark = [&](double x, double y) {
        return pdf_inspect::isDark(pdf_inspect::pixelAt(page, x, y, 841.89, kDpi));
    };
    EXPECT_TRUE(dark(28.6, 40));
    EXPECT_FALSE(dark(27.9, 40));
    EXPECT_TRUE(dark(113.2, 40));
    EXPECT_FALSE(dark(113.9, 40));
    EXPECT_TRUE(dark(28.6, 28.6));
    EXPECT_FALSE(dark(28.6, 27.9));
    EXPECT_TRUE(dark(28.6, 56.5));
    EXPECT_FALSE(dark(28.6, 57.2));
}

TEST(VdBarcodeWriter, EanDigitsSitInTheirGroups) {
    TempFolder dir;
    const VdRunResult r =
        run_job(job_for(white_page(dir), {barcode_row("EAN 13", "978020137962", "8,0,0", "40")}));
    ASSERT_TRUE(r.ok);
    QStringList words;
    for (const auto& b : pdf_inspect::textBoxes(r.output_path, 1)) words.append(b.text);
    EXPECT_EQ(words, (QStringList{"9", "780201", "379624"}));
}

TEST(VdBarcodeWriter, DataItCannotEncodeIsReportedAndTheRunGoesOn) {
    TempFolder dir;
    const VdRunResult r = run_job(
        job_for(white_page(dir), {barcode_row("EAN 13", "12AB"), text_row("10", "100", "L", "AFTER")}));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.field_messages, QStringList{"Failed to encode barcode : 12AB"});
    EXPECT_TRUE(pdf_inspect::pageText(r.output_path, 1).contains("AFTER"));
}

}  // namespace
