// The work-and-turn writer, checked on the PDFs it writes: the sheets and
// their size, which page lands in which cell and which way up, fillers, the
// centre line and job text, the marks, and every refusal leaving no output
// and the input untouched.
#include "imposition/nup/write_turn.h"

#include "shared/file_messages.h"
#include "sheet_content.h"
#include "turn_tumble_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace turn_tumble_test;

// Each test builds a job from base_job, changes a few fields and calls run. run hands the job to
// ups_write_turn with the fixture's engine and progress recorder and returns the result for
// inspection.
class WriteTurn : public PairedWriterTest {
protected:
    NupResult run(const NupJob& job) { return ups_write_turn(job, engine, progress); }
};

TEST_F(WriteTurn, WorkedExampleFrontsLeftBacksMirrored) {
    // 100 x 150 pages typed 4 x 2: block 400 x 300 centred at (300, 200).
    const QString in = input(8, 100, 150, "Job.PDF");
    // The input's bytes are kept so the end of the run can show that the writer left the input as
    // it was.
    const QByteArray before = bytes_of(in);
    NupJob job = base_job(in);
    job.columns = 4;
    job.rows = 2;
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The output is written beside the input under the name with its upper-case .PDF dropped and
    // _ups.pdf added.
    EXPECT_EQ(r.pdf_out, tmp.file("Job_ups.pdf"));
    EXPECT_EQ(r.ocol, 4);
    EXPECT_EQ(r.orow, 2);
    ASSERT_EQ(pdf_inspect::pageCount(r.pdf_out), 1);
    const QRectF box = pdf_inspect::mediaBox(r.pdf_out, 1);
    EXPECT_NEAR(box.width(), 1000, kTol);
    EXPECT_NEAR(box.height(), 700, kTol);

    const QList<PlacedPage> cells = placed_pages(r.pdf_out, 1);
    // Fronts take the left half of the sheet and backs the right half in mirror order, so turning
    // the sheet puts each back behind its front. The bottom row reads 1 3 | 4 2 and the top row 5
    // 7 | 8 6, so page 2 sits in column 4, opposite page 1 in column 1.
    EXPECT_EQ(labels(cells), QStringList({"1", "3", "4", "2", "5", "7", "8", "6"}));
    EXPECT_EQ(tops(cells), "TTTTTTTT");
    ASSERT_EQ(cells.size(), 8);
    // Drawing order runs along the bottom row first, so cell k lies in column k % 4 and row k / 4.
    // For example, k = 5 gives x = 300 + 100 = 400 and y = 200 + 150 = 350, since y grows upward.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(cells[k].rect.x(), 300 + (k % 4) * 100, kTol);
        EXPECT_NEAR(cells[k].rect.y(), 200 + (k / 4) * 150, kTol);
        EXPECT_NEAR(cells[k].rect.width(), 100, kTol);
        EXPECT_NEAR(cells[k].rect.height(), 150, kTol);
    }
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.pdf_out));
    EXPECT_EQ(bytes_of(in), before);
    EXPECT_EQ(progress.phases, QStringList({"Reading page sizes.", "Laying out pages.", "Writing PDF."}));
    EXPECT_EQ(progress.last_maximum, 0);  // the bar is hidden at the end

    // With flip_back, the backs in the right half are drawn head down (B) while the fronts stay
    // upright, and the page order does not change.
    job.flip_back = true;
    const NupResult flipped = run(job);
    ASSERT_TRUE(flipped.ok);
    const QList<PlacedPage> f = placed_pages(flipped.pdf_out, 1);
    EXPECT_EQ(labels(f), QStringList({"1", "3", "4", "2", "5", "7", "8", "6"}));
    EXPECT_EQ(tops(f), "TTBBTTBB");
}

