// Import files, templates and their placement, whole-page import.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <memory>

#include "engine/pdf_engine.h"
#include "engine_files_fixture.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

using pdf_fixtures::PagePlan;

namespace {

// Builds `count` page plans that share one size and rotation and are labelled with `prefix` plus a
// number counted from 1. For example, labelled("P", 2) gives P1 and P2, both 300 x 500 and
// unturned.
QList<PagePlan> labelled(const QString& prefix, int count, double w = 300, double h = 500, int rotate = 0) {
    QList<PagePlan> pages;
    for (int i = 1; i <= count; ++i) {
        PagePlan s;
        s.width = w;
        s.height = h;
        s.rotate = rotate;
        s.label = prefix + QString::number(i);
        pages.append(s);
    }
    return pages;
}

// The tests below use the engine `e`, the folder `tmp` and the helper `make` that this fixture
// takes from EngineFilesTest.
class EngineImport : public EngineFilesTest {};

// Each case first opens a good file, so the test can see whether a failed open leaves that file
// current.
TEST_F(EngineImport, BadInputsAreRefusedAndLeaveNoImportFile) {
    const QString good = make("good.pdf", labelled("G", 2));
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. The "missing" case
        // writes nothing and still reports success, so its path does not exist.
        bool (*make)(const QString&);
    } cases[] = {
        {"damaged.pdf", pdf_fixtures::makeDamagedPdf},
        {"encrypted.pdf", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); }},
        {"text.pdf", pdf_fixtures::makeNonPdf},
        {"missing.pdf", [](const QString&) { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file(c.name);
        ASSERT_TRUE(c.make(path));
        // Takes the input's bytes before it is opened, to compare them afterwards. A missing file
        // gives an empty array, and the comparison below is then skipped.
        const QByteArray before = QFile::exists(path) ? [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }() : QByteArray();
        ASSERT_GE(e.OpenImportFile(good, 0, ""), 0);
        EXPECT_LT(e.OpenImportFile(path, 0, ""), 0);
        EXPECT_FALSE(e.GetErrorMessage().isEmpty());
        EXPECT_EQ(e.GetInPageCount(), 0);  // the good file is not current any more
        // With no current import file, neither a template import nor an orientation query can
        // succeed.
        EXPECT_LT(e.ImportPage(1), 0);
        EXPECT_LT(e.GetInOrientation(1), 0);
        if (!before.isEmpty()) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            EXPECT_EQ(f.readAll(), before);  // inputs are never modified
        }
    }
}

