// The combine window headless: its form, the file list fed by drops and the
// open dialog and ordered by its buttons, the option boxes' refusals and
// exclusivity, and runs with their messages, emptied list and result viewing.
#include "combine/combine_window.h"

#include "combine_test_files.h"
#include "engine/pdf_engine.h"
#include "support/file_drag.h"
#include "support/module_window_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

#include <memory>

namespace {

using combine_test::LabelledFiles;

// Each test opens the window on fresh labelled files A, B and C, with an engine of its own. The
// file dialog and the result viewer are replaced by stubs that only record their calls, and
// TearDown puts the earlier hooks back.
class CombineWindow : public ModuleWindowTest<combine> {
protected:
    CombineWindow() : ModuleWindowTest<combine>("combine") {}

    // The labelled files are checked before anything else, so a fixture that failed to write them
    // stops the test before the window sees them. The chooser stub returns `chosen` as it stands
    // at the moment of the click, so a test sets it before pressing the add button, and an empty
    // list plays a cancelled dialog. The viewer stub records the local path it was given and
    // reports success.
    void SetUp() override {
        ModuleWindowTest<combine>::SetUp();
        ASSERT_TRUE(files.ok());
        engine_ = std::make_unique<PdfEngine>();
        Module1::pdfo = engine_.get();
        // set_file_chooser and set_viewer hand back the hook they replace; it is kept so that
        // TearDown can restore it.
        previous_chooser_ = combine::set_file_chooser([this](QWidget*) {
            ++dialogs_shown;
            return chosen;
        });
        previous_viewer_ = combine::set_viewer([this](const QUrl& file) {
            viewed.append(file.toLocalFile());
            return true;
        });
    }

    // The hooks are restored and the engine released only after the base class has torn down.
    // Anything the base class does while tearing down therefore still meets the stubs and a live
    // engine.
    void TearDown() override {
        ModuleWindowTest<combine>::TearDown();
        combine::set_file_chooser(previous_chooser_);
        combine::set_viewer(previous_viewer_);
        engine_.reset();
    }

    // Lists files as a drop on the list does.
    combine& open_with(const QStringList& letters) {
        combine& w = open();
        if (!letters.isEmpty()) file_drag::drop(w.file_list->viewport(), files.files(letters));
        return w;
    }

    // These are the first column's texts, only the file names (e.g. "A.pdf"), while listed_files()
    // gives the full paths.
    QStringList names(const combine& w) const {
        QStringList out;
        for (int row = 0; row < w.file_list->rowCount(); ++row) out << w.file_list->item(row, 0)->text();
        return out;
    }

    // The object names of the ten option boxes that are ticked, in this fixed order, so that two
    // ticked boxes show up as two names and a cleared form as an empty list.
    QStringList ticked(const combine& w) const {
        QStringList out;
        for (const char* name : {"odd_even", "last_insert", "last_replace", "back_ground", "fore_ground",
                                 "last_pdf", "left_side", "top_side", "right_side", "bottom_side"}) {
            if (w.findChild<QCheckBox*>(name)->isChecked()) out << name;
        }
        return out;
    }

