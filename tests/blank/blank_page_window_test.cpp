#include "blank/blank_page.h"

#include "controls/message_box.h"
#include "controls/page_list.h"
#include "controls/pdf_drop_button.h"
#include "controls/single_instance.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/file_drag.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QUrl>

namespace {

// The window with its open dialog answered by the test.
class test_blank_page : public blank_page {
public:
    // These paths are what the overridden dialog returns. Left empty, it acts as a cancelled
    // dialog, so the click starts nothing.
    QStringList answer;
    // Counts how often the dialog was opened, so a test can tell a click opened it even when
    // nothing ran.
    int dialogs = 0;

protected:
    QStringList choose_input_files() override {
        ++dialogs;
        return answer;
    }
};

class BlankPageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        Module1::copyright = "(c) test notice";
        Module1::pdfo = &engine;
        // The window is held by a QPointer, which becomes null if the window is destroyed during a
        // test. Deleting data() in TearDown is then a delete of null, which does nothing.
        window = new test_blank_page();
        window->open();
    }
    void TearDown() override {
        delete window.data();
        Module1::reset_state();
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from functions that
    // return void.
    QString make_input(const QString& name, int pages) {
        const QString path = folder.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages, 300, 400));
        return path;
    }

    // Drops the paths onto the action button, the same way a user drags files onto it.
    void drop(const QStringList& paths) { file_drag::drop(window->action_button(), paths); }

    PdfEngine engine;
    TempFolder folder;
    QPointer<test_blank_page> window;
    QStringList messages;
    // Every message box's text is appended to messages rather than shown. Tests then compare the
    // exact texts and see an empty list when no box appeared.
    message_box::ScopedInterceptor boxes{{[this](const QString& text) { messages << text; }, {}}};
};

TEST_F(BlankPageWindow, OpensWithAnEmptyForm) {
    for (QLineEdit* f : {window->fblanks(), window->lblanks(), window->ablanks(),
                         static_cast<QLineEdit*>(window->pg_after()), window->vblanks(), window->vpage()}) {
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    }
    EXPECT_EQ(window->vlabel1()->text(), "pages after every");
    EXPECT_EQ(window->vlabel2()->text(), "pages");
    EXPECT_TRUE(window->progress()->isHidden());
    EXPECT_TRUE(window->pdf_file()->text().isEmpty());
    EXPECT_FALSE(window->pdf_file()->isEnabled());
    EXPECT_EQ(window->copyright_label()->text(), "(c) test notice");
    EXPECT_EQ(window->windowTitle(), "Blank Pages");
    EXPECT_EQ(window->action_button()->text(), "Add Blank Pages");
    EXPECT_EQ(window->findChild<QLabel*>("Label11")->text(),
              "Drop pdf files into the above button or Click the button to select pdf files");
    EXPECT_EQ(window->size(), QSize(900, 600));
}

TEST_F(BlankPageWindow, BeginningAndEndRowsClearOnlyTheIntervalCount) {
    // The same rule is checked for the beginning row and the end row.
    for (QLineEdit* row : {window->fblanks(), window->lblanks()}) {
        window->vblanks()->setText("3");
        window->vpage()->setText("4");
        // The interval count is set again with its signals blocked, so its own handler does not
        // run. The row then starts with both interval fields filled.
        window->vblanks()->blockSignals(true);
        window->vblanks()->setText("3");
        window->vblanks()->blockSignals(false);
        // Zero, a negative and a non-number all read as no blanks, and leave the interval count as
        // it was.
        for (const char* nothing : {"0", "-1", "x"}) {
            row->setText(nothing);
            EXPECT_EQ(window->vblanks()->text(), "3") << nothing;
        }
        // A real count clears only the interval count. The interval size and both labels stay.
        row->setText("2");
        EXPECT_TRUE(window->vblanks()->text().isEmpty());
        EXPECT_EQ(window->vpage()->text(), "4");
        EXPECT_EQ(window->vlabel1()->text(), "pages after every");
        EXPECT_EQ(window->vlabel2()->text(), "pages");
        // The row is cleared so the next row's pass starts from an empty beginning row.
        row->clear();
    }
}

