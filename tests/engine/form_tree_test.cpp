// Whether a file's form is a tree, as the page viewer asks before it lets
// poppler build the form: read straight from the file, its objects where
// they stand or in object streams, and through the full parser.
#include <gtest/gtest.h>

#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/form_tree.h"
#include "support/form_fixtures.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <functional>

namespace {

// The import file `path` as the engine opens it; read straight from its
// bytes where `plain`, through the full parser alone otherwise.
ImportSource openSource(const QString& path, bool plain) {
    ImportSource src;
    src.path = path;
    src.pdf = std::make_shared<QPDF>();
    src.input = std::make_shared<BlockFileInput>(path);  // as the engine opens an import file
    src.pdf->processInputSource(src.input);
    if (plain) {
        src.layout = engine::fileLayout(src);
        src.bytes = std::make_unique<engine::SourceBytes>(path);
    }
    return src;
}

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
        {"fields with kids of their own",
         [](const QString& p) { return form_fixtures::makeCrowdedFormPdf(p, 0, 4, 0); },
         [&](QPDF& pdf) {
             QPDFObjectHandle list = fields(pdf);
             auto parent = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
             parent.replaceKey("/Kids", list.shallowCopy());
             for (auto& kid : list.aitems()) kid.replaceKey("/Parent", parent);
             pdf.getRoot().getKey("/AcroForm").replaceKey("/Fields", QPDFObjectHandle::newArray({parent}));
         },
         true, true},
        {"a field listed twice",
         [](const QString& p) { return form_fixtures::makeCrowdedFormPdf(p, 0, 3, 0); },
         [&](QPDF& pdf) { fields(pdf).appendItem(fields(pdf).getArrayItem(0)); }, true, false},
        {"a widget two fields list",
         [](const QString& p) { return form_fixtures::makeTangledFormPdf(p, 1); },
         {},
         true,
         false},
        {"a widget reached 2^20 ways",
         [](const QString& p) { return form_fixtures::makeTangledFormPdf(p, 20); },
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
        const QString made = tmp.file("made.pdf");
        ASSERT_TRUE(c.make(made)) << c.name;
        for (const bool streams : {false, true}) {
            // Written anew, the change made: objects where they stand, or
            // in object streams.
            const QString path = tmp.file(streams ? "streams.pdf" : "plain.pdf");
            QPDF pdf;
            pdf.processFile(QFile::encodeName(made).constData());
            if (c.change) c.change(pdf);
            const QByteArray name = QFile::encodeName(path);
            QPDFWriter w(pdf, name.constData());
            w.setObjectStreamMode(streams ? qpdf_o_generate : qpdf_o_disable);
            w.write();
            for (const bool plain : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (streams ? ", object streams" : ", objects in place") +
                             (plain ? ", read straight" : ", parsed"));
                ImportSource src = openSource(path, plain);
                if (plain) {
                    ASSERT_TRUE(src.layout.has_value());
                }
                EXPECT_EQ(engine::hasFormFields(*src.pdf), c.form);
                EXPECT_EQ(engine::formIsATree(src), c.tree);
            }
        }
    }
}

}  // namespace
