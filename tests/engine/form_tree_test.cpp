// Whether a file's form is a tree, as the page viewer asks before it lets
// poppler build the form.
#include <gtest/gtest.h>

#include "engine/form_tree.h"
#include "support/form_fixtures.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <functional>

namespace {

TEST(FormTree, AFieldOrWidgetReachedTwiceMakesNoTree) {
    TempFolder tmp;
    using Change = std::function<void(QPDF&)>;
    const auto fields = [](QPDF& pdf) { return pdf.getRoot().getKey("/AcroForm").getKey("/Fields"); };
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        Change change;
        bool form, tree;
    } cases[] = {
        {"no form", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); }, {}, false, true},
        {"one field per widget",
         [](const QString& p) { return form_fixtures::makeCrowdedFormPdf(p, 1, 3, 1); },
         {},
         true,
         true},
        {"a field listed twice",
         [](const QString& p) { return form_fixtures::makeCrowdedFormPdf(p, 0, 3, 0); },
         [&](QPDF& pdf) { fields(pdf).appendItem(fields(pdf).getArrayItem(0)); }, true, false},
        {"a widget two fields list",
         [](const QString& p) { return form_fixtures::makeTangledFormPdf(p, 1); },
         {},
         true,
         false},
        {"a field among its own kids",
         [](const QString& p) { return form_fixtures::makeCrowdedFormPdf(p, 0, 1, 0); },
         [&](QPDF& pdf) {
             QPDFObjectHandle field = fields(pdf).getArrayItem(0);
             field.replaceKey("/Kids", QPDFObjectHandle::newArray({field}));
         },
         true, false},
        {"a form without fields",
         [](const QString& p) { return form_fixtures::makeCrowdedFormPdf(p, 0, 1, 0); },
         [&](QPDF& pdf) { pdf.getRoot().getKey("/AcroForm").removeKey("/Fields"); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file("form.pdf");
        ASSERT_TRUE(c.make(path));
        QPDF pdf;
        pdf.processFile(QFile::encodeName(path).constData());
        if (c.change) c.change(pdf);
        EXPECT_EQ(engine::hasFormFields(pdf), c.form);
        EXPECT_EQ(engine::formIsATree(pdf), c.tree);
    }
}

}  // namespace
