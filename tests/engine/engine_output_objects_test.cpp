// The objects a long output holds, as output_objects.h and GetInObjectCount
// reckon them before a run, against the outputs the engine writes: each
// drawn page adds what it is reckoned to add, and an import file brings no
// more than it is reckoned to bring.
#include <gtest/gtest.h>

#include <functional>

#include "engine/output_objects.h"
#include "engine/pdf_engine.h"
#include "support/file_bytes.h"
#include "support/link_fixtures.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_fixtures_carried.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

using output_objects::DrawnPage;

// Both past the count from which pages are kept beside the output and
// written page by page, as every output near the limit is.
constexpr int kFew = 1001, kMore = 1101;

struct PageKind {
    const char* what;
    DrawnPage reckoned;
    std::function<void(PdfEngine&, int page)> draw;
};

// Writes `pages` pages drawn by `kind` to `out`; its highest object number.
int writeDrawn(const QString& out, const PageKind& kind, int pages) {
    PdfEngine e;
    e.CreateNewPDF(out);
    for (int page = 1; page <= pages; ++page) {
        e.Append();
        kind.draw(e, page);
    }
    if (e.CloseFile() < 0) return -1;
    return pdf_inspect::highestObjectNumber(out);
}

void number(PdfEngine& e, int page) {
    e.SetFont("Liberation Sans", 1280, 12);
    e.WriteText(50, 400, QString("Ticket %1").arg(page));
}

void shade(PdfEngine& e) {
    e.ApplyShading(e.CreateAxialShading(0, 0, 100, 0, 1.0, PdfEngine::CMYK(255, 0, 0, 0),
                                        PdfEngine::CMYK(0, 0, 0, 255), false, false));
}

TEST(EngineOutputObjects, EachDrawnPageAddsWhatItIsReckonedToAdd) {
    TempFolder tmp;
    const QString shared = tmp.file("shared.png");
    ASSERT_TRUE(pdf_fixtures::makeImage(shared, 4, 4, QColor(255, 0, 0, 128)));
    const QByteArray png = bytesOf(shared);
    for (int page = 1; page <= kMore; ++page)
        ASSERT_TRUE(writeBytes(tmp.file(QString("own%1.png").arg(page)), png));
    const PageKind kinds[] = {
        {"alike blank pages", {.ownContent = false}, [](PdfEngine&, int) {}},
        {"numbered pages", {}, number},
        {"pages each a size of its own",
         {.ownContent = false, .ownBox = true},
         [](PdfEngine& e, int page) { e.SetPageWidth(300 + page % 2); }},
        {"a shading made on every page",
         {.ownContent = false, .madeObjects = output_objects::kShading},
         [](PdfEngine& e, int) { shade(e); }},
        {"numbered pages of two shadings",
         {.madeObjects = 2 * output_objects::kShading},
         [](PdfEngine& e, int page) {
             number(e, page);
             shade(e);
             shade(e);
         }},
        {"a picture of its own on every page",
         {.ownContent = false, .madeObjects = output_objects::kPicture},
         [&](PdfEngine& e, int page) {
             e.InsertImageEx(10, 10, 50, 50, tmp.file(QString("own%1.png").arg(page)));
         }},
        {"one picture on every page",
         {.ownContent = false},
         [&](PdfEngine& e, int) { e.InsertImageEx(10, 10, 50, 50, shared); }},
        {"inks and an opacity made again on every page",
         {.ownContent = false},
         [](PdfEngine& e, int) {
             e.CreateSeparationCS("Orange", 1, -1, PdfEngine::CMYK(0, 128, 255, 0));
             e.SetExtGState(e.CreateExtGState({0.5, 1}));
         }},
    };
    for (const PageKind& kind : kinds) {
        const int few = writeDrawn(tmp.file("few.pdf"), kind, kFew);
        const int more = writeDrawn(tmp.file("more.pdf"), kind, kMore);
        ASSERT_GT(few, 0) << kind.what;
        EXPECT_EQ(more - few, (kMore - kFew) * output_objects::perPage(kind.reckoned)) << kind.what;
    }
}

// An input imported whole, or placed on every page, beside alike blank
// pages: the output holds no more than the document's own objects, the
// blank pages and what GetInObjectCount says the file brings. Each file
// holds what an output makes objects of its own for: annotations listed on
// a page, named destinations the output's tree splits, a form, pages drawn
// by several streams, objects packed in an object stream.
TEST(EngineOutputObjects, AnInputBringsNoMoreThanItIsReckonedToBring) {
    TempFolder tmp;
    struct Input {
        const char* what;
        std::function<bool(const QString&)> make;
    } inputs[] = {
        {"a page of three objects", [](const QString& p) { return pdf_fixtures::makeBarePagePdf(p); }},
        {"annotated pages", [](const QString& p) { return pdf_fixtures::makeAnnotatedPdf(p, 4, 50); }},
        {"3000 named destinations in one node",
         [](const QString& p) { return link_fixtures::makeLinkedPages(p, false, 3000); }},
        {"a form", [](const QString& p) { return pdf_fixtures::makeFormPdf(p); }},
        {"pages of several content streams", [](const QString& p) { return pdf_fixtures::makeJoinedPdf(p); }},
        {"links packed in an object stream",
         [](const QString& p) { return pdf_fixtures::makeLinkIndexPdf(p, 300); }},
    };
    const std::int64_t blank = output_objects::perPage({.ownContent = false});
    for (const Input& input : inputs) {
        const QString in = tmp.file("in.pdf");
        ASSERT_TRUE(input.make(in)) << input.what;
        for (const bool whole : {true, false}) {
            const QString out = tmp.file("out.pdf");
            PdfEngine e;
            e.CreateNewPDF(out);
            ASSERT_GE(e.OpenImportFile(in), 0) << input.what;
            const std::int64_t brought = e.GetInObjectCount();
            const int pages = e.GetInPageCount();
            std::vector<int> templates;
            if (whole) {
                ASSERT_EQ(e.ImportPDFFile(1), pages) << input.what;
            } else {
                for (int p = 1; p <= pages; ++p) templates.push_back(e.RotateTemplate(e.ImportPage(p), 90));
            }
            for (int i = 0; i < kFew; ++i) {
                e.Append();
                for (const int t : templates) e.PlaceTemplate(t, 0, 0, 100, 100);
            }
            ASSERT_GT(e.CloseFile(), 0) << input.what << ": " << e.GetErrorMessage().toStdString();
            EXPECT_LE(pdf_inspect::highestObjectNumber(out),
                      output_objects::kDocument + brought + kFew * blank)
                << input.what << (whole ? " imported whole" : " placed");
        }
    }
}

TEST(EngineOutputObjects, NoImportFileBringsNothing) {
    PdfEngine e;
    EXPECT_EQ(e.GetInObjectCount(), 0);
}

}  // namespace
