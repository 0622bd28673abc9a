/*
 * Builds small test PDFs in two ways. Most go through qpdf: write() starts an empty document, adds
 * the asked number of 200 x 200 pages, each drawing a red square, hands their page handles to a
 * callback that adds widgets and the /AcroForm, then writes with a static identifier, turning any
 * qpdf exception into false. makeHandWrittenFieldPdf instead assembles the bytes itself, recording
 * each object's offset and generation so that its section lambda can write a cross-reference table
 * and trailer, and a second section chained by /Prev when the field's title is updated.
 */
#include "support/form_fixtures.h"

#ifndef POINTERHOLDER_TRANSITION
// Set only where the build has not set it, and before any qpdf header, since those headers read it
// when they are included.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace form_fixtures {

namespace {

using Handle = QPDFObjectHandle;

Handle parse(const std::string& text) { return Handle::parse(text); }

// A file of `pages` marked pages, to which `add` adds whatever it likes
// before it is written.
bool write(const QString& path, int pages, const std::function<void(QPDF&, std::vector<Handle>&)>& add) {
    try {
        QPDF pdf;
        // The empty document has a catalog and an empty page tree, to which the loop appends
        // pages.
        pdf.emptyPDF();
        std::vector<Handle> made;
        QPDFPageDocumentHelper helper(pdf);
        for (int i = 0; i < pages; ++i) {
            Handle page =
                pdf.makeIndirectObject(parse("<< /Type /Page /MediaBox [0 0 200 200] /Resources << >> >>"));
            page.replaceKey("/Contents", pdf.newStream("1 0 0 rg 0 0 40 40 re f\n"));
            // false appends each page at the end, so made[i] is page i + 1 of the file.
            helper.addPage(QPDFPageObjectHelper(page), false);
            made.push_back(pdf.getAllPages().back());
        }
        add(pdf, made);
        const QByteArray name = QFile::encodeName(path);  // the writer keeps the pointer until write()
        QPDFWriter w(pdf, name.constData());
        // The static identifier keeps /ID from changing with time or path, so two writes of the
        // same fixture can be compared.
        w.setStaticID(true);
        w.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Replaces any /AcroForm with one whose only entry is /Fields.
void setForm(QPDF& pdf, Handle fields) {
    auto form = Handle::newDictionary();
    form.replaceKey("/Fields", fields);
    pdf.getRoot().replaceKey("/AcroForm", form);
}

}  // namespace

bool makeCrowdedFormPdf(const QString& path, int before, int widgets, int after) {
    return write(path, before + 1 + after, [&](QPDF& pdf, std::vector<Handle>& pages) {
        // The crowded page comes after `before` pages: before 2, after 1 makes four pages, the
        // third crowded.
        Handle page = pages[size_t(before)];
        auto annots = Handle::newArray();
        for (int i = 0; i < widgets; ++i) {
            // A 40 x 40 grid of 5 pt cells, repeating after 1600 widgets: widget 41 sits at x 5, y
            // 5.
            const int x = i % 40 * 5, y = i / 40 % 40 * 5;
            Handle widget = pdf.makeIndirectObject(
                parse("<< /Type /Annot /Subtype /Widget /FT /Tx /T (f" + std::to_string(i) + ") /Rect [" +
                      std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 4) + " " +
                      std::to_string(y + 4) + "] >>"));
            widget.replaceKey("/P", page);
            annots.appendItem(widget);
        }
        page.replaceKey("/Annots", annots);
        // The shallow copy gives /Fields an array of its own holding the same widgets, not the
        // page's /Annots array itself.
        setForm(pdf, annots.shallowCopy());
    });
}

bool makeTangledFormPdf(const QString& path, int depth) {
    return write(path, 1, [&](QPDF& pdf, std::vector<Handle>& pages) {
        Handle widget = pdf.makeIndirectObject(
            parse("<< /Type /Annot /Subtype /Widget /FT /Tx /Rect [50 50 150 150] >>"));
        widget.replaceKey("/P", pages[0]);
        Handle look = pdf.newStream("0 0 1 rg 0 0 100 100 re f\n");
        look.getDict().replaceKey("/BBox", parse("[0 0 100 100]"));
        widget.replaceKey("/AP", Handle::newDictionary({{"/N", look}}));
        pages[0].replaceKey("/Annots", Handle::newArray({widget}));
        // From the widget up: each field lists the one below it twice, and
        // names its parent, as a field that is no widget does.
        Handle below = widget;
        // Each level doubles the paths down to the widget: depth 3 gives 8; depth 0 lists the
        // widget itself in /Fields.
        for (int level = 0; level < depth; ++level) {
            Handle field = pdf.makeIndirectObject(Handle::newDictionary());
            field.replaceKey("/Kids", Handle::newArray({below, below}));
            below.replaceKey("/Parent", field);
            below = field;
        }
        setForm(pdf, Handle::newArray({below}));
    });
}

bool makeUnlistedFormPdf(const QString& path, const std::string& fieldsEntry) {
    return write(path, 3, [&](QPDF& pdf, std::vector<Handle>& pages) {
        Handle font = pdf.makeIndirectObject(parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
        // The field goes on the third page, index 2.
        Handle page = pages[2];
        Handle text = pdf.makeIndirectObject(parse(
            "<< /Type /Annot /Subtype /Widget /F 4 /FT /Tx /T (dish) /V (salad) /Rect [20 120 180 150] >>"));
        text.replaceKey("/P", page);
        page.replaceKey("/Annots", Handle::newArray({text}));
        auto form = parse("<< /NeedAppearances true /DA (/Menu 20 Tf 0 g) /DR << /Font << >> >> >>");
        // parse() takes any PDF value text, so a test may give a list, a name or something broken.
        form.replaceKey("/Fields", parse(fieldsEntry));
        // The font is added under /Menu, the name the /DA string uses.
        form.getKey("/DR").getKey("/Font").replaceKey("/Menu", font);
        pdf.getRoot().replaceKey("/AcroForm", form);
    });
}

bool makeHandWrittenFieldPdf(const QString& path, const HandWrittenField& field) {
    const std::string gen = std::to_string(field.generation);
    // References carry the same generation as object 5, so they find it whatever generation is
    // given.
    const std::string ref = "5 " + gen + " R";
    std::string bytes = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
    // The map keeps numbers in ascending order, so each section lists its objects in order.
    std::map<int, std::pair<size_t, int>> offsets;  // number -> offset, generation
    const auto object = [&](int number, int generation, const std::string& body) {
        // The offset is taken before the "N G obj" line, the place a cross-reference entry must
        // point to.
        offsets[number] = {bytes.size(), generation};
        bytes += std::to_string(number) + " " + std::to_string(generation) + " obj\n" + body + "\nendobj\n";
    };
    const auto widget = [&](const std::string& title) {
        // `inside` sits directly before /T, so a comment given there must end in a newline or it
        // swallows the /T.
        return "<< /Type /Annot /Subtype /Widget /FT /Tx " + field.inside + "/T " + title +
               " /F 4 /Rect [20 140 200 160] /P 3 0 R >>";
    };
    // A cross-reference section of the objects written since the last and
    // the trailer; `previous` is the section before, if any.
    const auto section = [&](long long previous) {
        const size_t at = bytes.size();
        // Object 0 is the head of the free list, entry 65535, in every section.
        bytes += "xref\n0 1\n0000000000 65535 f \n";
        for (const auto& [number, where] : offsets) {
            char row[32];
            // Each object gets a one-row subsection of its own, so the numbers need not run on;
            // each row is 20 bytes, such as "0000000015 00000 n " and a newline.
            std::snprintf(row, sizeof row, "%d 1\n%010zu %05d n \n", number, where.first, where.second);
            bytes += row;
        }
        // /Size 6 covers objects 0 to 5 in both sections.
        bytes += "trailer\n<< /Size 6 /Root 1 0 R" +
                 (previous >= 0 ? " /Prev " + std::to_string(previous) : std::string()) + " >>\nstartxref\n" +
                 std::to_string(at) + "\n%%EOF\n";
        // Clearing leaves the next section to list only the objects written after this one.
        offsets.clear();
        return static_cast<long long>(at);
    };
    object(1, 0,
           "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + ref +
               "] /DA (/Helv 12 Tf 0 g) /DR << /Font << /Helv 4 0 R >> >> >> >>");
    object(2, 0, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object(3, 0,
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << >> /Annots [" + ref + "] >>");
    object(4, 0, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    object(5, field.generation, widget(field.title));
    const long long first = section(-1);
    if (!field.updatedTitle.empty()) {
        // The same number and generation written again after the first section; the update's /Prev
        // points back to that section, so a reader takes this newer /T.
        object(5, field.generation, widget(field.updatedTitle));
        section(first);
    }
    QFile file(path);
    // False where the file cannot be opened or is written short.
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

}  // namespace form_fixtures
