/*
 * Builds the files the tests open: PDFs of planned pages, encrypted, empty, damaged and non-PDF
 * files, PDFs whose content streams are stored byte for byte, and plain images. The qpdf builders
 * start from an empty document, append each page as an indirect object and write with a static
 * /ID, so the ID does not change from run to run. Every builder that uses qpdf catches its
 * exceptions and returns false instead. padToSameSize and makeImage use Qt alone.
 */
#include "support/pdf_fixtures.h"

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QImage>

#include <cstdlib>
#include <exception>
#include <string>

namespace pdf_fixtures {
namespace {

// Trailing zeros are trimmed from the four decimals, so 0.25 writes as "0.25".
std::string num(double v) { return QPDFObjectHandle::newReal(v, 4, true).unparse(); }

// The QRectF is read as lower-left corner plus size and becomes [llx lly urx ury]. For example,
// QRectF(10,20,100,50) gives [10 20 110 70].
QPDFObjectHandle box(const QRectF& r) {
    auto a = QPDFObjectHandle::newArray();
    a.appendItem(QPDFObjectHandle::newReal(r.left(), 4, true));
    a.appendItem(QPDFObjectHandle::newReal(r.top(), 4, true));
    a.appendItem(QPDFObjectHandle::newReal(r.left() + r.width(), 4, true));
    a.appendItem(QPDFObjectHandle::newReal(r.top() + r.height(), 4, true));
    return a;
}

std::string pageContent(const PagePlan& plan, const QString& label) {
    std::string s;
    // The marker is a square of markerSize at the page origin, filled in markerColor.
    if (plan.markerSize > 0) {
        s += num(plan.markerColor.redF()) + " " + num(plan.markerColor.greenF()) + " " +
             num(plan.markerColor.blueF()) + " rg 0 0 " + num(plan.markerSize) + " " + num(plan.markerSize) +
             " re f\n";
    }
    // Helvetica digits are about 0.556 em wide; centre the label roughly.
    const double size = std::min(plan.width, plan.height) / 4;
    // On a 200 by 300 page with label "12", size is 50 and textWidth is 55.6. The text then starts
    // at x 72.2 and y about 133.3.
    const double textWidth = 0.556 * size * label.size();
    s += "0 g BT /F1 " + num(size) + " Tf " + num(plan.width / 2 - textWidth / 2) + " " +
         num(plan.height / 2 - size / 3) + " Td (";
    // Parentheses and backslashes are escaped for the PDF string. A character with no Latin-1 form
    // gives 0 from toLatin1 and is written as '?'.
    for (QChar c : label) {
        const char ch = c.toLatin1();
        if (ch == '(' || ch == ')' || ch == '\\') s += '\\';
        s += ch ? ch : '?';
    }
    s += ") Tj ET\n";
    return s;
}

bool writeDoc(QPDF& pdf, const QString& path, const QString& password = {}) {
    const QByteArray name = QFile::encodeName(path);  // the writer keeps the pointer until write()
    QPDFWriter w(pdf, name.constData());
    w.setStaticID(true);
    if (!password.isEmpty()) {
        const std::string pw = password.toStdString();
        // R6 encryption with the given user password, a fixed owner password and every permission
        // granted. An empty password leaves the file unencrypted.
        w.setR6EncryptionParameters(pw.c_str(), "owner-of-fixtures", true, true, true, true, true, true,
                                    qpdf_r3p_full, true);
    }
    w.write();
    // Failures reach the caller as qpdf exceptions, which its own try block turns into false.
    return true;
}

}  // namespace

bool makePdf(const QString& path, const QList<PagePlan>& pages) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        // A single indirect font object is shared as /F1 by every page.
        auto font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
        QPDFPageDocumentHelper pages_helper(pdf);
        for (int i = 0; i < pages.size(); ++i) {
            const PagePlan& plan = pages[i];
            // Without a label, each page shows its one-based number.
            const QString label = plan.label.isEmpty() ? QString::number(i + 1) : plan.label;
            auto resources = QPDFObjectHandle::newDictionary();
            auto fonts = QPDFObjectHandle::newDictionary();
            fonts.replaceKey("/F1", font);
            resources.replaceKey("/Font", fonts);
            auto page = QPDFObjectHandle::newDictionary();
            page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
            page.replaceKey("/MediaBox", box(QRectF(0, 0, plan.width, plan.height)));
            if (plan.cropBox) page.replaceKey("/CropBox", box(*plan.cropBox));
            if (plan.trimBox) page.replaceKey("/TrimBox", box(*plan.trimBox));
            if (plan.rotate != 0) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(plan.rotate));
            if (plan.userUnit) {
                QPDFObjectHandle unit = QPDFObjectHandle::newReal(*plan.userUnit, 4, true);
                // With userUnitByReference, /UserUnit holds a reference to an indirect number
                // rather than the number itself.
                page.replaceKey("/UserUnit", plan.userUnitByReference ? pdf.makeIndirectObject(unit) : unit);
            }
            page.replaceKey("/Resources", resources);
            page.replaceKey("/Contents", pdf.newStream(pageContent(plan, label)));
            // false appends the page after the ones already added, keeping the plan's order.
            pages_helper.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
        }
        return writeDoc(pdf, path);
    } catch (const std::exception&) {
        return false;
    }
}

