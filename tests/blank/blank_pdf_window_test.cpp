/*
 * Drives the blank PDF window through its form. Module1's shared state is reset before and after
 * each test. The save dialog is replaced by a subclass that returns a preset path. Each test opens
 * the window, fills fields or clicks, then checks field texts, the message box texts it caught,
 * Module1's file and window lists and the pages written, read back through pdf_inspect.
 */
#include "blank/blank_pdf.h"

#include "controls/measure.h"
#include "controls/message_box.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/pdf_inspect.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The window with its save dialog answered by the test.
class test_blank_pdf : public blank_pdf {
public:
    // Path the overridden dialog returns; left empty, it stands for a cancelled dialog, which
    // ACancelledDialogWritesAndSaysNothing relies on.
    QString answer;
    // Counts dialog calls so a test can show that a refused form never reaches the dialog.
    int dialogs = 0;

protected:
    QString choose_output_file() override {
        ++dialogs;
        return answer;
    }
};

class BlankPdfWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        Module1::pref_unit = "mm";
        Module1::copyright = "(c) test notice";
        // The window writes through Module1::pdfo, so it is pointed at this fixture's engine,
        // which lives as long as the test.
        Module1::pdfo = &engine;
    }
    void TearDown() override {
        // QPointer reads null once a test has deleted the window itself, so this delete is then a
        // delete of null rather than a second delete.
        delete window.data();
        Module1::reset_state();
    }

    void open_window() {
        window = new test_blank_pdf();
        window->open();
    }

    PdfEngine engine;
    TempFolder folder;
    QPointer<test_blank_pdf> window;
    QStringList messages;
    // Collects each message box text into messages instead of showing a box, for the life of the
    // fixture.
    message_box::ScopedInterceptor boxes{{[this](const QString& text) { messages << text; }, {}}};
};

TEST_F(BlankPdfWindow, OpensAt320By475MillimetresInThePreferredUnit) {
    // Expected texts are 320 by 475 mm in each unit to two decimals, e.g. 320 / 25.4 = 12.598 in
    // shows as "12.60" and 320 × 72 / 25.4 = 907.087 pt shows as "907.09".
    struct {
        const char* unit;
        const char* width;
        const char* height;
    } cases[] = {{"mm", "320.00", "475.00"},
                 {"in", "12.60", "18.70"},
                 {"cm", "32.00", "47.50"},
                 {"pt", "907.09", "1346.46"}};
    for (const auto& c : cases) {
        Module1::pref_unit = c.unit;
        open_window();
        EXPECT_EQ(window->page_width()->text(), c.width) << c.unit;
        EXPECT_EQ(window->page_height()->text(), c.height) << c.unit;
        EXPECT_EQ(window->Label16()->text(), c.unit);
        EXPECT_EQ(window->Label17()->text(), c.unit);
        EXPECT_EQ(window->page_nos()->text(), "1");
        EXPECT_TRUE(window->progress()->isHidden());
        EXPECT_FALSE(window->pdf_file()->isEnabled());
        EXPECT_EQ(window->copyright_label()->text(), "(c) test notice");
        EXPECT_EQ(window->windowTitle(), "BLANK PDF");
        // Deleted each round so the next open_window builds a fresh window in the next unit; the
        // QPointer then reads null for TearDown.
        delete window.data();
    }
}

TEST_F(BlankPdfWindow, ARunWritesTheChosenFileAndSaysSo) {
    Module1::pref_unit = "in";
    open_window();
    // A stale entry that a run must clear.
    Module1::files = QStringList{"left over.pdf"};
    // 3.7 gives 3 whole pages; the inch form's 12.60 by 18.70 in becomes 12.6 × 72 = 907.2 by 18.7
    // × 72 = 1346.4 pt.
    window->page_nos()->setText("3.7");
    window->answer = folder.file("Untitled.pdf");
    window->action_button()->click();

    EXPECT_TRUE(Module1::files.isEmpty());
    EXPECT_EQ(messages, QStringList{"PDF Untitled.pdf file created."});
    const QString out = folder.file("Untitled.pdf");
    ASSERT_EQ(pdf_inspect::pageCount(out), 3);
    EXPECT_NEAR(pdf_inspect::mediaBox(out, 1).width(), 907.2, 1e-6);
    EXPECT_NEAR(pdf_inspect::mediaBox(out, 3).height(), 1346.4, 1e-6);
    EXPECT_EQ(window->action_button()->text(), "Create BLANK PDF");
    EXPECT_TRUE(window->pdf_file()->text().isEmpty());
}

TEST_F(BlankPdfWindow, ATypedUnitIsConvertedAtOnce) {
    Module1::pref_unit = "in";
    open_window();
    // "210mm" typed into an inch form shows at once as 210 / 25.4 = 8.27 in, so the page written
    // is 8.27 × 72 = 595.44 pt wide.
    window->page_width()->setText("210mm");
    EXPECT_EQ(window->page_width()->text(), "8.27");
    window->answer = folder.file("a4.pdf");
    window->do_action();
    EXPECT_NEAR(pdf_inspect::mediaBox(folder.file("a4.pdf"), 1).width(), 595.44, 1e-6);
}

TEST_F(BlankPdfWindow, ACancelledDialogWritesAndSaysNothing) {
    open_window();
    Module1::files = QStringList{"x.pdf"};
    // answer is still empty, so the dialog counts as cancelled, yet Module1::files is emptied all
    // the same.
    window->do_action();
    EXPECT_EQ(window->dialogs, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Module1::files.isEmpty());
    EXPECT_TRUE(window->pdf_out().isEmpty());
}

TEST_F(BlankPdfWindow, AFormWithoutPagesOrSizeIsRefusedBeforeTheDialog) {
    open_window();
    window->answer = folder.file("never.pdf");
    // Each bad field is tried alone: first 0 pages, then valid pages with an unreadable height,
    // which gives the two messages in that order.
    window->page_nos()->setText("0");
    window->do_action();
    window->page_nos()->setText("2");
    window->page_height()->setText("max");
    window->do_action();
    EXPECT_EQ(window->dialogs, 0);
    EXPECT_EQ(messages, QStringList({"Enter a number of pages of 1 or more.",
                                     "Enter a page width and height greater than 0."}));
    EXPECT_FALSE(QFileInfo::exists(folder.file("never.pdf")));
}

TEST_F(BlankPdfWindow, ClosingGivesBackTheWindowKey) {
    open_window();
    // Set after opening, so the test checks only that closing removes the key.
    Module1::openwindows = QStringList{"blank_pdf"};
    window->close();
    EXPECT_TRUE(Module1::openwindows.isEmpty());
}

}  // namespace