    LabelledFiles files;
    // What the stubbed dialog returns, how often it was shown, and every path passed to the
    // viewer.
    QStringList chosen;
    int dialogs_shown = 0;
    QStringList viewed;

private:
    std::unique_ptr<PdfEngine> engine_;
    combine::FileChooser previous_chooser_;
    combine::Viewer previous_viewer_;
};

// A first window fixes its form. A second one, opened after the first was closed with two files
// listed and a box ticked, must start empty again.
TEST_F(CombineWindow, OpensWithAnEmptyFormAndLeavesItsKeyWhenClosed) {
    combine& w = open();
    EXPECT_EQ(w.windowTitle(), "Combine PDF");
    EXPECT_EQ(w.size(), QSize(900, 600));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.TabPanel1()->tabText(0), "COMBINE PDF");
    EXPECT_EQ(w.TabPanel1()->geometry(), QRect(50, 23, 800, 525));
    EXPECT_EQ(w.copyright_label()->text(), "(c) test");
    EXPECT_EQ(w.action_button->text(), "Combine PDF");
    EXPECT_FALSE(w.action_button->acceptDrops());
    EXPECT_EQ(w.progress->parentWidget(), w.action_button);
    EXPECT_TRUE(w.progress->isHidden());
    EXPECT_EQ(w.file_list->rowCount(), 0);
    EXPECT_EQ(w.file_list->columnCount(), 2);
    EXPECT_EQ(w.file_list->horizontalHeaderItem(0)->text(), "Files to combine");
    EXPECT_EQ(w.file_list->columnWidth(0), 482);
    EXPECT_TRUE(ticked(w).isEmpty());
    EXPECT_FALSE(w.name_sort->isChecked());
    EXPECT_TRUE(w.name_sort->font().bold());
    EXPECT_TRUE(w.after->isEnabled());
    EXPECT_TRUE(w.replace_page->isEnabled());
    EXPECT_EQ(Module1::openwindows.count("combine"), 1);

    file_drag::drop(w.file_list->viewport(), files.files({"A", "B"}));
    w.back_ground->setChecked(true);
    w.close();
    // close() only posts the window's deletion; delivering the DeferredDelete events runs it, and
    // only after that does openwindows lose "combine".
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Module1::openwindows.contains("combine"));

    combine& again = open();
    EXPECT_EQ(again.file_list->rowCount(), 0);
    EXPECT_TRUE(ticked(again).isEmpty());
}

// A drag holding no PDF is not accepted. A mixed drop brings its PDFs in the order dropped,
// duplicates included, and clears any ticked option.
TEST_F(CombineWindow, DropsListPdfsOnlyAndClearTheOptions) {
    combine& w = open_with({"A", "B"});
    w.odd_even->setChecked(true);
    const QString text_file = files.file("c/notes.txt");
    ASSERT_TRUE(pdf_fixtures::makeNonPdf(text_file));

    // A drag of no PDF is refused; a mixed one brings its PDFs.
    auto only_text = file_drag::dragged_files({text_file});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, only_text.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.file_list->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    file_drag::drop(w.file_list->viewport(), {files.file("C"), text_file, files.file("A")});

    EXPECT_EQ(names(w), QStringList({"A.pdf", "B.pdf", "C.pdf", "A.pdf"}));
    EXPECT_EQ(w.listed_files(), files.files({"A", "B", "C", "A"}));
    // `crow` is 3, the last of the four rows the drops left.
    EXPECT_EQ(w.crow, 3);
    EXPECT_TRUE(ticked(w).isEmpty());

    // The run button takes no drops.
    file_drag::drop(w.action_button, files.files({"C"}));
    // The drop on the run button lists nothing and starts no run, so no file with "_Combined" in
    // its name appears.
    EXPECT_EQ(w.file_list->rowCount(), 4);
    EXPECT_TRUE(combine_test::pdfs_below(files.root()).filter("_Combined").isEmpty());
}

// With name_sort ticked, C already listed plus B and A chosen comes out as A, B, C.
TEST_F(CombineWindow, DialogAddsChosenFilesAndSortsWhenAsked) {
    combine& w = open_with({"C"});
    w.name_sort->setChecked(true);
    chosen = files.files({"B", "A"});
    w.PushButton4->click();
    EXPECT_EQ(dialogs_shown, 1);
    EXPECT_EQ(names(w), QStringList({"A.pdf", "B.pdf", "C.pdf"}));
    // Each path stays with its name.
    EXPECT_EQ(w.listed_files(), files.files({"A", "B", "C"}));

    // A cancelled dialog adds nothing but still clears the options.
    w.odd_even->setChecked(true);
    // An empty `chosen` stands for a cancelled dialog.
    chosen.clear();
    w.PushButton4->click();
    EXPECT_EQ(w.file_list->rowCount(), 3);
    EXPECT_TRUE(ticked(w).isEmpty());
}

