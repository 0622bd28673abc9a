// The sheetwise n-up writer, checked on the PDFs it writes: names, page
// count and boxes, where every copy of the page lands and which way up, the
// marks' paths, the job text, and the failures that must leave no output.
#include "imposition/nup/write_pdf.h"

#include "nup_write_fixture.h"
#include "shared/file_messages.h"
#include "shared/module1_state.h"
#include "sheet_content.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace {

using namespace nup_write_test;

// 1000 x 700 sheet, 980 x 680 print area, gaps of 10, nothing else ticked.
NupJob base_job(const QString& in) {
    // Only sheet, print area, gaps and the three switches are set here; each case's setup lambda
    // then shows exactly what it changes from this base.
    NupJob j;
    j.pdf_in = in;
    j.sheet_width = 1000;
    j.sheet_height = 700;
    j.print_width = 980;
    j.print_height = 680;
    // With 200 x 300 pages these gaps give 4 x 2: four columns need 4*200 + 3*10 = 830 (five would
    // need 1040 > 980), two rows need 610 (three need 920 > 680).
    j.xg = j.yg = 10;
    j.cut_marks = false;
    j.auto_rotate = false;
    j.duplex = false;
    return j;
}

// Where a placed page landed and which side of its cell the page's top faces.
struct Placed {
    QRectF rect;  // x, y lower-left, y up
    // Filled by head_side; the cases below expect 'T', 'B', 'L' or 'R'.
    char top = '?';
};

// Keeps pdf_inspect's placement order, so the cell indices used below depend on it; in the worked
// examples index 5 of a 4 x 2 grid is the second cell of the upper row, so cells run left to right
// from the bottom row.
QList<Placed> placed(const QString& pdf, int page) {
    QList<Placed> out;
    for (const pdf_inspect::Placement& p : pdf_inspect::placements(pdf, page)) {
        // Only form placements count as placed pages here.
        if (!p.isForm) continue;
        out.push_back({p.onPage, head_side(p)});
    }
    return out;
}

void expect_cell(const Placed& p, double x, double y, double w, double h, char top) {
    EXPECT_NEAR(p.rect.x(), x, kTol);
    EXPECT_NEAR(p.rect.y(), y, kTol);
    EXPECT_NEAR(p.rect.width(), w, kTol);
    EXPECT_NEAR(p.rect.height(), h, kTol);
    EXPECT_EQ(p.top, top);
}

class WritePdf : public NupWriterTest {
protected:
    // Passes the fixture's engine and progress recorder, so progress always holds what the latest
    // run reported.
    NupResult run(const NupJob& job) { return ups_write_pdf(job, engine, progress); }
};

TEST_F(WritePdf, OutputBesideTheInputOneSheetSidePerPage) {
    // The input is named with an upper-case extension; the expected output keeps the base name,
    // adds "_ups" and ends in lower-case ".pdf".
    const QString in = input(3, 200, 300, "Job.PDF");
    const QByteArray before = bytes_of(in);
    const NupResult r = run(base_job(in));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.pdf_out, tmp.file("Job_ups.pdf"));
    EXPECT_EQ(pdf_inspect::pageCount(r.pdf_out), 3);
    for (int p = 1; p <= 3; ++p) {
        const QRectF box = pdf_inspect::mediaBox(r.pdf_out, p);
        EXPECT_NEAR(box.width(), 1000, kTol);
        EXPECT_NEAR(box.height(), 700, kTol);
        EXPECT_EQ(placed(r.pdf_out, p).size(), 8);
    }
    EXPECT_EQ(r.ocol, 4);
    EXPECT_EQ(r.orow, 2);
    EXPECT_EQ(r.total, 8);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.pdf_out));
    // Writing the output must leave the input's bytes unchanged.
    EXPECT_EQ(bytes_of(in), before);
    EXPECT_EQ(progress.phases, QStringList({"Reading page sizes.", "Laying out pages.", "Writing PDF."}));
    EXPECT_EQ(progress.last_maximum, 0);  // the bar is hidden at the end
}

