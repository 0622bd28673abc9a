/*
 * Checks how FontFace::resolve turns a family name and a style integer into an installed face, and
 * what that face measures. The style carries the weight from bit 20 up and italic in bit 0, as the
 * parameterised test decodes it. resolve returns one shared object per face found, and widths,
 * ascent and descent are font units scaled by size over units per em.
 */
#include "engine/font_face.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// 1280 >> 20 is 0 and 734003200 >> 20 is 700; the two italic values differ from these only in bit
// 0.
constexpr int kRegular = 1280;
constexpr int kBold = 734003200;
constexpr int kItalic = 1;
constexpr int kBoldItalic = 734003201;

// One row of the table: the family asked, the style integer, and the PostScript name the resolved
// face must report.
struct ResolveCase {
    const char* family;
    int style;
    const char* postscript;
};

class FontResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(FontResolveTest, FindsTheInstalledFaceWithTheAskedWeightAndSlant) {
    const ResolveCase& c = GetParam();
    auto face = FontFace::resolve(QString::fromUtf8(c.family), c.style);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->postscriptName().toStdString(), c.postscript);
    // Bold means a weight of 600 or more: kBold gives 700 and is bold, kRegular gives 0 and is
    // not.
    EXPECT_EQ(face->isBold(), (c.style >> 20) >= 600);
    EXPECT_EQ(face->isItalic(), (c.style & 1) != 0);
    // Every face found is one the writer embeds: TrueType or CFF outlines.
    EXPECT_NE(face->hasTrueTypeOutlines(), face->hasCffOutlines());
    // In this table only the Nimbus and C059 faces carry CFF outlines; all the others are
    // TrueType.
    EXPECT_EQ(face->hasCffOutlines(), QString::fromUtf8(c.postscript).startsWith("Nimbus") ||
                                          QString::fromUtf8(c.postscript).startsWith("C059"));
}

// Case and surrounding blanks in the family do not change the face found, and style 0 resolves as
// regular upright, the same as kRegular.
INSTANTIATE_TEST_SUITE_P(
    Families, FontResolveTest,
    ::testing::Values(ResolveCase{"Arial", kRegular, "LiberationSans"},
                      ResolveCase{"Arial", kBold, "LiberationSans-Bold"},
                      ResolveCase{"Arial", kItalic, "LiberationSans-Italic"},
                      ResolveCase{"Arial", kBoldItalic, "LiberationSans-BoldItalic"},
                      ResolveCase{"Arial", 0, "LiberationSans"},
                      ResolveCase{"arial", kRegular, "LiberationSans"},
                      ResolveCase{"ARIAL", kBold, "LiberationSans-Bold"},
                      ResolveCase{"  Arial ", kRegular, "LiberationSans"},
                      ResolveCase{"Times New Roman", kRegular, "LiberationSerif"},
                      ResolveCase{"Times New Roman", kBoldItalic, "LiberationSerif-BoldItalic"},
                      ResolveCase{"times new roman", kItalic, "LiberationSerif-Italic"},
                      // fontconfig's Helvetica twin, CFF outlines
                      ResolveCase{"Helvetica", kRegular, "NimbusSans-Regular"},
                      ResolveCase{"Nimbus Sans", kBoldItalic, "NimbusSans-BoldItalic"},
                      ResolveCase{"C059", kBold, "C059-Bold"}, ResolveCase{"C059", kItalic, "C059-Italic"},
                      ResolveCase{"Courier New", kRegular, "LiberationMono"},
                      ResolveCase{"Open Sans", kBold, "OpenSans-Bold"},
                      ResolveCase{"DejaVu Sans", kRegular, "DejaVuSans"}));

TEST(FontResolve, UnknownOrEmptyNameFallsBackToADefaultSansFace) {
    // An unknown name, the empty name and an asterisk all land on one of two sans faces that still
    // measure text.
    for (const char* name : {"No Such Font Anywhere 123", "", "*"}) {
        auto face = FontFace::resolve(QString::fromUtf8(name), kRegular);
        ASSERT_NE(face, nullptr) << name;
        const QString ps = face->postscriptName();
        EXPECT_TRUE(ps == "DejaVuSans" || ps == "LiberationSans") << name << " -> " << ps.toStdString();
        EXPECT_GT(face->textWidth("Hello", 10), 0) << name;
    }
    // A bold request for an unknown family still finds a bold face.
    EXPECT_TRUE(FontFace::resolve("No Such Font Anywhere 123", kBold)->isBold());
}

