// The page tree and content streams read straight from a file's bytes: what
// they give for plainly written files, that they give nothing (so the parser
// reads the file) wherever a file is written any other way, and that the
// engine places pages so read exactly as it places pages the parser read.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <zlib.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/page_records.h"
#include "engine/pdf_engine.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

using engine::ObjectRef;

// A file of objects 1..n (object i is bodies[i - 1]; an empty body leaves
// the number free), with the layout its cross-reference gives.
struct Built {
    QString path;
    FileLayout layout;
};

Built build(const TempFolder& tmp, const std::vector<std::string>& bodies, const char* name = "f.pdf") {
    Built b;
    b.path = tmp.file(name);
    std::string out = "%PDF-1.7\n";
    b.layout.entries.assign(bodies.size() + 1, {});
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].empty()) continue;
        b.layout.entries[i + 1] = {1, 0, qint64(out.size()), 0};
        out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    b.layout.startxref = qint64(out.size());
    b.layout.carried = b.layout.startxref;
    b.layout.size = int(bodies.size()) + 1;
    out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f\r\n";
    for (size_t i = 1; i <= bodies.size(); ++i) {
        char row[24];
        const FileLayout::Entry& e = b.layout.entries[i];
        std::snprintf(row, sizeof row, "%010lld %05d %c\r\n", e.type ? (long long)e.offset : 0LL,
                      e.type ? 0 : 1, e.type ? 'n' : 'f');
        out += row;
    }
    out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(b.layout.startxref) + "\n%%EOF\n";
    b.layout.fileSize = qint64(out.size());
    QFile f(b.path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out.data(), qint64(out.size()));
    return b;
}

std::optional<std::vector<engine::PageRecord>> records(const Built& b, ObjectRef root = {2, 0}) {
    engine::SourceBytes bytes(b.path);
    EXPECT_TRUE(bytes.isOpen());
    engine::ObjectStreams streams;
    return engine::readPageRecords(bytes.window(), b.layout, streams, root);
}

std::optional<engine::ContentStream> content(const Built& b, ObjectRef ref) {
    engine::SourceBytes bytes(b.path);
    engine::ObjectStreams streams;
    return engine::readContentStream(bytes.window(), b.layout, streams, ref);
}

const char* kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";

}  // namespace

TEST(PageRecords, PagesTakeWhatTheNodesAboveThemGiveUnlessTheyGiveItThemselves) {
    TempFolder tmp;
    const Built b =
        build(tmp, {kCatalog,
                    "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox [0 0 600 800] /Rotate 90 "
                    "/Resources 10 0 R >>",
                    "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /CropBox [10 10 500 700]\n"
                    "   /Resources << /Font << /F1 11 0 R >> /X (a >> string \\) with (nested) parens) >> >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Contents [7 0 R 8 0 R]\n"
                    "   /Group << /S /Transparency /CS /DeviceRGB >> /Annots [<0A1b> (x) 1.5 true null] >>",
                    "<< /Type /Page /Parent 3 0 R /Contents 7 0 R /Rotate -90 >>",
                    "<</Type/Page/Parent 3 0 R/Contents 8 0 R/Resources 12 0 R%a comment /Rotate 180\n"
                    "/CropBox[ 0.5 .5 100.25 -20 ]/Thumb 9 0 R>>",
                    "", "", "", "", "", ""});
    const auto pages = records(b);
    ASSERT_TRUE(pages.has_value());
    ASSERT_EQ(pages->size(), 3u);
    const engine::PageRecord& p5 = (*pages)[0];
    const engine::PageRecord& p6 = (*pages)[1];
    const engine::PageRecord& p4 = (*pages)[2];
    EXPECT_EQ(p5.object, (ObjectRef{5, 0}));
    EXPECT_EQ(p6.object, (ObjectRef{6, 0}));
    EXPECT_EQ(p4.object, (ObjectRef{4, 0}));

    EXPECT_EQ(p5.media, QRectF(0, 0, 600, 800));
    EXPECT_EQ(p5.crop, QRectF(10, 10, 490, 690));
    EXPECT_EQ(p5.visibleBox(), QRectF(10, 10, 490, 690));
    EXPECT_EQ(p5.rotate, -90);
    EXPECT_FALSE(p5.resources.has_value());
    EXPECT_EQ(p5.resourcesText, "<< /Font << /F1 11 0 R >> /X (a >> string \\) with (nested) parens) >>");
    EXPECT_EQ(p5.contents, (std::vector<ObjectRef>{{7, 0}}));
    EXPECT_FALSE(p5.contentsArray);
    EXPECT_TRUE(p5.groupText.empty());

    // Its own resources and crop box, written with no spaces and a comment.
    EXPECT_EQ(p6.rotate, 90);
    EXPECT_EQ(p6.resources, (ObjectRef{12, 0}));
    EXPECT_TRUE(p6.resourcesText.empty());
    EXPECT_EQ(p6.crop, QRectF(0.5, -20, 99.75, 20.5));
    EXPECT_EQ(p6.visibleBox(), QRectF(0.5, 0, 99.75, 0.5));

    EXPECT_EQ(p4.media, QRectF(0, 0, 200, 300));
    EXPECT_TRUE(p4.crop.isEmpty());
    EXPECT_EQ(p4.visibleBox(), QRectF(0, 0, 200, 300));
    EXPECT_EQ(p4.rotate, 90);
    EXPECT_EQ(p4.resources, (ObjectRef{10, 0}));
    EXPECT_EQ(p4.contents, (std::vector<ObjectRef>{{7, 0}, {8, 0}}));
    EXPECT_TRUE(p4.contentsArray);
    EXPECT_EQ(p4.groupText, "<< /S /Transparency /CS /DeviceRGB >>");
}

