// How an imported page's content reaches the output: a single compressed
// stream is carried over byte for byte (still deflated, never inflated and
// deflated again), content split over several streams is joined and deflated
// once, and every kind draws the same picture when placed; so where the
// streams give their /Length as a number packed in an object stream.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/plain_pdf.h"
#include "support/temp_folder.h"

namespace {

// A red square in the page's lower-left quarter on a 200 x 200 page, and a
// black bar across its top: enough to see the page placed the right way up.
const std::string kFirstPart = "1 0 0 rg 20 20 60 60 re f\n";
const std::string kSecondPart = "0 g 0 170 200 20 re f\n";

// Deflated without compression (stored blocks): bytes that no writer
// deflating the content afresh would make, so a test sees whether the output
// carries them over or recompresses.
std::string deflated(const std::string& data) {
    Pl_Flate::setCompressionLevel(0);
    Pl_Buffer out("deflated");
    Pl_Flate flate("deflate", &out, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    flate.finish();
    Pl_Flate::setCompressionLevel(-1);  // zlib's default again
    auto buf = out.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buf->getBuffer()), buf->getSize());
}

enum class Layout { OneDeflated, OnePlain, TwoStreams, OnePackedLength, TwoPackedLengths };

// A one-page PDF drawn by `streams` (bytes and /Filter), each stream's
// /Length a number packed in an object stream with the page and its tree,
// as most writers that pack objects write them.
bool makePackedLengthsInput(const QString& path,
                            const std::vector<std::pair<std::string, std::string>>& streams) {
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    std::vector<int> packed{1, 2, 3};
    std::string contents;
    const int first = 4, lengths = first + int(streams.size());
    for (size_t i = 0; i < streams.size(); ++i) {
        const auto& [bytes, filter] = streams[i];
        const int length = lengths + int(i);
        objects.push_back("<< /Length " + std::to_string(length) + " 0 R" + filter + " >>\nstream\n" + bytes +
                          "\nendstream");
        contents += std::to_string(first + int(i)) + " 0 R ";
    }
    for (size_t i = 0; i < streams.size(); ++i) {
        objects.push_back(std::to_string(streams[i].first.size()));
        packed.push_back(lengths + int(i));
    }
    // One stream as itself, several in an array.
    if (streams.size() > 1) contents = "[" + contents + "]";
    objects[2] =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents " + contents + " >>";
    return plain_pdf::write_packed(path, objects, packed);
}

// Writes a one-page PDF whose content is laid out as asked; the content
// bytes are stored exactly as made here.
bool makeInput(const QString& path, Layout layout) {
    const std::string flate = "/FlateDecode";
    switch (layout) {
        case Layout::OneDeflated:
            return pdf_fixtures::makeStoredContentPdf(path,
                                                      {{{deflated(kFirstPart + kSecondPart), flate, ""}}});
        case Layout::OnePlain:
            return pdf_fixtures::makeStoredContentPdf(path, {{{kFirstPart + kSecondPart, "", ""}}});
        case Layout::TwoStreams:
            // No newline at the end of the first part: joining must add one.
            return pdf_fixtures::makeStoredContentPdf(
                path, {{{deflated(kFirstPart.substr(0, kFirstPart.size() - 1)), flate, ""},
                        {kSecondPart, "", ""}}});
        case Layout::OnePackedLength:
            return makePackedLengthsInput(path,
                                          {{deflated(kFirstPart + kSecondPart), " /Filter /FlateDecode"}});
        case Layout::TwoPackedLengths:
            return makePackedLengthsInput(
                path, {{deflated(kFirstPart.substr(0, kFirstPart.size() - 1)), " /Filter /FlateDecode"},
                       {kSecondPart, ""}});
    }
    return false;
}

struct FormData {
    std::string filter;  // the form's /Filter, "" when it has none
    std::string raw;     // its bytes as stored
    std::string decoded;
};

// The one form XObject placed on page 1 of the output.
FormData placedForm(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    auto page = QPDFPageDocumentHelper(pdf).getAllPages().at(0);
    FormData f;
    for (auto& [name, xobject] : page.getObjectHandle().getKey("/Resources").getKey("/XObject").ditems()) {
        if (!xobject.isFormXObject()) continue;
        auto filter = xobject.getDict().getKey("/Filter");
        f.filter = filter.isName() ? filter.getName() : "";
        auto raw = xobject.getRawStreamData();
        f.raw.assign(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
        auto decoded = xobject.getStreamData();
        f.decoded.assign(reinterpret_cast<const char*>(decoded->getBuffer()), decoded->getSize());
    }
    return f;
}

std::string rawContentOf(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    auto contents = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().getKey("/Contents");
    auto raw = contents.getRawStreamData();
    return std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
}

}  // namespace

TEST(EngineImportContent, ContentIsCarriedOverCompressedAndDrawsTheSamePicture) {
    TempFolder tmp;
    struct Case {
        const char* name;
        Layout layout;
        bool sameBytes;  // the input's stored bytes reach the output unchanged
    } cases[] = {
        {"one deflated stream", Layout::OneDeflated, true},
        {"one plain stream", Layout::OnePlain, false},
        {"two streams", Layout::TwoStreams, false},
        // Their /Length a number packed in an object stream.
        {"one deflated stream, its length packed", Layout::OnePackedLength, true},
        {"two streams, their lengths packed", Layout::TwoPackedLengths, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = tmp.file(QStringLiteral("in.pdf"));
        const QString out = tmp.file(QStringLiteral("out.pdf"));
        ASSERT_TRUE(makeInput(in, c.layout));
        ASSERT_TRUE(pdf_inspect::qpdfCheck(in));
        PdfEngine e;
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GE(e.OpenImportFile(in, 0, QString()), 0);
        const int t = e.ImportPage(1);
        ASSERT_GT(t, 0) << e.GetErrorMessage().toStdString();
        e.Append();
        e.SetPageWidth(400);
        e.SetPageHeight(400);
        ASSERT_GT(e.PlaceTemplate(t, 100, 100, 200, 200), 0);
        ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out));

        const FormData form = placedForm(out);
        EXPECT_EQ(form.filter, "/FlateDecode");
        EXPECT_EQ(form.decoded, kFirstPart + kSecondPart);
        if (c.sameBytes) {
            EXPECT_EQ(form.raw, rawContentOf(in));
        }

        // Placed 1:1 at (100, 100): the red square and the black bar land
        // where the input page has them, nothing else is drawn.
        const QImage img = pdf_inspect::render(out, 1);
        EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(img, 150, 150, 400)));
        EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::pixelAt(img, 200, 280, 400)));
        EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 250, 150, 400)));
        EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 50, 50, 400)));
    }
}
