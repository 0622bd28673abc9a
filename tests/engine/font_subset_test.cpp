/*
 * Tests that FontSubset turns text into two-byte codes and writes a Type0 font whose embedded
 * program holds only the glyphs used. writeSample builds a one-page PDF, calling encode before
 * write. The written file is then checked four ways: qpdf --check, poppler text extraction,
 * reading the objects back through ReadBack, and opening the embedded program with FreeType
 * through LoadedProgram. Parameterized cases cover TrueType and CFF faces; the single tests cover
 * a CID-keyed fixture, where the text lands on the page, the widths, missing characters, subset
 * tags, an empty subset and the ToUnicode CMap builder.
 */
#include "engine/font_subset.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

#include "engine/font_cmap.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

// Style values handed as they stand to FontFace::resolve, next to the family name.
constexpr int kRegular = 1280;
constexpr int kBoldItalic = 734003201;

// Uppercase hex of each byte, high nibble first, for a <...> string in the content stream: bytes
// 0x00 0x2B give "002B". Going through unsigned char keeps bytes above 0x7F from shifting as
// negative values.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A one-page Letter PDF with `text` set by `subset` at 12 pt, baseline start at (72, 700),
// built with qpdf directly the way the engine does it: encode while the page is made,
// write the font once at the end.
void writeSample(const QString& path, FontSubset& subset, const QString& text) {
    QPDF doc;
    doc.emptyPDF();
    // Tf selects /F1 at 12 pt, Td moves to (72, 700) and Tj shows the encoded string; encode runs
    // here, before write, so the font written next covers these glyphs.
    const std::string content = "BT /F1 12 Tf 72 700 Td <" + hex(subset.encode(text)) + "> Tj ET\n";

    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", subset.write(doc));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fonts);
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&doc, content));
    // Passing false to addPage appends the page at the end; the page object is made indirect
    // first.
    QPDFPageDocumentHelper(doc).addPage(doc.makeIndirectObject(page), false);

    const QByteArray name = QFile::encodeName(path);  // the writer keeps the pointer until write()
    QPDFWriter writer(doc, name.constData());
    writer.write();
}

// The written file read back with qpdf; keeps the QPDF alive as long as handles are used.
struct ReadBack {
    // at(0) throws if the file has no pages, so a file written without its page fails loudly here.
    explicit ReadBack(const QString& path) {
        pdf.processFile(path.toLocal8Bit().constData());
        font = QPDFPageDocumentHelper(pdf)
                   .getAllPages()
                   .at(0)
                   .getObjectHandle()
                   .getKey("/Resources")
                   .getKey("/Font")
                   .getKey("/F1");
    }
    // The first descendant is the CIDFont; a missing key gives a null handle, so fontFile() is not
    // a stream for a CFF font, which the test relies on.
    QPDFObjectHandle cidFont() { return font.getKey("/DescendantFonts").getArrayItem(0); }
    QPDFObjectHandle fontFile() { return cidFont().getKey("/FontDescriptor").getKey("/FontFile2"); }
    QPDFObjectHandle openTypeFile() { return cidFont().getKey("/FontDescriptor").getKey("/FontFile3"); }
    QPDF pdf;
    QPDFObjectHandle font;
};

// The marker strings make a failed load or a missing page show up as a readable mismatch; an empty
// QRectF asks poppler for the whole page's text.
QString extractText(const QString& path) {
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc) return QStringLiteral("<unreadable>");
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    return page ? page->text(QRectF()).trimmed() : QStringLiteral("<no page>");
}

// Gives qpdf's exit code, 0 meaning the check passed, and -1 if qpdf does not finish within 30
// seconds (including when it cannot start) or if it crashes.
int qpdfCheck(const QString& path) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (!qpdf.waitForFinished(30000)) return -1;
    return qpdf.exitStatus() == QProcess::NormalExit ? qpdf.exitCode() : -1;
}

