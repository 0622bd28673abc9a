/*
 * Builds test PDFs whose object layout an output must carry through. Some are written byte by byte
 * by RawPdf, which records where each object went (a file offset, or a slot in an object stream)
 * so that later cross-reference tables and streams can point at it. The others are built through
 * qpdf's object model and written by QPDFWriter with a static ID. With RawPdf, an object must be
 * placed before any cross-reference section that lists it. The qpdf-based functions turn any
 * std::exception into false, while the raw ones return what save() reports.
 */
#include "support/pdf_fixtures_carried.h"

#ifndef POINTERHOLDER_TRANSITION
// Set before any qpdf header is included, and only when the build has not already chosen a value.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include "support/link_heavy_pdf.h"

#include <zlib.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pdf_fixtures {
namespace {

// compressBound gives zlib's worst-case output size; compress then lowers `size` to the bytes
// actually written, and the buffer is cut to that. On any zlib error the result is an empty
// string.
std::string deflated(const std::string& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                 uLong(data.size())) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// `extra` goes just before the closing ">>", so callers end it with a space. /Length counts only
// `data`, not the line end written before "endstream".
std::string streamObject(const std::string& data, const std::string& extra = {}) {
    return "<< /Length " + std::to_string(data.size()) + " " + extra + ">>\nstream\n" + data + "\nendstream";
}

// `text` goes into a literal string unescaped, so it must hold no unbalanced parentheses or
// backslashes.
std::string textContent(const std::string& text) { return "BT /F1 20 Tf 20 100 Td (" + text + ") Tj ET"; }

// A PDF written byte by byte, as other writers lay files out: objects at
// offsets or in object streams, and cross-reference sections of either kind.
class RawPdf {
public:
    explicit RawPdf(const std::string& version) : bytes_("%PDF-" + version + "\n%\xe2\xe3\xcf\xd3\n") {}