// 600 x 200 pages fit no upright pair on the sheet but 4 x 1 turned cells
// (200 wide, 600 high) at (100, 50).
TEST_F(WriteTurn, TurnedLayoutWithAndWithoutFlipBack) {
    struct Case {
        const char* name;
        bool flip;
        QString tops;
    } cases[] = {{"no flip", false, "LR"}, {"flip back", true, "LL"}};
    // Without flip_back, the front's head faces left and its back's head faces right. With
    // flip_back, both face left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job(input(2, 600, 200));
        job.auto_rotate = true;
        job.flip_back = c.flip;
        const NupResult r = run(job);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.ocol, 4);
        EXPECT_EQ(r.orow, 1);
        const QList<PlacedPage> cells = placed_pages(r.pdf_out, 1);
        ASSERT_EQ(cells.size(), 2);  // cells 2 and 3 are empty
        EXPECT_EQ(labels(cells), QStringList({"1", "2"}));
        EXPECT_EQ(tops(cells), c.tops);
        EXPECT_NEAR(cells[0].rect.x(), 100, kTol);
        // Page 2 goes to the last cell, x = 100 + 3 x 200 = 700, mirroring page 1 in the first
        // cell, so the two middle cells stay empty.
        EXPECT_NEAR(cells[1].rect.x(), 700, kTol);
        EXPECT_NEAR(cells[1].rect.y(), 50, kTol);
        EXPECT_NEAR(cells[1].rect.width(), 200, kTol);
        EXPECT_NEAR(cells[1].rect.height(), 600, kTol);
    }
}