// A sound file whose page tree holds no page opens, and says so by its page
// count: the caller names the cause rather than calling the file damaged.
TEST_F(EngineImport, AFileWithoutPagesOpensWithNoPages) {
    // A file whose page tree holds no page.
    const QString empty = tmp.file("empty.pdf");
    ASSERT_TRUE(pdf_fixtures::makeEmptyPdf(empty));
    // An output is open, so the whole-file import below has a target and the page count has a
    // document to count.
    e.CreateNewPDF(tmp.file("out.pdf"));
    ASSERT_GE(e.OpenImportFile(empty, 0, ""), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(e.GetInPageCount(), 0);
    EXPECT_LT(e.ImportPage(1), 0);
    EXPECT_LT(e.ImportPDFPage(1), 0);
    // A whole-file import of nothing returns 0 pages rather than failing, while a single page
    // import (the line above) fails because page 1 does not exist.
    EXPECT_EQ(e.ImportPDFFile(1), 0);
    EXPECT_EQ(e.GetPageCount(), 0);
    EXPECT_GE(e.CloseImportFile(), 0);
    EXPECT_EQ(e.GetInPageCount(), 0);
}

// Page 2 of the input is refused both as a template and as a whole page, while page 1 stays
// usable.
TEST_F(EngineImport, APageWithDamagedContentIsRefusedAndTheOutputStaysSound) {
    const QString in = tmp.file("badcontent.pdf");
    ASSERT_TRUE(pdf_fixtures::makeBadContentPdf(in));
    const QString out = tmp.file("out.pdf");
    e.CreateNewPDF(out);
    ASSERT_GE(e.OpenImportFile(in, 0, ""), 0);
    EXPECT_LT(e.ImportPage(2), 0);
    EXPECT_LT(e.ImportPDFPage(2), 0);
    EXPECT_LT(e.ImportPDFFile(1), 0);  // all or nothing
    EXPECT_EQ(e.GetPageCount(), 0);
    // The refusals above left nothing half made: page 1 still imports as a template and as a whole
    // page. ImportPDFPage returns the output page it made, here 2, because Append made page 1.
    const int t = e.ImportPage(1);
    ASSERT_GT(t, 0);
    e.Append();
    e.PlaceTemplate(t, 0, 0, 200, 200);
    EXPECT_EQ(e.ImportPDFPage(1), 2);
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(pdf_inspect::pageCount(out), 2);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

// PlaceTemplate takes x, y, width and height, so the 300 x 500 template is scaled by 0.5 in both
// directions to fill 150 x 250.
TEST_F(EngineImport, PlacedPageStaysVectorWithItsText) {
    const QString in = make("in.pdf", labelled("P", 2));
    const QString out = tmp.file("out.pdf");
    e.CreateNewPDF(out);
    ASSERT_GE(e.OpenImportFile(in, 0, ""), 0);
    EXPECT_EQ(e.GetInPageCount(), 2);
    const int t = e.ImportPage(2);
    ASSERT_GT(t, 0);
    // A template's size is the size of the input page it came from.
    EXPECT_DOUBLE_EQ(e.GetTemplWidth(t), 300);
    EXPECT_DOUBLE_EQ(e.GetTemplHeight(t), 500);
    e.Append();
    e.SetPageWidth(600);
    e.SetPageHeight(1000);
    ASSERT_GT(e.PlaceTemplate(t, 100, 200, 150, 250), 0);
    ASSERT_GT(e.CloseFile(), 0);

    const auto placed = pdf_inspect::placements(out, 1);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_TRUE(placed[0].isForm);
    EXPECT_NEAR(placed[0].onPage.left(), 100, 0.01);
    EXPECT_NEAR(placed[0].onPage.top(), 200, 0.01);
    EXPECT_NEAR(placed[0].onPage.width(), 150, 0.01);
    EXPECT_NEAR(placed[0].onPage.height(), 250, 0.01);
    EXPECT_TRUE(pdf_inspect::pageText(out, 1).contains("P2"));
    // The marker square of the input's lower-left corner lands at (100, 200).
    const QImage img = pdf_inspect::render(out, 1);
    // Probes one pixel just inside the placed corner and one just outside it. Both checks pass
    // only if the placement is neither shifted nor mirrored.
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(img, 105, 205, 1000)));
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 95, 195, 1000)));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

// For each /Rotate value, the template itself stays unturned. RotateTemplate returns a new handle
// whose size swaps for 90 and 270: with r = 90, 300 x 500 becomes 500 x 300. The result, placed on
// a page of that size, must render like the input as a viewer turns it.
TEST_F(EngineImport, RotatedTemplateLooksLikeTheViewerShowsThePage) {
    for (int r : {0, 90, 180, 270}) {
        SCOPED_TRACE(r);
        const QString in = make(QString("rot%1.pdf").arg(r), labelled("R", 1, 300, 500, r));
        const QString out = tmp.file(QString("rot%1-out.pdf").arg(r));
        e.CreateNewPDF(out);
        ASSERT_GE(e.OpenImportFile(in, 0, ""), 0);
        EXPECT_EQ(e.GetInOrientation(1), r);
        int t = e.ImportPage(1);
        EXPECT_DOUBLE_EQ(e.GetTemplWidth(t), 300);  // the template is the page unrotated
        double w = e.GetTemplWidth(t), h = e.GetTemplHeight(t);
        // The expected size after the turn, used for the checks below and for the output page.
        if (r == 90 || r == 270) std::swap(w, h);
        // For 0 no turn is asked for and `t` is placed as it is.
        if (r > 0) t = e.RotateTemplate(t, e.GetInOrientation(1), false);
        ASSERT_GT(t, 0);
        EXPECT_DOUBLE_EQ(e.GetTemplWidth(t), w);
        EXPECT_DOUBLE_EQ(e.GetTemplHeight(t), h);
        e.Append();
        e.SetPageWidth(w);
        e.SetPageHeight(h);
        e.PlaceTemplate(t, 0, 0, w, h);
        ASSERT_GT(e.CloseFile(), 0);
        const QImage shown = pdf_inspect::render(in, 1, 36);
        const QImage placed = pdf_inspect::render(out, 1, 36);
        EXPECT_EQ(shown.size(), placed.size());
        // Both sides are rendered at the same resolution, so the two images match pixel for pixel
        // in size. A small mean difference allows for antialiasing.
        EXPECT_LT(pdf_inspect::meanDifference(shown, placed), 3.0);
        EXPECT_TRUE(pdf_inspect::pageText(out, 1).contains("R1"));
    }
    // And plainly for 90: the page's own lower-left corner is now top left.
    const QString out90 = tmp.file("rot90-out.pdf");
    // out90 is the output the loop wrote for r = 90. Its page is 300 high, so y = 295 lies at the
    // top.
    const QImage img = pdf_inspect::render(out90, 1);
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(img, 5, 295, 300)));
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 5, 5, 300)));
}

