// Which import pages are refused for damaged content: exactly those whose
// content qpdf cannot decode, whether the page is checked alone or with the
// pages around it (many at once, on several threads).
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <zlib.h>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

namespace {

// Content worth compressing: long enough for matches and more than one
// output chunk of zlib's, varied enough not to be one long run.
std::string drawing() {
    std::string s;
    for (int i = 0; i < 400; ++i)
        s += "0 g " + std::to_string(i % 37) + " " + std::to_string(i * 7 % 101) + " m 20 20 l S\n";
    return s;
}

std::string zlibStream(const std::string& data, int level, int windowBits = 15) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Raw deflate data, bit by bit: header fields least significant bit first,
// Huffman codes most significant first.
struct BitWriter {
    std::string out = "\x78\x9c";  // a zlib header
    unsigned acc = 0;
    int bits = 0;
    void put(unsigned v, int n) {
        for (int i = 0; i < n; ++i) push(v >> i & 1u);
    }
    void code(unsigned v, int n) {
        for (int i = n - 1; i >= 0; --i) push(v >> i & 1u);
    }
    void push(unsigned bit) {
        acc |= bit << bits;
        if (++bits == 8) out += char(acc), acc = 0, bits = 0;
    }
    // Closed with the checksum of what the data decodes to.
    std::string end(const std::string& decoded) {
        if (bits) out += char(acc);
        const uLong sum = adler32(1, reinterpret_cast<const Bytef*>(decoded.data()), uInt(decoded.size()));
        for (int shift = 24; shift >= 0; shift -= 8) out += char(sum >> shift & 0xff);
        return out;
    }
};

// Canonical Huffman codes for the given code lengths.
std::vector<unsigned> canonicalCodes(const std::vector<int>& lengths) {
    std::vector<unsigned> count(16, 0), next(16, 0), codes(lengths.size(), 0);
    for (int l : lengths) count[size_t(l)]++;
    count[0] = 0;
    for (size_t l = 1, c = 0; l < 16; ++l) next[l] = unsigned(c = (c + count[l - 1]) << 1);
    for (size_t i = 0; i < lengths.size(); ++i)
        if (lengths[i]) codes[i] = next[size_t(lengths[i])]++;
    return codes;
}

// A fixed-code block that copies with distance code 30, which the format
// leaves undefined: a decoder more lenient than zlib's might let it pass.
std::string undefinedDistance() {
    BitWriter w;
    w.put(1, 1);  // final block
    w.put(1, 2);  // fixed codes
    for (int i = 0; i < 4; ++i) w.code(0x30 + 'A', 8);
    w.code(1, 7);   // length 3
    w.code(30, 5);  // distance code 30
    w.code(0, 7);   // end of block
    return w.end("AAAAAAA");
}

// A block that declares 288 literal/length and 32 distance codes, more than
// the format allows (286 and 30), with complete codes otherwise: zlib
// refuses it where some faster decoders do not.
std::string tooManyCodes() {
    BitWriter w;
    w.put(1, 1);  // final block
    w.put(2, 2);  // dynamic codes
    w.put(288 - 257, 5);
    w.put(32 - 1, 5);
    w.put(19 - 4, 4);  // code-length code lengths, all 19 in their order:
    const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<int> lengthCode(19, 0);
    lengthCode[5] = 1;
    lengthCode[8] = lengthCode[9] = 2;
    for (int sym : order) w.put(unsigned(lengthCode[size_t(sym)]), 3);
    const std::vector<unsigned> lc = canonicalCodes(lengthCode);
    std::vector<int> lit(224, 8);
    lit.resize(288, 9);
    for (int l : lit) w.code(lc[size_t(l)], lengthCode[size_t(l)]);
    for (int i = 0; i < 32; ++i) w.code(lc[5], lengthCode[5]);
    const std::vector<unsigned> codes = canonicalCodes(lit);
    w.code(codes['A'], lit['A']);
    w.code(codes[256], lit[256]);  // end of block
    return w.end("A");
}

struct Case {
    const char* name;
    std::string raw;     // the stream's bytes as stored
    std::string filter;  // its /Filter, as PDF text
    std::string parms;   // its /DecodeParms, as PDF text; "" for none
    bool refused;
};

std::vector<Case> cases() {
    const std::string good = zlibStream(drawing(), Z_DEFAULT_COMPRESSION);
    const size_t n = good.size();
    std::string stored = zlibStream(drawing(), 0);
    stored[5] = char(stored[5] ^ 0xff);  // the block's length and its complement disagree
    std::string badType = good;
    badType[2] = char(badType[2] | 0x06);  // block type 3, which does not exist
    std::string badChecksum = good;
    badChecksum[n - 1] = char(badChecksum[n - 1] ^ 0x01);
    std::string badHeader = good;
    badHeader[1] = char(badHeader[1] ^ 0x01);
    std::string hex;
    for (unsigned char c : good) {
        static const char* digits = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    const std::string flate = "/FlateDecode";
    return {
        {"good", good, flate, "", false},
        {"good, filter in an array", good, "[/FlateDecode]", "", false},
        {"good, small window", zlibStream(drawing(), 9, 9), flate, "", false},
        {"empty", "", flate, "", false},
        // zlib's decoder as qpdf drives it lets a stream end early: what is
        // there decodes, and the page is read as far as it goes.
        {"cut after the header", good.substr(0, 2), flate, "", false},
        {"cut in the middle", good.substr(0, n / 2), flate, "", false},
        {"checksum cut short", good.substr(0, n - 2), flate, "", false},
        {"no checksum", good.substr(0, n - 4), flate, "", false},
        {"wrong checksum", badChecksum, flate, "", false},
        {"bytes after the end", good + "trailing bytes\n", flate, "", false},
        {"stored block with a bad length", stored, flate, "", true},
        {"block of no known type", badType, flate, "", true},
        {"undefined distance code", undefinedDistance(), flate, "", true},
        {"too many codes declared", tooManyCodes(), flate, "", true},
        {"header check fails", badHeader, flate, "", true},
        {"needs a preset dictionary", std::string("\x78\xbb\0\0\0\1", 6) + good.substr(2), flate, "", true},
        {"not a zlib stream at all", "q 1 0 0 1 0 0 cm Q\n", flate, "", true},
        // Not flate alone: read through qpdf's filters as they are.
        {"flate with parameters", good, flate, "<< /Predictor 1 >>", false},
        {"flate with an empty parameter array", good, flate, "[]", false},
        {"flate cut short, with parameters", good.substr(0, 2), flate, "<< /Predictor 1 >>", false},
        {"corrupt flate, with parameters", badType, flate, "<< /Predictor 1 >>", true},
        {"hex then flate", hex + ">", "[/ASCIIHexDecode /FlateDecode]", "", false},
        {"hex then corrupt flate", "78 9c ff ff ff>", "[/ASCIIHexDecode /FlateDecode]", "", true},
        {"no filter", drawing(), "", "", false},
        {"a filter qpdf does not know", drawing(), "/NoSuchDecode", "", true},
    };
}

// A PDF with one page per case, its content stored byte for byte.
bool writeInput(const QString& path, const std::vector<Case>& table) {
    std::vector<std::vector<pdf_fixtures::StoredStream>> pages;
    for (const Case& c : table) pages.push_back({{c.raw, c.filter, c.parms}});
    return pdf_fixtures::makeStoredContentPdf(path, pages);
}

// Whether qpdf decodes each page's content as a reader of the page does:
// through all its filters but the lossy ones.
std::vector<bool> qpdfDecodes(const QString& path) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<bool> ok;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        Pl_Discard discard;
        bool decoded = false;
        try {
            decoded = page.getObjectHandle()
                          .getKey("/Contents")
                          .pipeStreamData(&discard, 0, qpdf_dl_specialized, true, false);
        } catch (const std::exception&) {
            decoded = false;
        }
        ok.push_back(decoded);
    }
    return ok;
}

}  // namespace