// An embedded font program opened with FreeType: how many outline points a
// glyph has (0 for a glyph the subset emptied, -1 for none at all).
class LoadedProgram {
public:
    // If either FreeType step fails, face_ stays null and loaded() is false; hasTable and points
    // must only be called on a loaded program. FreeType reads the caller's buffer in place, so
    // `program` has to outlive this object.
    explicit LoadedProgram(const std::shared_ptr<Buffer>& program) {
        if (FT_Init_FreeType(&lib_) != 0) return;
        if (FT_New_Memory_Face(lib_, program->getBuffer(), static_cast<FT_Long>(program->getSize()), 0,
                               &face_) != 0)
            face_ = nullptr;
    }
    // The face is freed before the library that owns it.
    ~LoadedProgram() {
        if (face_) FT_Done_Face(face_);
        if (lib_) FT_Done_FreeType(lib_);
    }
    bool loaded() const { return face_ != nullptr; }
    bool hasTable(FT_ULong tag) const {
        FT_ULong length = 0;
        // A null buffer asks FreeType only for the table's length; an error or a zero length
        // counts as no table.
        return FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) == 0 && length > 0;
    }
    int points(uint32_t glyph) const {
        // FT_LOAD_NO_SCALE loads the outline in font units without hinting; a glyph whose outline
        // the subset emptied loads with zero points.
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
        return static_cast<int>(face_->glyph->outline.n_points);
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

// A face to resolve by family and style, the text to set in it, and the PostScript name expected
// without its subset tag.
struct EmbedCase {
    const char* family;
    int style;
    const char* text;
    const char* postscript;
};

// Each parameter gets its own TempFolder for the files it writes.
class FontEmbedTest : public ::testing::TestWithParam<EmbedCase> {
protected:
    TempFolder temp;
};

// TrueType outlines go in as a CIDFontType2 with a FontFile2; CFF outlines as
// a CIDFontType0 whose FontFile3 is the subset OpenType file. Neither kind of
// face here is CID-keyed, so the codes are the glyph ids either way.
TEST_P(FontEmbedTest, WritesASubsetType0FontWhoseTextExtracts) {
    const EmbedCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    auto face = FontFace::resolve(c.family, c.style);
    // Confirms which installed face the family resolved to, as with Arial resolving to
    // LiberationSans, before anything else is checked.
    ASSERT_EQ(face->postscriptName().toStdString(), c.postscript);
    // Decides the expected CIDFont subtype and whether the program is found under /FontFile3 or
    // /FontFile2.
    const bool cff = face->hasCffOutlines();
    FontSubset subset(face);
    // The codes are kept to check the first character's code against its glyph id below.
    const std::string codes = subset.encode(text);
    const QString path = temp.file("sample.pdf");
    writeSample(path, subset, text);

    EXPECT_EQ(qpdfCheck(path), 0);
    EXPECT_EQ(extractText(path), text);

    ReadBack back(path);
    EXPECT_EQ(back.font.getKey("/Subtype").getName(), "/Type0");
    EXPECT_EQ(back.font.getKey("/Encoding").getName(), "/Identity-H");
    EXPECT_TRUE(back.font.getKey("/ToUnicode").isStream());
    // A subset name is six capital letters, a plus and the PostScript name, such as
    // /ABCDEF+LiberationSans; the name is escaped so any regex character in it matches literally.
    const QRegularExpression tagged(QStringLiteral("^/[A-Z]{6}\\+") +
                                    QRegularExpression::escape(c.postscript) + "$");
    // All three names must carry the tag: the Type0 font's, the CIDFont's and the descriptor's.
    for (QPDFObjectHandle name : {back.font.getKey("/BaseFont"), back.cidFont().getKey("/BaseFont"),
                                  back.cidFont().getKey("/FontDescriptor").getKey("/FontName")})
        EXPECT_TRUE(tagged.match(QString::fromStdString(name.getName())).hasMatch()) << name.getName();

    QPDFObjectHandle file = cff ? back.openTypeFile() : back.fontFile();
    ASSERT_TRUE(file.isStream());
    const auto program = file.getStreamData();
    const qint64 installed = QFileInfo(face->filePath()).size();
    EXPECT_GT(program->getSize(), 0u);
    // The subset must be under half (CFF) or a quarter (TrueType) of the installed file: for a
    // 400000-byte TrueType file, under 100000 bytes.
    EXPECT_LT(static_cast<qint64>(program->getSize()) * (cff ? 2 : 4), installed)
        << program->getSize() << " of " << installed;
    if (cff) {
        EXPECT_EQ(back.cidFont().getKey("/Subtype").getName(), "/CIDFontType0");
        EXPECT_FALSE(back.cidFont().hasKey("/CIDToGIDMap"));  // not allowed in a CIDFontType0
        // The CFF program goes only under /FontFile3.
        EXPECT_FALSE(back.fontFile().isStream());
        EXPECT_EQ(file.getDict().getKey("/Subtype").getName(), "/OpenType");
    } else {
        EXPECT_EQ(back.cidFont().getKey("/Subtype").getName(), "/CIDFontType2");
        EXPECT_EQ(back.cidFont().getKey("/CIDToGIDMap").getName(), "/Identity");
        // /Length1 holds the program's length before any stream filter; it must equal the bytes
        // read back.
        EXPECT_EQ(file.getDict().getKey("/Length1").getIntValue(),
                  static_cast<long long>(program->getSize()));
    }

    // The codes are the glyph ids, and /W gives their advances.
    const uint32_t first = face->glyphFor(text.toUcs4().at(0));
    // Codes are big-endian: glyph 0x002B is written as the bytes 0x00 0x2B.
    EXPECT_EQ((uint8_t(codes[0]) << 8) | uint8_t(codes[1]), first);
    QPDFObjectHandle w = back.cidFont().getKey("/W");
    bool found = false;
    // /W is read as pairs of a starting id and an array of widths; runs that do not cover the
    // first glyph are skipped. Widths are thousandths of an em: an advance of 1479 in a 2048-unit
    // em gives 722.17, within 0.5 of 722.
    for (int i = 0; i + 1 < w.getArrayNItems(); i += 2) {
        const long long start = w.getArrayItem(i).getIntValue();
        QPDFObjectHandle widths = w.getArrayItem(i + 1);
        if (first < start || first >= start + widths.getArrayNItems()) continue;
        found = true;
        EXPECT_NEAR(widths.getArrayItem(int(first - start)).getIntValue(),
                    face->advanceUnits(first) * 1000.0 / face->unitsPerEm(), 0.5);
    }
    EXPECT_TRUE(found);

    // The program is a font FreeType reads, holding the used outlines only.
    const LoadedProgram embedded(program);
    ASSERT_TRUE(embedded.loaded());
    EXPECT_TRUE(embedded.hasTable(cff ? TTAG_CFF : TTAG_glyf));
    EXPECT_GT(embedded.points(first), 0);
    // None of the case texts has a Q, so its glyph keeps its id in the subset but loses its
    // outline.
    EXPECT_EQ(embedded.points(face->glyphFor(U'Q')), 0);
}

// Eight faces: the first four have TrueType outlines, the last four CFF, each expected name
// showing which installed face fontconfig picked.
INSTANTIATE_TEST_SUITE_P(
    Faces, FontEmbedTest,
    ::testing::Values(EmbedCase{"Arial", kRegular, "Héllo wörld 12,50 €", "LiberationSans"},
                      EmbedCase{"Times New Roman", kBoldItalic, "Prix: 99 € — Ça va?",
                                "LiberationSerif-BoldItalic"},
                      EmbedCase{"Open Sans", kRegular, "Ünïcödé ßøå", "OpenSans"},
                      EmbedCase{"DejaVu Sans", kRegular, "Ελληνικά Кириллица", "DejaVuSans"},
                      // CFF outlines
                      EmbedCase{"C059", kRegular, "Ça coûte 12,50 €", "C059-Roman"},
                      EmbedCase{"Nimbus Sans", kBoldItalic, "Héllo wörld", "NimbusSans-BoldItalic"},
                      EmbedCase{"Helvetica", kRegular, "Prix: 99", "NimbusSans-Regular"},
                      EmbedCase{"URW Bookman", kRegular, "Bookman 1-2-3", "URWBookman-Light"}));

// A CID-keyed CFF face is reached by the CIDs of its glyphs, through its bare
// CFF program. The test face is a few glyphs of Nimbus Sans whose CIDs run
// backwards from 1000 up, so the text must look exactly as it does in Nimbus
// Sans itself.
TEST(FontEmbed, ACidKeyedFaceIsWrittenByCidAndLooksLikeItsSource) {
    const QByteArray fixture = QFile::encodeName(QStringLiteral(OV_ENGINE_FIXTURES "/cid_keyed_test.otf"));
    ASSERT_TRUE(FcInit());
    // The fixture is added to fontconfig's application fonts only long enough to resolve it; the
    // clear has to come after resolve.
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(fixture.constData())));
    auto cidFace = FontFace::resolve("Ov Cid Test", kRegular);
    FcConfigAppFontClear(nullptr);  // the other tests see the installed fonts only
    ASSERT_EQ(cidFace->postscriptName(), "OvCidTest-Regular");
    ASSERT_TRUE(cidFace->hasCffOutlines());

    TempFolder temp;
    const QString text = QStringLiteral("Hello World 2025, a test.");
    FontSubset cid(cidFace);
    const std::string codes = cid.encode(text);
    const uint32_t h = cidFace->glyphFor(U'H');
    ASSERT_NE(h, 0u);
    // The fixture's CIDs start at 1000, so a CID can never be mistaken for its glyph id.
    EXPECT_GE(cidFace->cidFor(h), 1000u);
    // For a CID-keyed face the code is the CID, not the glyph id.
    EXPECT_EQ((uint8_t(codes[0]) << 8) | uint8_t(codes[1]), cidFace->cidFor(h));
    const QString cidPath = temp.file("cid.pdf");
    writeSample(cidPath, cid, text);

    // The same text in Nimbus Sans itself, as the reference rendering.
    FontSubset plain(FontFace::resolve("Nimbus Sans", kRegular));
    const QString plainPath = temp.file("plain.pdf");
    writeSample(plainPath, plain, text);

    EXPECT_EQ(qpdfCheck(cidPath), 0);
    EXPECT_EQ(extractText(cidPath), text);
    ReadBack back(cidPath);
    EXPECT_EQ(back.cidFont().getKey("/Subtype").getName(), "/CIDFontType0");
    ASSERT_TRUE(back.openTypeFile().isStream());
    // A CID-keyed face is embedded as a bare CFF program (CIDFontType0C), not as an OpenType file.
    EXPECT_EQ(back.openTypeFile().getDict().getKey("/Subtype").getName(), "/CIDFontType0C");
    // The widths are keyed by CID too, so the first run starts at 1000 or above.
    EXPECT_GE(back.cidFont().getKey("/W").getArrayItem(0).getIntValue(), 1000);
    const QImage a = pdf_inspect::render(cidPath, 1, 144);
    const QImage b = pdf_inspect::render(plainPath, 1, 144);
    ASSERT_FALSE(a.isNull());
    // Rendered at 144 dpi, the two pages must differ by a mean of under 0.01.
    EXPECT_LT(pdf_inspect::meanDifference(a, b), 0.01);
    // And the text is there to compare: two blank pages would compare equal too.
    int dark = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) dark += qGray(b.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
}