// Eight pages fill a 4 x 2 sheet. Ten pages leave 9 and 10 for sheet 2. With fill_blanks, its six
// free cells take pages again from 1 in front/back pairs, giving 9 1 | 2 10 below and 3 5 | 6 4
// above. Six pages leave two free cells on sheet 1, which are filled as 5 1 | 2 6.
TEST_F(WriteTurn, LastSheetFillers) {
    struct Case {
        const char* name;
        int pages;
        bool fill;
        int sheet;
        QStringList labels;
    } cases[] = {
        {"10 pages, empty cells", 10, false, 2, {"9", "10"}},
        {"10 pages, fill blanks", 10, true, 2, {"9", "1", "2", "10", "3", "5", "6", "4"}},
        {"6 pages, empty cells", 6, false, 1, {"1", "3", "4", "2", "5", "6"}},
        {"6 pages, fill blanks", 6, true, 1, {"1", "3", "4", "2", "5", "1", "2", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job(input(c.pages, 100, 150));
        job.columns = 4;
        job.rows = 2;
        job.fill_blanks = c.fill;
        const NupResult r = run(job);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // The sheet count is the page count over eight, rounded up: 10 pages give 17 / 8 = 2
        // sheets, and 6 pages give 13 / 8 = 1.
        EXPECT_EQ(pdf_inspect::pageCount(r.pdf_out), (c.pages + 7) / 8);
        const QList<PlacedPage> cells = placed_pages(r.pdf_out, c.sheet);
        EXPECT_EQ(labels(cells), c.labels);
        // An empty cell keeps its place: page 10 stays in the rightmost column.
        if (!c.fill) {
            // With ten pages and with six, the last placement is a back in column 4, at x = 300 +
            // 3 x 100 = 600.
            EXPECT_NEAR(cells.last().rect.x(), 600, kTol);
        }
    }
}

// Ten pages give two sheets. Each sheet gets a vertical centre line and the job text, with the
// placeholders filled in per sheet: [FILENAME] becomes cards.pdf, [page] the sheet number, and
// [pageof] "sheet of sheets".
TEST_F(WriteTurn, CentreLineAndJobText) {
    NupJob job = base_job(input(10, 100, 150, "cards.pdf"));
    job.columns = 4;
    job.rows = 2;
    job.xg = 10;
    job.sheet_centre = true;
    job.cut_mark_color = "0 1 0 0";
    job.job_desc = "[FILENAME] sheet [page] ([pageof])";
    job.job_desc_size = 12;
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(r.pdf_out), 2);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        SCOPED_TRACE(sheet);
        const sheet_content::Sheet s = sheet_content::read(r.pdf_out, sheet);
        // Cut marks are off in base_job, so the centre line is the only stroke. It runs from (500,
        // 0) to (500, 700): half the sheet width, over the full height, in the cut-mark colour.
        ASSERT_EQ(s.strokes.size(), 1);
        ASSERT_EQ(s.strokes[0].segments.size(), 1);
        const QLineF line = s.strokes[0].segments[0];
        EXPECT_NEAR(line.x1(), 500, kTol);
        EXPECT_NEAR(line.y1(), 0, kTol);
        EXPECT_NEAR(line.x2(), 500, kTol);
        EXPECT_NEAR(line.y2(), 700, kTol);
        EXPECT_EQ(s.strokes[0].color, (sheet_content::Cmyk{0, 1, 0, 0}));

        // Block: 4 x 100 + 3 x 10 = 430 wide from x = 285; bottom 200; 5 mm = 14.17.
        ASSERT_EQ(s.texts.size(), 1);
        const QTransform& m = s.texts[0].ctm;
        // The text origin sits 5 mm right of the block's right edge (285 + 430 = 715) and 5 mm
        // above its bottom edge (200 = (700 - 300) / 2).
        EXPECT_NEAR(m.map(QPointF(0, 0)).x(), 715 + 14.17, kTol);
        EXPECT_NEAR(m.map(QPointF(0, 0)).y(), 200 + 14.17, kTol);
        // Mapping the unit x vector shows that the text runs straight up the sheet. The text is
        // black even though the cut-mark colour is not.
        const QPointF run_dir = m.map(QPointF(1, 0)) - m.map(QPointF(0, 0));
        EXPECT_NEAR(run_dir.x(), 0, 1e-6);
        EXPECT_GT(run_dir.y(), 0);
        EXPECT_EQ(s.texts[0].color, (sheet_content::Cmyk{0, 0, 0, 1}));
        EXPECT_TRUE(pdf_inspect::contentStream(r.pdf_out, sheet).contains(" 12 Tf"));
    }
    EXPECT_TRUE(pdf_inspect::pageText(r.pdf_out, 2).simplified().contains("cards.pdf sheet 2 (2 of 2)"));

    // Unticked: no line; no text: nothing but the pages.
    job.sheet_centre = false;
    job.job_desc.clear();
    const NupResult bare = run(job);
    ASSERT_TRUE(bare.ok);
    const sheet_content::Sheet s = sheet_content::read(bare.pdf_out, 1);
    EXPECT_TRUE(s.strokes.isEmpty());
    EXPECT_TRUE(s.texts.isEmpty());
}