// Each page is stored once, however many cells show it.
TEST_F(WritePdf, EveryPageImportedOnce) {
    // Three input pages, not duplex, give three sheet sides, each showing one page eight times.
    const NupResult r = run(base_job(input(3, 200, 300)));
    ASSERT_TRUE(r.ok);
    QSet<int> all;
    for (int p = 1; p <= 3; ++p) {
        QSet<int> ids;
        for (const auto& pl : pdf_inspect::placements(r.pdf_out, p)) ids.insert(pl.objectId);
        // All eight placements on a side point at the same object, and the three sides use three
        // different ones.
        EXPECT_EQ(ids.size(), 1);
        all.unite(ids);
    }
    EXPECT_EQ(all.size(), 3);
    EXPECT_EQ(pdf_inspect::countObjects(r.pdf_out, "/Form"), 3);
}

TEST_F(WritePdf, GridsOfTheWorkedExamples) {
    struct Case {
        const char* name;
        double w, h;
        void (*setup)(NupJob&);
        int cells;
        int check;  // index of a cell to check
        double x, y, cw, ch;
        char top;
    } cases[] = {
        {"upright", 200, 300, [](NupJob&) {}, 8, 5, 295, 355, 200, 300, 'T'},
        {"turned", 250, 180, [](NupJob& j) { j.auto_rotate = true; }, 10, 0, 30, 95, 180, 250, 'L'},
        {"turned, last cell", 250, 180, [](NupJob& j) { j.auto_rotate = true; }, 10, 9, 790, 355, 180, 250,
         'L'},
        {"mixed column block", 250, 170, [](NupJob& j) { j.mixed = true; }, 11, 10, 805, 355, 170, 250, 'L'},
        {"mixed main block", 250, 170, [](NupJob& j) { j.mixed = true; }, 11, 0, 25, 85, 250, 170, 'T'},
        {"mixed row block", 150, 250, [](NupJob& j) { j.mixed = true; }, 15, 14, 635, 535, 250, 150, 'L'},
        {"typed left margin", 200, 300, [](NupJob& j) { j.left_margin = 20; }, 8, 0, 20, 45, 200, 300, 'T'},
        {"scaled to 50%", 400, 600,
         [](NupJob& j) {
             // Halving a 400 x 600 page gives the same 200 x 300 cell, so the layout matches the
             // upright case.
             j.percent = true;
             j.scale_x = 50;
         },
         8, 0, 85, 45, 200, 300, 'T'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job(input(1, c.w, c.h));
        c.setup(job);
        const NupResult r = run(job);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const QList<Placed> cells = placed(r.pdf_out, 1);
        ASSERT_EQ(cells.size(), c.cells);
        expect_cell(cells[c.check], c.x, c.y, c.cw, c.ch, c.top);
        // For mixed jobs the reported total must equal the cells actually placed, extra block
        // included.
        if (job.mixed) EXPECT_EQ(r.total, c.cells);
    }
}

TEST_F(WritePdf, DuplexBacksAreMirroredAndTurned) {
    struct Case {
        const char* name;
        double w, h;
        void (*setup)(NupJob&);
        char front_top, back_top;
    } cases[] = {
        {"upright", 200, 300, [](NupJob&) {}, 'T', 'T'},
        {"upright, flip back", 200, 300, [](NupJob& j) { j.flip_back = true; }, 'T', 'B'},
        {"turned", 250, 180, [](NupJob& j) { j.auto_rotate = true; }, 'L', 'L'},
        {"turned, flip back", 250, 180,
         [](NupJob& j) {
             j.auto_rotate = true;
             j.flip_back = true;
         },
         'L', 'R'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job(input(2, c.w, c.h));
        job.duplex = true;
        c.setup(job);
        const NupResult r = run(job);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Page 1 is the front and page 2 the back of the same two-page input.
        const QList<Placed> front = placed(r.pdf_out, 1), back = placed(r.pdf_out, 2);
        ASSERT_EQ(front.size(), back.size());
        for (int i = 0; i < front.size(); ++i) {
            // Each back cell is the front cell mirrored across the 1000-wide sheet: its left edge
            // is the sheet width minus the front's right edge.
            EXPECT_NEAR(back[i].rect.x(), 1000 - front[i].rect.right(), kTol);
            EXPECT_NEAR(back[i].rect.y(), front[i].rect.y(), kTol);
            // Without flip_back the back keeps the front's head direction; with it 'T' becomes 'B'
            // and 'L' becomes 'R'.
            EXPECT_EQ(front[i].top, c.front_top);
            EXPECT_EQ(back[i].top, c.back_top);
        }
    }
}

TEST_F(WritePdf, HeadToHeadTurnsEvenRows) {
    // 300 x 200 pages: three columns need 920 and three rows need 620, both within 980 x 680.
    NupJob job = base_job(input(1, 300, 200));  // 3 x 3
    job.head = true;
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    const QList<Placed> cells = placed(r.pdf_out, 1);
    ASSERT_EQ(cells.size(), 9);
    // Only the middle row, index 3 to 5, is turned head down.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(cells[i].top, i / 3 == 1 ? 'B' : 'T') << i;
}

TEST_F(WritePdf, MixedBlocksOnTheBack) {
    // Column block: with a typed left margin the back's block is the mirror
    // image of the front's, so the cards register.
    NupJob job = base_job(input(2, 250, 170));
    job.duplex = true;
    job.mixed = true;
    job.left_margin = 50;
    NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    // Left margin 50 puts the main block at 50 to 820 and the column block at 830; mirrored, 1000
    // - 830 - 170 = 0, and its head turns to the right.
    QList<Placed> front = placed(r.pdf_out, 1), back = placed(r.pdf_out, 2);
    ASSERT_EQ(front.size(), 11);
    ASSERT_EQ(back.size(), 11);
    expect_cell(front[9], 830, 95, 170, 250, 'L');
    expect_cell(back[9], 0, 95, 170, 250, 'R');

    job = base_job(input(2, 150, 250, "rows.pdf"));
    job.duplex = true;
    job.mixed = true;
    job.flip_back = true;
    r = run(job);
    ASSERT_TRUE(r.ok);
    back = placed(r.pdf_out, 2);
    ASSERT_EQ(back.size(), 15);
    // With flip_back the row block's order on the back is reversed by mirroring: 1000 - 115 - 250
    // = 635 for index 12, 1000 - 635 - 250 = 115 for index 14, while the head stays 'L'.
    expect_cell(back[12], 635, 535, 250, 150, 'L');
    expect_cell(back[14], 115, 535, 250, 150, 'L');
}

TEST_F(WritePdf, RotatedInputPagesStandAsDisplayed) {
    pdf_fixtures::PagePlan p;
    p.width = 200;
    p.height = 300;
    p.rotate = 90;  // displayed 300 wide, 200 high: 3 x 3 cells
    const NupResult r = run(base_job(input({p})));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QList<Placed> cells = placed(r.pdf_out, 1);
    ASSERT_EQ(cells.size(), 9);
    EXPECT_NEAR(cells[0].rect.width(), 300, kTol);
    EXPECT_NEAR(cells[0].rect.height(), 200, kTol);
    EXPECT_NEAR(cells[0].rect.x(), 40, kTol);  // (1000 - 900 - 20) / 2
    // The page's stored lower-left corner (its red marker) shows at the top
    // left of the cell, where a viewer turning the page by 90 puts it.
    const QImage image = pdf_inspect::render(r.pdf_out, 1);
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(image, 45, 240, 700)));
    EXPECT_FALSE(pdf_inspect::isRed(pdf_inspect::pixelAt(image, 45, 50, 700)));
}

