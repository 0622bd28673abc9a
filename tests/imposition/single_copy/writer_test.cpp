// The single-copy writer end to end: generated inputs imposed through the
// engine and the written sheets read back with qpdf and poppler.
#include "engine/pdf_engine.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "single_copy_test_support.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace single_copy_test;
using single_copy_writer::write_pdf;

namespace {

// Every test gets a fresh temporary folder, engine and progress recorder. Each call to input()
// writes the same in.pdf, so a loop that calls it again replaces the previous input before the
// next run.
class SingleCopyWriter : public ::testing::Test {
protected:
    // Writes a fixture PDF of `pages` pages, each w x h points. A failed write is only an EXPECT,
    // so the test goes on and fails later when the writer or an inspector reads the file.
    QString input(int pages, double w = 200, double h = 300) {
        const QString path = folder.file(QStringLiteral("in.pdf"));
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages, w, h));
        return path;
    }
    // Runs the writer with the fixture's engine and recorder, so progress phases from every call
    // in a test land in the same `progress`.
    SingleCopyResult run(const SingleCopyJob& job) { return write_pdf(job, engine, progress); }

    TempFolder folder;
    PdfEngine engine;
    RecordingProgress progress;
};

// Eight 200 x 300 pages with the basic job's 2 x 2 cells fill two sheets. Four pages on each
// sheet, in ascending order, show that sides are filled one after the other and not interleaved.
TEST_F(SingleCopyWriter, ReadingOrderFillsSidesRowByRowFromTheBottom) {
    SingleCopyJob job = basic_job(input(8));
    const SingleCopyResult result = run(job);
    // On failure, the writer's messages are streamed out so the cause shows in the test log.
    ASSERT_TRUE(result.ok) << result.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(result.messages.isEmpty());
    // The output is named after the input with "_single" appended, and is written into the input's
    // folder.
    EXPECT_EQ(result.pdf_out, folder.file(QStringLiteral("in_single.pdf")));
    EXPECT_TRUE(result.nf.isEmpty());
    EXPECT_EQ(result.file_count, 1);
    // The phase texts are compared exactly as the writer reports them, so any change to their
    // wording must be made here too.
    EXPECT_EQ(progress.phases,
              (QStringList{QStringLiteral("Reading page sizes."), QStringLiteral("Laying out pages."),
                           QStringLiteral("Wrting Imposed PDF")}));

    // 8 pages / 4 cells per sheet = 2 sheets.
    ASSERT_EQ(pdf_inspect::pageCount(result.pdf_out), 2);
    // 440 = 2 columns x 200 + 2 x 20 and 640 = 2 rows x 300 + 2 x 20, so the sheet is the block
    // plus the 20-point margins.
    for (int page : {1, 2}) EXPECT_EQ(pdf_inspect::mediaBox(result.pdf_out, page), QRectF(0, 0, 440, 640));
    EXPECT_EQ(cell_labels(result.pdf_out, 1, job, 200, 300), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(cell_labels(result.pdf_out, 2, job, 200, 300), (std::vector<int>{5, 6, 7, 8}));
    // The block is centred on the sheet: the first page's form lands at (20, 20).
    const auto placed = pdf_inspect::placements(result.pdf_out, 1);
    ASSERT_EQ(placed.size(), 4);
    EXPECT_NEAR(placed[0].onPage.left(), 20, 0.01);
    EXPECT_NEAR(placed[0].onPage.top(), 20, 0.01);
    // A width of 200 shows the form is placed at full size, not scaled to fit.
    EXPECT_NEAR(placed[0].onPage.width(), 200, 0.01);
    // qpdf's structural check catches broken xrefs or objects that the page-level checks above
    // would not notice.
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out));
}

}  // namespace