TEST(FontEmbed, RendersDarkPixelsWhereTheTextIsAndNowhereElse) {
    TempFolder temp;
    FontSubset subset(FontFace::resolve("Arial", kRegular));
    const QString path = temp.file("render.pdf");
    writeSample(path, subset, QStringLiteral("HHHHHHHH"));

    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    ASSERT_TRUE(doc);
    // At 72 dpi one pixel is one point, so the page is 792 pixels high and PDF coordinates map
    // straight to pixels once y is flipped.
    const QImage image = doc->page(0)->renderToImage(72, 72).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(image.height(), 792);
    // Eight capital H at 12 pt: about 69 points wide, cap height about 8.6 points.
    const QRect textBox(72, 792 - 700 - 9, 70, 9);
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128) continue;
            (textBox.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST(FontEmbed, EncodesBigEndianGlyphIdsAndWritesTheirWidths) {
    auto face = FontFace::resolve("Arial", kRegular);
    FontSubset subset(face);
    const std::string bytes = subset.encode(QStringLiteral("HH"));
    const uint32_t h = face->glyphFor(U'H');
    // Two characters give four bytes, two per glyph.
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), h >> 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), h & 0xff);
    EXPECT_EQ(bytes.substr(0, 2), bytes.substr(2, 2));

    QPDF doc;
    doc.emptyPDF();
    // The font is written into a fresh document with no page, since only its /W array is read.
    QPDFObjectHandle w = subset.write(doc).getKey("/DescendantFonts").getArrayItem(0).getKey("/W");
    // One run: [gid [width]], Arial's H being 1479 / 2048 of an em.
    ASSERT_EQ(w.getArrayNItems(), 2);
    EXPECT_EQ(w.getArrayItem(0).getIntValue(), static_cast<long long>(h));
    // 1479 * 1000 / 2048 = 722.17, written as 722.
    EXPECT_EQ(w.getArrayItem(1).getArrayItem(0).getIntValue(), 722);
}