TEST_F(BlankPageWindow, TheListedRowKeepsOrClearsItsPageList) {
    window->pg_after()->setText("1,3");
    // The interval count is filled without its handler running, so the page list set above is not
    // cleared before the check.
    window->vblanks()->blockSignals(true);
    window->vblanks()->setText("2");
    window->vblanks()->blockSignals(false);
    // A count of blanks after listed pages keeps the list and clears the interval count.
    window->ablanks()->setText("3");
    EXPECT_EQ(window->pg_after()->text(), "1,3");
    EXPECT_TRUE(window->vblanks()->text().isEmpty());
    for (const char* off : {"", "0", "a"}) {
        window->pg_after()->setText("2");
        // An empty, zero or non-number count clears the page list it would have used.
        window->ablanks()->setText(off);
        EXPECT_TRUE(window->pg_after()->text().isEmpty()) << off;
    }
    // Typing into the page list itself changes nothing else.
    window->ablanks()->setText("1");
    window->pg_after()->setText("5");
    EXPECT_EQ(window->ablanks()->text(), "1");
}

// Typing an interval count clears the beginning, end and listed rows, and puts 1 into the interval
// size. The first label reads "page" for counts below 2 (1 and 0.5) and "pages" from 1.5 up.
TEST_F(BlankPageWindow, TheIntervalRowClearsTheOthersAndNamesItsUnits) {
    struct {
        const char* vblanks;
        const char* vlabel1;
    } cases[] = {{"1", "page after every"},
                 {"0.5", "page after every"},
                 {"2", "pages after every"},
                 {"1.5", "pages after every"}};
    for (const auto& c : cases) {
        window->fblanks()->setText("1");
        window->lblanks()->setText("1");
        window->ablanks()->setText("1");
        window->pg_after()->setText("2");
        window->vpage()->setText("4");
        window->vblanks()->setText(c.vblanks);
        EXPECT_EQ(window->vlabel1()->text(), c.vlabel1) << c.vblanks;
        EXPECT_TRUE(window->fblanks()->text().isEmpty());
        EXPECT_TRUE(window->lblanks()->text().isEmpty());
        EXPECT_TRUE(window->ablanks()->text().isEmpty());
        EXPECT_TRUE(window->pg_after()->text().isEmpty());
        EXPECT_EQ(window->vpage()->text(), "1");
        EXPECT_EQ(window->vlabel2()->text(), "page");
        window->vblanks()->clear();
    }
    // Emptying it or typing 0 leaves the interval as it is.
    window->vpage()->setText("4");
    // 0, like an empty field, counts as no interval. The size and its plural label are left alone.
    window->vblanks()->setText("0");
    EXPECT_EQ(window->vpage()->text(), "4");
    EXPECT_EQ(window->vlabel2()->text(), "pages");
}

// The label is singular only when the value reads as the number 1, so "01" counts. Empty text, 0,
// 2 and text that is not a number stay plural.
TEST_F(BlankPageWindow, TheIntervalLabelIsSingularOnlyForOne) {
    struct {
        const char* vpage;
        const char* label;
    } cases[] = {{"1", "page"},  {"01", "page"}, {"", "pages"},
                 {"0", "pages"}, {"2", "pages"}, {"abc", "pages"}};
    for (const auto& c : cases) {
        window->vpage()->setText(c.vpage);
        EXPECT_EQ(window->vlabel2()->text(), c.label) << c.vpage;
    }
}

// Two inputs with one leading blank each give one count message, and each output has one page more
// than its input. The window is left showing the last file and back in its idle state: button
// caption, colour, hidden progress bar and empty file field.
TEST_F(BlankPageWindow, DroppedFilesAreRunAndReported) {
    const QString a = make_input("a.pdf", 2);
    const QString b = make_input("b.pdf", 3);
    window->fblanks()->setText("1");
    drop({a, b});
    EXPECT_EQ(Module1::files, QStringList({a, b}));
    EXPECT_EQ(messages, QStringList{"2 files created with blank pages."});
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("a_blank.pdf")), 3);
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("b_blank.pdf")), 4);
    EXPECT_EQ(window->pdf_out(), folder.file("b_blank.pdf"));
    EXPECT_EQ(window->pdf_in(), b);
    EXPECT_EQ(window->action_button()->text(), "Add Blank Pages");
    EXPECT_TRUE(window->progress()->isHidden());
    EXPECT_TRUE(window->pdf_file()->text().isEmpty());
    EXPECT_EQ(window->action_button()->caption_color(), pdf_drop_button::kIdleColor);
}

