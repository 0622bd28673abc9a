// The n-up window's run with "Work & Turn" or "Work & Tumble" ticked: the
// paired writers run, "Fill Blanks" reaches them, and the result message
// names their grid.
#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"
#include "ups_window_fixture.h"

#include <memory>

namespace {

class UpsTurnRun : public UpsWindowWithEngineTest {
protected:
    // Runs the window on a PDF of `pages` 100 x 100 pt pages.
    QString run(ups& w, int pages) {
        const QString in = folder.file("cards.pdf");
        EXPECT_TRUE(pdf_fixtures::makePdf(in, pages, 100, 100));
        Module1::files = {in};
        w.do_action();
        return folder.file("cards_ups.pdf");
    }

    TempFolder folder;
};

TEST_F(UpsTurnRun, TurnBoxRunsTheWorkAndTurnWriter) {
    ups& w = open();
    w.turn->setChecked(true);
    EXPECT_TRUE(w.fill_blanks->isChecked());
    w.columns->setText("4");
    w.rows->setText("1");
    EXPECT_TRUE(w.read_job("/in/a.pdf").fill_blanks);

    const QString out = run(w, 2);
    EXPECT_EQ(messages, QStringList{"cards_ups.pdf file created with 4 columns and 1 rows."});
    // With "Fill Blanks" the row reads 1 1 2 2: every cell filled, page 2 opposite page 1.
    const auto cells = pdf_inspect::placements(out, 1);
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].objectId, cells[1].objectId);
    EXPECT_EQ(cells[2].objectId, cells[3].objectId);
    EXPECT_NE(cells[0].objectId, cells[3].objectId);

    messages.clear();
    w.fill_blanks->setChecked(false);
    EXPECT_FALSE(w.read_job("/in/a.pdf").fill_blanks);
    run(w, 2);
    EXPECT_EQ(pdf_inspect::placements(out, 1).size(), 2);
}

TEST_F(UpsTurnRun, TumbleBoxRunsTheWorkAndTumbleWriter) {
    ups& w = open();
    w.tumble->setChecked(true);
    w.columns->setText("1");
    w.rows->setText("2");
    const QString out = run(w, 2);
    EXPECT_EQ(messages, QStringList{"cards_ups.pdf file created with 1 columns and 2 rows."});
    EXPECT_EQ(pdf_inspect::placements(out, 1).size(), 2);

    // One column is no pair for work and turn: its refusal, and the output
    // of the run before stays as it was.
    messages.clear();
    w.turn->setChecked(true);
    run(w, 2);
    EXPECT_EQ(messages, QStringList{"Cannot impose for Work and Turn on this sheet size."});
    EXPECT_EQ(pdf_inspect::placements(out, 1).size(), 2);
    EXPECT_EQ(w.action_button->text(), "Impose Pages");
}

}  // namespace
