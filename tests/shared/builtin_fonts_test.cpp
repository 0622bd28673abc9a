/*
 * Checks the PDF texts made for each built-in face: a font dictionary, a font descriptor and a
 * hex-encoded, compressed font program. It checks the key order, the marker references and the
 * metrics of those texts. It inflates the program and compares it byte for byte with the installed
 * font file. It re-measures glyph widths through Qt. It then hand-builds a one-page PDF from the
 * three texts and checks it with qpdf and Poppler. The markers *FX1* and *FX2* must be replaced by
 * object numbers before the texts form a valid PDF. Faces whose font file is not installed are
 * skipped, not failed.
 */
#include <gtest/gtest.h>

#include "shared/builtin_fonts.h"
#include "shared/drawing_helpers.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <poppler-qt6.h>
#include <QFile>

#include <QRawFont>
#include <QRegularExpression>
#include <memory>

namespace {

using Module1::BuiltinFace;

// Lists every face once, in the same order as the names in builtin_face_names. It feeds the
// parameterised suite.
const BuiltinFace kAllFaces[] = {
    BuiltinFace::OpenSans,        BuiltinFace::OpenSans_Italic,
    BuiltinFace::OpenSans_Bold,   BuiltinFace::OpenSans_BoldItalic,
    BuiltinFace::TimesRoman,      BuiltinFace::TimesRoman_Italic,
    BuiltinFace::TimesRoman_Bold, BuiltinFace::TimesRoman_BoldItalic,
};

// Assumes every Times face compares at or above TimesRoman and every Open Sans face below it, so
// the enumerator order matters.
bool is_times(BuiltinFace face) { return face >= BuiltinFace::TimesRoman; }

// Passes the object as Latin-1 bytes together with the key. The value comes back as text, for
// example "*FX1* 0 R" or "[...]" for an array.
QString property(const QString& object, const char* key) {
    return Module1::get_property(object.toLatin1(), QString::fromLatin1(key));
}

// Keys must stand in the given order.
void expect_order(const QString& object, const QStringList& keys) {
    // Starting at -1 means the first key only has to be present. A missing key gives indexOf -1,
    // which can never exceed last, so it fails.
    qsizetype last = -1;
    for (const QString& key : keys) {
        const qsizetype at = object.indexOf("/" + key);
        EXPECT_GT(at, last) << key.toStdString() << " in " << object.left(120).toStdString();
        last = at;
    }
}

// Runs once per face. SetUp skips the face when its font file is absent, so the metric checks run
// only where the font is installed.
class BuiltinFontsTest : public ::testing::TestWithParam<BuiltinFace> {
protected:
    void SetUp() override {
        if (!QFile::exists(Module1::builtin_font_file(GetParam())))
            GTEST_SKIP() << "font file missing: " << Module1::builtin_font_file(GetParam()).toStdString();
    }
};

TEST(BuiltinFaces, NamesAndLookup) {
    EXPECT_EQ(Module1::builtin_face_names(),
              (QStringList{"OpenSans-Regular", "OpenSans-Italic", "OpenSans-Bold", "OpenSans-Bold Italic",
                           "TimesRoman-Regular", "TimesRoman-Italic", "TimesRoman-Bold",
                           "TimesRoman-Bold Italic"}));
    // Lookup ignores case. A name that is not a built-in face gives an empty optional rather than
    // a default face.
    EXPECT_EQ(Module1::builtin_face("opensans-bold italic"), BuiltinFace::OpenSans_BoldItalic);
    EXPECT_EQ(Module1::builtin_face("TimesRoman-Italic"), BuiltinFace::TimesRoman_Italic);
    EXPECT_FALSE(Module1::builtin_face("Arial").has_value());
}

TEST_P(BuiltinFontsTest, DictionaryAndDescriptorLayout) {
    const Module1::BuiltinFontTexts& texts = Module1::builtin_font(GetParam());
    ASSERT_TRUE(texts.ok()) << texts.error.toStdString();
    const QString& dictionary = texts.dictionary;
    const QString& descriptor = texts.descriptor;
    EXPECT_TRUE(dictionary.startsWith("<<") && dictionary.endsWith(">>"));
    EXPECT_FALSE(dictionary.contains('\r') || dictionary.contains('\n'));
    // The dictionary keys must appear in exactly this order, not the usual alphabetical or
    // Type-first order.
    expect_order(dictionary, {"Subtype", "FontDescriptor", "LastChar", "Widths", "BaseFont", "FirstChar",
                              "Encoding", "Type"});
    // The marker *FX1* later becomes the descriptor's object number, which is 6 in EmbedsIntoAPdf.
    EXPECT_EQ(property(dictionary, "FontDescriptor"), "*FX1* 0 R");
    EXPECT_EQ(property(dictionary, "Encoding"), "");  // a name value: "/WinAnsiEncoding" follows
    EXPECT_TRUE(dictionary.contains("/Encoding/WinAnsiEncoding"));
    EXPECT_TRUE(dictionary.contains("/Subtype/TrueType"));

    const int first = property(dictionary, "FirstChar").toInt();
    const int last = property(dictionary, "LastChar").toInt();
    // TimesRoman regular ends at code 174, the other Times faces at 169, and Open Sans at 255.
    // Open Sans starts at 0 and Times at 32. So, for example, TimesRoman has 174 - 32 + 1 = 143
    // widths and Open Sans has 256.
    const int expected_last = GetParam() == BuiltinFace::TimesRoman ? 174 : is_times(GetParam()) ? 169 : 255;
    EXPECT_EQ(first, is_times(GetParam()) ? 32 : 0);
    EXPECT_EQ(last, expected_last);
    QString widths = property(dictionary, "Widths");
    ASSERT_TRUE(widths.startsWith('[') && widths.endsWith(']'));
    // Strips the brackets and splits on single spaces, so the widths must be separated by exactly
    // one space with none at either end.
    EXPECT_EQ(widths.mid(1, widths.size() - 2).split(' ').size(), last - first + 1);

    EXPECT_TRUE(descriptor.startsWith("<<") && descriptor.endsWith(">>"));
    // The descriptor has its own fixed key order, checked the same way as the dictionary's.
    expect_order(descriptor,
                 {"StemV", "FontName", "FontFile2", "FontStretch", "FontWeight", "Flags", "Descent",
                  "FontBBox", "Ascent", "FontFamily", "CapHeight", "XHeight", "Type", "ItalicAngle"});
    // The marker *FX2* later becomes the program's object number, which is 7 in EmbedsIntoAPdf.
    EXPECT_EQ(property(descriptor, "FontFile2"), "*FX2* 0 R");
    EXPECT_GT(property(descriptor, "Ascent").toInt(), 0);
    EXPECT_LT(property(descriptor, "Descent").toInt(), 0);
    // The bounding box's bottom (second entry) must equal Descent and its top (fourth entry) must
    // equal Ascent, compared as the same text.
    const QStringList bbox = property(descriptor, "FontBBox").remove('[').remove(']').split(' ');
    ASSERT_EQ(bbox.size(), 4);
    EXPECT_EQ(bbox[1], property(descriptor, "Descent"));
    EXPECT_EQ(bbox[3], property(descriptor, "Ascent"));
}

// The numbers of the Open Sans faces are those of the font files themselves.
TEST(BuiltinFaces, OpenSansNumbers) {
    // One row per Open Sans face: the expected name texts and every descriptor number, compared as
    // integers after toInt.
    struct Row {
        BuiltinFace face;
        const char* base_font;
        const char* font_name;
        int flags, italic, weight, stem_v, ascent, descent, cap, x_height;
        const char* bbox;
    };
    const Row rows[] = {
        {BuiltinFace::OpenSans, "OpenSans", "OpenSans", 32, 0, 400, 84, 1048, -271, 714, 535,
         "[-550 -271 1204 1048]"},
        {BuiltinFace::OpenSans_Italic, "OpenSans-Italic", "OpenSans,Italic", 96, -12, 400, 84, 1048, -268,
         714, 535, "[-498 -268 1231 1048]"},
        {BuiltinFace::OpenSans_Bold, "OpenSans-Bold", "OpenSans,Bold", 32, 0, 700, 148, 1069, -293, 714, 546,
         "[-619 -293 1319 1069]"},
        {BuiltinFace::OpenSans_BoldItalic, "OpenSans-BoldItalic", "OpenSans,BoldItalic", 96, -12, 700, 144,
         1069, -293, 714, 546, "[-513 -293 1293 1069]"},
    };
    for (const Row& r : rows) {
        // Skipping inside the loop ends the whole test at the first missing face. Rows already
        // checked still count.
        if (!QFile::exists(Module1::builtin_font_file(r.face))) GTEST_SKIP() << "Open Sans missing";
        const Module1::BuiltinFontTexts& t = Module1::builtin_font(r.face);
        ASSERT_TRUE(t.ok());
        // The trailing "/" makes the name end where the next key begins. So "OpenSans" cannot
        // match inside "OpenSans-Italic".
        EXPECT_TRUE(t.dictionary.contains(QString("/BaseFont/%1/").arg(r.base_font))) << r.base_font;
        EXPECT_TRUE(t.descriptor.contains(QString("/FontName/%1/").arg(r.font_name))) << r.font_name;
        EXPECT_EQ(property(t.descriptor, "FontFamily"), "(Open Sans)");
        EXPECT_EQ(property(t.descriptor, "Flags").toInt(), r.flags);
        EXPECT_EQ(property(t.descriptor, "ItalicAngle").toInt(), r.italic);
        EXPECT_EQ(property(t.descriptor, "FontWeight").toInt(), r.weight);
        EXPECT_EQ(property(t.descriptor, "StemV").toInt(), r.stem_v);
        EXPECT_EQ(property(t.descriptor, "Ascent").toInt(), r.ascent) << r.base_font;
        EXPECT_EQ(property(t.descriptor, "Descent").toInt(), r.descent) << r.base_font;
        EXPECT_EQ(property(t.descriptor, "CapHeight").toInt(), r.cap) << r.base_font;
        EXPECT_EQ(property(t.descriptor, "XHeight").toInt(), r.x_height) << r.base_font;
        EXPECT_EQ(property(t.descriptor, "FontBBox"), r.bbox) << r.base_font;
        // codes 0 to 31 have no glyph: the width of .notdef
        const QStringList widths = property(t.dictionary, "Widths").remove('[').remove(']').split(' ');
        // FirstChar is 0 for Open Sans, so each code is also its index into the widths list.
        for (int code = 0; code < 32; ++code) EXPECT_EQ(widths[code], "600") << code;
    }
}

// The Times faces carry the name and family of the embedded Liberation Serif font, and no
// TimesNewRoman name.
TEST(BuiltinFaces, SerifFacesNameTheEmbeddedFace) {
    if (!QFile::exists(Module1::builtin_font_file(BuiltinFace::TimesRoman_Bold))) GTEST_SKIP();
    const Module1::BuiltinFontTexts& t = Module1::builtin_font(BuiltinFace::TimesRoman_Bold);
    ASSERT_TRUE(t.ok());
    EXPECT_TRUE(t.dictionary.contains("/BaseFont/LiberationSerif-Bold/"));
    EXPECT_TRUE(t.descriptor.contains("/FontName/LiberationSerif-Bold/"));
    EXPECT_EQ(property(t.descriptor, "FontFamily"), "(Liberation Serif)");
    EXPECT_FALSE(t.dictionary.contains("TimesNewRoman"));
    EXPECT_EQ(property(t.descriptor, "Flags").toInt(), 34);
    EXPECT_EQ(property(t.descriptor, "FontWeight").toInt(), 700);
    EXPECT_EQ(property(t.descriptor, "StemV").toInt(), 136);
}

TEST_P(BuiltinFontsTest, ProgramIsTheInstalledFontAndWidthsAgreeWithIt) {
    const Module1::BuiltinFontTexts& texts = Module1::builtin_font(GetParam());
    ASSERT_TRUE(texts.ok());
    // The hex text must be upper case, so comparing it with its upper-cased copy must show no
    // change.
    EXPECT_EQ(texts.program_hex, texts.program_hex.toUpper());
    // The decoded bytes are a whole object body. They hold a stream dictionary giving Length (the
    // compressed size) and Length1 (the uncompressed size), then CRLF after "stream", then the
    // compressed data and a closing tail.
    const QByteArray object = QByteArray::fromHex(texts.program_hex.toLatin1());
    const QRegularExpression head("^<</Length (\\d+)/Filter/FlateDecode/Length1 (\\d+)>>stream\r\n");
    const QRegularExpressionMatch match = head.match(QString::fromLatin1(object.left(80)));
    ASSERT_TRUE(match.hasMatch());
    const int length = match.captured(1).toInt();
    const int length1 = match.captured(2).toInt();
    // The Times programs end with a CR after endobj, and the Open Sans programs do not.
    const QByteArray tail = is_times(GetParam()) ? "\rendstream\rendobj\r" : "\rendstream\rendobj";
    // Header plus Length plus tail must add up to the whole size, so Length counts exactly the
    // compressed bytes between them.
    ASSERT_EQ(object.size(), match.capturedLength(0) + length + tail.size());
    EXPECT_TRUE(object.endsWith(tail));

    QFile file(Module1::builtin_font_file(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray installed = file.readAll();
    EXPECT_EQ(length1, installed.size());
    QByteArray zlib = object.mid(match.capturedLength(0), length);
    const quint32 size = quint32(length1);
    // qUncompress expects a four-byte big-endian uncompressed size before the zlib data. Each
    // prepend goes in front of the last, so the high byte ends up first. For example, a size of
    // 0x0001E240 gives the bytes 00 01 E2 40.
    zlib.prepend(char(size & 0xFF))
        .prepend(char((size >> 8) & 0xFF))
        .prepend(char((size >> 16) & 0xFF))
        .prepend(char((size >> 24) & 0xFF));
    EXPECT_EQ(qUncompress(zlib), installed);

    // Widths measured again through Qt's own font reader.
    QRawFont raw(installed, 1000, QFont::PreferNoHinting);
    // Pixel size 1000 with design metrics gives advances on the same 1000-unit scale as Widths.
    // The 0.51 tolerance allows for the widths being rounded to whole numbers.
    ASSERT_TRUE(raw.isValid());
    const QStringList widths = property(texts.dictionary, "Widths").remove('[').remove(']').split(' ');
    const int first = property(texts.dictionary, "FirstChar").toInt();
    for (const char* sample : {"A", "a", "W", "1", " ", "(", "~"}) {
        // The sample's Latin-1 code indexes Widths after subtracting FirstChar. For example, "A"
        // is 65, which is index 33 for a Times face (first 32) and index 65 for Open Sans.
        const int code = sample[0];
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromLatin1(sample));
        ASSERT_EQ(glyphs.size(), 1);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        EXPECT_NEAR(widths[code - first].toDouble(), advances[0].x(), 0.51) << sample;
    }
    // "é" (233) is in every Open Sans table and past the serif tables' end.
    if (!is_times(GetParam())) {
        // FirstChar is 0 for Open Sans, so index 233 is the code itself.
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(0xE9)));
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        EXPECT_NEAR(widths[233].toDouble(), advances[0].x(), 0.51);
    }
}