    // The offset is that of the "N 0 obj" line. Writing a number again moves its entry to the new
    // offset and out of any object stream, so the last write wins; makeHybridUpdatedPdf relies on
    // this to update page 3.
    void object(int number, const std::string& body) {
        offsets_[number] = qint64(bytes_.size());
        compressed_.erase(number);
        bytes_ += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    // Object stream `number` holding `members`; its /Length is object
    // `lengthObject` where that is not 0.
    void objectStream(int number, const std::vector<std::pair<int, std::string>>& members,
                      int lengthObject = 0) {
        // `table` holds "number offset" pairs, each offset counted from the start of `body`. For
        // {4, "(Identity)"}, {5, "(Adobe)"}, the table is "4 0 5 11 " (9 bytes, so /First 9) and
        // the body is "(Identity)\n(Adobe)\n".
        std::string table, body;
        for (size_t i = 0; i < members.size(); ++i) {
            table += std::to_string(members[i].first) + " " + std::to_string(body.size()) + " ";
            body += members[i].second + "\n";
            // Each member's slot is its index in `members`, and its offset entry is dropped, so
            // xrefStream lists it as type 2.
            compressed_[members[i].first] = {number, int(i)};
            offsets_.erase(members[i].first);
        }
        const std::string data = deflated(table + body);
        const std::string dict =
            "<< /Type /ObjStm /N " + std::to_string(members.size()) + " /First " +
            std::to_string(table.size()) + " /Filter /FlateDecode /Length " +
            (lengthObject ? std::to_string(lengthObject) + " 0 R" : std::to_string(data.size())) +
            " >>\nstream\n" + data + "\nendstream";
        // The stream itself sits at an offset like any plain object.
        object(number, dict);
        // Written after the stream it measures, holding the size of the compressed data.
        if (lengthObject) object(lengthObject, std::to_string(data.size()));
    }
    // A cross-reference stream, object `number`, for `numbers`; `extra` adds
    // to its dictionary. Its offset.
    qint64 xrefStream(int number, const std::vector<int>& numbers, int size, const std::string& extra) {
        // The stream records its own offset, so a section that includes its own number points at
        // itself.
        const qint64 at = qint64(bytes_.size());
        offsets_[number] = at;
        std::string index, rows;
        // Each number becomes a subsection "n 1" of its own in /Index. Each row is 7 bytes,
        // matching /W [1 4 2]: a type byte, then four big-endian bytes of offset or stream number,
        // then two bytes of generation or slot index.
        for (const int n : numbers) {
            index += std::to_string(n) + " 1 ";
            qint64 f1 = 0;
            int type = 0, f2 = 0;
            if (compressed_.count(n)) {
                type = 2;
                f1 = compressed_[n].first;
                f2 = compressed_[n].second;
            } else if (offsets_.count(n)) {
                type = 1;
                f1 = offsets_[n];
            } else {
                // Numbers that were never placed are written as free entries; object 0 gets
                // generation 65535, the head of the free list.
                f2 = n == 0 ? 0xffff : 0;
            }
            rows += char(type);
            // Only the low 32 bits of an offset fit in these four bytes.
            for (int b = 3; b >= 0; --b) rows += char((f1 >> (8 * b)) & 0xff);
            rows += char((f2 >> 8) & 0xff);
            rows += char(f2 & 0xff);
        }
        // The rows are stored unfiltered, and no startxref is written here: a caller either names
        // this offset from a table's /XRefStm or /Prev, or ends the file through
        // finishWithXrefStream.
        bytes_ += std::to_string(number) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(size) +
                  " /Index [" + index + "] /W [1 4 2] " + extra + "/Length " + std::to_string(rows.size()) +
                  " >>\nstream\n" + rows + "\nendstream\nendobj\n";
        return at;
    }
    // A cross-reference table for `numbers` (0 listed free) and its trailer
    // with `extra`, then the file's end. Its offset.
    qint64 table(const std::vector<int>& numbers, int size, const std::string& extra) {
        const qint64 at = qint64(bytes_.size());
        bytes_ += "xref\n";
        // Consecutive numbers are grouped into one subsection. For example, {0, 1, 2, 3, 4, 7, 9,
        // 10, 11} gives the headers "0 5", "7 1" and "9 3".
        for (size_t i = 0; i < numbers.size();) {
            size_t j = i + 1;
            while (j < numbers.size() && numbers[j] == numbers[j - 1] + 1) ++j;
            bytes_ += std::to_string(numbers[i]) + " " + std::to_string(j - i) + "\n";
            for (size_t k = i; k < j; ++k) {
                // Every row is exactly 20 bytes, and the 21st byte holds snprintf's terminator.
                char row[21];
                if (numbers[k] == 0)
                    std::snprintf(row, sizeof row, "0000000000 65535 f \n");
                else
                    std::snprintf(row, sizeof row, "%010lld 00000 n \n", offsets_.at(numbers[k]));
                bytes_ += row;
            }
            i = j;
        }
        // The trailer always names object 1 as /Root. Each call ends the file with startxref and
        // %%EOF, so objects written after it followed by another table() form an incremental
        // update.
        bytes_ += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R " + extra + ">>\nstartxref\n" +
                  std::to_string(at) + "\n%%EOF\n";
        return at;
    }
    // The file's end after a cross-reference stream of every object below
    // `size`, itself object `size - 1`.
    void finishWithXrefStream(int size) {
        // Every number below `size` is listed, so object 0 and any number never placed come out
        // free. In makeSharedValuesFontPdf, for example, size 18 makes object 17 the stream and
        // leaves 14 free.
        const qint64 at = qint64(bytes_.size());
        offsets_[size - 1] = at;  // listed at its own offset
        std::vector<int> all;
        for (int n = 0; n < size; ++n) all.push_back(n);
        xrefStream(size - 1, all, size, "/Root 1 0 R ");
        bytes_ += "startxref\n" + std::to_string(at) + "\n%%EOF\n";
    }
    // False when the file cannot be opened or the write comes up short.
    bool save(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) &&
               f.write(bytes_.data(), qint64(bytes_.size())) == qint64(bytes_.size());
    }

private:
    std::string bytes_;
    std::map<int, qint64> offsets_;
    std::map<int, std::pair<int, int>> compressed_;  // number -> its object stream, its place there
};

// Four uppercase hex digits of the low 16 bits: 65 gives "0041".
std::string hex4(unsigned v) {
    char s[5];
    std::snprintf(s, sizeof s, "%04X", v & 0xffff);
    return s;
}

const char* const kHelvetica =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

bool writeQpdf(QPDF& pdf, const QString& path) {
    // The QByteArray must outlive write(). setStaticID fixes /ID so that repeated runs give the
    // same bytes.
    const QByteArray name = QFile::encodeName(path);  // the writer keeps the pointer until write()
    QPDFWriter w(pdf, name.constData());
    w.setStaticID(true);
    w.write();
    // Write errors reach the callers as exceptions, which they turn into false.
    return true;
}

// An empty document with one 300 x 200 page showing `text`; the page.
QPDFObjectHandle textPage(QPDF& pdf, const std::string& text) {
    // Resets `pdf` to a fresh document holding a catalog and an empty page tree, so it must come
    // before anything else is added. The font dictionary stays direct inside the page's resources.
    pdf.emptyPDF();
    auto page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 200] /Resources << /Font << /F1 " +
                                std::string(kHelvetica) + " >> >> >>"));
    page.replaceKey("/Contents", pdf.newStream(textContent(text)));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    return page;
}