TEST_F(EngineImport, OrientationOfOutlandishRotateValues) {
    // /Rotate as it stands in the file (a number of any size), and the turn
    // reported for it. Values no angle could mean leave the page unturned.
    const struct {
        const char* rotate;
        int expected;
    } cases[] = {
        {"100000000000000000000.0", 0},
        {"-100000000000000000000.0", 0},
        {"4294967296", 0},
        {"450", 90},
        {"-90", 270},
        {"180.0", 180},
        {"/Ninety", 0},
    };
    // Each case writes its own /Rotate into a copy of this plain one-page file.
    const QString plain = make("plain.pdf", labelled("R", 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotate);
        const QString path = tmp.file("rotate.pdf");
        {
            const QByteArray in = QFile::encodeName(plain), out = QFile::encodeName(path);
            QPDF pdf;
            pdf.processFile(in.constData());
            QPDFObjectHandle page = pdf.getAllPages().at(0);
            // parse keeps the value's type as written: a real, an integer that does not fit in 32
            // bits, or a name.
            page.replaceKey("/Rotate", QPDFObjectHandle::parse(c.rotate));
            QPDFWriter w(pdf, out.constData());
            w.write();
        }
        ASSERT_GE(e.OpenImportFile(path, 0, ""), 0);
        EXPECT_EQ(e.GetInOrientation(1), c.expected);
        // Closed, so that the next case's rewrite of rotate.pdf is the file the engine opens next.
        e.CloseImportFile();
    }
}

// A refused call returns a negative value, and the handle passed in keeps working.
TEST_F(EngineImport, RotateTemplateRefusesOddAnglesAndKeepsTheOldHandle) {
    e.OpenImportFile(make("in.pdf", labelled("X", 1)), 0, "");
    const int t = e.ImportPage(1);
    // 45 is not a multiple of 90.
    EXPECT_LT(e.RotateTemplate(t, 45, false), 0);
    // The same multiple of 90 is refused when the last argument is true.
    EXPECT_LT(e.RotateTemplate(t, 90, true), 0);
    // 999 names no template.
    EXPECT_LT(e.RotateTemplate(999, 90, false), 0);
    // A negative quarter turn is accepted and swaps the size: 300 x 500 becomes 500 wide.
    const int t2 = e.RotateTemplate(t, -90, false);
    ASSERT_GT(t2, 0);
    EXPECT_DOUBLE_EQ(e.GetTemplWidth(t2), 500);
    // Turning makes a new template, so the first one keeps its own size.
    EXPECT_DOUBLE_EQ(e.GetTemplWidth(t), 300);
}

TEST_F(EngineImport, CropBoxIsTheTemplateBox) {
    // A 400 x 600 page cropped to 200 x 300 at (50, 100), so the template is the crop box and not
    // the MediaBox.
    PagePlan s;
    s.width = 400;
    s.height = 600;
    s.cropBox = QRectF(50, 100, 200, 300);
    s.label = "C";
    e.CreateNewPDF(tmp.file("crop-out.pdf"));
    e.OpenImportFile(make("crop.pdf", {s}), 0, "");
    const int t = e.ImportPage(1);
    EXPECT_DOUBLE_EQ(e.GetTemplWidth(t), 200);
    EXPECT_DOUBLE_EQ(e.GetTemplHeight(t), 300);
    e.Append();
    e.SetPageWidth(200);
    e.SetPageHeight(300);
    e.PlaceTemplate(t, 0, 0, 200, 300);
    ASSERT_GT(e.CloseFile(), 0);
    const auto placed = pdf_inspect::placements(tmp.file("crop-out.pdf"), 1);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_NEAR(placed[0].onPage.left(), 0, 0.01);
    EXPECT_NEAR(placed[0].onPage.width(), 200, 0.01);
    // The marker lies outside the crop box and must not show.
    const QImage img = pdf_inspect::render(tmp.file("crop-out.pdf"), 1);
    // The corner pixel of the output lies where the input's uncropped margin would show.
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 2, 2, 300)));
}

