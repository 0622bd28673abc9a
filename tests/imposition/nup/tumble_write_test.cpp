// The work-and-tumble writer, checked on the PDFs it writes where it differs
// from work and turn: backs in the mirror-image row of the same column and on
// their heads, cells filled column by column, even rows, the job text always
// at 10 points, the last caption and its own refusal text.
#include "imposition/nup/write_tumble.h"

#include "sheet_content.h"
#include "turn_tumble_fixture.h"

#include <QFileInfo>

namespace {

using namespace turn_tumble_test;

// Runs the tumble writer with the fixture's engine and progress recorder.
class WriteTumble : public PairedWriterTest {
protected:
    NupResult run(const NupJob& job) { return ups_write_tumble(job, engine, progress); }
};

TEST_F(WriteTumble, WorkedExampleBacksInTheMirrorRow) {
    // 100 x 150 pages typed 2 x 4: block 200 x 600 centred at (400, 50).
    const QString in = input(8, 100, 150);
    // Snapshot of the input, so the test can show the writer leaves it byte for byte unchanged.
    const QByteArray before = bytes_of(in);
    NupJob job = base_job(in);
    job.columns = 2;
    job.rows = 4;
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.ocol, 2);
    EXPECT_EQ(r.orow, 4);
    ASSERT_EQ(pdf_inspect::pageCount(r.pdf_out), 1);

    // Column 1 from the bottom holds fronts 1 and 3 in rows 1 and 2, then 4 backing 3 in row 3 and
    // 2 backing 1 in row 4, its mirror row. Column 2 repeats this with 5 to 8.
    const QList<PlacedPage> cells = placed_pages(r.pdf_out, 1);
    // Drawn column by column from the bottom.
    EXPECT_EQ(labels(cells), QStringList({"1", "3", "4", "2", "5", "7", "8", "6"}));
    // The backs in the upper half have their heads facing the bottom of their cells.
    EXPECT_EQ(tops(cells), "TTBBTTBB");
    ASSERT_EQ(cells.size(), 8);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Cells run column by column, so k / 4 is the column and k % 4 the row: k = 5 lies at
        // (500, 200).
        EXPECT_NEAR(cells[k].rect.x(), 400 + (k / 4) * 100, kTol);
        EXPECT_NEAR(cells[k].rect.y(), 50 + (k % 4) * 150, kTol);
        EXPECT_NEAR(cells[k].rect.width(), 100, kTol);
        EXPECT_NEAR(cells[k].rect.height(), 150, kTol);
    }
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.pdf_out));
    EXPECT_EQ(bytes_of(in), before);
    EXPECT_EQ(progress.phases, QStringList({"Reading page sizes.", "Laying out pages.", "Writing PDF"}));
    EXPECT_EQ(progress.last_maximum, 0);

    // The same job is run again with flip_back, which puts the backs upright as well.
    job.flip_back = true;
    const NupResult flipped = run(job);
    ASSERT_TRUE(flipped.ok);
    EXPECT_EQ(tops(placed_pages(flipped.pdf_out, 1)), "TTTTTTTT");
}

// 200 x 600 pages fit no upright pair of rows but 1 x 2 turned cells
// (600 wide, 200 high) at (200, 150).
TEST_F(WriteTumble, TurnedLayoutWithAndWithoutFlipBack) {
    struct Case {
        const char* name;
        bool flip;
        QString tops;
    } cases[] = {{"no flip", false, "LL"}, {"flip back", true, "LR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job(input(2, 200, 600));
        job.auto_rotate = true;
        job.flip_back = c.flip;
        const NupResult r = run(job);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.ocol, 1);
        EXPECT_EQ(r.orow, 2);
        const QList<PlacedPage> cells = placed_pages(r.pdf_out, 1);
        EXPECT_EQ(labels(cells), QStringList({"1", "2"}));
        EXPECT_EQ(tops(cells), c.tops);
        ASSERT_EQ(cells.size(), 2);
        EXPECT_NEAR(cells[0].rect.x(), 200, kTol);
        EXPECT_NEAR(cells[0].rect.y(), 150, kTol);
        // The second cell sits directly above the first, at 150 + 200.
        EXPECT_NEAR(cells[1].rect.y(), 350, kTol);
        EXPECT_NEAR(cells[1].rect.width(), 600, kTol);
        EXPECT_NEAR(cells[1].rect.height(), 200, kTol);
    }
}