// Only sets /P; the caller still has to put the annotation into the page's /Annots.
QPDFObjectHandle annotation(QPDF& pdf, const std::string& body, QPDFObjectHandle page) {
    auto annot = pdf.makeIndirectObject(QPDFObjectHandle::parse(body));
    annot.replaceKey("/P", page);
    return annot;
}

}  // namespace

// Each character gets the code i + 1, unrelated to any glyph, and the ToUnicode map sends each
// code back to the character's Latin-1 value. For "Hi": codes is "00010002", reversed is
// "00020001", and map is "<0001> <0048>" and "<0002> <0069>", so page 2 extracts as "iH".
bool makeSharedValuesFontPdf(const QString& path, const QString& label) {
    const QByteArray text = label.toLatin1();
    std::string codes, reversed, map;
    for (int i = 0; i < text.size(); ++i) {
        codes += hex4(unsigned(i + 1));
        // Inserting at 0 prepends, which builds the codes in reverse order.
        reversed.insert(0, hex4(unsigned(i + 1)));
        map += "<" + hex4(unsigned(i + 1)) + "> <" + hex4(unsigned(uchar(text[i]))) + ">\n";
    }
    const std::string cmap =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
        std::to_string(text.size()) + " beginbfchar\n" + map +
        "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end";
    RawPdf pdf("1.7");
    pdf.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    // The pages are objects 3 and 15 and are written out of number order, as are the font's parts.
    pdf.object(2, "<< /Type /Pages /Kids [3 0 R 15 0 R] /Count 2 >>");
    const auto page = [](int contents) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 7 0 R >> >> "
               "/Contents " +
               std::to_string(contents) + " 0 R >>";
    };
    pdf.object(3, page(8));
    pdf.object(15, page(16));
    pdf.object(16, streamObject("BT /F1 20 Tf 20 100 Td <" + reversed + "> Tj ET"));
    pdf.object(7,
               "<< /Type /Font /Subtype /Type0 /BaseFont /Helvetica /Encoding /Identity-H /DescendantFonts "
               "[9 0 R] /ToUnicode 10 0 R >>");
    pdf.object(8, streamObject("BT /F1 20 Tf 20 100 Td <" + codes + "> Tj ET"));
    pdf.object(
        9,
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Helvetica /CIDSystemInfo << /Registry 5 0 R "
        "/Ordering 4 0 R /Supplement 6 0 R >> /FontDescriptor 11 0 R /DW 600 /CIDToGIDMap /Identity >>");
    pdf.object(10, streamObject(cmap));
    pdf.object(11,
               "<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [0 -200 1000 900] "
               "/ItalicAngle 0 /Ascent 718 /Descent -207 /CapHeight 718 /StemV 88 >>");
    // The /CIDSystemInfo values 4, 5 and 6 live only in object stream 12, and that stream's
    // /Length lives in object 13.
    pdf.objectStream(12, {{4, "(Identity)"}, {5, "(Adobe)"}, {6, "0"}}, 13);
    // Object 17 becomes the cross-reference stream; 14 is never placed and is listed free.
    pdf.finishWithXrefStream(18);
    return pdf.save(path);
}

