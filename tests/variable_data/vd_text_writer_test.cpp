/*
 * Checks where the variable-data run places text rows on an A4 page, by reading back the positions
 * of the words extracted from the output PDF. It covers line breaks written as `|` and leading,
 * which is 4 mm or 11.34 pt in `text_row`. It also covers edge-relative positions and alignment,
 * shrinking and wrapping to a maximum width, per-character pitch for "Text Kern", and characters
 * outside the Basic Multilingual Plane. Each case builds rows with `text_row` and changes only the
 * cells it tests.
 */
#include "vd_test_job.h"

#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// A4 size in points.
constexpr double kPageW = 595.28, kPageH = 841.89;

// Blank boxes are dropped, so the sizes checked in each case count visible words only.
QList<pdf_inspect::TextBox> boxes_of(const TempFolder& dir, const QList<QStringList>& rows) {
    const QString input = a4_input(dir);
    const VdRunResult r = run_job(job_for(input, rows));
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    QList<pdf_inspect::TextBox> words;
    for (const pdf_inspect::TextBox& b : pdf_inspect::textBoxes(r.output_path, 1))
        if (!b.text.trimmed().isEmpty()) words.append(b);
    return words;
}

// A leading of 4 mm is 11.34 pt, so each line's bottom sits that far below the one before it.
TEST(VdTextWriter, LinesStepDownByTheLeading) {
    TempFolder dir;
    const auto words = boxes_of(dir, {text_row("10", "100", "L", "AAA|BBB|CCC")});
    ASSERT_EQ(words.size(), 3);
    EXPECT_NEAR(words[0].box.left(), 28.35, 0.5);
    EXPECT_NEAR(words[0].box.bottom() - words[1].box.bottom(), 11.34, 0.01);
    EXPECT_NEAR(words[1].box.bottom() - words[2].box.bottom(), 11.34, 0.01);
}

// With leading -4, the lines stack upward from y 10 mm. The last line therefore lands where a +4
// leading started at 18 mm puts it. The first and last lines are 8 mm (22.68 pt) apart.
TEST(VdTextWriter, NegativeLeadingGrowsUpFromY) {
    TempFolder dir;
    QStringList row = text_row("10", "10", "L", "AAA|BBB|CCC");
    row[vd_col::Leading] = "-4";
    const auto up = boxes_of(dir, {row});
    row[vd_col::Leading] = "4";
    row[vd_col::Y] = "18";  // the first line, two leadings (8 mm) above
    const auto down = boxes_of(dir, {row});
    ASSERT_EQ(up.size(), 3);
    ASSERT_EQ(down.size(), 3);
    EXPECT_NEAR(up[2].box.y(), down[2].box.y(), 0.02);
    EXPECT_NEAR(up[0].box.y() - up[2].box.y(), 22.68, 0.02);
}

// An empty cell gives the page centre, -10 gives 28.35 pt in from the right edge and -0 gives the
// right edge itself. The 0.6 pt tolerance allows for glyph side bearings.
TEST(VdTextWriter, EdgeRelativePositionsAndAlignment) {
    TempFolder dir;
    struct Case {
        QString x, y, align;
        double left_or_centre;  // x of the left edge (L), centre (C) or right edge (R)
    };
    const QList<Case> cases{
        {"", "", "C", kPageW / 2},
        {"-10", "-10", "R", kPageW - 28.35},
        {"-0", "-0", "R", kPageW},
        {"10", "", "L", 28.35},
    };
    for (const Case& c : cases) {
        const auto words = boxes_of(dir, {text_row(c.x, c.y, c.align, "HHHH")});
        ASSERT_EQ(words.size(), 1);
        const QRectF b = words[0].box;
        const double at = c.align == "L" ? b.left() : c.align == "C" ? b.center().x() : b.right();
        EXPECT_NEAR(at, c.left_or_centre, 0.6) << c.x.toStdString() << " " << c.align.toStdString();
    }
}

// A maximum width of 50 mm is 141.73 pt, and the shrunk line spans that from its first word to its
// last.
TEST(VdTextWriter, TextIsShrunkToTheMaximumWidth) {
    TempFolder dir;
    QStringList row = text_row("10", "100", "L", "A rather long line that needs shrinking");
    row[vd_col::MaxWd] = "50";
    row[vd_col::Leading] = "0";
    const auto words = boxes_of(dir, {row});
    ASSERT_FALSE(words.isEmpty());
    EXPECT_NEAR(words.back().box.right() - words.front().box.left(), 141.73, 1.0);
}

