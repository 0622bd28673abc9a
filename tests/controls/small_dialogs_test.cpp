/*
 * Drives two small dialogs through their controls and keys and checks what they leave in Module1's
 * shared state. The message dialog stores its field in Module1::index_name, and get_input edits
 * Module1::get_input_text. Message boxes the dialogs raise are caught with
 * message_box::ScopedInterceptor. Modal runs through exec() are answered by
 * widget_events::when_modal_shows, which has to be armed before exec() blocks.
 */
#include "controls/get_input.h"
#include "controls/message.h"
#include "controls/message_box.h"
#include "shared/module1_state.h"
#include "support/qt_print.h"
#include "widget_events.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Module1 state is global, so it is reset before and after each test. TearDown also clears any
// file chooser a test installed, so a stub cannot reach the next test.
class SmallDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { Module1::reset_state(); }
    void TearDown() override {
        get_input::set_file_chooser({});
        Module1::reset_state();
    }
};

// ---- Index name dialog -------------------------------------------------------

TEST_F(SmallDialogsTest, IndexNameReturnStoresTheTypedName) {
    // The field opens empty even with an earlier name stored. Return closes the dialog and stores
    // the text exactly, spaces included.
    Module1::index_name = "earlier";
    message dialog;
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), "Index Name");
    EXPECT_EQ(dialog.TextField1->text(), "");
    dialog.TextField1->setText("  photo index.txt ");
    widget_events::press_key(dialog.TextField1, Qt::Key_Return, "\r");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Module1::index_name, "  photo index.txt ");
}

// Closing by the close box also stores the field, so only Escape ends the dialog without saving.
TEST_F(SmallDialogsTest, IndexNameCloseBoxStoresToo) {
    message dialog;
    dialog.open();
    dialog.TextField1->setText("list");
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Module1::index_name, "list");
}

// Enter on an empty field stores the empty string, replacing the earlier name rather than keeping
// it.
TEST_F(SmallDialogsTest, IndexNameEmptyFieldReplacesAnEarlierName) {
    Module1::index_name = "earlier";
    message dialog;
    dialog.open();
    widget_events::press_key(dialog.TextField1, Qt::Key_Enter, "\r");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Module1::index_name, "");
}

// Escape, which rejects a plain QDialog, here neither closes the dialog nor stores the text.
TEST_F(SmallDialogsTest, IndexNameEscapeDoesNotClose) {
    Module1::index_name = "earlier";
    message dialog;
    dialog.open();
    dialog.TextField1->setText("x");
    widget_events::press_key(dialog.TextField1, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Module1::index_name, "earlier");
    dialog.close();
}

TEST_F(SmallDialogsTest, IndexNameModalRunHandsTheNameBack) {
    // Armed before exec() because exec() blocks. The callback finds the field by its object name,
    // types into it and presses Return, which ends the modal loop.
    widget_events::when_modal_shows([](QWidget* modal) {
        auto* field = modal->findChild<QLineEdit*>("TextField1");
        ASSERT_NE(field, nullptr);
        widget_events::type(field, "idx");
        widget_events::press_key(field, Qt::Key_Return, "\r");
    });
    message dialog;
    dialog.exec();
    EXPECT_EQ(Module1::index_name, "idx");
}

// ---- Text input dialog --------------------------------------------------------

TEST_F(SmallDialogsTest, TextInputOpensWithTheCallersText) {
    // The area is filled from get_input_text and bracket checking starts on. No button is default
    // or auto-default, which is why Return presses none of them later. PushButton2 cancels,
    // closing the dialog.
    Module1::get_input_text = "[filename] [date]";
    get_input dialog;
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), "Text Input");
    EXPECT_EQ(dialog.TextArea1->toPlainText(), "[filename] [date]");
    EXPECT_TRUE(dialog.brackets->isChecked());
    for (QPushButton* button : {dialog.PushButton1, dialog.PushButton2, dialog.PushButton3}) {
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }
    dialog.PushButton2->click();
}

// One OK press: the text in the area, whether bracket checking is on, and whether the dialog
// should accept.
struct OkCase {
    const char* text;
    bool validate;
    bool accepted;
};

TEST_F(SmallDialogsTest, TextInputOkChecksRoundBracketTotals) {
    // With checking on, OK is refused only when open and close round brackets differ in count.
    // Square and curly brackets are not counted, and a close bracket before an open one still
    // passes. A refusal shows one message, keeps the dialog open with its text, and leaves
    // get_input_text as it was.
    const OkCase cases[] = {
        {"", true, true},        {"Job (A)\nline two ", true, true},
        {"a ) b (", true, true}, {"[filename", true, true},
        {"{x} [y", true, true},  {"(one", true, false},
        {"(()", true, false},    {"(one", false, true},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.text);
        Module1::get_input_text = "caller";
        QStringList messages;
        // While the interceptor lives, each message's text goes to the list instead of a window.
        message_box::ScopedInterceptor interceptor({[&](const QString& m) { messages.append(m); }, {}});
        get_input dialog;
        dialog.open();
        dialog.TextArea1->setPlainText(c.text);
        dialog.brackets->setChecked(c.validate);
        dialog.PushButton1->click();
        if (c.accepted) {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(Module1::get_input_text, c.text);
        } else {
            EXPECT_EQ(messages, QStringList{"Brackets are not balanced."});
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.TextArea1->toPlainText(), c.text);
            EXPECT_EQ(Module1::get_input_text, "caller");
            dialog.close();
        }
    }
}