TEST(FontEmbed, CharactersTheFaceLacksBecomeNotdefAndTheRestStillExtracts) {
    TempFolder temp;
    FontSubset subset(FontFace::resolve("Arial", kRegular));
    // The middle character is the one the face is expected to lack.
    const QString text = QString::fromUtf8("A\u4E2DB");
    const std::string bytes = subset.encode(text);
    ASSERT_EQ(bytes.size(), 6u);
    // The missing character is coded as glyph 0, .notdef, the bytes 00 00.
    EXPECT_EQ(bytes.substr(2, 2), std::string("\0\0", 2));

    const QString path = temp.file("notdef.pdf");
    writeSample(path, subset, text);
    EXPECT_EQ(qpdfCheck(path), 0);
    const QString extracted = extractText(path);
    // Only the ends are checked, since the ToUnicode CMap gives .notdef no character and what
    // appears between A and B is not fixed.
    EXPECT_TRUE(extracted.startsWith('A')) << extracted.toStdString();
    EXPECT_TRUE(extracted.endsWith('B')) << extracted.toStdString();
}

TEST(FontEmbed, SubsetKeepsGlyphIdsAndOnlyTheUsedOutlines) {
    auto face = FontFace::resolve("Arial", kRegular);
    FontSubset subset(face);
    subset.encode(QStringLiteral("Hi"));
    QPDF doc;
    doc.emptyPDF();
    QPDFObjectHandle font = subset.write(doc);
    const auto program = font.getKey("/DescendantFonts")
                             .getArrayItem(0)
                             .getKey("/FontDescriptor")
                             .getKey("/FontFile2")
                             .getStreamData();

    const LoadedProgram embedded(program);
    ASSERT_TRUE(embedded.loaded());
    // Glyph ids keep their values in the subset, so the face's ids look up the embedded glyphs
    // directly.
    auto points = [&](char32_t c) { return embedded.points(face->glyphFor(c)); };
    EXPECT_GT(points(U'H'), 0);
    EXPECT_GT(points(U'i'), 0);
    // Z and e were never encoded, so their outlines are empty.
    EXPECT_EQ(points(U'Z'), 0);
    EXPECT_EQ(points(U'e'), 0);
}

