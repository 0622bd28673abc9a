// Typing into the open cells of the field list key by key, with the cursor
// and the selection where the operator puts them, Tab between cells, and
// Escape, which ends a cell's editing but never closes the window.
#include "vd_window_fixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

void press(QWidget* target, int key, const QString& text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

void type(QWidget* target, const QString& text) {
    for (const QChar ch : text) press(target, 0, QString(ch));
}

struct typing_case {
    const char* name;
    int column;
    const char* cell;  // the cell's text when it is opened
    int from, length;  // cursor position and selected length before typing
    const char* typed;
    const char* result;
    int cursor;  // where the cursor stands afterwards
};

void PrintTo(const typing_case& c, std::ostream* out) { *out << c.name; }

class TypeInCell : public VdWindowTest, public ::testing::WithParamInterface<typing_case> {};

TEST_P(TypeInCell, KeepsTheCursorAndTheSelectionWhereTheOperatorPutsThem) {
    const typing_case& c = GetParam();
    variable_data& w = open();
    add(w, "QR Code");
    w.variable_box->item(0, c.column)->setText(c.cell);
    w.variable_box_CellClick(0, c.column);
    QLineEdit* field = editor(w, 0, c.column);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->text(), c.cell);
    if (c.length > 0)
        field->setSelection(c.from, c.length);
    else if (c.from == 0)
        press(field, Qt::Key_Home);
    else
        field->setCursorPosition(c.from);

    type(field, c.typed);
    EXPECT_EQ(cell(w, 0, c.column), c.result);
    EXPECT_EQ(field->text(), c.result);
    EXPECT_EQ(field->cursorPosition(), c.cursor);
    EXPECT_FALSE(field->hasSelectedText());
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeInCell,
                         ::testing::Values(typing_case{"TextMiddle", 7, "ABCD", 1, 0, "xy", "AxyBCD", 3},
                                           typing_case{"TextStart", 7, "ABCD", 0, 0, "xy", "xyABCD", 2},
                                           typing_case{"TextOverSelection", 7, "ABCD", 1, 2, "zw", "AzwD", 3},
                                           typing_case{"XAfterHome", 1, "10", 0, 0, "-2", "-210", 2},
                                           // The width of a QR row is copied into its height at
                                           // every key, which must not disturb the width's editor.
                                           typing_case{"QrWidthMiddle", 5, "30", 1, 0, "5", "350", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct tab_case {
    const char* name;
    int from;
    bool back;       // Shift+Tab
    int open_after;  // the cell open for typing afterwards, -1 for none
};

void PrintTo(const tab_case& c, std::ostream* out) { *out << c.name; }

class TabInCell : public VdWindowTest, public ::testing::WithParamInterface<tab_case> {};

// The Type cell is never typed into and the Color cell is set only through
// the colour controls: Tab stops on them without opening them.
TEST_P(TabInCell, OpensOnlyCellsThatAreTypedInto) {
    const tab_case& c = GetParam();
    variable_data& w = open();
    add(w, "Text");
    add(w, "Code 128");
    w.variable_box_CellClick(0, c.from);
    QLineEdit* field = editor(w, 0, c.from);
    ASSERT_NE(field, nullptr);
    const QStringList rows[] = {row(w, 0), row(w, 1)};
    press(field, c.back ? Qt::Key_Backtab : Qt::Key_Tab, QString(),
          c.back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (c.open_after < 0)
        EXPECT_EQ(open_cell(w), std::make_pair(-1, -1));
    else
        EXPECT_EQ(open_cell(w), std::make_pair(0, c.open_after));
    EXPECT_EQ(w.crow, 0);
    EXPECT_EQ(row(w, 0), rows[0]);
    EXPECT_EQ(row(w, 1), rows[1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabInCell,
                         ::testing::Values(tab_case{"SizeToColor", 9, false, -1},
                                           tab_case{"XBackToType", 1, true, -1},
                                           tab_case{"XToY", 1, false, 2},
                                           tab_case{"FontToSize", 8, false, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

using EscapeKey = VdWindowTest;

// The window closes by its close box only: Escape in a field of the form
// leaves it open with its field list, and Escape in an open cell just ends
// that cell's editing.
TEST_F(EscapeKey, EndsACellsEditingAndKeepsTheWindowWithItsFieldList) {
    variable_data& w = open();
    w.show();
    add(w, "Text");
    add(w, "Code 128");
    const QStringList rows[] = {row(w, 0), row(w, 1)};

    w.num_start->setFocus();
    press(w.num_start, Qt::Key_Escape);
    ASSERT_FALSE(w.has_closed());
    EXPECT_TRUE(w.isVisible());

    w.variable_box_CellClick(0, 1);
    QLineEdit* field = editor(w, 0, 1);
    ASSERT_NE(field, nullptr);
    press(field, Qt::Key_Escape);
    ASSERT_FALSE(w.has_closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(open_cell(w), std::make_pair(-1, -1));
    EXPECT_TRUE(w.isVisible());

    // Once no cell is open the key reaches the list itself.
    press(w.variable_box, Qt::Key_Escape);
    ASSERT_FALSE(w.has_closed());
    ASSERT_EQ(w.variable_box->rowCount(), 2);
    EXPECT_EQ(row(w, 0), rows[0]);
    EXPECT_EQ(row(w, 1), rows[1]);
    EXPECT_EQ(Module1::openwindows, QStringList{"variable_data"});
}

}  // namespace