// Unchecking after a refusal lets the same text through. The check box is not remembered: a new
// dialog starts checked again.
TEST_F(SmallDialogsTest, TextInputRefusedThenUncheckedIsAccepted) {
    message_box::ScopedInterceptor interceptor({[](const QString&) {}, {}});
    get_input dialog;
    dialog.open();
    dialog.TextArea1->setPlainText("(open");
    dialog.PushButton1->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.brackets->setChecked(false);
    dialog.PushButton1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Module1::get_input_text, "(open");

    // A new opening validates again.
    get_input again;
    EXPECT_TRUE(again.brackets->isChecked());
}

// PushButton3 inserts the stubbed path into the area, yet cancelling or closing still leaves
// get_input_text as it was.
TEST_F(SmallDialogsTest, TextInputCancelAndCloseLeaveTheCallersText) {
    for (bool use_close_box : {false, true}) {
        Module1::get_input_text = "keep me";
        get_input::set_file_chooser([](QWidget*) { return QString("/tmp/x.pdf"); });
        get_input dialog;
        dialog.open();
        dialog.TextArea1->setPlainText("edited");
        dialog.PushButton3->click();
        if (use_close_box)
            dialog.close();
        else
            dialog.PushButton2->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Module1::get_input_text, "keep me");
    }
}

// Escape and Return are both swallowed: the dialog stays open and the text is untouched.
TEST_F(SmallDialogsTest, TextInputEscapeAndReturnPressNoButton) {
    Module1::get_input_text = "keep";
    get_input dialog;
    dialog.open();
    widget_events::press_key(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    widget_events::press_key(&dialog, Qt::Key_Return, "\r");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Module1::get_input_text, "keep");
    dialog.close();
}

// A selection in "abcdefg", given as start and length, and the area text expected once the chosen
// path is inserted.
struct PathCase {
    int selection_start;
    int selection_length;
    const char* expected;
};

TEST_F(SmallDialogsTest, FilePathReplacesTheSelectionOrGoesInAtTheCaret) {
    // PushButton3 puts the chosen path in place of the selection, or at the caret when nothing is
    // selected. From abcdefg, 3 from 2 replaces cde, giving ab/data/in.pdffg; a caret at 7
    // appends; selecting all 7 leaves only the path. get_input_text changes only when OK is
    // pressed.
    const PathCase cases[] = {
        {2, 3, "ab/data/in.pdffg"},    {0, 0, "/data/in.pdfabcdefg"}, {7, 0, "abcdefg/data/in.pdf"},
        {3, 0, "abc/data/in.pdfdefg"}, {0, 7, "/data/in.pdf"},
    };
    get_input::set_file_chooser([](QWidget*) { return QString("/data/in.pdf"); });
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.expected);
        Module1::get_input_text = "abcdefg";
        get_input dialog;
        dialog.open();
        // The cursor is placed at the start and then moved with KeepAnchor to make the selection;
        // a length of 0 leaves a bare caret.
        QTextCursor cursor = dialog.TextArea1->textCursor();
        cursor.setPosition(c.selection_start);
        cursor.setPosition(c.selection_start + c.selection_length, QTextCursor::KeepAnchor);
        dialog.TextArea1->setTextCursor(cursor);
        dialog.PushButton3->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.TextArea1->toPlainText(), c.expected);
        EXPECT_TRUE(dialog.brackets->isChecked());
        EXPECT_EQ(Module1::get_input_text, "abcdefg");
        dialog.PushButton1->click();
        EXPECT_EQ(Module1::get_input_text, c.expected);
    }
}

// An empty string from the chooser counts as cancelled and leaves the area's text as it was.
TEST_F(SmallDialogsTest, FilePathCancelledChangesNothing) {
    Module1::get_input_text = "abc";
    get_input::set_file_chooser([](QWidget*) { return QString(); });
    get_input dialog;
    dialog.open();
    dialog.PushButton3->click();
    EXPECT_EQ(dialog.TextArea1->toPlainText(), "abc");
    dialog.close();
}

// OK clicked inside the modal loop makes exec() return Accepted, and the new text is already
// stored when it returns.
TEST_F(SmallDialogsTest, TextInputModalProtocol) {
    Module1::get_input_text = "old job";
    widget_events::when_modal_shows([](QWidget* modal) {
        modal->findChild<QTextEdit*>("TextArea1")->setPlainText("new job [page]");
        modal->findChild<QPushButton*>("PushButton1")->click();
    });
    get_input dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Module1::get_input_text, "new job [page]");
}

}  // namespace