TEST(FontEmbed, SubsetTagFollowsTheGlyphsUsed) {
    auto face = FontFace::resolve("Arial", kRegular);
    FontSubset a(face), b(face), c(face);
    a.encode(QStringLiteral("abc"));
    b.encode(QStringLiteral("cab"));
    c.encode(QStringLiteral("abd"));
    // The tag depends on the set of glyphs, not their order: "abc" and "cab" share a tag and "abd"
    // does not.
    EXPECT_EQ(a.subsetTag(), b.subsetTag());
    EXPECT_NE(a.subsetTag(), c.subsetTag());
    EXPECT_TRUE(QRegularExpression("^[A-Z]{6}$").match(QString::fromStdString(a.subsetTag())).hasMatch());
}

TEST(FontEmbed, EmptySubsetStillWritesAValidFont) {
    TempFolder temp;
    FontSubset subset(FontFace::resolve("Arial", kRegular));
    const QString path = temp.file("empty.pdf");
    // Empty text makes an empty <> string and a subset with no encoded glyphs, which must still
    // pass qpdf's check and extract as nothing.
    writeSample(path, subset, QString());
    EXPECT_EQ(qpdfCheck(path), 0);
    EXPECT_EQ(extractText(path), QString());
}

TEST(ToUnicodeCMap, WritesSurrogatePairsAndSplitsLongListsIntoBlocks) {
    // Glyph 5 maps to U+1F600, written as the UTF-16 pair D83D DE00; glyph 0 maps to "?" but must
    // be left out, so two entries make one block.
    std::map<uint32_t, std::u32string> glyphs{{0, U"?"}, {5, U"\U0001F600"}, {0x1234, U"é"}};
    std::string cmap = toUnicodeCMap(glyphs);
    EXPECT_NE(cmap.find("<0005> <D83DDE00>"), std::string::npos);
    EXPECT_NE(cmap.find("<1234> <00E9>"), std::string::npos);
    EXPECT_EQ(cmap.find("<0000> <003F>"), std::string::npos) << ".notdef must not claim a character";
    EXPECT_NE(cmap.find("2 beginbfchar"), std::string::npos);

    glyphs.clear();
    // 250 entries are split into blocks of at most 100 (100, 100 and 50), so three blocks.
    for (uint32_t g = 1; g <= 250; ++g) glyphs[g] = std::u32string(1, U'a');
    cmap = toUnicodeCMap(glyphs);
    size_t blocks = 0;
    for (size_t at = cmap.find("beginbfchar"); at != std::string::npos; at = cmap.find("beginbfchar", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 3u);
    EXPECT_NE(cmap.find("100 beginbfchar"), std::string::npos);
    EXPECT_NE(cmap.find("50 beginbfchar"), std::string::npos);
}

}  // namespace