TEST(EngineImportCheck, PagesAreRefusedExactlyWhenQpdfCannotDecodeTheirContent) {
    TempFolder tmp;
    const std::vector<Case> table = cases();
    const QString in = tmp.file(QStringLiteral("streams.pdf"));
    ASSERT_TRUE(writeInput(in, table));
    const std::vector<bool> reference = qpdfDecodes(in);
    ASSERT_EQ(reference.size(), table.size());

    // Imported in order, pages are checked many at once; backwards, one by
    // one. Both give each page the same verdict, and the same as qpdf, as a
    // template and as a page of the output.
    for (const bool asPage : {false, true}) {
        for (const bool backwards : {false, true}) {
            PdfEngine e;
            ASSERT_GE(e.CreateNewPDF(tmp.file(QStringLiteral("out.pdf"))), 0);
            ASSERT_GE(e.OpenImportFile(in, 0, QString()), 0);
            const auto import = [&](size_t i) {
                return asPage ? e.ImportPDFPage(int(i) + 1, 1.0, 1.0) : e.ImportPage(int(i) + 1);
            };
            for (size_t k = 0; k < table.size(); ++k) {
                const size_t i = backwards ? table.size() - 1 - k : k;
                const Case& c = table[i];
                SCOPED_TRACE(std::string(c.name) + (backwards ? ", imported backwards" : "") +
                             (asPage ? ", as a page" : ", as a template"));
                EXPECT_EQ(!reference[i], c.refused);
                const int handle = import(i);
                EXPECT_EQ(handle < 0, c.refused);
                if (handle < 0) {
                    EXPECT_TRUE(e.GetErrorMessage().contains(QStringLiteral("damaged")));
                    // Refused again when asked again, not let through the second time.
                    EXPECT_LT(import(i), 0);
                }
            }
        }
    }
}