bool makeHybridUpdatedPdf(const QString& path) {
    const auto page = [](int contents) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> >> "
               "/Contents " +
               std::to_string(contents) + " 0 R >>";
    };
    RawPdf pdf("1.5");
    pdf.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    // The font (5) and the document information (6) exist only in object stream 7, which a plain
    // table cannot describe.
    pdf.objectStream(7, {{5, kHelvetica}, {6, "<< /Producer (fixture) >>"}});
    pdf.object(2, "<< /Type /Pages /Kids [3 0 R 9 0 R] /Count 2 >>");
    pdf.object(3, page(4));
    pdf.object(4, streamObject(textContent("Hybrid one")));
    pdf.object(9, page(10));
    pdf.object(10, streamObject(textContent("Hybrid two")));
    // The stream lists what the table cannot: the objects in object streams.
    const qint64 firstStream = pdf.xrefStream(11, {5, 6}, 12, "");
    // Object 11, the stream, sits at an offset and is listed here too. Object 0 heads the table as
    // a free entry.
    const qint64 firstTable = pdf.table({0, 1, 2, 3, 4, 7, 9, 10, 11}, 12,
                                        "/Info 6 0 R /XRefStm " + std::to_string(firstStream) + " ");
    // The update: page 1 drawn anew, the document information changed in a
    // new object stream.
    pdf.object(3, page(12));
    pdf.object(12, streamObject(textContent("Hybrid one, updated")));
    // Moves object 6 into stream 13 at slot 0, replacing its old entry, and adds 14.
    pdf.objectStream(13, {{6, "<< /Producer (fixture, updated) >>"}, {14, "<< /Unused true >>"}});
    const qint64 secondStream = pdf.xrefStream(15, {6, 14}, 16, "/Prev " + std::to_string(firstStream) + " ");
    // The second table has subsections {3}, {12, 13} and {15}. Its /Prev reaches the first table,
    // and its /XRefStm reaches the second stream, whose own /Prev goes back to the first stream.
    pdf.table({3, 12, 13, 15}, 16,
              "/Info 6 0 R /Prev " + std::to_string(firstTable) + " /XRefStm " +
                  std::to_string(secondStream) + " ");
    return pdf.save(path);
}

bool linearize(const QString& path) {
    try {
        QPDF pdf;
        const QByteArray name = QFile::encodeName(path), temp = name + ".lin";
        // Throws on a file qpdf cannot read, and that is returned as false.
        pdf.processFile(name.constData());
        {
            // The writer lives in its own scope, so it is gone before the original is removed and
            // the temporary file is renamed over it.
            QPDFWriter w(pdf, temp.constData());  // the writer keeps the name: it must outlive it
            w.setStaticID(true);
            w.setLinearization(true);
            w.write();
        }
        QFile::remove(path);
        return QFile::rename(QFile::decodeName(temp), path);
    } catch (const std::exception&) {
        return false;
    }
}