// Ten pages on 8 cells need a second sheet for pages 9 and 10.
TEST_F(WriteTumble, LastSheetFillers) {
    struct Case {
        const char* name;
        bool fill;
        QStringList labels;
        QString tops;
    } cases[] = {
        {"empty cells", false, {"9", "10"}, "TB"},
        {"fill blanks", true, {"9", "1", "2", "10", "3", "5", "6", "4"}, "TTBBTTBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupJob job = base_job(input(10, 100, 150));
        job.columns = 2;
        job.rows = 4;
        job.fill_blanks = c.fill;
        const NupResult r = run(job);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_EQ(pdf_inspect::pageCount(r.pdf_out), 2);
        const QList<PlacedPage> cells = placed_pages(r.pdf_out, 2);
        EXPECT_EQ(labels(cells), c.labels);
        EXPECT_EQ(tops(cells), c.tops);
        // Page 10 backs page 9 in the top row of column 1.
        if (!c.fill) {
            ASSERT_EQ(cells.size(), 2);
            // Column 1 at x 400, row 4 at 50 + 3 × 150 = 500.
            EXPECT_NEAR(cells[1].rect.x(), 400, kTol);
            EXPECT_NEAR(cells[1].rect.y(), 500, kTol);
        }
    }
}

TEST_F(WriteTumble, CentreLineAndJobTextAtTenPoints) {
    NupJob job = base_job(input(8, 100, 150, "cards.pdf"));
    job.columns = 2;
    job.rows = 4;
    job.sheet_centre = true;
    job.job_desc = "[filename] [pageof]";
    // The typed size 18 is ignored: the checks below expect 10 points.
    job.job_desc_size = 18;
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const sheet_content::Sheet s = sheet_content::read(r.pdf_out, 1);
    ASSERT_EQ(s.strokes.size(), 1);
    ASSERT_EQ(s.strokes[0].segments.size(), 1);
    const QLineF line = s.strokes[0].segments[0];
    // The centre line runs at x 500, midway across the 400..600 block, and spans 700 points
    // vertically.
    EXPECT_NEAR(line.x1(), 500, kTol);
    EXPECT_NEAR(line.x2(), 500, kTol);
    EXPECT_NEAR(std::abs(line.dy()), 700, kTol);
    ASSERT_EQ(s.texts.size(), 1);
    // Right edge of the block 600, bottom 50, plus 5 mm each way; reading upward.
    const QTransform& m = s.texts[0].ctm;
    // 14.17 is 5 mm in points (5 × 72 / 25.4).
    EXPECT_NEAR(m.map(QPointF(0, 0)).x(), 600 + 14.17, kTol);
    EXPECT_NEAR(m.map(QPointF(0, 0)).y(), 50 + 14.17, kTol);
    // The text's x axis maps to a positive page-y step, so the text reads upward.
    EXPECT_GT((m.map(QPointF(1, 0)) - m.map(QPointF(0, 0))).y(), 0);
    const QByteArray content = pdf_inspect::contentStream(r.pdf_out, 1);
    EXPECT_TRUE(content.contains(" 10 Tf"));
    EXPECT_FALSE(content.contains(" 18 Tf"));
    // [filename] and [pageof] expand to the input name and "1 of 1".
    EXPECT_TRUE(pdf_inspect::pageText(r.pdf_out, 1).simplified().contains("cards.pdf 1 of 1"));
}

TEST_F(WriteTumble, CutMarksSeeColumnThenRow) {
    // 2 x 4, bleed 10: bottom and top rows 2 cells x 2 ticks, left and right
    // columns 4 cells x 2 ticks; with "Inner" every cell gets all four sides.
    NupJob job = base_job(input(8, 100, 150));
    job.columns = 2;
    job.rows = 4;
    job.cut_marks = true;
    job.bleed = 10;
    job.bleed_length = 5;
    NupResult r = run(job);
    ASSERT_TRUE(r.ok);
    QList<QLineF> ticks;
    for (const auto& st : sheet_content::read(r.pdf_out, 1).strokes) ticks += st.segments;
    // 2 + 2 cells on the bottom and top rows, each with 2 ticks, make 4 + 4; 4 + 4 cells down the
    // sides make 8 + 8: 24 in all.
    EXPECT_EQ(ticks.size(), 4 + 4 + 8 + 8);
    for (const QLineF& l : ticks) {
        // Every tick starts on or outside the block edge in x or in y, so none is drawn inside the
        // block.
        const bool outside_x = l.x1() <= 400 + kTol || l.x1() >= 600 - kTol;
        const bool outside_y = l.y1() <= 50 + kTol || l.y1() >= 650 - kTol;
        EXPECT_TRUE(outside_x || outside_y) << l.x1() << "," << l.y1();
    }
}

TEST_F(WriteTumble, RefusalsLeaveNoOutput) {
    struct Case {
        const char* name;
        int pages;
        double w, h;
        void (*setup)(NupJob&);
        const char* message;
    } cases[] = {
        {"odd page count", 3, 100, 150, [](NupJob&) {}, "Page count is not even."},
        {"one row typed", 2, 100, 150, [](NupJob& j) { j.rows = 1; },
         "Cannot impose for Work and Tumble on this sheet size."},
        {"no column typed", 2, 100, 150, [](NupJob& j) { j.columns = 0; },
         "Cannot impose for Work and Tumble on this sheet size."},
        {"page taller than half the sheet", 2, 100, 400, [](NupJob&) {},
         "Cannot impose for Work and Tumble on this sheet size."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = input(c.pages, c.w, c.h);
        const QByteArray before = bytes_of(in);
        NupJob job = base_job(in);
        c.setup(job);
        const NupResult r = run(job);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        // The default output name is checked directly next to the input.
        EXPECT_FALSE(QFileInfo::exists(tmp.file("job_ups.pdf")));
        EXPECT_EQ(bytes_of(in), before);
    }

    // Odd columns are fine for work and tumble.
    NupJob job = base_job(input(6, 100, 150));
    job.columns = 3;
    job.rows = 2;
    const NupResult r = run(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.ocol, 3);
    EXPECT_EQ(labels(placed_pages(r.pdf_out, 1)), QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST_F(WriteTumble, BadInputGivesAMessageAndNoOutput) {
    // Only the first unreadable input, the damaged PDF, is tried here.
    expect_refused_untouched({unreadable_inputs().first()},
                             [this](const QString& in) { return run(base_job(in)); });
}

}  // namespace