QList<QLineF> all_segments(const sheet_content::Sheet& s, sheet_content::Cmyk color) {
    // Collects every non-empty stroke's segments in stroke order and checks that each such stroke
    // has the expected colour, so a mark drawn in any other colour fails the test.
    QList<QLineF> out;
    for (const auto& st : s.strokes) {
        if (st.segments.isEmpty()) continue;
        EXPECT_EQ(st.color, color);
        out += st.segments;
    }
    return out;
}

void expect_line(const QLineF& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(l.x1(), x1, kTol);
    EXPECT_NEAR(l.y1(), y1, kTol);
    EXPECT_NEAR(l.x2(), x2, kTol);
    EXPECT_NEAR(l.y2(), y2, kTol);
}

TEST_F(WritePdf, CutAndFoldTicksOfALoneCell) {
    // The sheet equals the print area and one 595.28-wide page fits across, so the one cell is
    // centred at x = 52.36, y = 29.055.
    NupJob job = base_job(input(1, 595.28, 841.89));
    job.sheet_width = job.print_width = 700;
    job.sheet_height = job.print_height = 900;
    job.cut_marks = true;
    job.bleed = 8.5;
    job.bleed_length = 2.83;
    job.bleed_offset = 2.83;
    job.fold_v = 1;
    job.cut_mark_color = "0 1 0 0";
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const double x = (700 - 595.28) / 2, y = (900 - 841.89) / 2;
    // The colour string "0 1 0 0" must come back as the CMYK fill 0, 1, 0, 0.
    const QList<QLineF> t = all_segments(sheet_content::read(r.pdf_out, 1), {0, 1, 0, 0});
    // Ten ticks: three on the left (two trim lines and the fold), three on the right, two below
    // and two above.
    ASSERT_EQ(t.size(), 10);
    // Trim ticks sit 8.5 inside the page edge; each starts 2.83 out (the offset) and runs 2.83
    // further (the length), to 5.66.
    expect_line(t[0], x - 2.83, y + 8.5, x - 5.66, y + 8.5);
    expect_line(t[1], x - 2.83, y + 833.39, x - 5.66, y + 833.39);
    // The fold tick sits at half the page height, 841.89 / 2 = 420.945.
    expect_line(t[2], x - 2.83, y + 420.945, x - 5.66, y + 420.945);
    expect_line(t[3], x + 598.11, y + 8.5, x + 600.94, y + 8.5);
    expect_line(t[6], x + 8.5, y - 2.83, x + 8.5, y - 5.66);
    expect_line(t[7], x + 586.78, y - 2.83, x + 586.78, y - 5.66);
    // Top ticks start at 841.89 + 2.83 = 844.72 and end at 847.55.
    expect_line(t[9], x + 586.78, y + 844.72, x + 586.78, y + 847.55);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.pdf_out));
}

