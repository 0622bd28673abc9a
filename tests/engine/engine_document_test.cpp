// The output document: pages, sizes, writing, and calls made out of order.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/pdf_engine.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

TEST(EngineDocument, PagesGetTheirSizesAndTheFilePassesCheck) {
    TempFolder tmp;
    const QString out = tmp.file("sizes.pdf");
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    struct Size {
        double w, h;
    } sizes[] = {{612, 792}, {1000.5, 300.25}, {200, 200}};
    for (const auto& s : sizes) {
        ASSERT_GT(e.Append(), 0);
        EXPECT_GT(e.SetPageWidth(s.w), 0);
        EXPECT_GT(e.SetPageHeight(s.h), 0);
        EXPECT_DOUBLE_EQ(e.GetPageWidth(), s.w);
    }
    EXPECT_EQ(e.GetPageCount(), 3);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(e.GetPageCount(), 3);  // still readable after writing
    EXPECT_DOUBLE_EQ(e.GetPageHeight(2), 300.25);
    ASSERT_EQ(pdf_inspect::pageCount(out), 3);
    for (int i = 0; i < 3; ++i) {
        const QRectF box = pdf_inspect::mediaBox(out, i + 1);
        EXPECT_NEAR(box.width(), sizes[i].w, 1e-3);
        EXPECT_NEAR(box.height(), sizes[i].h, 1e-3);
    }
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
}

TEST(EngineDocument, BlankPagesWriteToAFolderWithAnyName) {
    // Pages with nothing drawn, written under a long name with non-ASCII
    // letters: the name given to the writer and the empty content must both
    // hold until the file is out (the sanitizer build catches a slip here).
    TempFolder tmp;
    const QString folder = tmp.file(QString(120, QChar(u'\u00e9')) + QStringLiteral(" \u65e5\u672c"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = QDir(folder).filePath(QStringLiteral("blank \u00fc.pdf"));
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    ASSERT_GT(e.Append(), 0);
    ASSERT_GT(e.Append(), 0);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(pdf_inspect::pageCount(out), 2);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("blank \u00fc.pdf")}));
}

TEST(EngineDocument, NewPageIsA4UntilSized) {
    PdfEngine e;
    e.CreateNewPDF();
    e.Append();
    EXPECT_NEAR(e.GetPageWidth(), 595.28, 0.01);
    EXPECT_NEAR(e.GetPageHeight(), 841.89, 0.01);
}