namespace {

// One ordering scenario. `expected` holds one list per output side, giving the page numbers as
// cell_labels reports them for that side.
struct OrderCase {
    const char* name;
    int pages;
    int columns, rows;
    double sheet;  // square sheet side
    bool duplex, cut_stack;
    std::vector<std::vector<int>> expected;
};

// Each case uses 200 x 300 pages on a square sheet. Two 1-row columns hold 2 pages per side, so 8
// pages need 4 sides. Cut and stack puts page s and s+4 on side s, so the cut piles read in order.
// On duplex backs the columns run mirrored: in the 3 x 2 case, front row 1,3,5 is backed by 6,4,2,
// so each even page sits behind the page before it.
TEST_F(SingleCopyWriter, PagesStandInTheirCellsInEveryOrder) {
    const OrderCase cases[] = {
        {"cut and stack", 8, 2, 1, 640, false, true, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
        {"duplex reading", 8, 2, 1, 640, true, false, {{1, 3}, {4, 2}, {5, 7}, {8, 6}}},
        {"duplex cut and stack", 8, 2, 1, 640, true, true, {{1, 5}, {6, 2}, {3, 7}, {8, 4}}},
        {"3 x 2 duplex", 12, 3, 2, 700, true, false, {{1, 3, 5, 7, 9, 11}, {6, 4, 2, 12, 10, 8}}},
    };
    for (const OrderCase& c : cases) {
        SingleCopyJob job = basic_job(input(c.pages));
        // Printable area is the sheet less 20. At 640 that is 620, which holds 2 x 200 by 300. At
        // 700 it is 680, which holds 3 x 200 by 2 x 300.
        job.sh_wd = job.sh_ht = c.sheet;
        job.prt_wd = job.prt_ht = c.sheet - 20;
        job.columns = c.columns;
        job.rows = c.rows;
        job.duplex = c.duplex;
        job.cut_stack = c.cut_stack;
        const SingleCopyResult result = run(job);
        ASSERT_TRUE(result.ok) << c.name;
        // The side count is checked before the loop indexes `expected`, so a short output cannot
        // index past its pages.
        ASSERT_EQ(pdf_inspect::pageCount(result.pdf_out), int(c.expected.size())) << c.name;
        for (size_t p = 0; p < c.expected.size(); ++p)
            EXPECT_EQ(cell_labels(result.pdf_out, int(p) + 1, job, 200, 300), c.expected[p])
                << c.name << " " << p;
    }
}

// The red square the fixtures draw in each page's lower-left corner shows
// where that corner went: (dx, dy) from the cell's lower-left corner.
struct TurnCase {
    const char* name;
    double page_w, page_h;
    bool auto_rotate, duplex, flip_back;
    int side;
    double dx, dy;
};

// The red square marks each page's stored lower-left corner. Upright 200 x 300 cells keep it at
// (10, 10), and a half turn moves it to (190, 290). For 300 x 200 pages turned into 200 x 300
// cells, 270 puts it top-left at (10, 290) and 90 puts it bottom-right at (190, 10). Flip back and
// the back side each change which of these applies.
TEST_F(SingleCopyWriter, CellsTurnTheirPagesByLayoutSideAndFlipBack) {
    const TurnCase cases[] = {
        {"upright front", 200, 300, false, true, true, 1, 10, 10},
        {"upright back, flip back: half turn", 200, 300, false, true, true, 2, 190, 290},
        {"upright back without flip back", 200, 300, false, true, false, 2, 10, 10},
        {"turned cells, single-sided: 270", 300, 200, true, false, false, 1, 10, 290},
        {"turned cells, single-sided, flip back: 90", 300, 200, true, false, true, 1, 190, 10},
        {"turned cells, duplex front: 270", 300, 200, true, true, false, 1, 10, 290},
        {"turned cells, duplex back: 90", 300, 200, true, true, false, 2, 190, 10},
        {"turned cells, duplex back, flip back: 270", 300, 200, true, true, true, 2, 10, 290},
    };
    for (const TurnCase& c : cases) {
        // Eight pages give two sides, so `side` 2 is the back of the first sheet when duplex is
        // on.
        SingleCopyJob job = basic_job(input(8, c.page_w, c.page_h));
        job.auto_rotate = c.auto_rotate;
        job.duplex = c.duplex;
        job.flip_back = c.flip_back;
        const SingleCopyResult result = run(job);
        ASSERT_TRUE(result.ok) << c.name;
        // Every case lays 2 x 2 cells of 200 x 300 from (20, 20).
        const QImage picture = pdf_inspect::render(result.pdf_out, c.side);
        // The expected corner is offset from the block origin at (20, 20), which is the lower-left
        // of the first cell.
        EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(picture, 20 + c.dx, 20 + c.dy, 640))) << c.name;
        // The point mirrored through the cell centre must not be red. This rules out a wholly red
        // render, and a corner that landed somewhere other than the expected spot.
        EXPECT_FALSE(pdf_inspect::isRed(pdf_inspect::pixelAt(picture, 20 + 200 - c.dx, 20 + 300 - c.dy, 640)))
            << c.name;
    }
}