TEST_F(WritePdf, MarksOnlyOnTheBlocksOutside) {
    // 200 x 300 pages, 4 x 2: without "Inner" the middle cells' inner edges get
    // nothing, so no tick ends inside the block; with it, every cell gets four sets.
    NupJob job = base_job(input(1, 200, 300));
    job.cut_marks = true;
    job.bleed_length = 5;
    NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    // The print area shrinks by 2 x 5 each way: still 4 x 2 at (85, 45).
    const QList<QLineF> outer = all_segments(sheet_content::read(r.pdf_out, 1), {0, 0, 0, 1});
    // 16 ticks above and below (two per column on each side) plus 8 at left and right (two per row
    // on each side) give 24.
    EXPECT_EQ(outer.size(), 2 * 4 * 2 + 2 * 2 * 2);  // bottom + top ticks, left + right ticks
    for (const QLineF& l : outer) {
        // The block spans 85 to 915 across and 45 to 655 up, so every tick must start on or
        // outside one of these edges.
        const bool outside_x = l.x1() <= 85 + kTol || l.x1() >= 915 - kTol;
        const bool outside_y = l.y1() <= 45 + kTol || l.y1() >= 655 - kTol;
        EXPECT_TRUE(outside_x || outside_y) << l.x1() << "," << l.y1();
    }
    job.inner = true;
    r = run(job);
    ASSERT_TRUE(r.ok);
    // With inner marks each of the 8 cells gets its 8 ticks: 64.
    EXPECT_EQ(all_segments(sheet_content::read(r.pdf_out, 1), {0, 0, 0, 1}).size(), 8 * 8);
}