TEST(EngineDocument, CallsOutOfOrderFailAndLeaveTheDocumentIntact) {
    PdfEngine e;
    // Nothing open at all.
    EXPECT_LT(e.Append(), 0);
    EXPECT_LT(e.MoveTo(1, 1), 0);
    EXPECT_LT(e.CloseFile(), 0);
    EXPECT_FALSE(e.GetErrorMessage().isEmpty());
    EXPECT_EQ(e.GetPageCount(), 0);

    TempFolder tmp;
    const QString out = tmp.file("order.pdf");
    ASSERT_GT(e.CreateNewPDF(out), 0);
    // A document but no page.
    EXPECT_LT(e.Rectangle(0, 0, 10, 10, 3), 0);
    EXPECT_LT(e.SetPageWidth(100), 0);
    EXPECT_LT(e.RestoreGraphicState(), 0);
    EXPECT_LT(e.PlaceTemplate(12345, 0, 0, 10, 10), 0);
    EXPECT_LT(e.EndPage(), 0);
    e.Append();
    EXPECT_LT(e.RestoreGraphicState(), 0);  // no matching save
    EXPECT_LT(e.SetPageWidth(0), 0);
    EXPECT_LT(e.SetPageHeight(-5), 0);
    EXPECT_LT(e.Rectangle(0, 0, 10, 10, 7), 0);  // unknown fill mode
    EXPECT_LT(e.MoveTo(std::numeric_limits<double>::quiet_NaN(), 1), 0);
    EXPECT_LT(e.PlaceTemplate(12345, 0, 0, 10, 10), 0);
    EXPECT_GT(e.Rectangle(10, 10, 50, 50, 3), 0);
    EXPECT_GT(e.SaveGraphicState(), 0);  // left open: the page end closes it
    EXPECT_GT(e.TranslateCoords(5, 5), 0);
    ASSERT_GT(e.CloseFile(), 0);
    EXPECT_LT(e.Append(), 0);  // closed documents take no pages
    EXPECT_LT(e.CloseFile(), 0);
    EXPECT_EQ(pdf_inspect::pageCount(out), 1);
    const QByteArray content = pdf_inspect::contentStream(out, 1);
    EXPECT_EQ(content.count("q"), content.count("Q")) << content.toStdString();
    EXPECT_FALSE(content.contains("NaN") || content.contains("nan"));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

TEST(EngineDocument, AppendEndsTheOpenPageAndCloseFileTheLast) {
    TempFolder tmp;
    const QString out = tmp.file("append.pdf");
    PdfEngine e;
    e.CreateNewPDF(out);
    for (int i = 0; i < 3; ++i) {
        e.Append();
        e.SetFillColor(0, 0, 0, 1);
        e.Rectangle(10 + i * 100, 10, 50, 50, 3);  // each page its own square
    }
    ASSERT_GT(e.CloseFile(), 0);
    for (int p = 1; p <= 3; ++p) {
        const QImage img = pdf_inspect::render(out, p);
        EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::pixelAt(img, 35 + (p - 1) * 100, 35, 841.89)));
        EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 35 + (p % 3) * 100, 35, 841.89)));
    }
}

TEST(EngineDocument, AnUnwritableTargetGivesAnErrorAndTouchesNothing) {
    TempFolder tmp;
    PdfEngine e;
    e.CreateNewPDF(tmp.file("no/such/folder/out.pdf"));
    e.Append();
    EXPECT_LT(e.CloseFile(), 0);
    EXPECT_FALSE(e.GetErrorMessage().isEmpty());
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(EngineDocument, CloseFileReplacesAnOlderFileAndLeavesNoTemporaryFiles) {
    TempFolder tmp;
    const QString out = tmp.file("replace.pdf");
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    PdfEngine e;
    e.CreateNewPDF(out);
    e.Append();
    ASSERT_GT(e.CloseFile(), 0);
    EXPECT_EQ(pdf_inspect::pageCount(out), 1);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"replace.pdf"});
}

TEST(EngineDocument, ANewDocumentAfterCloseFileWorksWithoutFreePDF) {
    TempFolder tmp;
    PdfEngine e;
    for (int round = 1; round <= 3; ++round) {
        const QString out = tmp.file(QString("round%1.pdf").arg(round));
        ASSERT_GT(e.CreateNewPDF(out), 0);
        for (int i = 0; i < round; ++i) e.Append();
        ASSERT_GT(e.CloseFile(), 0);
        EXPECT_EQ(pdf_inspect::pageCount(out), round);
    }
    EXPECT_GT(e.FreePDF(), 0);
    EXPECT_EQ(e.GetPageCount(), 0);
    EXPECT_GT(e.CreateNewPDF(), 0);  // the object stays usable after FreePDF
    EXPECT_GT(e.Append(), 0);
}