// A page stored landscape with /Rotate 90 stands like its upright
// neighbours, turned by its own orientation, also when page-wise filling
// rebuilds the page sequence.
TEST_F(SingleCopyWriter, EachPageIsTurnedByItsOwnOrientation) {
    // Two input pages: an upright 200 x 300 page, and a 300 x 200 page stored with /Rotate 90 that
    // a viewer shows as 200 x 300.
    const QString path = folder.file(QStringLiteral("in.pdf"));
    pdf_fixtures::PagePlan upright;
    upright.width = 200;
    upright.height = 300;
    pdf_fixtures::PagePlan turned;
    turned.width = 300;
    turned.height = 200;
    turned.rotate = 90;
    ASSERT_TRUE(pdf_fixtures::makePdf(path, {upright, turned}));
    SingleCopyJob job = basic_job(path);
    // With repeat and page-wise filling, each input page fills a whole row. The labels {1, 1, 2,
    // 2} put page 1 in both bottom cells and page 2 in both top cells.
    job.repeat = true;
    job.page_wise = true;
    const SingleCopyResult result = run(job);
    ASSERT_TRUE(result.ok) << result.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(result.pdf_out), 1);
    EXPECT_EQ(cell_labels(result.pdf_out, 1, job, 200, 300), (std::vector<int>{1, 1, 2, 2}));
    const QImage picture = pdf_inspect::render(result.pdf_out, 1);
    // Page 1 (bottom row): corner bottom left. Page 2 (top row): its stored
    // lower-left corner is shown at the top left, as a viewer shows it.
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(picture, 30, 30, 640)));
    // Cells start at x = 20 and x = 220, so 30 and 230 are 10 points into each bottom cell.
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(picture, 230, 30, 640)));
    // 610 = 640 - 20 - 10: 10 points below the top of the top row, where the rotated page's stored
    // corner appears.
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(picture, 30, 610, 640)));
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(picture, 230, 610, 640)));
    // (30, 330) is the lower-left of a top-row cell. It stays clear only if page 2 was turned by
    // its own /Rotate and not laid like page 1.
    EXPECT_FALSE(pdf_inspect::isRed(pdf_inspect::pixelAt(picture, 30, 330, 640)));
}

// One 200 x 300 page alone, centred on the 440 x 640 sheet. Trim lines lie the bleed (10) inside
// the cell edges, at x 130 and 310 and at y 180 and 460. Each mark starts bleed_offset (2) outside
// the cell edge and runs bleed_length (5) outward: 120 - 2 = 118 to 113. Two marks at each of the
// four corners make 8 strokes.
TEST_F(SingleCopyWriter, CutMarksOfOneCellSurroundItsTrimLines) {
    SingleCopyJob job = basic_job(input(1));
    job.columns = job.rows = 1.0;
    job.cut_marks = true;
    job.bleed = 10;
    job.bleed_length = 5;
    job.bleed_offset = 2;
    // Four components, so the colour is written with the CMYK stroke operator K, which the last
    // check looks for.
    job.cut_mark_color = QStringLiteral("1 1 1 1");
    const SingleCopyResult result = run(job);
    ASSERT_TRUE(result.ok);
    const QByteArray content = pdf_inspect::contentStream(result.pdf_out, 1);
    const auto strokes = stroked_segments(content);
    ASSERT_EQ(strokes.size(), 8u);
    // The cell spans (120, 170) to (320, 470) on the 440 x 640 sheet.
    EXPECT_TRUE(has_stroke(strokes, 118, 180, 113, 180));
    EXPECT_TRUE(has_stroke(strokes, 118, 460, 113, 460));
    EXPECT_TRUE(has_stroke(strokes, 322, 180, 327, 180));
    EXPECT_TRUE(has_stroke(strokes, 130, 168, 130, 163));
    EXPECT_TRUE(has_stroke(strokes, 310, 472, 310, 477));
    // In the registration colour.
    EXPECT_TRUE(content.contains("1 1 1 1 K"));
}

