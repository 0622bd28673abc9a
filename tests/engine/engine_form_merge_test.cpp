// Forms imported whole, merged into the output's form however the output is
// written: its files carried as they stand, or their objects copied (a
// file only partly placed, or an output drawn before it is written). Each
// way, every field keeps a name of its own and every widget names the page
// it sits on.
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "support/form_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <algorithm>

namespace {

// `path` written again with its form an object of its own and every object
// that may be in object streams.
void packWithFormApart(const QString& path) {
    const QByteArray name = QFile::encodeName(path), packed = name + ".packed";
    {
        QPDF pdf;
        pdf.processFile(name.constData());
        QPDFObjectHandle root = pdf.getRoot();
        root.replaceKey("/AcroForm", pdf.makeIndirectObject(root.getKey("/AcroForm")));
        QPDFWriter w(pdf, packed.constData());
        w.setObjectStreamMode(qpdf_o_generate);
        w.write();
    }
    QFile::remove(path);
    QFile::rename(QString::fromLocal8Bit(packed), path);
}

TEST(EngineFormMerge, EveryWayOfWritingKeepsTheNamesAndPagesOfTheFields) {
    constexpr int kWidgets = 5;
    const struct {
        const char* name;
        int pagesAfter;  // in the form file: the form is only partly placed where there are any
        bool drawnFirst;
        bool packed = false;  // the form an object of its own, in an object stream
    } cases[] = {
        {"carried", 0, false},
        {"carried, its form apart in an object stream", 0, false, true},
        {"drawn before it is written", 0, true},
        {"copied, as only its first page is placed", 1, false},
        {"copied, its form apart in an object stream", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString form = tmp.file("form.pdf"), out = tmp.file("out.pdf");
        ASSERT_TRUE(form_fixtures::makeCrowdedFormPdf(form, 0, kWidgets, c.pagesAfter));
        if (c.packed) {
            ASSERT_NO_THROW(packWithFormApart(form));
        }
        PdfEngine e;
        ASSERT_GE(e.CreateNewPDF(out), 0);
        for (int copy = 0; copy < 2; ++copy) {
            ASSERT_GE(e.OpenImportFile(form), 0);
            ASSERT_EQ(e.ImportPDFPage(1), copy + 1);
        }
        if (c.drawnFirst) {
            EXPECT_FALSE(e.RenderPagePicture(2, 50, 50).isNull());
        }
        ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        e.FreePDF();

        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        QStringList expected;
        for (const char* suffix : {"", "+1"})
            for (int i = 0; i < kWidgets; ++i) expected << QStringLiteral("f%1%2").arg(i).arg(suffix);
        QStringList names = pdf_inspect::fieldNames(out, true);
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(pdf_inspect::annotationsOffTheirPage(out), QStringList());
    }
}

}  // namespace