// A CropBox wholly outside the MediaBox shows nothing; a reader shows the
// MediaBox then, and every size the engine gives agrees: the import page's,
// the template's and that of the page imported whole.
TEST_F(EngineImport, ACropBoxThatMissesTheMediaBoxGivesWayToIt) {
    // The crop box starts at (500, 700), beyond the 400 x 600 MediaBox, so it shares no area with
    // it.
    PagePlan s;
    s.width = 400;
    s.height = 600;
    s.cropBox = QRectF(500, 700, 100, 100);
    e.CreateNewPDF(tmp.file("off-out.pdf"));
    e.OpenImportFile(make("off.pdf", {s}), 0, "");
    // The input page's reported size is already the MediaBox, before any import.
    EXPECT_DOUBLE_EQ(e.GetInPageWidth(1), 400);
    EXPECT_DOUBLE_EQ(e.GetInPageHeight(1), 600);
    const int t = e.ImportPage(1);
    EXPECT_DOUBLE_EQ(e.GetTemplWidth(t), 400);
    EXPECT_DOUBLE_EQ(e.GetTemplHeight(t), 600);
    // The page imported whole is the output's first page, since nothing was appended before.
    ASSERT_EQ(e.ImportPDFPage(1), 1);
    EXPECT_DOUBLE_EQ(e.GetPageWidth(1), 400);
    EXPECT_DOUBLE_EQ(e.GetPageHeight(1), 600);
}

TEST_F(EngineImport, SharedObjectsAreWrittenOnceAndUnplacedTemplatesNotAtAll) {
    // Three labelled pages drawn with one font, as the font count below relies on.
    const QString in = make("in.pdf", labelled("S", 3));
    const QString out = tmp.file("shared.pdf");
    e.CreateNewPDF(out);
    e.OpenImportFile(in, 0, "");
    const int a = e.ImportPage(1);
    const int b = e.ImportPage(1);  // the same page again
    e.ImportPage(3);                // never placed
    const int c = e.ImportPage(2);
    // Four pages, each with the same three placements. Placing a template again must reuse its one
    // written form and never copy it.
    for (int i = 0; i < 4; ++i) {
        e.Append();
        e.PlaceTemplate(a, 0, 0, 100, 100);
        e.PlaceTemplate(b, 100, 0, 100, 100);
        e.PlaceTemplate(c, 200, 0, 100, 100);
    }
    ASSERT_GT(e.CloseFile(), 0);
    EXPECT_EQ(pdf_inspect::countObjects(out, "/Form"), 2);  // pages 1 and 2, once each
    EXPECT_EQ(pdf_inspect::countObjects(out, "/Font"), 1);  // their shared font
    // Only the fourth page is inspected. Its three placements are a, b and c in the order they
    // were placed.
    const auto placed = pdf_inspect::placements(out, 4);
    ASSERT_EQ(placed.size(), 3);
    EXPECT_EQ(placed[0].objectId, placed[1].objectId);
    EXPECT_EQ(placed[0].name, placed[1].name);  // one resource name per object on a page
    // Page 3 was imported as a template but never placed, so its label shows nowhere in the
    // output.
    EXPECT_FALSE(pdf_inspect::pageText(out, 1).contains("S3"));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

// `t` is taken before the first output has any page and is placed after its import file is closed.
TEST_F(EngineImport, TemplatesOutliveTheirImportFileAndTheirDocument) {
    const QString in = make("in.pdf", labelled("T", 1));
    e.CreateNewPDF(tmp.file("first.pdf"));
    e.OpenImportFile(in, 0, "");
    const int t = e.ImportPage(1);
    e.CloseImportFile();
    EXPECT_EQ(e.GetInPageCount(), 0);
    for (const char* name : {"first.pdf", "second.pdf"}) {
        // The first pass uses the document created above. The second starts a new one, into which
        // the same template is placed again.
        if (QString(name) == "second.pdf") e.CreateNewPDF(tmp.file(name));
        e.Append();
        ASSERT_GT(e.PlaceTemplate(t, 0, 0, 300, 500), 0) << e.GetErrorMessage().toStdString();
        ASSERT_GT(e.CloseFile(), 0);
        EXPECT_TRUE(pdf_inspect::pageText(tmp.file(name), 1).contains("T1")) << name;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(tmp.file(name))) << name;
    }
    e.FreePDF();  // drops templates with the import files
    e.CreateNewPDF();
    e.Append();
    // After FreePDF the handle names no template any more, so placing it fails.
    EXPECT_LT(e.PlaceTemplate(t, 0, 0, 10, 10), 0);
}