TEST_F(WriteTurn, CutMarksOnlyAroundFilledCells) {
    // 6 pages on 4 x 2: the top row holds 5, two empty cells and 6, so the
    // top edge of the block has ticks over columns 1 and 4 only.
    NupJob job = base_job(input(6, 100, 150));
    job.columns = 4;
    job.rows = 2;
    job.cut_marks = true;
    job.bleed = 10;  // the side ticks stand inside the row, away from the top edge
    job.bleed_length = 5;
    job.cut_mark_color = "1 1 1 1";
    NupResult r = run(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    QList<QLineF> ticks;
    for (const auto& st : sheet_content::read(r.pdf_out, 1).strokes) {
        EXPECT_EQ(st.color, (sheet_content::Cmyk{1, 1, 1, 1}));
        ticks += st.segments;
    }
    // Bottom 4 x 2, top 2 x 2, left and right 2 rows x 2.
    EXPECT_EQ(ticks.size(), 8 + 4 + 8);
    int top_ticks = 0;
    for (const QLineF& l : ticks) {
        // Ticks that start below y = 500, the block's top edge (200 + 2 x 150), are bottom or side
        // ticks. The remaining top ticks must lie over column 1 (x up to 400) or column 4 (x from
        // 600).
        if (l.y1() < 500 - kTol) continue;
        ++top_ticks;
        const bool over_filled = l.x1() < 400 + kTol || l.x1() > 600 - kTol;
        EXPECT_TRUE(over_filled) << l.x1();
    }
    EXPECT_EQ(top_ticks, 4);

    job.fill_blanks = true;
    r = run(job);
    ASSERT_TRUE(r.ok);
    int all = 0;
    for (const auto& st : sheet_content::read(r.pdf_out, 1).strokes) all += st.segments.size();
    // With every cell filled, the top edge gets as many ticks as the bottom: 8 + 8 + 8 = 24.
    EXPECT_EQ(all, 8 + 8 + 8);
}

// Both sheets carry four OPA marks. The first mark's centre is 15 = 10 side margin + 5 radius from
// the left edge, and the fourth's is at y = 685 = 700 - 10 top margin - 5.
TEST_F(WriteTurn, OpaMarksOncePerSheetOverThePages) {
    NupJob job = base_job(input(10, 100, 150));
    job.columns = 4;
    job.rows = 2;
    job.opa = true;
    job.opa_radius = 5;
    job.side_margin = 10;
    job.top_margin = 10;
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const sheet_content::Sheet s = sheet_content::read(r.pdf_out, sheet);
        ASSERT_EQ(s.fills.size(), 4);
        EXPECT_NEAR(s.fills[0].bounds.center().x(), 15, kTol);
        EXPECT_NEAR(s.fills[3].bounds.center().y(), 685, kTol);
        // Drawn after the pages: the last placement comes before the marks.
        const QByteArray content = pdf_inspect::contentStream(r.pdf_out, sheet);
        // The last ' Do' placement comes before the last ' f' fill, so the marks paint over the
        // placed pages.
        EXPECT_LT(content.lastIndexOf(" Do"), content.lastIndexOf(" f"));
    }
}

TEST_F(WriteTurn, PagesTurnedByTheirOwnRotation) {
    // Stored 150 x 100 with /Rotate 90: shown 100 x 150, as page 1 of the
    // same size; both fill their cells upright-as-shown.
    const NupResult r = run(base_job(input({page(100, 150), page(150, 100, 90)})));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QList<PlacedPage> cells = placed_pages(r.pdf_out, 1);
    ASSERT_GE(cells.size(), 2);
    // With no columns or rows typed, the writer picks its own grid: here 10 columns of 100 pt
    // across the 1000 pt print area.
    EXPECT_EQ(r.ocol, 10);
    EXPECT_NEAR(cells[0].rect.width(), 100, kTol);
    EXPECT_NEAR(cells.last().rect.width(), 100, kTol);
    EXPECT_NEAR(cells.last().rect.height(), 150, kTol);
    EXPECT_EQ(cells.last().top, 'R');  // the stored page's head, turned a quarter clockwise
    EXPECT_EQ(cells.last().label, "2");
}