// Readers pass over what in a page's /Contents is no stream; such a page
// leaves the file's tree read plainly, its content the references listed.
TEST(PageRecords, ContentsOfOtherKindsAreReadAsReadersTakeThem) {
    struct Case {
        const char* contents;
        std::vector<ObjectRef> refs;
        bool array;
    };
    const Case cases[] = {
        {"[4 0 R 7 5 0 R]", {{4, 0}, {5, 0}}, true},
        {"[4 0 R << /Odd true >> (text) [1 2] null]", {{4, 0}}, true},
        {"[ 7 ]", {}, true},
        {"[]", {}, true},
        {"null", {}, false},
        {"<< /Odd true >>", {}, false},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        const std::string page =
            std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents ") + c.contents + " >>";
        const auto pages = records(build(tmp, {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page,
                                               "<< /Length 0 >>\nstream\n\nendstream", "<< /Odd true >>"}));
        ASSERT_TRUE(pages.has_value());
        ASSERT_EQ(pages->size(), 1u);
        EXPECT_EQ(pages->front().contents, c.refs);
        EXPECT_EQ(pages->front().contentsArray, c.array);
    }
    // An array cut short is not read.
    EXPECT_FALSE(records(build(tmp, {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /Contents [4 0 R (open >>"})));
}

TEST(PageRecords, ATreeNotWrittenPlainlyGivesNoRecords) {
    struct Case {
        const char* name;
        std::vector<std::string> bodies;
        bool free3 = false;  // object 3 stands in an object stream
    };
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>";
    const std::string stream = "<< /Length 0 >>\nstream\n\nendstream";
    const std::vector<Case> cases = {
        {"the page in an object stream",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, stream},
         true},
        {"a page twice", {kCatalog, "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>", page, stream}},
        {"a loop",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>", stream}},
        {"a page without its type",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Parent 2 0 R /MediaBox [0 0 100 100] >>", stream}},
        {"a node with kids that is no /Pages",
         {kCatalog, "<< /Type /Page /Kids [3 0 R] /Count 1 >>", page, stream}},
        {"a root with a parent",
         {kCatalog, "<< /Type /Pages /Parent 3 0 R /Kids [3 0 R] /Count 1 >>", page, stream}},
        {"a box of three numbers",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /CropBox [0 0 100] >>", page, stream}},
        {"a box by reference to a dictionary",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox 4 0 R >>", page, "<< /Box 1 >>"}},
        {"a box by reference to a reference",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox 4 0 R >>", page, "5 0 R",
          "[0 0 100 100]"}},
        {"a box by reference to an array of references",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox 4 0 R >>", page,
          "[5 0 R 5 0 R 5 0 R 5 0 R]", "100"}},
        {"a box by reference to an object the file lacks",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox 9 0 R >>", page, stream}},
        {"a turn by reference to a name",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Rotate 4 0 R >>", page, "/Ninety"}},
        {"a turn by reference to a stream",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Rotate 4 0 R >>", page, stream}},
        {"a key written with an escape",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Med#69aBox [0 0 1 1] >>", page, stream}},
        {"a key twice", {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Kids [3 0 R] /Count 1 >>", page, stream}},
        {"a kid written in place",
         {kCatalog, "<< /Type /Pages /Kids [<< /Type /Page >>] /Count 1 >>", page, stream}},
        {"a node that is a stream",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Page /Length 0 >>\nstream\n\nendstream", stream}},
        {"resources neither a reference nor a dictionary",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources null >>", page, stream}},
        {"a string cut short",
         {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 /X (open >>", page, stream}},
        {"a node missing", {kCatalog, "<< /Type /Pages /Kids [3 0 R 9 0 R] /Count 2 >>", page, stream}},
    };
    TempFolder tmp;
    // Each case differs from this plain tree by what its name says.
    EXPECT_TRUE(records(build(tmp, {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, stream})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = build(tmp, c.bodies);
        if (c.free3) b.layout.entries[3] = {2, 0, 5, 0};
        EXPECT_FALSE(records(b).has_value());
    }
    // An offset that leads to another object than the one asked for.
    Built swapped = build(tmp, {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, stream});
    std::swap(swapped.layout.entries[3].offset, swapped.layout.entries[4].offset);
    EXPECT_FALSE(records(swapped).has_value());
}

TEST(PageRecords, ContentStreamsAreReadWhereOnlyTheirLengthAndFlateStand) {
    struct Case {
        const char* name;
        std::string dict;
        bool plain;
        bool flate;
    };
    const std::vector<Case> cases = {
        {"flate", "<< /Length 5 /Filter /FlateDecode >>", true, true},
        {"flate in an array", "<</Filter[/FlateDecode]/Length 5>>", true, true},
        {"no filter, a decoded length", "<< /Length 5 /DL 9 >>", true, false},
        {"parameters", "<< /Length 5 /Filter /FlateDecode /DecodeParms << /Predictor 12 >> >>", false, false},
        {"another filter", "<< /Length 5 /Filter /ASCIIHexDecode >>", false, false},
        {"two filters", "<< /Length 5 /Filter [/FlateDecode /ASCII85Decode] >>", false, false},
        {"a wrong length", "<< /Length 4 >>", false, false},
        {"another key", "<< /Length 5 /Type /XObject >>", false, false},
        {"the length twice", "<< /Length 5 /Length 5 >>", false, false},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build(tmp, {kCatalog, c.dict + "\nstream\nq Q 1\nendstream", "5"});
        const auto s = content(b, {2, 0});
        ASSERT_EQ(s.has_value(), c.plain);
        if (!s) continue;
        EXPECT_EQ(s->flate, c.flate);
        EXPECT_EQ(s->extent.begin, b.layout.entries[2].offset);
        EXPECT_EQ(s->extent.dataLength, 5);
        QFile f(b.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().mid(s->extent.dataBegin, 5), "q Q 1");
    }
    // A dictionary is no stream, and a number not written at an offset is none.
    const Built b = build(tmp, {kCatalog, "<< /Length 5 >>"});
    EXPECT_FALSE(content(b, {2, 0}).has_value());
    EXPECT_FALSE(content(b, {3, 0}).has_value());
    EXPECT_FALSE(content(b, {2, 1}).has_value());
}

// Most writers give a stream's /Length as a number object of its own,
// written after the data or packed in an object stream with the file's
// other small objects. The content is read where it stands either way: a
// reader that gave up on it would have the parser decode the whole object
// stream for that one number.
TEST(PageRecords, ContentStreamsAreReadWhereTheirLengthIsAnObjectOfItsOwn) {
    // Object 2 the content, 3 its length at an offset, 4 an object stream
    // holding objects 5 (a dictionary) and 6 (the length), 7 a reference
    // where a length should be.
    const std::string packed = "5 0 6 6\n<< >>\n5\n";
    const std::string objectStream = "<< /Type /ObjStm /N 2 /First 8 /Length " +
                                     std::to_string(packed.size()) + " >>\nstream\n" + packed + "\nendstream";
    const struct {
        const char* name;
        const char* length;
        bool plain;
    } cases[] = {
        {"a number at an offset", "3 0 R", true},
        {"a number in an object stream", "6 0 R", true},
        {"a dictionary in an object stream", "5 0 R", false},
        {"a reference", "7 0 R", false},
        {"an object the file lacks", "9 0 R", false},
        {"another generation", "3 1 R", false},
    };
    TempFolder tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Built b =
            build(tmp, {kCatalog, std::string("<< /Length ") + c.length + " >>\nstream\nq Q 1\nendstream",
                        "5", objectStream, "", "", "3 0 R"});
        b.layout.entries[5] = {2, 0, 4, 0};
        b.layout.entries[6] = {2, 0, 4, 1};
        const auto s = content(b, {2, 0});
        ASSERT_EQ(s.has_value(), c.plain);
        if (!s) continue;
        EXPECT_EQ(s->extent.dataLength, 5);
        QFile f(b.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().mid(s->extent.dataBegin, 5), "q Q 1");
    }
}

namespace {

// A content stream object's body, its data deflated.
std::string flateStream(const std::string& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
             uLong(data.size()));
    packed.resize(size);
    return "<< /Length " + std::to_string(size) + " /Filter /FlateDecode >>\nstream\n" + packed +
           "\nendstream";
}

// `h` written out with what it refers to, keys in order, for comparing
// objects of two files whose numbers differ. Streams give their decoded data.
std::string describe(QPDFObjectHandle h, int depth = 0) {
    if (depth > 8) return "...";
    if (h.isStream()) {
        const auto data = h.getStreamData(qpdf_dl_all);
        return "stream" + describe(h.getDict(), depth + 1) +
               std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    if (h.isDictionary()) {
        std::string out = "<<";
        for (const std::string& key : h.getKeys()) {
            if (key == "/Length" || key == "/Filter" || key == "/DecodeParms" || key == "/Parent") continue;
            out += key + " " + describe(h.getKey(key), depth + 1) + " ";
        }
        return out + ">>";
    }
    if (h.isArray()) {
        std::string out = "[";
        for (auto& item : h.aitems()) out += describe(item, depth + 1) + " ";
        return out + "]";
    }
    return h.unparse();
}

// What the engine answers of each page of `in`, and the form each page
// becomes in an output that places it: every page (an output that carries
// the file), or the first only (an output written whole).
std::vector<std::string> placed(const QString& in, const QString& out, bool all) {
    std::vector<std::string> seen;
    PdfEngine e;
    EXPECT_GE(e.OpenImportFile(in), 0) << qPrintable(in);
    EXPECT_GE(e.CreateNewPDF(out), 0);
    for (int p = 1; p <= (all ? e.GetInPageCount() : 1); ++p) {
        seen.push_back(std::to_string(e.GetInPageWidth(p)) + " x " + std::to_string(e.GetInPageHeight(p)) +
                       ", turned " + std::to_string(e.GetInOrientation(p)));
        e.Append();
        const int t = e.ImportPage(p);
        EXPECT_GT(t, 0);
        e.PlaceTemplate(t, 0, 0, 0, 0);
    }
    EXPECT_GE(e.CloseFile(), 0);
    QPDF pdf;
    pdf.processFile(QFile::encodeName(out).constData());
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        for (auto& [name, form] : page.getFormXObjects()) seen.push_back(describe(form));
    }
    return seen;
}

}  // namespace

TEST(PageRecords, PagesReadStraightFromTheFileArePlacedAsTheParserWouldPlaceThem) {
    TempFolder tmp;
    const std::vector<std::string> plainBodies = {
        kCatalog,
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox [0 0 600 800] /Rotate 90 /Resources 10 0 R "
        ">>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /CropBox [10 10 500 700]\n"
        "   /Resources << /Font << /F1 11 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Contents [7 0 R 8 0 R]\n"
        "   /Group << /S /Transparency /CS /DeviceRGB >> >>",
        "<< /Type /Page /Parent 3 0 R /Contents 7 0 R /Rotate -90 >>",
        "<</Type/Page/Parent 3 0 R/Contents 8 0 R/Resources 12 0 R%a comment /Rotate 180\n"
        "/CropBox[ 0.5 .5 100.25 50 ]>>",
        flateStream("0 0 m 90 90 l S"),
        flateStream("BT /F1 12 Tf 5 5 Td (Hi) Tj ET"),
        "",
        "<< /Font << /F1 11 0 R >> /ProcSet [/PDF /Text] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Font << /F1 13 0 R >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"};
    const Built plain = build(tmp, plainBodies);
    // The same objects with the pages inside object streams; and the file as
    // written plainly but with a key the records do not read (a name written
    // with an escape), which only the parser reads.
    std::vector<std::string> escaped = plainBodies;
    escaped[1].insert(escaped[1].size() - 2, " /Zz#41 1 ");
    const QString parsedOnly = build(tmp, escaped, "escaped.pdf").path;
    const QString packed = tmp.file("packed.pdf");
    {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(plain.path).constData());
        const QByteArray name = QFile::encodeName(packed);  // read by write(), not by the constructor
        QPDFWriter w(pdf, name.constData());
        w.setObjectStreamMode(qpdf_o_generate);
        w.setCompressStreams(false);
        w.write();
    }
    ASSERT_TRUE(records(plain).has_value());
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "every page" : "the first page");
        const std::vector<std::string> fromRecords = placed(plain.path, tmp.file("out-plain.pdf"), all);
        const std::vector<std::string> fromPacked = placed(packed, tmp.file("out-packed.pdf"), all);
        const std::vector<std::string> fromParser = placed(parsedOnly, tmp.file("out-parsed.pdf"), all);
        ASSERT_EQ(fromRecords.size(), all ? 6u : 2u);
        EXPECT_EQ(fromRecords, fromParser);
        EXPECT_EQ(fromPacked, fromParser);
        EXPECT_EQ(fromRecords[0], std::to_string(490.0) + " x " + std::to_string(690.0) + ", turned 270");
        // The first page's resources are written in place in the tree: an
        // output carrying the file writes them as they stand there, one
        // written whole as copies.
        const std::string& firstForm = fromRecords[all ? 3 : 1];
        EXPECT_NE(firstForm.find("/Resources <</Font <</F1 <</BaseFont /Helvetica"), std::string::npos)
            << firstForm;
        QFile written(tmp.file("out-plain.pdf"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().contains("/Resources << /Font << /F1 11 0 R >> >>"), all);
        EXPECT_TRUE(pdf_inspect::qpdfCheck(tmp.file("out-plain.pdf")));
        EXPECT_TRUE(pdf_inspect::qpdfCheck(tmp.file("out-packed.pdf")));
        EXPECT_TRUE(pdf_inspect::qpdfCheck(tmp.file("out-parsed.pdf")));
    }
}

// qpdf's page merge writes a box a page inherited as an object of its own
// (/MediaBox 5 0 R), and some writers give a box as an array of references
// to numbers, a turn or a unit as a reference to a number: each is read
// where it stands, in the file or in an object stream, as a stream's length
// given by reference is. Left to the parser, one such page would have it
// read every page of the file, and every reader after it parse what it
// reads.
TEST(PageRecords, BoxesTurnsAndUnitsGivenByReferenceAreReadWhereTheyStand) {
    // Objects 4 to 9 stand in object stream 10: an array, four numbers and
    // a unit; 11 to 13 at offsets: an array, a number and a turn.
    const std::vector<std::pair<int, std::string>> packed = {{4, "[0 0 200 300]"}, {5, "0"},   {6, "0"},
                                                             {7, "200.5"},         {8, "300"}, {9, "2"}};
    std::string table, body;
    for (const auto& [number, text] : packed) {
        table += std::to_string(number) + " " + std::to_string(body.size()) + " ";
        body += text + "\n";
    }
    std::string objectStream = flateStream(table + body);
    objectStream.insert(2, " /Type /ObjStm /N 6 /First " + std::to_string(table.size()) + " ");
    const struct {
        const char* name;
        std::string tree, page;  // the entries the tree's root and its page add
        QRectF media, crop;
        std::optional<double> rotate;
        double unit;
    } cases[] = {
        {"a box by reference, at an offset", "", "/MediaBox 11 0 R", {0, 0, 50, 60}, {}, {}, 1},
        {"a box by reference, in an object stream", "", "/MediaBox 4 0 R", {0, 0, 200, 300}, {}, {}, 1},
        {"a box of references, in an object stream and at an offset",
         "",
         "/MediaBox [5 0 R 6 0 R 7 0 R 8 0 R] /CropBox [0 12 0 R 100 100]",
         {0, 0, 200.5, 300},
         {0, 12, 100, 88},
         {},
         1},
        {"inherited by reference", "/MediaBox 4 0 R /Rotate 13 0 R", "", {0, 0, 200, 300}, {}, -90, 1},
        {"a page's own box by reference over one inherited",
         "/MediaBox 4 0 R",
         "/MediaBox 11 0 R",
         {0, 0, 50, 60},
         {},
         {},
         1},
        {"a turn and a unit by reference",
         "",
         "/MediaBox [0 0 10 10] /Rotate 13 0 R /UserUnit 9 0 R",
         {0, 0, 10, 10},
         {},
         -90,
         2},
    };
    TempFolder tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = build(
            tmp, {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 " + c.tree + " >>",
                  "<< /Type /Page /Parent 2 0 R " + c.page + " /Contents 14 0 R >>", "", "", "", "", "", "",
                  objectStream, "[0 0 50 60]", "12", "-90", "<< /Length 0 >>\nstream\n\nendstream"});
        for (size_t i = 0; i < packed.size(); ++i)
            b.layout.entries[size_t(packed[i].first)] = {2, 0, 10, int(i)};
        const auto pages = records(b);
        EXPECT_TRUE(pages.has_value());
        if (!pages || pages->size() != 1) continue;
        const engine::PageRecord& r = pages->front();
        EXPECT_EQ(r.media, c.media);
        EXPECT_EQ(r.crop, c.crop);
        EXPECT_EQ(r.rotate, c.rotate);
        EXPECT_EQ(r.userUnit, c.unit);
        EXPECT_EQ(r.contents, (std::vector<ObjectRef>{{14, 0}}));
    }
}

TEST(PageRecords, PagesInObjectStreamsAreReadWhereTheStreamIsWrittenPlainly) {
    const std::string pages = "<< /Type /Pages /Kids [3 0 R] /Count 1 /Rotate 90 >>";
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 20] /Contents 5 0 R >>";
    // Objects 2 and 3 in object stream 4, the second at offset `second`.
    const auto streamOf = [&](const std::string& dict, const std::string& header, const std::string& objects,
                              bool deflate) {
        const std::string data = header + objects;
        std::string body = flateStream(data);
        if (!deflate)
            body = "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
        body.insert(2, " " + dict + " ");
        return body;
    };
    const std::string objects = pages + "\n" + page + "\n";
    const std::string second = std::to_string(pages.size() + 1);
    const std::string header = "2 0 3 " + second + "\n";
    const std::string first = "/First " + std::to_string(header.size());
    struct Case {
        const char* name;
        std::string stream;
        bool read;
        std::string seventh = "<< >>";  // object 7: a length some streams give by reference
    };
    // The stream with its /Length given as object 7, and what object 7 is:
    // the number, or the number as text.
    const auto lengthAsObject = [](const std::string& stream, bool number) {
        const size_t at = stream.find("/Length ") + 8, end = stream.find(' ', at);
        std::string by = stream;
        by.replace(at, end - at, "7 0 R");
        const std::string length = stream.substr(at, end - at);
        return std::pair{by, number ? length : "(" + length + ")"};
    };
    const std::string deflated = streamOf("/Type /ObjStm /N 2 " + first, header, objects, true);
    const auto [byNumber, number] = lengthAsObject(deflated, true);
    const auto [byText, text] = lengthAsObject(deflated, false);
    const std::vector<Case> cases = {
        {"a length by reference", byNumber, true, number},
        {"a length by reference to text", byText, false, text},
        {"deflated", streamOf("/Type /ObjStm /N 2 " + first, header, objects, true), true},
        {"stored", streamOf("/Type /ObjStm /N 2 " + first, header, objects, false), true},
        {"extending another", streamOf("/Type /ObjStm /N 2 /Extends 6 0 R " + first, header, objects, true),
         true},
        {"not an object stream", streamOf("/Type /XRef /N 2 " + first, header, objects, true), false},
        {"a count by reference", streamOf("/Type /ObjStm /N 6 0 R " + first, header, objects, true), false},
        {"parameters", streamOf("/Type /ObjStm /N 2 /DecodeParms << >> " + first, header, objects, true),
         false},
        {"offsets out of order",
         streamOf("/Type /ObjStm /N 2 " + first, "3 " + second + " 2 0\n", objects, true), false},
        {"a table shorter than its count", streamOf("/Type /ObjStm /N 3 " + first, header, objects, true),
         false},
        {"first past the data", streamOf("/Type /ObjStm /N 2 /First 9999", header, objects, true), false},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = build(
            tmp, {kCatalog, "", "", c.stream, "<< /Length 0 >>\nstream\n\nendstream", "<< >>", c.seventh});
        b.layout.entries[2] = {2, 0, 4, 0};
        b.layout.entries[3] = {2, 0, 4, 1};
        const auto read = records(b);
        ASSERT_EQ(read.has_value(), c.read);
        if (!read) continue;
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->front().object, (ObjectRef{3, 0}));
        EXPECT_EQ(read->front().media, QRectF(0, 0, 10, 20));
        EXPECT_EQ(read->front().rotate, 90);
        EXPECT_EQ(read->front().contents, (std::vector<ObjectRef>{{5, 0}}));
    }
    // A damaged stream gives nothing.
    std::string damaged = cases[0].stream;
    damaged[damaged.find("stream\n") + 9] ^= 0x55;
    Built broken = build(tmp, {kCatalog, "", "", damaged, "<< /Length 0 >>\nstream\n\nendstream"});
    broken.layout.entries[2] = {2, 0, 4, 0};
    broken.layout.entries[3] = {2, 0, 4, 1};
    EXPECT_FALSE(records(broken).has_value());
}

// Some writers give an object's place in its object stream too few bytes in
// the cross-reference: a place past their reach is written modulo it, and
// two objects are listed at one place. An object is found by its number in
// the stream's own table wherever the cross-reference misplaces it, and the
// layout takes every place of such a stream from that table, so that what
// lists the objects again lists them where they stand. An object the table
// does not hold is not found.
TEST(PageRecords, ObjectsInAStreamAreFoundByNumberWhereTheCrossReferenceMisplacesThem) {
    const std::string pages = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 20] /Contents 5 0 R >>";
    using Members = std::vector<std::pair<int, std::string>>;
    // Object stream 4 holding `members` in their order.
    const auto objectStream = [](const Members& members) {
        std::string table, body;
        for (const auto& [number, text] : members) {
            table += std::to_string(number) + " " + std::to_string(body.size()) + " ";
            body += text + "\n";
        }
        std::string stream = flateStream(table + body);
        stream.insert(2, " /Type /ObjStm /N " + std::to_string(members.size()) + " /First " +
                             std::to_string(table.size()) + " ");
        return stream;
    };
    struct Case {
        const char* name;
        Members members;
        int place2, place3;  // where the cross-reference lists objects 2 and 3
        bool read;
        int placed2, placed3;  // where the layout lists them then
    };
    const Case cases[] = {
        {"listed where they stand", {{2, pages}, {3, page}}, 0, 1, true, 0, 1},
        {"listed the other way round", {{2, pages}, {3, page}}, 1, 0, true, 1, 0},
        {"listed past the stream's end", {{2, pages}, {3, page}}, 65536, 65537, true, 65536, 65537},
        {"listed at one place", {{2, pages}, {3, page}}, 0, 0, true, 0, 1},
        {"listed at one place, packed the other way round", {{3, page}, {2, pages}}, 1, 1, true, 1, 0},
        {"not in the stream's table", {{2, pages}, {9, page}}, 0, 0, false, 0, 0},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b =
            build(tmp, {kCatalog, "", "", objectStream(c.members), "<< /Length 0 >>\nstream\n\nendstream"});
        b.layout.entries[2] = {2, 0, 4, c.place2};
        b.layout.entries[3] = {2, 0, 4, c.place3};
        {
            engine::SourceBytes bytes(b.path);
            engine::placeByStreamTables(bytes.window(), b.layout);
        }
        EXPECT_EQ(b.layout.entries[2].index, c.placed2);
        EXPECT_EQ(b.layout.entries[3].index, c.placed3);
        const auto read = records(b);
        ASSERT_EQ(read.has_value(), c.read);
        if (!read) continue;
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->front().object, (ObjectRef{3, 0}));
        EXPECT_EQ(read->front().media, QRectF(0, 0, 10, 20));
    }
}