// Every page uses the default plan apart from its size. A count of 0 or less gives a file with no
// pages.
bool makePdf(const QString& path, int count, double width, double height) {
    QList<PagePlan> plans;
    for (int i = 0; i < count; ++i) {
        PagePlan s;
        s.width = width;
        s.height = height;
        plans.append(s);
    }
    return makePdf(path, plans);
}

bool makeDamagedPdf(const QString& path) {
    // A header, then objects whose dictionaries and streams are torn apart
    // and no cross-reference data at all: nothing a repair can rebuild a
    // page tree from.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The bytes are written directly; qpdf never sees them.
    f.write(
        "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R\n"
        "2 0 obj\n<< /Type /Pages /Kids [3 0 R /Count\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /Contents 4 0 R >>\n"
        "4 0 obj\n<< /Length 999 >>\nstream\nBT /F1 12 Tf\n"
        "\x01\x02\x03garbage garbage\n"
        "trailer\n<< /Root 9 0 R >>\nstartxref\n123456\n%%EOF\n");
    return true;
}

bool makeEncryptedPdf(const QString& path, const QString& password) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        auto page =
            pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>"));
        page.replaceKey("/Contents", pdf.newStream("0 g 10 10 50 50 re f\n"));
        page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
        return writeDoc(pdf, path, password);
    } catch (const std::exception&) {
        return false;
    }
}

bool makeEmptyPdf(const QString& path) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        return writeDoc(pdf, path);
    } catch (const std::exception&) {
        return false;
    }
}

bool makeBadContentPdf(const QString& path) {
    // Page 1 has a plain stream; page 2 names /FlateDecode over bytes that are not zlib data, so
    // only page 2 fails to decode.
    return makeStoredContentPdf(
        path, {{{"0 g 10 10 50 50 re f\n", "", ""}}, {{"this is not zlib data at all", "/FlateDecode", ""}}});
}

// Each inner list becomes one page's contents: a single stream is stored directly, and several, or
// none, as an array. Filters and parameters are parsed from the given PDF syntax, and the bytes
// are not encoded to match them.
bool makeStoredContentPdf(const QString& path, const std::vector<std::vector<StoredStream>>& pages) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        QPDFPageDocumentHelper helper(pdf);
        for (const auto& streams : pages) {
            auto contents = QPDFObjectHandle::newArray();
            for (const StoredStream& s : streams) {
                auto stream = pdf.newStream(s.bytes);
                if (!s.filter.empty())
                    stream.getDict().replaceKey("/Filter", QPDFObjectHandle::parse(s.filter));
                if (!s.parms.empty())
                    stream.getDict().replaceKey("/DecodeParms", QPDFObjectHandle::parse(s.parms));
                contents.appendItem(stream);
            }
            auto page = pdf.makeIndirectObject(
                QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] /Resources << >> >>"));
            page.replaceKey("/Contents", streams.size() == 1 ? contents.getArrayItem(0) : contents);
            helper.addPage(QPDFPageObjectHelper(page), false);
        }
        const QByteArray name = QFile::encodeName(path);  // the writer keeps the pointer until write()
        QPDFWriter w(pdf, name.constData());
        w.setStaticID(true);
        // Without compression and with decode level none, each stream keeps its bytes and filters
        // as given, so a filter that does not fit its bytes reaches the file unchanged.
        w.setCompressStreams(false);
        w.setDecodeLevel(qpdf_dl_none);
        w.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool makeNonPdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write("This is a plain text file, not a PDF.\n");
    return true;
}

// Appends newlines to the smaller file until both sizes match. For example, 1000 and 1024 bytes
// append 24 newlines to the first. Equal sizes leave both untouched, and a missing file gives
// false.
bool padToSameSize(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.exists() || !fb.exists()) return false;
    QFile& shorter = fa.size() < fb.size() ? fa : fb;
    const qint64 missing = std::abs(fa.size() - fb.size());
    if (missing == 0) return true;
    if (!shorter.open(QIODevice::Append)) return false;
    return shorter.write(QByteArray(missing, '\n')) == missing;
}

bool makeImage(const QString& path, int width, int height, const QColor& color) {
    // An alpha below 255 selects ARGB32 so the transparency is kept. Qt picks the saved format
    // from the path's suffix.
    QImage img(width, height, color.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(color);
    return img.save(path);
}

}  // namespace pdf_fixtures