// The buttons "-", "^" and "v" are PushButton1, PushButton2 and PushButton3. Each must do nothing
// when there is no row to act on.
TEST_F(CombineWindow, ListButtonsMoveAndRemoveOnlyExistingRows) {
    combine& w = open();
    // Nothing listed: "-", "^" and "v" have no row to act on.
    w.PushButton1->click();
    w.PushButton2->click();
    w.PushButton3->click();
    EXPECT_EQ(w.file_list->rowCount(), 0);

    file_drag::drop(w.file_list->viewport(), files.files({"A", "B", "C"}));
    // Row 2 (C) is selected, and moving it up twice gives C, A, B with both `crow` and the current
    // row at 0.
    w.file_list_CellClick(2, 0);
    w.PushButton2->click();
    w.PushButton2->click();
    EXPECT_EQ(names(w), QStringList({"C.pdf", "A.pdf", "B.pdf"}));
    EXPECT_EQ(w.listed_files(), files.files({"C", "A", "B"}));
    EXPECT_EQ(w.crow, 0);
    EXPECT_EQ(w.file_list->currentRow(), 0);
    w.PushButton2->click();  // already on top
    EXPECT_EQ(names(w), QStringList({"C.pdf", "A.pdf", "B.pdf"}));

    // Row 0 (C) moves down one place, giving A, C, B; row 2 is then selected and moving it down
    // changes nothing.
    w.PushButton3->click();
    EXPECT_EQ(names(w), QStringList({"A.pdf", "C.pdf", "B.pdf"}));
    w.file_list_CellClick(2, 0);
    w.PushButton3->click();  // already at the bottom
    EXPECT_EQ(names(w), QStringList({"A.pdf", "C.pdf", "B.pdf"}));

    // "-" on the last row, then again with no row left under `crow`.
    w.PushButton1->click();
    EXPECT_EQ(names(w), QStringList({"A.pdf", "C.pdf"}));
    w.PushButton1->click();
    EXPECT_EQ(names(w), QStringList({"A.pdf", "C.pdf"}));
}

// The clear button empties the list but leaves a side box ticked. It unticks replace, empties its
// page field and disables that field.
TEST_F(CombineWindow, ClearKeepsMergeAndSideBoxes) {
    combine& w = open_with({"A", "B"});
    w.top_side->setChecked(true);
    w.PushButton5->click();
    EXPECT_EQ(w.file_list->rowCount(), 0);
    EXPECT_EQ(ticked(w), QStringList({"top_side"}));

    file_drag::drop(w.file_list->viewport(), files.files({"A", "B"}));
    w.last_replace->setChecked(true);
    w.replace_page->setText("2");
    w.PushButton5->click();
    EXPECT_TRUE(ticked(w).isEmpty());
    EXPECT_TRUE(w.replace_page->text().isEmpty());
    EXPECT_FALSE(w.replace_page->isEnabled());
}

