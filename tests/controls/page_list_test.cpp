/*
 * Checks how page_list turns a page text into a list of page numbers for a given page count, and
 * how the field rewrites its own text when a shortcut letter key is released. The static pages()
 * takes text and count, while a field's pages(count) expands whatever text it holds. Expected
 * strings begin and end with a comma, so a caller can test one page by searching for ",N,". The
 * key tests go through widget_events, because the rewrite happens on the key release, not on the
 * press.
 */
#include "controls/page_list.h"
#include "support/qt_print.h"
#include "widget_events.h"

#include <gtest/gtest.h>

namespace {

// One row of the expansion table: the field text, the document's page count, and the exact string
// pages() must return.
struct ExpandCase {
    const char* text;
    qint64 count;
    const char* expanded;
};

// Words match in any case and with spaces inside, and cover 1 to count. A count of zero or less
// gives a lone comma. Ranges read leading numbers: "2.7-4.9" gives 2 to 4, "-3" and "a-3" start at
// 0, "3-" gives nothing, and a third part as in "1-2-5" is ignored. Other items, "05", "x", or
// "Left,Right" in that order, pass through as typed with spaces removed ("1 0" becomes 10). Empty
// items stay as empty slots, and repeats are kept.
const ExpandCase kExpandCases[] = {
    {"", 10, ""},
    {"   ", 10, ""},
    {"Odd", 10, ",1,3,5,7,9,"},
    {"odd", 1, ",1,"},
    {"even", 10, ",2,4,6,8,10,"},
    {"Even", 1, ","},
    {"EVEN", 0, ","},
    {"ALL", 3, ",1,2,3,"},
    {"All", 0, ","},
    {"All", -4, ","},
    {"Right, Left", 4, ",1,2,3,4,"},
    {"right,left", 2, ",1,2,"},
    {"Bottom,Top", 0, ","},
    {" BOTTOM , top ", 3, ",1,2,3,"},
    {"O dd", 5, ",1,3,5,"},
    {"1-3, 7", 10, ",1,2,3,7,"},
    {"3-3", 10, ",3,"},
    {"5-3", 10, ","},
    {"8-12", 10, ",8,9,10,"},
    {"2.7-4.9", 10, ",2,3,4,"},
    {"1-2-5", 10, ",1,2,"},
    {"-3", 10, ",0,1,2,3,"},
    {"3-", 10, ","},
    {"-", 10, ",0,"},
    {"a-3", 4, ",0,1,2,3,"},
    {"1-3,2", 10, ",1,2,3,2,"},
    {"1,,2", 10, ",1,,2,"},
    {"1,2,", 10, ",1,2,,"},
    {",", 10, ",,,"},
    {"05", 10, ",05,"},
    {"Left,Right", 10, ",Left,Right,"},
    {"Top,Bottom", 10, ",Top,Bottom,"},
    {"1 0", 20, ",10,"},
    {"x", 3, ",x,"},
};

// The rows share one assertion, so SCOPED_TRACE labels a failure with the row's text and count.
TEST(PageListPages, ExpandsWordsListsAndRanges) {
    for (const ExpandCase& c : kExpandCases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.count));
        EXPECT_EQ(page_list::pages(c.text, c.count), c.expanded);
    }
}

// The field is built with an object name and no parent; pages(6) expands the current text without
// rewriting it.
TEST(PageListPages, FieldExpandsItsOwnTextAndLeavesItUnchanged) {
    page_list field("pg_no", nullptr);
    field.setText("2, 4-5");
    EXPECT_EQ(field.pages(6), ",2,4,5,");
    EXPECT_EQ(field.text(), "2, 4-5");
    EXPECT_EQ(field.objectName(), "pg_no");
}

