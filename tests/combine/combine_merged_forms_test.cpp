// A file that qpdf's page merge made of many small forms (merged_forms_pdf.h):
// those that list their fields in a form of their own have them joined into
// one (a repeated name renamed), those that leave their widgets on the page
// with no form have them copied and listed nowhere. Combined with itself,
// every field of every page comes through: listed in the output's form under
// a name of its own, with its kind, value, state and place, on its own page;
// so where the merge packed its objects into object streams. The fields are
// read straight from the file's bytes: read one by one through the parser,
// the widgets no form lists would have it read most of the file.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "combine_test_files.h"
#include "support/merged_forms_pdf.h"

#include <QSet>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kForms = 15;  // every kind of field, with and without a form

// The `kForms` small forms made in `folder`, merged by qpdf into `out`;
// `packed`: their objects packed into object streams.
bool mergeForms(const TempFolder& folder, const QString& out, bool packed) {
    try {
        QPDFJob job;
        // Held: the calls below answer with pointers into it.
        const auto config = job.config();
        config->emptyInput()->outputFile(QFile::encodeName(out).toStdString())->noWarn();
        if (packed) config->objectStreams("generate");
        auto pages = config->pages();
        for (int i = 0; i < kForms; ++i) {
            const QString form = folder.file(QStringLiteral("form%1.pdf").arg(i));
            if (!merged_forms::write(form, i)) return false;
            pages->pageSpec(QFile::encodeName(form).toStdString(), "1-z");
        }
        pages->endPages()->checkConfiguration();
        job.run();
        return job.getExitCode() == 0 || job.getExitCode() == QPDFJob::EXIT_WARNING;
    } catch (const std::exception&) {
        return false;
    }
}

// Each page's widgets, in order: their field's kind and value, their state
// and place.
std::vector<QStringList> widgetsByPage(const QString& path) {
    std::vector<QStringList> pages;
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    QPDFAcroFormDocumentHelper form(pdf);
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QStringList widgets;
        for (auto& widget : form.getWidgetAnnotationsForPage(page)) {
            QPDFFormFieldObjectHelper field = form.getFieldForAnnotation(widget);
            widgets << QString::fromStdString(field.getFieldType() + ' ' + field.getValueAsString() + ' ' +
                                              widget.getAppearanceState() + ' ' +
                                              widget.getObjectHandle().getKey("/Rect").unparse());
        }
        pages.push_back(widgets);
    }
    return pages;
}

// The widgets of `path`'s pages that its form's field list reaches nowhere
// down its fields' kids.
int unlistedWidgets(const QString& path) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    std::set<QPDFObjGen> reached;
    std::vector<QPDFObjectHandle> todo;
    QPDFObjectHandle listed = pdf.getRoot().getKey("/AcroForm").getKey("/Fields");
    if (listed.isArray())
        for (auto& field : listed.aitems()) todo.push_back(field);
    while (!todo.empty()) {
        QPDFObjectHandle field = todo.back();
        todo.pop_back();
        if (!field.isDictionary() || !reached.insert(field.getObjGen()).second) continue;
        QPDFObjectHandle kids = field.getKey("/Kids");
        if (kids.isArray())
            for (auto& kid : kids.aitems()) todo.push_back(kid);
    }
    int unlisted = 0;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages())
        for (auto& annot : page.getAnnotations("/Widget"))
            unlisted += reached.count(annot.getObjectHandle().getObjGen()) ? 0 : 1;
    return unlisted;
}

}  // namespace

TEST(CombineMergedForms, EveryFieldOfAFileMergedFromManyFormsComesThrough) {
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "in object streams" : "at offsets");
        TempFolder folder;
        const QString merged = folder.file("merged.pdf");
        ASSERT_TRUE(mergeForms(folder, merged, packed));
        // The merge leaves the widgets of the forms with no form of their
        // own out of its form.
        const QStringList fields = pdf_inspect::fieldNames(merged);
        ASSERT_GT(fields.size(), 2 * kForms);
        ASSERT_GT(unlistedWidgets(merged), kForms / 3);

        const CombineResult result = combine_test::combined({merged, merged});
        ASSERT_TRUE(result.ok) << result.message.toStdString();

        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
        const QStringList names = pdf_inspect::fieldNames(result.pdf_out);
        EXPECT_EQ(names.size(), 2 * fields.size());
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
            << names.join(' ').toStdString();
        EXPECT_EQ(unlistedWidgets(result.pdf_out), 0);
        std::vector<QStringList> expected = widgetsByPage(merged);
        ASSERT_EQ(expected.size(), size_t(kForms));
        const std::vector<QStringList> again = expected;
        expected.insert(expected.end(), again.begin(), again.end());
        EXPECT_EQ(widgetsByPage(result.pdf_out), expected);
        EXPECT_EQ(pdf_inspect::annotationsOffTheirPage(result.pdf_out), QStringList());
    }
}