// Over many runs of pages checked ahead, whatever the order the pages are
// imported in and with another file imported between them, a page is
// refused exactly when its content is damaged: pages with content that is
// not checked ahead (no filter) are still read, and a damaged page is
// refused whether its run was taken before it, at it or after it.
TEST(EngineImportCheck, DamagedPagesAreRefusedInWhateverOrderPagesAreImported) {
    TempFolder tmp;
    constexpr int kPages = 100;
    const std::set<int> damaged{3, 31, 32, 33, 64, 97};
    const std::set<int> plain{10, 50, 65};
    const std::string good = zlibStream(drawing(), 6);
    std::vector<std::vector<pdf_fixtures::StoredStream>> pages;
    for (int i = 0; i < kPages; ++i) {
        if (damaged.count(i))
            pages.push_back({{"q 1 0 0 1 0 0 cm Q\n", "/FlateDecode", ""}});
        else if (plain.count(i))
            pages.push_back({{drawing(), "", ""}});
        else
            pages.push_back({{good, "/FlateDecode", ""}});
    }
    const QString in = tmp.file(QStringLiteral("many.pdf"));
    const QString other = tmp.file(QStringLiteral("other.pdf"));
    ASSERT_TRUE(pdf_fixtures::makeStoredContentPdf(in, pages));
    ASSERT_TRUE(pdf_fixtures::makeStoredContentPdf(other, {pages.begin(), pages.begin() + 40}));

    std::vector<int> inOrder(kPages), booklet, twice;
    std::iota(inOrder.begin(), inOrder.end(), 0);
    for (int i = 0; i < kPages / 2; ++i) booklet.insert(booklet.end(), {kPages - 1 - i, i});
    for (int i = 0; i < kPages; ++i) twice.insert(twice.end(), {i, i});
    const struct {
        const char* name;
        std::vector<int> order;
        bool otherBetween;  // a page of another file imported after each
    } orders[] = {
        {"in order", inOrder, false},
        {"booklet order", booklet, false},
        {"each page twice", twice, false},
        {"another file between", inOrder, true},
    };
    for (const bool asPage : {false, true}) {
        for (const auto& o : orders) {
            SCOPED_TRACE(std::string(o.name) + (asPage ? ", as pages" : ", as templates"));
            PdfEngine e;
            ASSERT_GE(e.CreateNewPDF(tmp.file(QStringLiteral("out.pdf"))), 0);
            e.SetUseGlobalImpFiles(true);  // both files stay open
            const int main = e.OpenImportFile(in, 0, QString());
            const int second = e.OpenImportFile(other, 0, QString());
            ASSERT_GE(main, 0);
            ASSERT_GE(second, 0);
            const auto import = [&](int i) {
                return asPage ? e.ImportPDFPage(i + 1, 1.0, 1.0) : e.ImportPage(i + 1);
            };
            for (size_t k = 0; k < o.order.size(); ++k) {
                const int i = o.order[k];
                SCOPED_TRACE(i);
                ASSERT_GE(e.ReOpenImportFile(main), 0);
                EXPECT_EQ(import(i) < 0, damaged.count(i) == 1) << e.GetErrorMessage().toStdString();
                if (!o.otherBetween) continue;
                const int j = int(k * 7 % 40);
                ASSERT_GE(e.ReOpenImportFile(second), 0);
                EXPECT_EQ(import(j) < 0, damaged.count(j) == 1);
            }
        }
    }
}

// A page whose MediaBox is empty in an otherwise sound file: the file opens
// and its other pages import; that page is refused, as a template and as a
// page, and has no size.
TEST(EngineImportCheck, APageWithoutSizeIsRefusedAloneAndTheFileOpens) {
    TempFolder tmp;
    const QString in = tmp.file(QStringLiteral("sizeless.pdf"));
    pdf_fixtures::PagePlan sized, sizeless;
    sized.width = 300;
    sized.height = 400;
    sizeless.width = 0;
    sizeless.height = 0;
    ASSERT_TRUE(pdf_fixtures::makePdf(in, {sized, sizeless, sized}));
    PdfEngine e;
    e.CreateNewPDF(tmp.file(QStringLiteral("out.pdf")));
    ASSERT_GE(e.OpenImportFile(in, 0, QString()), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(e.GetInPageCount(), 3);
    EXPECT_EQ(e.GetInPageWidth(1), 300);
    EXPECT_EQ(e.GetInPageWidth(2), 0);
    EXPECT_EQ(e.GetInPageHeight(2), 0);
    EXPECT_LT(e.ImportPage(2), 0);
    EXPECT_TRUE(e.GetErrorMessage().contains(QStringLiteral("no page size")))
        << e.GetErrorMessage().toStdString();
    EXPECT_LT(e.ImportPDFPage(2), 0);
    EXPECT_GT(e.ImportPage(1), 0);
    EXPECT_GT(e.ImportPDFPage(3), 0);
    EXPECT_GT(e.CloseFile(), 0);
}