// A slip such as a range to two thousand million must not try to list every
// page: the range stops at the count, yet names every page up to it.
TEST(PageListPages, HugeRangeStopsAtThePageCount) {
    // Each range ends at the count: 1 to 5 here. A number beyond the 64-bit range still gives 4 to
    // 6. A range starting past the count gives nothing, and an item after a huge range still
    // follows it.
    EXPECT_EQ(page_list::pages("1-2000000000", 5), ",1,2,3,4,5,");
    EXPECT_EQ(page_list::pages("4-99999999999999999999", 6), ",4,5,6,");
    EXPECT_EQ(page_list::pages("3000000000-3000000002", 6), ",");
    EXPECT_EQ(page_list::pages("2-2000000000,1", 3), ",2,3,1,");
}

// A range that passes the count by a little is cut in the same way, and one lying wholly above it
// yields only the lone comma.
TEST(PageListPages, ModestOverrunAlsoStopsAtTheCount) {
    EXPECT_EQ(page_list::pages("1-1000", 10), ",1,2,3,4,5,6,7,8,9,10,");
    EXPECT_EQ(page_list::pages("11-12", 10), ",");
}

// The loop checks only pages 1 to 4, and of these only 2 may be found by the ",N," search.
TEST(PageListPages, CallersFindSelectedPagesByCommaSearch) {
    const QString expanded = page_list::pages("2,9", 4);
    for (int page = 1; page <= 4; ++page) {
        const bool selected = expanded.contains(QString(",%1,").arg(page));
        EXPECT_EQ(selected, page == 2) << page;
    }
    // A plain item keeps its leading zero, so "02" does not match a search for ",2,".
    EXPECT_FALSE(page_list::pages("02", 4).contains(",2,"));
}

// One key test: the character released, the text before it, and the text expected after it.
struct KeyCase {
    QChar key;
    const char* before;
    const char* after;
};

TEST(PageListKeys, ReleasingAShortcutKeyReplacesTheWholeText) {
    // Releasing o, e, r or b, in either case, replaces the whole text with Odd, Even, Right,Left
    // or Bottom,Top. The keys a, l and 7 leave the text as it was.
    const KeyCase cases[] = {
        {'o', "1-5", "Odd"},        {'O', "", "Odd"},
        {'e', "Odd", "Even"},       {'E', "3", "Even"},
        {'r', "1,2", "Right,Left"}, {'R', "x", "Right,Left"},
        {'b', "1-5", "Bottom,Top"}, {'B', "Even", "Bottom,Top"},
        {'a', "1-5", "1-5"},        {'l', "1-5", "1-5"},
        {'7', "1-5", "1-5"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(QString(c.key).toStdString());
        page_list field;
        field.setText(c.before);
        widget_events::release(&field, c.key);
        EXPECT_EQ(field.text(), c.after);
    }
}

// The press types the letter as any QLineEdit would; only the following release swaps it for the
// whole word.
TEST(PageListKeys, TypingAWordTurnsIntoTheWordAtItsFirstLetter) {
    page_list field;
    widget_events::press(&field, 'e');
    EXPECT_EQ(field.text(), "e");
    widget_events::release(&field, 'e');
    EXPECT_EQ(field.text(), "Even");
}

// With "1-" selected, the release still replaces all of the text, not just the selection.
TEST(PageListKeys, ShortcutReplacesASelection) {
    page_list field;
    field.setText("1-5,7");
    field.setSelection(0, 2);
    widget_events::release(&field, 'b');
    EXPECT_EQ(field.text(), "Bottom,Top");
}

// Typing A, l, l leaves "All" as typed, because neither a nor l is a shortcut letter, and the text
// then expands to every page.
TEST(PageListKeys, AllIsTypedInFull) {
    page_list field;
    widget_events::type(&field, "All");
    EXPECT_EQ(field.text(), "All");
    EXPECT_EQ(field.pages(2), ",1,2,");
}

// The shortcut's rewrite must reach the QLineEdit text, so that a connected textChanged handler
// sees exactly one change.
TEST(PageListKeys, OwnTextChangeHandlersStillFire) {
    page_list field;
    int changes = 0;
    QObject::connect(&field, &QLineEdit::textChanged, [&changes] { ++changes; });
    widget_events::release(&field, 'o');
    EXPECT_EQ(changes, 1);
}

}  // namespace