TEST_F(BlankPageWindow, OnlyPdfFilesOfADropAreTaken) {
    // The upper-case ".PDF" suffix is still taken as a PDF, and its output is written as
    // "kept_blank.pdf".
    const QString pdf = make_input("kept.PDF", 1);
    const QString text = folder.file("notes.txt");
    ASSERT_TRUE(pdf_fixtures::makeNonPdf(text));
    window->lblanks()->setText("1");
    // A drop holding no PDF starts nothing at all. The file list stays empty and no message box
    // appears.
    drop({text});
    EXPECT_TRUE(Module1::files.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    drop({text, pdf});
    EXPECT_EQ(Module1::files, QStringList{pdf});
    EXPECT_EQ(messages, QStringList{"kept_blank.pdf file created with blank pages."});
}

TEST_F(BlankPageWindow, AChosenFileIsRunAndACancelledDialogStartsNothing) {
    Module1::files = QStringList{"earlier.pdf"};
    // The answer is still empty, so the dialog opens once and returns nothing. The earlier file
    // list is kept and no run starts.
    window->action_button()->click();
    EXPECT_EQ(window->dialogs, 1);
    EXPECT_EQ(Module1::files, QStringList{"earlier.pdf"});
    EXPECT_TRUE(messages.isEmpty());

    window->answer = {make_input("report.pdf", 1)};
    window->lblanks()->setText("2");
    window->action_button()->click();
    EXPECT_EQ(messages, QStringList{"report_blank.pdf file created with blank pages."});
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("report_blank.pdf")), 3);
}

TEST_F(BlankPageWindow, AFailedRunShowsItsMessageOnly) {
    const QString input = make_input("six.pdf", 6);
    // An interval size of 4 against 6 pages fails. Only the failure message appears, and no output
    // is written.
    window->vpage()->setText("4");
    drop({input});
    EXPECT_EQ(messages, QStringList{"Number of pages not multiples of 4"});
    EXPECT_FALSE(QFileInfo::exists(folder.file("six_blank.pdf")));
}

// A count no output of the dropped file could hold: the page's dictionary,
// content and font, and the lists its output makes for it, leave room for 8
// blank pages fewer than a file of nothing would. Said naming the field;
// the window stays for the count to be mended.
TEST_F(BlankPageWindow, ACountNoOutputCouldHoldNamesItsFieldAndKeepsTheWindow) {
    const QString input = make_input("one.pdf", 1);
    window->fblanks()->setText("99999999");
    drop({input});
    EXPECT_EQ(messages, QStringList{"Blank pages at the beginning must be 8388594 or less."});
    EXPECT_FALSE(QFileInfo::exists(folder.file("one_blank.pdf")));
    // The pointer is checked before the window is used, since a destroyed window would leave it
    // null.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->has_closed());
    EXPECT_EQ(window->fblanks()->text(), "99999999");
    EXPECT_EQ(window->action_button()->text(), "Add Blank Pages");
}

TEST_F(BlankPageWindow, ClosingGivesBackTheWindowKey) {
    // Closing removes only this window's own key and keeps the keys of other windows.
    Module1::openwindows = QStringList{"ups", "blank_page"};
    window->close();
    EXPECT_EQ(Module1::openwindows, QStringList{"ups"});
}

// Uses no fixture, so it resets the shared state itself. single_instance hands back the same
// window until that window closes, and then builds a new one with empty fields.
TEST(BlankPageAccessor, ReopeningAfterACloseGivesAFreshForm) {
    Module1::reset_state();
    blank_page* first = single_instance<blank_page>();
    EXPECT_EQ(single_instance<blank_page>(), first);
    first->fblanks()->setText("3");
    first->close();
    blank_page* second = single_instance<blank_page>();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->fblanks()->text().isEmpty());
    second->close();
    // Runs the pending deferred deletions, so the closed windows are destroyed before the test
    // returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