// Each case opens a fresh window, clicks one box and closes again. An empty message means the tick
// must stand with no message; otherwise exactly that message must appear and the box stays
// unticked. The messages are compared letter for letter, spelling included. By the table,
// odd_even, back_ground, the side boxes and last_pdf need at least two rows, while insert and
// replace need exactly two, e.g. last_insert on A, B, C is refused.
TEST_F(CombineWindow, BoxesRefuseTicksTheListCannotServe) {
    const struct {
        QStringList rows;
        const char* box;
        const char* message;  // empty: accepted
    } cases[] = {
        {{}, "odd_even", "Atleast two files should be selected."},
        {{}, "last_insert", "Two files should be selected."},
        {{}, "last_replace", "Two files should be selected."},
        {{}, "last_pdf", "Atlease two files should be selected."},
        {{"A"}, "back_ground", "Atleast two files should be selected."},
        {{"A"}, "left_side", "Atleast two files should be selected."},
        {{"A"}, "last_pdf", "Atlease two files should be selected."},
        {{"A", "B", "C"}, "last_insert", "Two files should be selected."},
        {{"A", "B", "C"}, "last_replace", "Two files should be selected."},
        {{"A", "B", "C"}, "fore_ground", ""},
        {{"A", "B", "C"}, "bottom_side", ""},
        {{"A", "B"}, "last_insert", ""},
    };
    for (const auto& c : cases) {
        combine& w = open_with(c.rows);
        messages.clear();
        auto* box = w.findChild<QCheckBox*>(c.box);
        box->click();
        // For example "last_insert with 3 rows".
        const std::string where = std::string(c.box) + " with " + std::to_string(c.rows.size()) + " rows";
        if (QString(c.message).isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << where;
            EXPECT_TRUE(box->isChecked()) << where;
        } else {
            EXPECT_EQ(messages, QStringList{c.message}) << where;
            EXPECT_FALSE(box->isChecked()) << where;
        }
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ticking insert after replace unticks replace, then empties and disables replace's page field and
// leaves insert's field enabled.
TEST_F(CombineWindow, OneBoxAtATimeAndPageFieldsFollowTheirBoxes) {
    combine& w = open_with({"A", "B"});
    w.last_replace->click();
    w.replace_page->setText("10-15");
    w.last_insert->click();
    EXPECT_EQ(ticked(w), QStringList({"last_insert"}));
    EXPECT_TRUE(w.after->isEnabled());
    EXPECT_TRUE(w.replace_page->text().isEmpty());
    EXPECT_FALSE(w.replace_page->isEnabled());

    // A refused tick leaves the chosen option and its field alone.
    w.after->setText("2");
    file_drag::drop(w.file_list->viewport(), files.files({"C"}));  // clears the options
    w.last_insert->click();                                        // three rows: refused
    EXPECT_FALSE(w.last_insert->isChecked());
    // Ticking a side box clears and disables insert's page field, "2" included.
    w.top_side->click();
    EXPECT_EQ(ticked(w), QStringList({"top_side"}));
    EXPECT_FALSE(w.after->isEnabled());
    EXPECT_TRUE(w.after->text().isEmpty());
}

// A successful run names its output after the first row's file and writes it in that file's
// folder. It shows the message, views the output, empties the list and clears the options. With
// last_pdf on A, B, C the message counts two outputs, but only b/B_Combined.pdf is viewed and
// recorded.
TEST_F(CombineWindow, RunReportsEmptiesTheListAndViewsTheOutput) {
    const struct {
        const char* box;  // null: no option
        QStringList rows;
        QString message;
        QString output;
    } cases[] = {
        {nullptr, {"A", "B", "C"}, "3 PDFs combined in A_Combined.pdf", "a/A_Combined.pdf"},
        {nullptr, {"B"}, "1 PDFs combined in B_Combined.pdf", "b/B_Combined.pdf"},
        {"odd_even", {"B", "A"}, "Interleaved PDF named B_Combined.pdf created.", "b/B_Combined.pdf"},
        {"last_pdf", {"A", "B", "C"}, "2 combined PDFs created.", "b/B_Combined.pdf"},
        {"last_insert", {"A", "B"}, "Inserted PDF named A_Inserted.pdf created.", "a/A_Inserted.pdf"},
        {"last_replace", {"A", "B"}, "Replaced PDF named A_Replaced.pdf created.", "a/A_Replaced.pdf"},
        {"fore_ground", {"A", "B"}, "Merged PDF named A_Merged.pdf created.", "a/A_Merged.pdf"},
        {"right_side", {"A", "C"}, "Joined PDF named A_Join_right.pdf created.", "a/A_Join_right.pdf"},
    };
    // view_imposed on makes each run hand its output to the viewer stub.
    Module1::view_imposed = true;
    for (const auto& c : cases) {
        combine& w = open_with(c.rows);
        if (c.box) w.findChild<QCheckBox*>(c.box)->click();
        // The page fields are set after the tick, since ticking is what enables them; "1" is a
        // page that A (3 pages) holds.
        if (w.last_insert->isChecked()) w.after->setText("1");
        if (w.last_replace->isChecked()) w.replace_page->setText("1");
        messages.clear();
        viewed.clear();
        w.action_button->click();
        const QString out = files.file(c.output);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_TRUE(QFileInfo::exists(out)) << c.output.toStdString();
        EXPECT_EQ(viewed, QStringList{out});
        // Module1::files holds just this run's output.
        EXPECT_EQ(Module1::files, QStringList{out});
        EXPECT_EQ(w.pdf_out, out);
        EXPECT_EQ(w.file_list->rowCount(), 0);
        EXPECT_TRUE(ticked(w).isEmpty());
        EXPECT_EQ(w.action_button->text(), "Combine PDF");
        EXPECT_TRUE(w.progress->isHidden());
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With result viewing off nothing is opened.
    Module1::view_imposed = false;
    combine& w = open_with({"A", "B"});
    viewed.clear();
    w.action_button->click();
    EXPECT_TRUE(viewed.isEmpty());
}

// Three rows reach insert and replace by the boxes' own rule ("Combine each
// PDF with last PDF" ticked first lets either be ticked); the run then uses
// the first two rows and passes over the third.
TEST_F(CombineWindow, InsertAndReplaceOnThreeRowsUseTheFirstTwo) {
    const struct {
        const char* box;
        const char* page_text;
        QString message;
        QString output;
        QString order;
    } cases[] = {
        {"last_insert", "1", "Inserted PDF named A_Inserted.pdf created.", "a/A_Inserted.pdf",
         "A1 B1 B2 A2 A3"},
        {"last_replace", "2", "Replaced PDF named A_Replaced.pdf created.", "a/A_Replaced.pdf",
         "A1 B1 B2 A3"},
    };
    // Ticking last_pdf first is what lets insert or replace be ticked on three rows; that tick
    // then replaces last_pdf, as the ticked check shows.
    for (const auto& c : cases) {
        combine& w = open_with({"A", "B", "C"});
        w.last_pdf->click();
        messages.clear();
        w.findChild<QCheckBox*>(c.box)->click();
        ASSERT_TRUE(messages.isEmpty()) << c.box;
        ASSERT_EQ(ticked(w), QStringList{c.box});
        (w.last_insert->isChecked() ? w.after : w.replace_page)->setText(c.page_text);
        w.action_button->click();
        EXPECT_EQ(messages, QStringList{c.message}) << c.box;
        // Inserting B after A's page 1 gives A1 B1 B2 A2 A3, and replacing A's page 2 with B gives
        // A1 B1 B2 A3; C plays no part in either.
        EXPECT_EQ(combine_test::read_order(files.file(c.output)), c.order) << c.box;
        EXPECT_EQ(w.file_list->rowCount(), 0);
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With nothing listed the run is refused with a message. Three rows under last_pdf, with row 0
// removed twice, leave only C, so the run is refused, the list kept and no output written.
TEST_F(CombineWindow, RunOnTooFewRowsIsRefusedAndKeepsTheList) {
    combine& w = open();
    w.action_button->click();
    EXPECT_EQ(messages, QStringList{"Select the PDF files to combine first."});

    file_drag::drop(w.file_list->viewport(), files.files({"A", "B", "C"}));
    w.last_pdf->click();
    w.file_list_CellClick(0, 0);
    w.PushButton1->click();
    w.PushButton1->click();
    messages.clear();
    w.action_button->click();
    EXPECT_EQ(messages, QStringList{"Atlease two files should be selected."});
    EXPECT_EQ(names(w), QStringList{"C.pdf"});
    EXPECT_TRUE(combine_test::pdfs_below(files.root()).filter("_Combined").isEmpty());

    // Insert takes the first two of any number of rows, but needs two.
    file_drag::drop(w.file_list->viewport(), files.files({"A", "B"}));
    w.last_pdf->click();
    w.last_insert->click();
    w.file_list_CellClick(0, 0);
    w.PushButton1->click();
    w.PushButton1->click();
    messages.clear();
    w.action_button->click();
    EXPECT_EQ(messages, QStringList{"Two files should be selected."});
    EXPECT_EQ(names(w), QStringList{"B.pdf"});
    EXPECT_TRUE(combine_test::pdfs_below(files.root()).filter("_Inserted").isEmpty());
}

// A first run on A and C writes a/A_Combined.pdf and has it viewed. Its digest shows whether a
// later failed run with the same output name touched it.
TEST_F(CombineWindow, FailedRunNamesTheCauseThenTheOperationAndOpensNothing) {
    const QString damaged = files.file("b/damaged.pdf");
    ASSERT_TRUE(pdf_fixtures::makeDamagedPdf(damaged));
    // One past the largest page: joined, a page larger than a PDF page can be.
    const QString large = files.file("b/off14401.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(large, {combine_test::page(14401, 14401, "L")}));
    Module1::view_imposed = true;

    // An earlier output of the same name must not be opened as if new.
    combine& w = open_with({"A", "C"});
    w.action_button->click();
    ASSERT_EQ(viewed.size(), 1);
    const QByteArray earlier = combine_test::digest(files.file("a/A_Combined.pdf"));

    // Each case's messages are the cause first, then the title of the operation that failed.
    const struct {
        const char* box;
        QStringList inputs;
        QString page_text;
        QStringList messages;
    } cases[] = {
        {nullptr,
         {files.file("A"), damaged},
         "",
         {"Unable to read damaged.pdf\nThe file is damaged, protected by a password, has no pages or is not "
          "a PDF "
          "file.",
          "Unable to combine PDFs"}},
        {"last_replace",
         files.files({"A", "B"}),
         "15-10",
         {"Unable to replace pages 15-10\nA.pdf has 3 pages: type a page or a range of pages from 1 to 3, "
          "e.g. 5 "
          "or 10-15.",
          "Unable to replace pages in PDF"}},
        {"last_replace",
         files.files({"A", "B"}),
         "",
         {"Unable to replace pages: no pages given\nA.pdf has 3 pages: type a page or a range of pages from "
          "1 to 3, e.g. 5 or 10-15.",
          "Unable to replace pages in PDF"}},
        {"left_side",
         files.files({"C", "A"}),
         "",
         {"Last PDF should have only one page.", "Unable to join PDFs"}},
        // The bound in the operator's unit, mm while the fixture stands.
        {"right_side",
         {large, files.file("C")},
         "",
         {"Page 1 of off14401.pdf joined with C.pdf makes a page larger than a PDF page can be: at most 5080 "
          "mm a side.",
          "Unable to join PDFs"}},
    };
    // The same window serves every case. A failed run empties the list and clears the options, as
    // checked below, so each drop starts from an empty list. replace_page is set even where no box
    // uses it, empty for those cases.
    for (const auto& c : cases) {
        file_drag::drop(w.file_list->viewport(), c.inputs);
        if (c.box) w.findChild<QCheckBox*>(c.box)->click();
        w.replace_page->setText(c.page_text);
        messages.clear();
        viewed.clear();
        w.action_button->click();
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(viewed.isEmpty());
        // After a failed run Module1::files is empty and nothing is viewed.
        EXPECT_TRUE(Module1::files.isEmpty());
        EXPECT_EQ(w.file_list->rowCount(), 0);
        EXPECT_TRUE(ticked(w).isEmpty());
        EXPECT_EQ(w.action_button->text(), "Combine PDF");
    }
    // The damaged-file case would also write a/A_Combined.pdf, so an unchanged digest shows it
    // left the earlier output alone.
    EXPECT_EQ(combine_test::digest(files.file("a/A_Combined.pdf")), earlier);
    // Only the inputs and the earlier output remain, so no failed case left an output of its own,
    // such as A_Replaced.pdf or A_Join_right.pdf.
    EXPECT_EQ(combine_test::pdfs_below(files.root()),
              QStringList(
                  {"a/A.pdf", "a/A_Combined.pdf", "b/B.pdf", "b/damaged.pdf", "b/off14401.pdf", "c/C.pdf"}));
}

}  // namespace