// For "Text Kern", the MaxWd cell sets a 5 mm (14.17 pt) pitch per character. With CC at x 100 mm
// (283.46 pt), the four centres sit at ±0.5 and ±1.5 pitches.
TEST(VdTextWriter, KernedCharactersSitOnTheirPitch) {
    TempFolder dir;
    QStringList row = text_row("100", "100", "CC", "WXYZ");
    row[vd_col::Type] = "Text Kern";
    row[vd_col::MaxWd] = "5";
    row[vd_col::Leading] = "0";
    const auto words = boxes_of(dir, {row});
    ASSERT_EQ(words.size(), 4);
    const double x = 283.46;
    const QList<double> centres{-21.255, -7.085, 7.085, 21.255};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(words[i].box.center().x() - x, centres[i], 0.3) << i;
}

// A character outside the Basic Multilingual Plane is one character: one
// piece written, one pitch taken, one random colour.
TEST(VdTextWriter, CharactersBeyondTheBasicPlaneStayWhole) {
    TempFolder dir;
    const QString text = QString("A") + QString::fromUcs4(U"\U0001D400") + "B";
    struct Case {
        const char* type;
        const char* align;
        const char* spec;
    };
    const Case cases[] = {{"Text Kern", "LL", "0 0 0 1,None,.25,100,100"},
                          {"Text Kern", "LL", "Random,None,.25,100,100"},
                          {"Text", "L", "Random,None,.25,100,100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.spec);
        QStringList row = text_row("10", "100", c.align, text, c.spec);
        row[vd_col::Type] = c.type;
        row[vd_col::MaxWd] = c.type == QString("Text") ? "" : "5";
        row[vd_col::Leading] = "0";
        row[vd_col::Font] = "DejaVu Serif*Bold";  // a face with U+1D400
        const VdRunResult r = run_job(job_for(a4_input(dir), {row}));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // One Tj per character, so the surrogate pair is written as a single piece.
        EXPECT_EQ(pdf_inspect::contentStream(r.output_path, 1).count("Tj"), 3);
        QString read;
        QList<double> lefts;
        for (const pdf_inspect::TextBox& b : pdf_inspect::textBoxes(r.output_path, 1)) {
            if (b.text.trimmed().isEmpty()) continue;
            read += b.text;
            lefts.append(b.box.left());
        }
        EXPECT_EQ(read, text);
        if (QString(c.type) == "Text Kern") {
            ASSERT_EQ(lefts.size(), 3);
            // With LL, each character's left edge starts one pitch (14.17 pt) after the previous
            // one, beginning at 10 mm.
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(lefts[i], 28.35 + 14.17 * i, 0.6) << i;
        }
    }
}

// The colour spec "None,None" hides the text for both "Text" and "Text Kern".
TEST(VdTextWriter, NoFillAndNoOutlineDrawsNothing) {
    TempFolder dir;
    EXPECT_TRUE(boxes_of(dir, {text_row("10", "10", "L", "GHOST", "None,None,.25,100,100")}).isEmpty());
    QStringList kern = text_row("10", "10", "LL", "GHOST", "None,None,.25,100,100");
    kern[vd_col::Type] = "Text Kern";
    EXPECT_TRUE(boxes_of(dir, {kern}).isEmpty());
    // An outline alone still shows the text.
    EXPECT_EQ(boxes_of(dir, {text_row("10", "10", "L", "SEEN", "None,0 0 0 1,.25,100,100")}).size(), 1);
}

// A maximum width of 20 mm (56.69 pt) fits "aaaa bbbb" on the first line. "cccc" moves to the next
// line at the left margin, without the space before it.
TEST(VdTextWriter, WrapsAtSpacesWithoutLeadingBlanks) {
    TempFolder dir;
    QStringList row = text_row("10", "100", "L", "aaaa bbbb cccc");
    row[vd_col::MaxWd] = "20";
    const auto words = boxes_of(dir, {row});
    ASSERT_EQ(words.size(), 3);
    EXPECT_NEAR(words[0].box.bottom(), words[1].box.bottom(), 0.01);
    EXPECT_NEAR(words[0].box.bottom() - words[2].box.bottom(), 11.34, 0.01);
    EXPECT_NEAR(words[2].box.left(), 28.35, 0.6);
}

}  // namespace