TEST_F(SingleCopyWriter, InnerMarksAndSheetCentreLines) {
    // Runs once without and once with inner marks on the basic 2 x 2 layout (4 cells), with a
    // sheet centre line each way.
    for (bool inner : {false, true}) {
        SingleCopyJob job = basic_job(input(4));
        job.cut_marks = true;
        job.bleed_length = 5;
        job.inner = inner;
        job.sheet_centre = true;
        const SingleCopyResult result = run(job);
        ASSERT_TRUE(result.ok);
        const auto strokes = stroked_segments(pdf_inspect::contentStream(result.pdf_out, 1));
        // 2 centre lines, and 4 or 8 marks per cell.
        EXPECT_EQ(strokes.size(), 2u + (inner ? 32u : 16u)) << inner;
        // 220 and 320 are half of 440 and 640. The centre lines span the whole sheet, not only the
        // block.
        EXPECT_TRUE(has_stroke(strokes, 220, 0, 220, 640));
        EXPECT_TRUE(has_stroke(strokes, 0, 320, 440, 320));
    }
}

// Side margin 4 and top margin 6 place each disc's centre one radius (5) in from them: (4 + 5, 6 +
// 5) = (9, 11), mirrored to 440 - 9 and 640 - 11 at the far corners. The render is at 144 dpi, so
// pixelAt gets the same resolution.
TEST_F(SingleCopyWriter, OpaDiscsAndLMarksAtTheSheetCorners) {
    SingleCopyJob job = basic_job(input(4));
    job.s_margin = 4;
    job.t_margin = 6;
    job.opa_radius = 5;
    job.w_margin = 3;
    job.opa = true;
    SingleCopyResult result = run(job);
    ASSERT_TRUE(result.ok);
    const QImage picture = pdf_inspect::render(result.pdf_out, 1, 144);
    for (auto [x, y] : {std::pair{9.0, 11.0}, {431.0, 11.0}, {9.0, 629.0}, {431.0, 629.0}})
        EXPECT_TRUE(pdf_inspect::isDark(pdf_inspect::pixelAt(picture, x, y, 640, 144))) << x << "," << y;

    // The second run reuses the job with discs off and L marks on, and overwrites the same output
    // file.
    job.opa = false;
    job.lmark = true;
    result = run(job);
    ASSERT_TRUE(result.ok);
    const auto strokes = stroked_segments(pdf_inspect::contentStream(result.pdf_out, 1));
    // Two strokes per corner: one along each sheet edge from the corner point (4, 6) or (436,
    // 634).
    ASSERT_EQ(strokes.size(), 8u);
    EXPECT_TRUE(has_stroke(strokes, 4, 6, 14, 6));
    EXPECT_TRUE(has_stroke(strokes, 4, 6, 4, 16));
    EXPECT_TRUE(has_stroke(strokes, 436, 634, 426, 634));
    EXPECT_TRUE(has_stroke(strokes, 436, 634, 436, 624));
}

// Fields in the job text are filled per sheet: [FileName] with the input file name and [pageof]
// with "sheet of sheets". So the second of two sheets reads "in.pdf sheet 2 of 2".
TEST_F(SingleCopyWriter, JobTextBesideTheBlockWithItsFields) {
    SingleCopyJob job = basic_job(input(8));
    job.job_desc = QStringLiteral("[FileName] sheet [pageof]");
    const SingleCopyResult result = run(job);
    ASSERT_TRUE(result.ok);
    const QString text = pdf_inspect::pageText(result.pdf_out, 2).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("in.pdf sheet 2 of 2"))) << text.toStdString();
    // It runs upward from 14.17 points right of the block and above its bottom.
    bool found = false;
    // Only the word "in.pdf" is checked, because its box gives the text's position and direction.
    for (const auto& word : pdf_inspect::textBoxes(result.pdf_out, 1)) {
        if (word.text != QLatin1String("in.pdf")) continue;
        found = true;
        // Taller than wide: the text is set turned, running up the sheet.
        EXPECT_GT(word.box.height(), word.box.width());
        // 434.17 = block right edge 420 + 14.17 (5 mm in points), and 34.17 = 20 + 14.17. The
        // tolerance of 3 absorbs font metrics.
        EXPECT_NEAR(word.box.right(), 434.17, 3);
        EXPECT_NEAR(word.box.top(), 34.17, 3);
    }
    EXPECT_TRUE(found);
}

}  // namespace
