// Form fields and annotations read back through qpdf.
#include "support/pdf_inspect.h"

#ifndef POINTERHOLDER_TRANSITION
// Fixed before the qpdf headers, as for the other qpdf readers.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>

#include <exception>
#include <set>

namespace pdf_inspect {

QStringList fieldNames(const QString& path, bool listedOnly) {
    QStringList names;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        QPDFAcroFormDocumentHelper form(pdf);
        std::set<QPDFObjGen> listed;
        // Fields the form helper reaches from /Fields, kept by object identity.
        for (auto& field : form.getFormFields()) listed.insert(field.getObjectHandle().getObjGen());
        std::set<QPDFObjGen> seen;
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            for (auto& widget : form.getWidgetAnnotationsForPage(page)) {
                // A widget without a name of its own is one of its parent's.
                QPDFObjectHandle field = widget.getObjectHandle();
                // A widget merged with its field has its own /T; without one it is the kid of a
                // field, so the parent stands for it and its siblings.
                if (!field.hasKey("/T") && field.getKey("/Parent").isDictionary())
                    field = field.getKey("/Parent");
                const QPDFObjGen og = field.getObjGen();
                const bool inForm =
                    listed.count(form.getFieldForAnnotation(widget).getObjectHandle().getObjGen());
                // Each field is named once, at its first widget in page order, for example the
                // several kids of one radio group.
                if (!seen.insert(og).second || (listedOnly && !inForm)) continue;
                // The full name joins the /T of each ancestor with dots.
                names << QString::fromStdString(QPDFFormFieldObjectHelper(field).getFullyQualifiedName());
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    return names;
}

QStringList annotationsOffTheirPage(const QString& path) {
    QStringList off;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        int number = 0;
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            ++number;
            const QPDFObjGen own = page.getObjectHandle().getObjGen();
            for (auto& annot : page.getAnnotations()) {
                QPDFObjectHandle p = annot.getObjectHandle().getKey("/P");
                // /P must be an indirect reference to this very page; a missing or direct /P
                // counts as off.
                if (p.isIndirect() && p.getObjGen() == own) continue;
                QPDFObjectHandle subtype = annot.getObjectHandle().getKey("/Subtype");
                off << QStringLiteral("page %1: %2")
                           .arg(number)
                           .arg(QString::fromStdString(subtype.isName() ? subtype.getName() : "?"));
            }
        }
    } catch (const std::exception&) {
        // An unreadable file gives one entry rather than an empty list, so a test expecting none
        // fails.
        return {QStringLiteral("unreadable")};
    }
    return off;
}

}  // namespace pdf_inspect