bool makeFormPdf(const QString& path) {
    try {
        QPDF pdf;
        QPDFObjectHandle page = textPage(pdf, "Form page");
        // "veg" is the field, not an annotation. Its two widgets name it as /Parent and it names
        // them in /Kids.
        auto veg =
            pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /FT /Btn /Ff 49152 /T (veg) /V /Off >>"));
        auto widget = [&](const std::string& body) {
            return annotation(pdf, "<< /Type /Annot /Subtype /Widget " + body + " >>", page);
        };
        auto carrot = widget("/Rect [20 20 40 40] /AS /Off");
        auto pea = widget("/Rect [50 20 70 40] /AS /Off");
        // The handles refer to the same indirect objects, so setting /Parent through `kid` changes
        // carrot and pea themselves.
        for (QPDFObjectHandle kid : {carrot, pea}) kid.replaceKey("/Parent", veg);
        veg.replaceKey("/Kids", QPDFObjectHandle::newArray({carrot, pea}));
        auto note = widget("/FT /Tx /T (note) /V (a note) /Rect [20 150 140 170]");
        auto name = widget("/FT /Tx /T (name) /V (a name) /Rect [150 150 280 170]");
        auto screen = annotation(pdf, "<< /Type /Annot /Subtype /Screen /Rect [200 20 280 80] >>", page);
        auto link = annotation(pdf,
                               "<< /Type /Annot /Subtype /Link /Rect [100 20 180 40] /Border [0 0 0] "
                               "/A << /S /URI /URI (https://example.com/) >> >>",
                               page);
        page.replaceKey("/Annots", QPDFObjectHandle::newArray({carrot, pea, note, name, screen, link}));
        auto form = QPDFObjectHandle::parse("<< /DA (/Helv 0 Tf 0 g) >>");
        // Lists the two radio widgets instead of "veg" and leaves out "note"; the form dictionary
        // stays direct in the catalog.
        form.replaceKey("/Fields", QPDFObjectHandle::newArray({carrot, pea, name}));
        pdf.getRoot().replaceKey("/AcroForm", form);
        return writeQpdf(pdf, path);
    } catch (const std::exception&) {
        return false;
    }
}

bool makeSignatureFieldPdf(const QString& path) {
    try {
        QPDF pdf;
        QPDFObjectHandle page = textPage(pdf, "Signed page");
        // Field and widget are one object, carrying both /FT and /Subtype /Widget.
        auto signature = annotation(
            pdf, "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Signature1) /F 132 /Rect [0 0 0 0] >>", page);
        page.replaceKey("/Annots", QPDFObjectHandle::newArray({signature}));
        auto form = QPDFObjectHandle::parse("<< /SigFlags 3 >>");
        form.replaceKey("/Fields", QPDFObjectHandle::newArray({signature}));
        pdf.getRoot().replaceKey("/AcroForm", form);
        return writeQpdf(pdf, path);
    } catch (const std::exception&) {
        return false;
    }
}

