/*
 * Checks the shared MenuBar1: one Edit menu holding six commands and two separators in a fixed
 * order, the same bar built once however often instance() is called, and its commands acting on
 * the focused text field. The last test calls edit_actions::apply directly, which reports true
 * when it acted on a text area and false for a plain widget or null.
 */
#include "controls/MenuBar1.h"
#include "controls/edit_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace {

TEST(MenuBar1Test, OneEditMenuWithEightEntriesInOrder) {
    MenuBar1* bar = MenuBar1::instance();
    // The bar carries exactly one top-level entry, the Edit menu.
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* menu = bar->actions().first()->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "EditMenu");
    EXPECT_EQ(menu->title(), "&Edit");

    const struct {
        const char* name;
        const char* text;
        const char* shortcut;
        bool separator;
    } expected[] = {
        {"EditUndo", "&Undo", "Ctrl+Z", false},   {"UntitledMenu1", "", "", true},
        {"EditCut", "Cu&t", "Ctrl+X", false},     {"EditCopy", "&Copy", "Ctrl+C", false},
        {"EditPaste", "&Paste", "Ctrl+V", false}, {"EditClear", "&Delete", "", false},
        {"UntitledMenu0", "", "", true},          {"EditSelectAll", "Select &All", "Ctrl+A", false},
    };
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i]->objectName(), expected[i].name);
        // The two separators have object names but no text, and carry no shortcut.
        EXPECT_EQ(items[i]->isSeparator(), expected[i].separator);
        if (!expected[i].separator) {
            EXPECT_EQ(items[i]->text(), expected[i].text);
        }
        // Delete is the only command without a shortcut.
        EXPECT_EQ(items[i]->shortcut(), QKeySequence(expected[i].shortcut));
        EXPECT_TRUE(items[i]->isEnabled());
        EXPECT_TRUE(items[i]->isVisible());
    }
}

TEST(MenuBar1Test, SecondRequestGivesTheSameBarBuiltOnce) {
    MenuBar1* first = MenuBar1::instance();
    MenuBar1* second = MenuBar1::instance();
    EXPECT_EQ(first, second);
    // A second call adds no second menu and no extra entries.
    EXPECT_EQ(second->findChildren<QMenu*>().size(), 1);
    EXPECT_EQ(second->actions().first()->menu()->actions().size(), 8);
}

// Looks an action up by its object name on the shared bar.
QAction* item(const char* name) { return MenuBar1::instance()->findChild<QAction*>(name); }

TEST(MenuBar1Test, ItemsActOnTheFocusedTextField) {
    QWidget window;
    auto* field = new QLineEdit("hello world", &window);
    window.show();
    // The commands act on the application's focus widget, so the window is made active and the
    // field focused before any is triggered.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    item("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "hello world");
    item("EditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "hello world");

    // Selects the first six characters, "hello ".
    field->setSelection(0, 6);
    item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "world");
    // Delete with nothing selected removes nothing.
    field->setCursorPosition(0);
    item("EditClear")->trigger();
    // With nothing selected, Delete is a no-op and leaves no undo step of its own.
    EXPECT_EQ(field->text(), "world");

    item("EditUndo")->trigger();
    // Undo restores the text removed by the earlier Delete.
    EXPECT_EQ(field->text(), "hello world");

    field->setSelection(0, 5);
    item("EditCut")->trigger();
    EXPECT_EQ(field->text(), " world");
    field->setCursorPosition(6);
    item("EditPaste")->trigger();
    // The cut "hello" went to the clipboard and is pasted at the end.
    EXPECT_EQ(field->text(), " worldhello");
}

TEST(MenuBar1Test, TextAreasAndOtherWidgets) {
    QTextEdit area;
    area.setPlainText("one two");
    // A QTextEdit is handled too, so Select All then Delete empties it.
    EXPECT_TRUE(edit_actions::apply(edit_actions::Kind::SelectAll, &area));
    EXPECT_TRUE(edit_actions::apply(edit_actions::Kind::Delete, &area));
    EXPECT_EQ(area.toPlainText(), "");
    QWidget plain;
    EXPECT_FALSE(edit_actions::apply(edit_actions::Kind::Paste, &plain));
    EXPECT_FALSE(edit_actions::apply(edit_actions::Kind::Paste, nullptr));
}

}  // namespace
