#include "support/form_fixtures.h"

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <exception>
#include <functional>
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
        pdf.emptyPDF();
        std::vector<Handle> made;
        QPDFPageDocumentHelper helper(pdf);
        for (int i = 0; i < pages; ++i) {
            Handle page =
                pdf.makeIndirectObject(parse("<< /Type /Page /MediaBox [0 0 200 200] /Resources << >> >>"));
            page.replaceKey("/Contents", pdf.newStream("1 0 0 rg 0 0 40 40 re f\n"));
            helper.addPage(QPDFPageObjectHelper(page), false);
            made.push_back(pdf.getAllPages().back());
        }
        add(pdf, made);
        const QByteArray name = QFile::encodeName(path);  // the writer keeps the pointer until write()
        QPDFWriter w(pdf, name.constData());
        w.setStaticID(true);
        w.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void setForm(QPDF& pdf, Handle fields) {
    auto form = Handle::newDictionary();
    form.replaceKey("/Fields", fields);
    pdf.getRoot().replaceKey("/AcroForm", form);
}

}  // namespace

bool makeCrowdedFormPdf(const QString& path, int before, int widgets, int after) {
    return write(path, before + 1 + after, [&](QPDF& pdf, std::vector<Handle>& pages) {
        Handle page = pages[size_t(before)];
        auto annots = Handle::newArray();
        for (int i = 0; i < widgets; ++i) {
            const int x = i % 40 * 5, y = i / 40 % 40 * 5;
            Handle widget = pdf.makeIndirectObject(
                parse("<< /Type /Annot /Subtype /Widget /FT /Tx /T (f" + std::to_string(i) + ") /Rect [" +
                      std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 4) + " " +
                      std::to_string(y + 4) + "] >>"));
            widget.replaceKey("/P", page);
            annots.appendItem(widget);
        }
        page.replaceKey("/Annots", annots);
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
        for (int level = 0; level < depth; ++level) {
            Handle field = pdf.makeIndirectObject(Handle::newDictionary());
            field.replaceKey("/Kids", Handle::newArray({below, below}));
            below.replaceKey("/Parent", field);
            below = field;
        }
        setForm(pdf, Handle::newArray({below}));
    });
}

}  // namespace form_fixtures
