#include "vd_barcode_reading.h"
#include "vd_test_job.h"

#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr double kDpi = 288;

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
            run_job(job_for(a4_input(dir), {barcode_row(c.kind, c.text, "10,2,0", c.width, "15")}));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.field_messages.isEmpty());
        EXPECT_EQ(decoded(dir, r.output_path), c.read) << c.kind.toStdString();
    }
}

// The words poppler finds on page 1.
QStringList words_of(const QString& pdf) {
    QStringList words;
    for (const auto& b : pdf_inspect::textBoxes(pdf, 1))
        if (!b.text.trimmed().isEmpty()) words.append(b.text);
    return words;
}

// A small page, so the whole of it is read at 300 dpi.
QString small_input(const TempFolder& dir) {
    const QString input = dir.file("small.pdf");
    pdf_fixtures::PagePlan plan;
    plan.width = plan.height = 250;
    plan.label = " ";
    plan.markerSize = 0;
    pdf_fixtures::makePdf(input, {plan});
    return input;
}

// Characters beyond ASCII are stored as characters: ISO 8859-1 without an
// ECI where the symbology's default set holds them, else a QR code marked
// UTF-8. Both readers give back exactly what was typed.
TEST(VdBarcodeWriter, TextBeyondAsciiReadsBackExactly) {
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    TempFolder dir;
    struct Case {
        QString kind, text;
        bool eci;
    };
    const QList<Case> cases{
        {"QR Code", "Zo\u00eb Kravitz CD-2002", false},
        {"QR Code", "Zo\u00eb", false},
        {"QR Code", "\u0141\u00f3d\u017a", true},
        {"QR Code", "\u6771\u4eac", true},
        {"Code 128", "Zo\u00eb", false},
    };
    for (const Case& c : cases) {
        const std::string what = (c.kind + " " + c.text).toStdString();
        const VdRunResult r =
            run_job(job_for(small_input(dir), {barcode_row(c.kind, c.text, "0,0,0", "50", "15")}));
        ASSERT_TRUE(r.ok) << what << ": " << r.message.toStdString();
        EXPECT_TRUE(r.field_messages.isEmpty()) << what;
        const QString png = vd_barcode_reading::render_300dpi(r.output_path, dir.path());
        ASSERT_FALSE(png.isEmpty());
        // zbarimg drops Code 128's FNC4 shift ("Zok"): only the strict
        // reader can read the extended characters back.
        if (c.kind == "QR Code") {
            EXPECT_EQ(vd_barcode_reading::zbar(png), c.text) << what;
        }
        if (!vd_barcode_reading::have_strict_reader()) continue;
        const vd_barcode_reading::Read read = vd_barcode_reading::strict(png);
        ASSERT_TRUE(read.found) << what;
        EXPECT_EQ(read.text, c.text) << what;
        EXPECT_EQ(read.eci, c.eci) << what;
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
    // Linear, "10,2,0": bars 28.35..113.39 by 28.35..56.70; the text's
    // lowest ink at 12.68 (its descent under the baseline); box 22.68..119.06
    // by 7.01..62.37. QR "0,2,2": symbol 28.35..113.39 square; box top
    // 119.06, bottom 17.01.
    const QList<Case> cases{
        {barcode_row("Code 128", "ABC", "10,2,0"),
         {{23.5, 13.5, true},
          {21.8, 13.5, false},
          {23.5, 7.9, true},
          {23.5, 6.2, false},
          {23.5, 61.5, true},
          {23.5, 63.2, false},
          {118.2, 40, true},
          {119.9, 40, false}}},
        {barcode_row("QR Code", "ABC", "0,2,2"),
         {{23.5, 118.2, true}, {23.5, 119.9, false}, {23.5, 17.9, true}, {23.5, 16.2, false}}},
    };
    for (const Case& c : cases) {
        const VdRunResult r = run_job(job_for(a4_input(dir, 400), {c.row}));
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

// The white box reaches the margin below the text's lowest ink, the font's
// descent under its baseline: read from the rendering, with descenders.
TEST(VdBarcodeWriter, WhiteBoxReachesTheMarginBelowTheTextsLowestInk) {
    TempFolder dir;
    const double margin = 5.67;  // 2 mm
    const VdRunResult r = run_job(job_for(a4_input(dir, 400), {barcode_row("Code 128", "gjpqy", "10,2,0")}));
    ASSERT_TRUE(r.ok);
    const QImage page = pdf_inspect::render(r.output_path, 1, kDpi);
    const double step = 72 / kDpi;
    auto colour = [&](double x, double y) { return pdf_inspect::pixelAt(page, x, y, 841.89, kDpi); };
    // The box's bottom at its left margin, beside symbol and text.
    double box_bottom = 28.35;
    while (box_bottom > 0 && pdf_inspect::isWhite(colour(23.5, box_bottom - step))) box_bottom -= step;
    // The text's lowest ink under the bars (28.35..113.39 wide, foot at 28.35).
    double ink_bottom = -1;
    for (double y = box_bottom + step; y < 28 && ink_bottom < 0; y += step)
        for (double x = 29; x < 113 && ink_bottom < 0; x += step / 2)
            if (pdf_inspect::isDark(colour(x, y))) ink_bottom = y;
    ASSERT_GT(ink_bottom, 0) << "the text is drawn";
    EXPECT_GE(ink_bottom - box_bottom, margin - 2 * step)
        << "ink at " << ink_bottom << ", box bottom at " << box_bottom;
    EXPECT_LE(ink_bottom - box_bottom, margin + 2.5) << "the box does not reach far past the text";
}

// A QR code's line break is no character of the font: its text under the
// symbol shows the two lines' words with a space between, and no box.
TEST(VdBarcodeWriter, QrTextShowsItsLineBreakAsASpace) {
    TempFolder dir;
    const VdRunResult r =
        run_job(job_for(a4_input(dir), {barcode_row("QR Code", "Line1|Line2", "10,0,0", "30")}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(words_of(r.output_path), (QStringList{"Line1", "Line2"}));
    // The text is written as glyph ids: none is glyph 0, the missing-glyph box.
    const QRegularExpression shown("<([0-9A-F]*)> Tj");
    int glyphs = 0;
    for (const auto& m :
         shown.globalMatch(QString::fromLatin1(pdf_inspect::contentStream(r.output_path, 1)))) {
        const QString hex = m.captured(1);
        for (int i = 0; i + 4 <= hex.size(); i += 4, ++glyphs) EXPECT_NE(hex.mid(i, 4), "0000") << i / 4;
    }
    EXPECT_EQ(glyphs, 11) << "Line1, a space, Line2";
}

TEST(VdBarcodeWriter, BarsStartAtXAndReachTheWidth) {
    TempFolder dir;
    const VdRunResult r = run_job(job_for(a4_input(dir), {barcode_row("Code 128", "ABC", "0,0,0")}));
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
        run_job(job_for(a4_input(dir), {barcode_row("EAN 13", "978020137962", "8,0,0", "40")}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(words_of(r.output_path), (QStringList{"9", "780201", "379624"}));
}

TEST(VdBarcodeWriter, DataItCannotEncodeIsReportedAndTheRunGoesOn) {
    TempFolder dir;
    const QList<std::pair<QString, QString>> cases{
        {"EAN 13", "12AB"}, {"UPC A", "0123456789\u00e9"}, {"Code 128", "\u0141\u00f3d\u017a"}};
    for (const auto& [kind, data] : cases) {
        const VdRunResult r =
            run_job(job_for(a4_input(dir), {barcode_row(kind, data), text_row("10", "100", "L", "AFTER")}));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.field_messages, QStringList{"Failed to encode barcode : " + data}) << kind.toStdString();
        EXPECT_TRUE(pdf_inspect::pageText(r.output_path, 1).contains("AFTER"));
    }
}

}  // namespace
