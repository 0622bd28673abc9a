// A number past what readers read as written never reaches an output: the
// call that brings it fails, and so does the document's CloseFile, which
// keeps the earlier file. Numbers up to the bound are written as they are.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "engine/pdf_engine.h"
#include "support/file_bytes.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

struct Case {
    const char* name;
    std::function<int(PdfEngine&)> call;
};

// Each call once with a number within reach and once past it.
const Case kCases[] = {
    {"move to x", [](PdfEngine& e) { return e.MoveTo(1e19, 10); }},
    {"line to y", [](PdfEngine& e) { return e.LineTo(10, -3e9); }},
    {"rectangle width", [](PdfEngine& e) { return e.Rectangle(0, 0, 283464566926.3, 10, 3); }},
    {"line width", [](PdfEngine& e) { return e.SetLineWidth(1e19); }},
    {"page width", [](PdfEngine& e) { return e.SetPageWidth(283464566926.3); }},
};

TEST(EngineNumberRange, APastReachNumberFailsItsCallAndTheWholeDocument) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString out = tmp.file("out.pdf");
        ASSERT_TRUE(writeBytes(out, "earlier output"));
        PdfEngine e;
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GT(e.Append(), 0);
        e.SetPageWidth(400);
        e.SetPageHeight(400);
        const int drawn = c.call(e);
        e.Rectangle(10, 10, 50, 50, 3);
        // The page size is only written as the page ends, so its refusal may
        // come with the end of the page rather than the call itself.
        const int ended = e.EndPage();
        EXPECT_TRUE(drawn < 0 || ended < 0);
        EXPECT_LT(e.CloseFile(), 0);
        EXPECT_FALSE(e.GetErrorMessage().isEmpty());
        QFile kept(out);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "earlier output");
    }
}

TEST(EngineNumberRange, NumbersUpToTheBoundAreWrittenAsTheyAre) {
    TempFolder tmp;
    const QString out = tmp.file("out.pdf");
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    ASSERT_GT(e.Append(), 0);
    e.SetPageWidth(14400);
    e.SetPageHeight(14400);
    ASSERT_GT(e.MoveTo(-2147483647, 0), 0);
    ASSERT_GT(e.LineTo(2147483647, 14400), 0);
    ASSERT_GT(e.SetLineWidth(14400), 0);
    e.StrokePath();
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    EXPECT_EQ(pdf_inspect::mediaBox(out, 1), QRectF(0, 0, 14400, 14400));
    const QByteArray content = pdf_inspect::contentStream(out, 1);
    EXPECT_TRUE(content.contains("-2147483647 0 m")) << content.toStdString();
    EXPECT_TRUE(content.contains("2147483647 14400 l")) << content.toStdString();
}

}  // namespace