TEST(EngineDocument, MemoryDocumentIsWrittenNowhere) {
    TempFolder tmp;
    PdfEngine e;
    e.CreateNewPDF();
    e.Append();
    EXPECT_GT(e.CloseFile(), 0);
    EXPECT_EQ(e.GetPageCount(), 1);
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

// Page content is deflated as each page ends and written as it stands: every
// page's stream must carry /FlateDecode and inflate to exactly what was drawn,
// for an empty page, a small one, and one far larger than any buffer guess
// (with saves left open, whose restores are added at the end).
TEST(EngineDocument, PageContentIsStoredDeflatedAndInflatesToWhatWasDrawn) {
    TempFolder tmp;
    const QString out = tmp.file("deflated.pdf");
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    e.Append();  // nothing drawn
    e.Append();
    e.SetFillColor(0, 0, 0, 1);
    e.Rectangle(10, 10, 50, 50, PdfEngine::fmFill);
    e.Append();
    e.SaveGraphicState();
    e.SaveGraphicState();
    uint32_t seed = 7;
    const int kSegments = 150000;  // some 3 MB of content that does not repeat
    e.MoveTo(0, 0);
    for (int i = 0; i < kSegments; ++i) {
        seed = seed * 1664525u + 1013904223u;
        e.LineTo((seed >> 8) % 59500 / 100.0, (seed >> 4) % 84100 / 100.0);
    }
    e.StrokePath();
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();

    QPDF pdf;
    pdf.processFile(QFile::encodeName(out).constData());
    const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> decoded;
    for (auto page : pages) {
        QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
        ASSERT_TRUE(contents.isStream());
        auto filter = contents.getDict().getKey("/Filter");
        ASSERT_TRUE(filter.isName());
        EXPECT_EQ(filter.getName(), "/FlateDecode");
        auto data = contents.getStreamData();
        decoded.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    EXPECT_EQ(decoded[0], "");
    EXPECT_NE(decoded[1].find(" re\n"), std::string::npos);
    const std::string& big = decoded[2];
    EXPECT_GT(big.size(), 2000000u);
    EXPECT_EQ(std::count(big.begin(), big.end(), 'l'), kSegments);
    EXPECT_EQ(big.substr(0, 4), "q\nq\n");
    EXPECT_EQ(big.substr(big.size() - 7), "\nS\nQ\nQ\n");
}

TEST(EngineDocument, PackedCmykClampsAndKeepsOrder) {
    EXPECT_EQ(PdfEngine::CMYK(255, 0, 0, 0), 0xFF000000u);
    EXPECT_EQ(PdfEngine::CMYK(0, 0, 0, 255), 0x000000FFu);
    EXPECT_EQ(PdfEngine::CMYK(300, -4, 128, 1), 0xFF008001u);
}

}  // namespace

TEST(EngineDocument, EveryPageOfALongDocumentDecodesToWhatWasDrawnOnIt) {
    // All pages are compressed by one compressor, reset between them: each
    // must still decode to exactly its own drawing with its open saves
    // closed, the same as the page drawn alone, whatever came before it (a
    // page of many kilobytes among them).
    auto draw = [](PdfEngine& e, int page) {
        ASSERT_GT(e.Append(), 0);
        const int shapes = page == 150 ? 6000 : page % 7 * 40 + 1;
        for (int k = 0; k < shapes; ++k) ASSERT_GT(e.Rectangle(page, k % 800, 10 + k % 50, 20, 3), 0);
        for (int s = 0; s < page % 3; ++s) ASSERT_GT(e.SaveGraphicState(), 0);
    };
    TempFolder tmp;
    const QString out = tmp.file("long.pdf");
    constexpr int kPages = 300;
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    for (int page = 0; page < kPages; ++page) draw(e, page);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(out), kPages);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
    for (const int page : {0, 1, 2, 149, 150, 151, 298, 299}) {
        SCOPED_TRACE(page);
        const QString one = tmp.file(QStringLiteral("alone.pdf"));
        PdfEngine alone;
        ASSERT_GT(alone.CreateNewPDF(one), 0);
        draw(alone, page);
        ASSERT_GT(alone.CloseFile(), 0);
        const QByteArray content = pdf_inspect::contentStream(out, page + 1);
        EXPECT_EQ(content, pdf_inspect::contentStream(one, 1));
        EXPECT_TRUE(content.startsWith(QByteArray::number(page) + " 0 10 20 re"))
            << content.left(40).toStdString();
        EXPECT_EQ(content.count("q"), content.count("Q"));
    }
}