TEST_F(WritePdf, OpaAndLMarks) {
    NupJob job = base_job(input(1, 200, 300));
    job.sheet_width = 907.09;
    job.sheet_height = 1346.46;
    job.print_width = 880;
    job.print_height = 1300;
    job.side_margin = 8.5;
    job.top_margin = 35.43;
    job.opa_radius = 5.67;
    job.white_margin = 5.67;
    job.opa = true;
    NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    const sheet_content::Sheet s = sheet_content::read(r.pdf_out, 1);
    // Four white discs come first, then four black dots at the same four corners.
    ASSERT_EQ(s.fills.size(), 8);
    // Centres sit side_margin + opa_radius in from the sides, 8.5 + 5.67 = 14.17, and top_margin +
    // opa_radius from top and bottom, 35.43 + 5.67 = 41.1.
    const double cx[] = {14.17, 892.92, 14.17, 892.92};
    const double cy[] = {41.1, 41.1, 1305.36, 1305.36};
    for (int i = 0; i < 8; ++i) {
        const bool white = i < 4;
        EXPECT_EQ(s.fills[i].color, (sheet_content::Cmyk{0, 0, 0, white ? 0.0 : 1.0}));
        EXPECT_NEAR(s.fills[i].bounds.center().x(), cx[i % 4], kTol);
        EXPECT_NEAR(s.fills[i].bounds.center().y(), cy[i % 4], kTol);
        // A white disc's radius is opa_radius plus white_margin, 5.67 + 5.67 = 11.34.
        EXPECT_NEAR(s.fills[i].bounds.width() / 2, white ? 11.34 : 5.67, kTol);
    }

    job.opa = false;
    job.lmark = true;
    r = run(job);
    ASSERT_TRUE(r.ok);
    const sheet_content::Sheet l = sheet_content::read(r.pdf_out, 1);
    EXPECT_TRUE(l.fills.isEmpty());
    const QList<QLineF> arms = all_segments(l, {0, 0, 0, 1});
    // Two arms per corner, each 11.34 long, starting at the margins; the right corner's vertical
    // arm stands at 907.09 - 8.5 = 898.59.
    ASSERT_EQ(arms.size(), 8);
    expect_line(arms[0], 8.5, 35.43, 19.84, 35.43);
    expect_line(arms[3], 898.59, 35.43, 898.59, 46.77);
}

TEST_F(WritePdf, SheetCentreMark) {
    NupJob job = base_job(input(1, 300, 200));  // 3 x 3
    job.centre_page = true;
    job.sheet_centre = true;
    job.cut_mark_color = "0 0 1 0";
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    const QList<QLineF> lines = all_segments(sheet_content::read(r.pdf_out, 1), {0, 0, 1, 0});
    // Two vertical lines at the thirds of the width and two horizontal ones at the thirds of the
    // height, each across the whole sheet.
    ASSERT_EQ(lines.size(), 4);
    expect_line(lines[0], 1000.0 / 3, 0, 1000.0 / 3, 700);
    expect_line(lines[1], 2000.0 / 3, 0, 2000.0 / 3, 700);
    expect_line(lines[2], 0, 700.0 / 3, 1000, 700.0 / 3);
    // Each cell stands centred in its share.
    expect_cell(placed(r.pdf_out, 1)[4], 1000.0 / 3 + (1000.0 / 3 - 300) / 2,
                700.0 / 3 + (700.0 / 3 - 200) / 2, 300, 200, 'T');
}

TEST_F(WritePdf, JobTextBesideTheBlockWithItsFields) {
    NupJob job = base_job(input(8, 200, 300));
    job.job_desc = "[filename] [page]/[pageof]";
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    // Not duplex, so output page 3 shows input page 3.
    const sheet_content::Sheet s = sheet_content::read(r.pdf_out, 3);
    ASSERT_EQ(s.texts.size(), 1);
    const QTransform& m = s.texts[0].ctm;
    // 4 x 2 cells of 200 at plm 85: right edge 915; bottom 45; 5 mm = 14.17.
    EXPECT_NEAR(m.map(QPointF(0, 0)).x(), 915 + 14.17, kTol);
    EXPECT_NEAR(m.map(QPointF(0, 0)).y(), 45 + 14.17, kTol);
    // The text runs straight up the sheet beside the block's right edge.
    const QPointF run_dir = m.map(QPointF(1, 0)) - m.map(QPointF(0, 0));
    EXPECT_NEAR(run_dir.x(), 0, 1e-6);
    EXPECT_GT(run_dir.y(), 0);
    EXPECT_EQ(s.texts[0].color, (sheet_content::Cmyk{0, 0, 0, 1}));
    // [filename] gives the input's file name, [page] gives 3 and [pageof] gives "3 of 8".
    EXPECT_TRUE(pdf_inspect::pageText(r.pdf_out, 3).simplified().contains("job.pdf 3/3 of 8"));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.pdf_out));
}