// Each run's document and import file are freed behind the next run's back
// (on the engine's worker); nothing the next run or the written files need
// may go with them, also when the engine itself goes right after.
TEST_F(EngineImport, RunsOneAfterAnotherWhileTheLastIsFreedStayIntact) {
    // Rounds 1 to 3 run on the fixture's engine, and round 4 on one of its own that is destroyed
    // right after FreePDF.
    const QString in = make("in.pdf", labelled("R", 2));
    for (int round = 1; round <= 4; ++round) {
        const QString out = tmp.file(QString("run%1.pdf").arg(round));
        std::unique_ptr<PdfEngine> own = round < 4 ? nullptr : std::make_unique<PdfEngine>();
        PdfEngine& engine = own ? *own : e;
        ASSERT_GT(engine.CreateNewPDF(out), 0);
        ASSERT_GE(engine.OpenImportFile(in, 0, ""), 0) << round;
        // Odd rounds import page 2 and even rounds page 1. Round 1 therefore shows R2 and round 2
        // shows R1, as checked at the end.
        const int t = engine.ImportPage(round % 2 + 1);
        // Closed before it is placed: the template keeps the file alive.
        if (round % 2 == 0) {
            EXPECT_GT(engine.CloseImportFile(), 0);
        }
        engine.Append();
        ASSERT_GT(engine.PlaceTemplate(t, 0, 0, 300, 500), 0) << engine.GetErrorMessage().toStdString();
        // Round 3 also imports a page whole, so its output has two pages.
        if (round == 3) {
            ASSERT_EQ(engine.ImportPDFPage(1, 1.0, 1.0), 2);
        }
        ASSERT_GT(engine.CloseFile(), 0) << engine.GetErrorMessage().toStdString();
        // FreePDF returns before freeing is done, so the next round starts while the last one is
        // still being freed.
        EXPECT_GT(engine.FreePDF(), 0);
        own.reset();  // the last engine goes at once: it waits for what it is still freeing
    }
    for (int round = 1; round <= 4; ++round) {
        const QString out = tmp.file(QString("run%1.pdf").arg(round));
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out)) << round;
        // Every run's file is read only after all rounds, so a file freed too early, or written
        // over by a later run, shows up here.
        EXPECT_TRUE(pdf_inspect::pageText(out, 1).contains(QString("R%1").arg(round % 2 + 1))) << round;
    }
    EXPECT_EQ(pdf_inspect::pageCount(tmp.file("run3.pdf")), 2);
}