bool makeJoinedPdf(const QString& path, bool oddContents) {
    try {
        // Three small documents, each with fonts and pages of its own; the
        // second's pages drawn by two content streams each.
        std::vector<std::unique_ptr<QPDF>> parts;
        // Page 1 of each part comes from textPage, which also calls emptyPDF; pages 2 and 3 are
        // built the same way by hand.
        const std::string labels[] = {"Joined A", "Joined B", "Joined C"};
        for (const std::string& label : labels) {
            // Each part stays alive in `parts` until the joined file is written, because qpdf
            // reads copied stream data from the source documents at write time.
            auto part = std::make_unique<QPDF>();
            for (int n = 1; n <= 3; ++n) {
                const std::string text = label + " page " + std::to_string(n);
                if (n == 1) {
                    textPage(*part, text);
                    continue;
                }
                auto page = part->makeIndirectObject(QPDFObjectHandle::parse(
                    "<< /Type /Page /MediaBox [0 0 300 200] /Resources << /Font << /F1 " +
                    std::string(kHelvetica) + " >> >> >>"));
                page.replaceKey("/Contents", part->newStream(textContent(text)));
                QPDFPageDocumentHelper(*part).addPage(QPDFPageObjectHelper(page), false);
            }
            if (label == labels[1])
                for (auto& page : QPDFPageDocumentHelper(*part).getAllPages())
                    page.addPageContents(part->newStream(std::string("0 0 1 rg 10 10 20 20 re f")), false);
            if (oddContents && label == labels[2]) {
                auto pages = QPDFPageDocumentHelper(*part).getAllPages();
                // pages[1] and pages[2] are that document's second and third pages. The second
                // keeps its stream first in the new array; the third gets a dictionary instead of
                // a stream.
                QPDFObjectHandle second = pages[1].getObjectHandle();
                auto listed = QPDFObjectHandle::newArray();
                listed.appendItem(second.getKey("/Contents"));
                listed.appendItem(part->makeIndirectObject(QPDFObjectHandle::parse("<< /Odd true >>")));
                listed.appendItem(QPDFObjectHandle::newInteger(7));
                second.replaceKey("/Contents", listed);
                pages[2].getObjectHandle().replaceKey(
                    "/Contents", part->makeIndirectObject(QPDFObjectHandle::parse("<< /Odd true >>")));
            }
            parts.push_back(std::move(part));
        }
        // Joined as `qpdf --empty --pages a b c --` joins them: every page
        // copied into an empty document, written with a plain
        // cross-reference table.
        QPDF joined;
        joined.emptyPDF();
        for (auto& part : parts)
            for (auto& page : QPDFPageDocumentHelper(*part).getAllPages())
                QPDFPageDocumentHelper(joined).addPage(page, false);
        const QByteArray name = QFile::encodeName(path);
        QPDFWriter w(joined, name.constData());
        w.setStaticID(true);
        // Disabling object streams makes the writer produce a plain cross-reference table.
        w.setObjectStreamMode(qpdf_o_disable);
        w.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool makeStrayNamesPdf(const QString& path, const std::string& name, StrayNamesIn where) {
    // `name` is pasted in as raw PDF text, so it must begin with "/". For example, "/A#B" gives a
    // second font entry "/A#B 5 0 R" and a property "/A#BMark".
    const auto page = [&](int contents) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 5 0 R " +
               name + " 5 0 R >> /Properties << " + name + "Mark << /Marked true >> >> >> /Contents " +
               std::to_string(contents) + " 0 R >>";
    };
    RawPdf pdf("1.7");
    pdf.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    // Both content streams and the font sit at offsets in every layout.
    pdf.object(4, streamObject(textContent("Stray page 1")));
    pdf.object(5, kHelvetica);
    pdf.object(7, streamObject(textContent("Stray page 2")));
    if (where == StrayNamesIn::Pages) {
        pdf.object(2, "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>");
        pdf.object(3, page(4));
        pdf.object(6, page(7));
        pdf.table({0, 1, 2, 3, 4, 5, 6, 7}, 8, "");
        return pdf.save(path);
    }
    // Here /Kids is an indirect reference to array object 8 rather than an inline array.
    pdf.object(2, "<< /Type /Pages /Kids 8 0 R /Count 2 >>");
    pdf.object(8, "[3 0 R 6 0 R]");
    if (where == StrayNamesIn::ParsedPages) {
        pdf.object(3, page(4));
        pdf.object(6, page(7));
        pdf.table({0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, "");
    } else {
        // Both pages go into object stream 9, and finishWithXrefStream(11) makes object 10 the
        // stream covering 0 to 10.
        pdf.objectStream(9, {{3, page(4)}, {6, page(7)}});
        pdf.finishWithXrefStream(11);
    }
    return pdf.save(path);
}

bool makeLinkIndexPdf(const QString& path, int links, bool lengthPacked) {
    // Only contentLengthPacked is set; every other packing field, and the `{}` argument, are
    // value-initialised.
    link_heavy::Packing packing;
    packing.contentLengthPacked = lengthPacked;
    return link_heavy::write(path, links, {}, packing);
}

}  // namespace pdf_fixtures