// The size cases show that pages are compared by their shown size, each with the page before, and
// the message names the first pair that differs. Heights 150, 160, 160, 150 give pages 1 and 2,
// and page 5 being 0.01 pt wider gives pages 4 and 5. A 600 pt page is wider than half the 1000 pt
// sheet, so it cannot pair.
TEST_F(WriteTurn, RefusalsLeaveNoOutput) {
    struct Case {
        const char* name;
        QList<pdf_fixtures::PagePlan> pages;
        void (*setup)(NupJob&);
        const char* message;
    } cases[] = {
        {"odd page count", {page(100, 150)}, [](NupJob&) {}, "Page count is not even."},
        {"three pages",
         {page(100, 150), page(100, 150), page(100, 150)},
         [](NupJob&) {},
         "Page count is not even."},
        {"page 5 wider by 0.01",
         {page(100, 150), page(100, 150), page(100, 150), page(100, 150), page(100.01, 150), page(100, 150)},
         [](NupJob&) {},
         "Pages 4 and 5 are of different sizes."},
        {"pages 2 and 3 differ",
         {page(100, 150), page(100, 160), page(100, 160), page(100, 150)},
         [](NupJob&) {},
         "Pages 1 and 2 are of different sizes."},
        {"turned half round is not the same size",
         {page(100, 150), page(150, 100, 180)},
         [](NupJob&) {},
         "Pages 1 and 2 are of different sizes."},
        {"turned a quarter but stored the same",
         {page(100, 150), page(100, 150, 90)},
         [](NupJob&) {},
         "Pages 1 and 2 are of different sizes."},
        {"one column typed",
         {page(100, 150), page(100, 150)},
         [](NupJob& j) { j.columns = 1; },
         "Cannot impose for Work and Turn on this sheet size."},
        {"blank rows field",
         {page(100, 150), page(100, 150)},
         [](NupJob& j) { j.rows = 0; },
         "Cannot impose for Work and Turn on this sheet size."},
        {"page wider than half the sheet",
         {page(600, 150), page(600, 150)},
         [](NupJob&) {},
         "Cannot impose for Work and Turn on this sheet size."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = input(c.pages);
        // An older output of the name stays as it was.
        QFile old(tmp.file("job_ups.pdf"));
        // A file named like the output and holding "old" is written before each run, so the check
        // afterwards shows that a refusal neither replaces nor removes it.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const QByteArray before = bytes_of(in);
        NupJob job = base_job(in);
        c.setup(job);
        const NupResult r = run(job);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(bytes_of(tmp.file("job_ups.pdf")), "old");
        EXPECT_EQ(bytes_of(in), before);
    }
}

// Each unreadable input, and the locked one, must be refused with the input unchanged. A missing
// input is refused with a message naming it, and no output is left beside it.
TEST_F(WriteTurn, BadInputsGiveAMessageAndNoOutput) {
    QList<BadInput> inputs = unreadable_inputs();
    inputs << kLockedInput;
    expect_refused_untouched(inputs, [this](const QString& in) { return run(base_job(in)); });
    const NupResult missing = run(base_job(tmp.file("missing.pdf")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains("missing.pdf"));
    EXPECT_FALSE(QFileInfo::exists(tmp.file("missing_ups.pdf")));

    // Page 2 opens but cannot be read: said so, rather than taken as a page of size 0.
    const QString bad = tmp.file("bad.pdf");
    ASSERT_TRUE(pdf_fixtures::makeBadContentPdf(bad));
    const NupResult unread = run(base_job(bad));
    EXPECT_FALSE(unread.ok);
    EXPECT_EQ(unread.message, file_messages::page_unreadable(2, "bad.pdf"));
    EXPECT_FALSE(QFileInfo::exists(unread.pdf_out));
}

// The expected names fit an output made of the input's name up to its first dot plus _ups.pdf. For
// example, report.pdfs.pdf gives report_ups.pdf, and .pdf gives _ups.pdf.
TEST_F(WriteTurn, OutputNamesAndAnUndeletableOldOutput) {
    const struct {
        const char* in;
        const char* out;
    } names[] = {{"a.pdf.pdf", "a_ups.pdf"},
                 {"report.pdfs.pdf", "report_ups.pdf"},
                 {"scan", "scan_ups.pdf"},
                 {".pdf", "_ups.pdf"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.in);
        const NupResult r = run(base_job(input(2, 100, 150, n.in)));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.pdf_out, tmp.file(n.out));
        EXPECT_EQ(pdf_inspect::pageCount(r.pdf_out), 1);
    }

    const QString in = input(2, 100, 150);
    // The recorder's phases are cleared so that only the blocked run's phases remain for the check
    // that follows.
    progress.phases.clear();
    block_output();
    expect_blocked_output_kept(run(base_job(in)));
}

}  // namespace
