// Outputs too long to hold in memory: their finished pages are kept beside
// the output and streamed into it when it is written.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>

#include <set>
#include <string>

#include "engine/pdf_engine.h"
#include "support/file_bytes.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_fixtures_carried.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

// Enough pages for the engine to keep finished pages beside the output.
constexpr int kLong = 2500;

// The spill is a file of no name where the file system allows it (nothing
// is left even if the program dies); otherwise a hidden file named so.
QStringList spillFiles(const TempFolder& tmp) {
    return QDir(tmp.path()).entryList({".ov-*"}, QDir::Files | QDir::Hidden);
}

struct Shared {
    std::set<QPDFObjGen> contents, boxes, resources;
};

// The objects the pages' /Contents, /MediaBox and /Resources are, where
// they are objects of their own.
Shared sharedObjects(QPDF& pdf) {
    Shared s;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle dict = page.getObjectHandle();
        s.contents.insert(dict.getKey("/Contents").getObjGen());
        s.boxes.insert(dict.getKey("/MediaBox").getObjGen());
        s.resources.insert(dict.getKey("/Resources").getObjGen());
    }
    return s;
}

TEST(EngineSpilledPages, AlikeBlankPagesShareOneBoxResourcesAndContent) {
    TempFolder tmp;
    const QString out = tmp.file("blank.pdf");
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    for (int i = 0; i < kLong; ++i) {
        ASSERT_GT(e.Append(), 0);
        e.SetPageWidth(500);
        e.SetPageHeight(700);
    }
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    e.FreePDF();
    EXPECT_TRUE(spillFiles(tmp).isEmpty());
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    QPDF pdf;
    pdf.processFile(out.toLocal8Bit().constData());
    ASSERT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), size_t(kLong));
    const Shared s = sharedObjects(pdf);
    EXPECT_EQ(s.contents.size(), 1u);
    EXPECT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.resources.size(), 1u);
    for (int page : {1, kLong / 2, kLong}) {
        const QRectF box = pdf_inspect::mediaBox(out, page);
        EXPECT_NEAR(box.width(), 500, 1e-3) << page;
        EXPECT_NEAR(box.height(), 700, 1e-3) << page;
    }
}

// Drawn pages each keep their own content, in their order, among a page
// imported whole and pages of another size; the fonts they share are
// written once.
TEST(EngineSpilledPages, DrawnPagesKeepTheirContentSizesAndOrder) {
    TempFolder tmp;
    const QString input = tmp.file("in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 1, 300, 400));
    const QString out = tmp.file("drawn.pdf");
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    ASSERT_GE(e.OpenImportFile(input), 0);
    constexpr int kImportedAt = 1700, kWideFrom = 2000;
    for (int i = 1; i <= kLong; ++i) {
        if (i == kImportedAt) {
            ASSERT_GT(e.ImportPDFPage(1), 0) << e.GetErrorMessage().toStdString();
            continue;
        }
        ASSERT_GT(e.Append(), 0);
        if (i >= kWideFrom) e.SetPageWidth(800);
        ASSERT_GT(e.SetFont("Arial", 1280, 12, true, 39), 0);
        ASSERT_GT(e.WriteText(50, 400, QString("Ticket %1").arg(i)), 0);
        e.EndPage();
    }
    EXPECT_DOUBLE_EQ(e.GetPageWidth(3), 595.28);  // a page kept beside the output
    EXPECT_DOUBLE_EQ(e.GetPageWidth(kLong - 1), 800);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    e.FreePDF();
    EXPECT_TRUE(spillFiles(tmp).isEmpty());
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(out), kLong);
    for (int page : {1, 999, 1000, 1001, kImportedAt - 1, kImportedAt + 1, kLong}) {
        EXPECT_EQ(pdf_inspect::pageText(out, page).trimmed(), QString("Ticket %1").arg(page)) << page;
        EXPECT_NEAR(pdf_inspect::mediaBox(out, page).width(), page >= kWideFrom ? 800 : 595.28, 1e-3) << page;
    }
    EXPECT_NEAR(pdf_inspect::mediaBox(out, kImportedAt).width(), 300, 1e-3);
    QPDF pdf;
    pdf.processFile(out.toLocal8Bit().constData());
    const Shared s = sharedObjects(pdf);
    EXPECT_EQ(s.contents.size(), size_t(kLong));  // the imported page's own among them
    EXPECT_LE(s.boxes.size(), 4u);                // the two sizes, and the imported page's
}

// Some writers leave a "#" unescaped in names ("/#Completed"), which
// readers take as written. A page of such a file imported into a long
// output keeps its names as its file writes them.
TEST(EngineSpilledPages, AnImportedPageKeepsItsNamesWithAStrayHash) {
    TempFolder tmp;
    const QString input = tmp.file("stray.pdf"), out = tmp.file("out.pdf");
    ASSERT_TRUE(pdf_fixtures::makeStrayNamesPdf(input, "/#Completed", pdf_fixtures::StrayNamesIn::Pages));
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    ASSERT_GE(e.OpenImportFile(input), 0);
    ASSERT_GT(e.ImportPDFPage(1), 0) << e.GetErrorMessage().toStdString();
    for (int i = 0; i < kLong; ++i) ASSERT_GT(e.Append(), 0);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    e.FreePDF();
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(out.toLocal8Bit().constData());
    QPDFObjectHandle resources =
        QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle().getKey("/Resources");
    EXPECT_EQ(resources.unparseResolved(), "<< /Font << /#Completed " +
                                               resources.getKey("/Font").getKey("/F1").unparse() + " /F1 " +
                                               resources.getKey("/Font").getKey("/F1").unparse() +
                                               " >> /Properties << /#CompletedMark << /Marked true >> >> >>");
    for (const QPDFExc& w : pdf.getWarnings())
        EXPECT_EQ(w.getMessageDetail(), "name with stray # will not work with PDF >= 1.2");
}

// A run that fails to be written leaves neither a part of the output nor
// the pages kept beside it, and an earlier output stays; so does a run
// dropped before it is written.
TEST(EngineSpilledPages, FailedOrDroppedRunLeavesNoPartialFileNorSpill) {
    TempFolder tmp;
    const QString input = tmp.file("in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 2));
    const QString out = tmp.file("out.pdf");
    ASSERT_TRUE(writeBytes(out, "earlier"));
    PdfEngine e;
    for (bool dropped : {false, true}) {
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GE(e.OpenImportFile(input), 0);
        ASSERT_GT(e.ImportPDFPage(1), 0);
        for (int i = 0; i < kLong; ++i) ASSERT_GT(e.Append(), 0);
        if (!dropped) {
            // The input changes under the run: the output cannot be finished.
            ASSERT_TRUE(pdf_fixtures::makePdf(input, 3));
            EXPECT_LT(e.CloseFile(), 0);
        }
        e.FreePDF();
        EXPECT_TRUE(spillFiles(tmp).isEmpty()) << dropped << spillFiles(tmp).join(' ').toStdString();
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "earlier") << dropped;
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << dropped;
    }
}

}  // namespace