TEST_F(WritePdf, OldOutputIsReplaced) {
    const QString in = input(1, 200, 300);
    QFile old(tmp.file("job_ups.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Three bytes that are no PDF; a successful run must overwrite them.
    old.write("old");
    old.close();
    const NupResult r = run(base_job(in));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(pdf_inspect::pageCount(r.pdf_out), 1);
}

TEST_F(WritePdf, OldOutputThatCannotBeDeleted) {
    const QString in = input(1, 200, 300);
    block_output();
    expect_blocked_output_kept(run(base_job(in)));
}

struct StopCase {
    const char* name;
    QList<pdf_fixtures::PagePlan> pages;
    void (*setup)(NupJob&);
    const char* message;
};

TEST_F(WritePdf, StopsLeaveNoOutput) {
    // Every case must fail with its exact message and leave no job_ups.pdf behind.
    const StopCase cases[] = {
        {"duplex pair of two sizes",
         {page(200, 300), page(200, 300), page(200, 300), page(210, 300)},
         [](NupJob& j) { j.duplex = true; },
         "Pages 3 and 4 are of different sizes."},
        {"third page too large",
         {page(200, 300), page(200, 300), page(990, 990)},
         [](NupJob&) {},
         "Sheet size is small."},
        {"zero scale", {page(200, 300)}, [](NupJob& j) { j.scale_x = 0; }, "Sheet size is small."},
        {"no sheet", {page(200, 300)}, [](NupJob& j) { j.sheet_height = 0; }, "Sheet size is small."},
        {"a thousand by a thousand",
         {page(200, 300)},
         [](NupJob& j) {
             j.columns = 1000;
             j.rows = 1000;
         },
         "Too many pages on one sheet side (1000000). Please check Columns and Rows."},
        {"mixed block with centre page",
         {page(250, 170)},
         [](NupJob& j) {
             j.mixed = true;
             j.centre_page = true;
         },
         "Mixed Layout cannot be combined with Center Individual page or Equal Margins."},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job(input(c.pages));
        c.setup(job);
        const NupResult r = run(job);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(QFileInfo::exists(tmp.file("job_ups.pdf")));
    }
}

TEST_F(WritePdf, RefusedMixedJobKeepsAnOldOutput) {
    NupJob job = base_job(input(1, 250, 170));
    // The first run writes a one-page job_ups.pdf; the refused run must leave it as it is.
    ASSERT_TRUE(run(job).ok);
    job.mixed = true;
    job.equal_margins = true;
    EXPECT_FALSE(run(job).ok);
    EXPECT_EQ(pdf_inspect::pageCount(tmp.file("job_ups.pdf")), 1);
}

// Mixed Layout with centred pages or equal margins is only refused when the
// sheet really has an extra block: a page that leaves no room for one is
// imposed like any other.
TEST_F(WritePdf, MixedLayoutWithoutAnExtraBlockImposes) {
    // Member pointers let one loop try each of the two refused settings in turn.
    for (auto position : {&NupJob::centre_page, &NupJob::equal_margins}) {
        // A 4 x 2 grid of 200 x 300 leaves 150 across and 70 up, too little for a turned 300 x 200
        // cell plus its gap, so no extra block exists.
        NupJob job = base_job(input(1, 200, 300));
        job.mixed = true;
        job.*position = true;
        const NupResult r = run(job);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.total, 8);
        EXPECT_EQ(pdf_inspect::placements(r.pdf_out, 1).size(), 8);
    }
}

TEST_F(WritePdf, BadInputsGiveAMessageAndNoOutput) {
    // The missing file must also be named in the message.
    expect_refused_untouched(unreadable_inputs(), [this](const QString& in) { return run(base_job(in)); });
    const NupResult missing = run(base_job(tmp.file("missing.pdf")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains("missing.pdf"));
}

TEST_F(WritePdf, UnreadablePageNamesThePageAndTheFile) {
    const QString in = tmp.file("bad_page.pdf");
    // Page 2's content claims Flate but holds rubbish: the file opens, the page cannot be read.
    ASSERT_TRUE(pdf_fixtures::makeBadContentPdf(in));
    const NupResult r = run(base_job(in));
    EXPECT_FALSE(r.ok);
    // The message gives the page number and the file's name without its folder.
    EXPECT_EQ(r.message, file_messages::page_unreadable(2, "bad_page.pdf"));
    EXPECT_FALSE(QFileInfo::exists(r.pdf_out));
}

}  // namespace