TEST_F(EngineImport, ImportPDFFileInsertsFromTheDestinationPage) {
    // Two blank pages exist before the import. Inserting at page 2 puts F1 to F3 ahead of the
    // second blank page, and the return value is the number of pages inserted.
    const QString in = make("in.pdf", labelled("F", 3));
    const QString out = tmp.file("file.pdf");
    e.CreateNewPDF(out);
    e.Append();
    e.Append();
    e.OpenImportFile(in, 0, "");
    EXPECT_EQ(e.ImportPDFFile(2, 1.0, 1.0), 3);
    EXPECT_EQ(e.ImportPDFFile(99, 1.0, 1.0), 3);  // past the end: appended
    ASSERT_GT(e.CloseFile(), 0);
    // Empty labels are the pages made by Append.
    const QStringList expected = {"", "F1", "F2", "F3", "", "F1", "F2", "F3"};
    ASSERT_EQ(pdf_inspect::pageCount(out), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(pdf_inspect::pageText(out, i + 1).trimmed(), expected[i]) << i;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

TEST_F(EngineImport, InterleaveThroughGlobalImportFilesKeepsRotationAndBoxes) {
    // A has three pages turned by 90 and B has two square pages, so rotation and width show which
    // file each output page came from.
    const QString a = make("a.pdf", labelled("A", 3, 300, 500, 90));
    const QString b = make("b.pdf", labelled("B", 2, 400, 400));
    const QString out = tmp.file("interleave.pdf");
    // Import flags the engine takes as given. The test checks only what the pages carry
    // afterwards.
    e.SetImportFlags(0x8FFFFFFE);
    e.SetImportFlags2(4);
    // With global import files, both files stay open under different handles, even though they are
    // opened before the output exists.
    e.SetUseGlobalImpFiles(true);
    const int ha = e.OpenImportFile(a, 0, "");
    const int hb = e.OpenImportFile(b, 0, "");
    ASSERT_GE(ha, 0);
    ASSERT_GE(hb, 0);
    ASSERT_NE(ha, hb);
    e.CreateNewPDF(out);
    for (int j = 1; j <= 3; ++j) {
        // Alternates the current file by handle on every page: A1, B1, A2, B2, then A3.
        for (int h : {ha, hb}) {
            ASSERT_GE(e.ReOpenImportFile(h), 0);
            e.ImportPDFPage(j, 1.0, 1.0);  // B has no page 3: refused
        }
    }
    // 77 is not a handle of any open file.
    EXPECT_LT(e.ReOpenImportFile(77), 0);
    ASSERT_GT(e.CloseFile(), 0);
    const QStringList expected = {"A1", "B1", "A2", "B2", "A3"};
    ASSERT_EQ(pdf_inspect::pageCount(out), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pdf_inspect::pageText(out, i + 1).trimmed(), expected[i]);
        // Even indexes are A's pages, which keep their /Rotate of 90 and their 300-wide MediaBox.
        // B's pages keep 0 and 400.
        EXPECT_EQ(pdf_inspect::rotation(out, i + 1), i % 2 ? 0 : 90);
        EXPECT_NEAR(pdf_inspect::mediaBox(out, i + 1).width(), i % 2 ? 400 : 300, 1e-3);
    }
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

// The two scale factors apply to width and height.
TEST_F(EngineImport, ImportedPagesCanBeScaled) {
    const QString out = tmp.file("scaled.pdf");
    e.CreateNewPDF(out);
    e.OpenImportFile(make("in.pdf", labelled("Z", 1)), 0, "");
    // A zero factor is refused.
    EXPECT_LT(e.ImportPDFPage(1, 0, 1), 0);
    // 0.5 by 2.0 turns 300 x 500 into 150 x 1000.
    EXPECT_EQ(e.ImportPDFPage(1, 0.5, 2.0), 1);
    EXPECT_EQ(e.ImportPDFPage(1, 1.0, 1.0), 2);  // the unscaled page is not touched by the scaled copy
    ASSERT_GT(e.CloseFile(), 0);
    EXPECT_NEAR(pdf_inspect::mediaBox(out, 1).width(), 150, 1e-3);
    EXPECT_NEAR(pdf_inspect::mediaBox(out, 1).height(), 1000, 1e-3);
    EXPECT_NEAR(pdf_inspect::mediaBox(out, 2).width(), 300, 1e-3);
    const QImage img = pdf_inspect::render(out, 1);
    EXPECT_TRUE(
        pdf_inspect::isRed(pdf_inspect::pixelAt(img, 18, 75, 1000)));  // the 40 pt marker, now 20 x 80
    // 25 lies just past the marker's new 20-point width.
    EXPECT_TRUE(pdf_inspect::isWhite(pdf_inspect::pixelAt(img, 25, 75, 1000)));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

TEST_F(EngineImport, TheSamePageImportedTwiceMakesTwoPages) {
    const QString out = tmp.file("twice.pdf");
    e.CreateNewPDF(out);
    e.OpenImportFile(make("in.pdf", labelled("D", 1)), 0, "");
    // Each import of the same page adds a new output page and returns its number.
    EXPECT_EQ(e.ImportPDFPage(1), 1);
    EXPECT_EQ(e.ImportPDFPage(1), 2);
    // Page numbers start at 1 and stop at the input's page count, here 1, so 0 and 2 are refused.
    EXPECT_LT(e.ImportPDFPage(0), 0);
    EXPECT_LT(e.ImportPDFPage(2), 0);
    EXPECT_EQ(e.GetPageCount(), 2);
    ASSERT_GT(e.CloseFile(), 0);
    EXPECT_EQ(pdf_inspect::pageCount(out), 2);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

TEST_F(EngineImport, WithoutGlobalFilesANewImportReplacesTheOld) {
    // Without global files, each open returns handle 0.
    EXPECT_EQ(e.OpenImportFile(make("one.pdf", labelled("O", 1)), 0, ""), 0);
    EXPECT_EQ(e.OpenImportFile(make("two.pdf", labelled("W", 2)), 0, ""), 0);  // the first is closed
    EXPECT_EQ(e.GetInPageCount(), 2);
    // Handle 1 does not exist yet.
    EXPECT_LT(e.ReOpenImportFile(1), 0);
    // With global files they stay side by side and keep their handles.
    e.SetUseGlobalImpFiles(true);
    // The new file gets the next handle, 1, and handle 0 still names two.pdf.
    EXPECT_EQ(e.OpenImportFile(make("three.pdf", labelled("H", 3)), 0, ""), 1);
    EXPECT_EQ(e.ReOpenImportFile(0), 0);
    EXPECT_EQ(e.GetInPageCount(), 2);
    // Closes the current file, which is two.pdf, so handle 0 is gone while handle 1 stays open.
    EXPECT_GT(e.CloseImportFile(), 0);
    EXPECT_LT(e.ReOpenImportFile(0), 0);
    EXPECT_EQ(e.ReOpenImportFile(1), 1);
    EXPECT_EQ(e.GetInPageCount(), 3);
}

}  // namespace

// A page whose own entries reach the page tree from outside it (a damaged
// or odd file), directly or through another object: the library copies no
// tree node, and the copy must stand as null rather than as nothing, which
// failed the write and brought the program down when the document was freed. Whole outputs (two files) and
// outputs carrying their one file alike.
TEST_F(EngineImport, APageReferringToThePageTreeIsCopiedWithoutIt) {
    // Page A1 is imported whole and page A2 as a placed template, so both ways of copying a page
    // meet the odd entries.
    const QString plain = make("plain.pdf", labelled("A", 2));
    const QString odd = tmp.file("odd.pdf"), other = make("other.pdf", labelled("B", 1));
    {
        QPDF pdf;
        const QByteArray in = QFile::encodeName(plain), out = QFile::encodeName(odd);
        pdf.processFile(in.constData());
        QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
        auto extra = QPDFObjectHandle::newDictionary();
        // The same dictionary, holding the page tree root, is put on each page directly.
        extra.replaceKey("/Tree", tree);
        // Directly on the page, and through an object of its own.
        QPDFObjectHandle held = pdf.makeIndirectObject(extra.shallowCopy());
        for (QPDFObjectHandle page : pdf.getAllPages()) {
            page.replaceKey("/Extra", extra);
            page.getKey("/Resources").replaceKey("/Properties", held);
        }
        QPDFWriter w(pdf, out.constData());
        w.write();
    }
    // With two files, a page from other.pdf is added after the odd file's pages. Without it, the
    // output carries only the odd file.
    for (const bool twoFiles : {true, false}) {
        SCOPED_TRACE(twoFiles ? "written whole" : "carrying its file");
        const QString out = tmp.file(twoFiles ? "whole.pdf" : "carried.pdf");
        {
            // The engine lives in this block, so its destruction after FreePDF also runs before
            // the output is read.
            PdfEngine engine;
            engine.SetUseGlobalImpFiles(true);
            engine.CreateNewPDF(out);
            ASSERT_GE(engine.OpenImportFile(odd), 0);
            ASSERT_GT(engine.ImportPDFPage(1, 1.0, 1.0), 0);
            engine.Append();
            const int t = engine.ImportPage(2);
            ASSERT_GT(t, 0);
            ASSERT_GT(engine.PlaceTemplate(t, 0, 0, 0, 0), 0);
            if (twoFiles) {
                ASSERT_GE(engine.OpenImportFile(other), 0);
                ASSERT_GT(engine.ImportPDFPage(1, 1.0, 1.0), 0);
            }
            ASSERT_GT(engine.CloseFile(), 0) << engine.GetErrorMessage().toStdString();
            engine.FreePDF();
        }
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
        // The output holds A1 whole, A2 as a placed template, and B1 when there are two files.
        ASSERT_EQ(pdf_inspect::pageCount(out), twoFiles ? 3 : 2);
        EXPECT_EQ(pdf_inspect::pageText(out, 1).trimmed(), "A1");
        EXPECT_EQ(pdf_inspect::pageText(out, 2).trimmed(), "A2");
    }
}