// resolve hands back the same pointer for the same face, whatever name led there, so comparing
// pointers compares faces; another weight gives another object.
TEST(FontResolve, SameFaceIsSharedWhateverTheSpelling) {
    auto a = FontFace::resolve("Arial", kRegular);
    EXPECT_EQ(a, FontFace::resolve("Arial", kRegular));
    EXPECT_EQ(a, FontFace::resolve("arial", kRegular));
    // "Arimo" lands on the very same file, so it shares the loaded face.
    EXPECT_EQ(a, FontFace::resolve("Arimo", kRegular));
    EXPECT_NE(a, FontFace::resolve("Arial", kBold));
}

// Liberation Sans has Arial's advance widths (2048 units per em):
// H 1479, e 1139, l 455, o 1139.
constexpr double kHelloUnits = 1479 + 1139 + 455 + 455 + 1139;

TEST(FontMetrics, WidthIsTheSumOfAdvanceWidths) {
    auto face = FontFace::resolve("Arial", kRegular);
    EXPECT_EQ(face->unitsPerEm(), 2048);
    // 4667 units over 2048 per em at size 10 is about 22.79, and size 25 scales it the same way to
    // about 56.97.
    EXPECT_NEAR(face->textWidth("Hello", 10), kHelloUnits / 2048 * 10, 1e-9);
    EXPECT_NEAR(face->textWidth("Hello", 25), kHelloUnits / 2048 * 25, 1e-9);
    EXPECT_NEAR(face->textWidth("Hello", 20), 2 * face->textWidth("Hello", 10), 1e-9);
    EXPECT_NEAR(face->textWidth("He", 10) + face->textWidth("llo", 10), face->textWidth("Hello", 10), 1e-9);
    EXPECT_GT(FontFace::resolve("Arial", kBold)->textWidth("Hello", 10), face->textWidth("Hello", 10));
}

// Size 0 zeroes every metric, and empty text is 0 at any size.
TEST(FontMetrics, ZeroSizeAndEmptyTextMeasureZero) {
    auto face = FontFace::resolve("Arial", kRegular);
    EXPECT_EQ(face->textWidth("Hello", 0), 0.0);
    EXPECT_EQ(face->textWidth("", 12), 0.0);
    EXPECT_EQ(face->ascent(0), 0.0);
    EXPECT_EQ(face->descent(0), 0.0);
}

TEST(FontMetrics, AscentAboveAndDescentBelowTheBaseline) {
    for (const char* family : {"Arial", "Times New Roman", "Open Sans", "unknown font"}) {
        auto face = FontFace::resolve(family, kRegular);
        EXPECT_GT(face->ascent(12), 0) << family;
        EXPECT_LT(face->descent(12), 0) << family;
        EXPECT_LT(face->ascent(12), 12 * 1.3) << family;
        EXPECT_GT(face->descent(12), -12 * 0.5) << family;
        EXPECT_NEAR(face->ascent(24), 2 * face->ascent(12), 1e-9) << family;
    }
    // Liberation Sans's hhea metrics, as Arial has them: 1854 and -434.
    auto arial = FontFace::resolve("Arial", kRegular);
    // At size 10 these come to about 9.053 and -2.119.
    EXPECT_NEAR(arial->ascent(10), 1854.0 / 2048 * 10, 1e-9);
    EXPECT_NEAR(arial->descent(10), -434.0 / 2048 * 10, 1e-9);
}

TEST(FontMetrics, CharactersOutsideTheFaceCountAsNotdefOnce) {
    auto face = FontFace::resolve("Arial", kRegular);
    // glyphFor returns glyph 0, the notdef glyph, for a character the face lacks, and textWidth
    // counts that glyph's advance in its place.
    EXPECT_NE(face->glyphFor(U'é'), 0u);
    EXPECT_NE(face->glyphFor(U'€'), 0u);
    EXPECT_EQ(face->glyphFor(U'\u4E2D'), 0u);  // a CJK ideograph Liberation Sans lacks
    const double notdef = face->advanceUnits(0) * 10.0 / face->unitsPerEm();
    EXPECT_NEAR(face->textWidth(QString::fromUtf8("\u4E2D"), 10), notdef, 1e-9);
    // A character beyond the BMP is one character, not two surrogate halves.
    EXPECT_NEAR(face->textWidth(QString::fromUtf8("\U0001F600"), 10), notdef, 1e-9);
}

}  // namespace