// The three texts, numbers filled in, make a font a PDF viewer uses.
TEST_P(BuiltinFontsTest, EmbedsIntoAPdf) {
    // Builds a minimal PDF by hand. Objects 1 to 6 come from the list, numbered i + 1, and object
    // 7 is the font program.
    const Module1::BuiltinFontTexts& texts = Module1::builtin_font(GetParam());
    ASSERT_TRUE(texts.ok());
    const QByteArray content = "BT /F1 24 Tf 20 40 Td (Hello) Tj ET";
    // The page names object 4 for its contents and object 5 as F1. The dictionary (5) points to
    // the descriptor via *FX1* → 6, and the descriptor points to the program via *FX2* → 7.
    QList<QByteArray> objects = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Count 1/Kids[3 0 R]>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]/Resources<</Font<</F1 5 0 R>>>>/Contents 4 0 R>>",
        "<</Length " + QByteArray::number(content.size()) + ">>stream\n" + content + "\nendstream",
        QString(texts.dictionary).replace("*FX1*", "6").toLatin1(),
        QString(texts.descriptor).replace("*FX2*", "7").toLatin1(),
    };
    QByteArray pdf = "%PDF-1.5\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each offset is taken before its object is appended, because the xref table needs the
        // byte position where "n 0 obj" starts.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The program bytes already end with endstream and endobj, so only the "7 0 obj" header is
    // written ahead of them.
    offsets.append(pdf.size());
    // The program text is a whole object body, "endobj" included.
    pdf += "7 0 obj\n" + QByteArray::fromHex(texts.program_hex.toLatin1()) + "\n";
    const qsizetype xref = pdf.size();
    // There are eight entries: the free entry 0 and objects 1 to 7. Each entry is exactly 20
    // bytes, a 10-digit offset, generation, flag and line end.
    pdf += "xref\n0 8\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size 8/Root 1 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";

    TempFolder temp;
    QFile file(temp.file("face.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QString log;
    // Three readers must agree: qpdf finds no structural error, the page text reads "Hello", and
    // Poppler reports exactly one embedded TrueType font.
    EXPECT_TRUE(pdf_inspect::qpdfCheck(file.fileName(), &log)) << log.toStdString();
    EXPECT_EQ(pdf_inspect::pageText(file.fileName(), 1).trimmed(), "Hello");
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file.fileName());
    ASSERT_TRUE(document);
    const QList<Poppler::FontInfo> fonts = document->fonts();
    ASSERT_EQ(fonts.size(), 1);
    EXPECT_TRUE(fonts[0].isEmbedded());
    EXPECT_EQ(fonts[0].type(), Poppler::FontInfo::TrueType);
}

// Instantiates BuiltinFontsTest once for each of the eight faces in kAllFaces.
INSTANTIATE_TEST_SUITE_P(AllFaces, BuiltinFontsTest, ::testing::ValuesIn(kAllFaces));

}  // namespace
