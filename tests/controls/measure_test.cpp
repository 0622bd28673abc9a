/*
 * Tests the length fields measure and measure_n against the preferred unit in Module1::pref_unit,
 * which the fixture sets to mm and resets after each test. Setting text converts a number with a
 * known unit suffix into the preferred unit at two decimals, while losing the focus reformats what
 * was typed. The two classes agree on every change and differ only at focus-out. Focus and key
 * events go through widget_events, and a popup or a switch of window counts as borrowed focus that
 * leaves the text alone.
 */
#include "controls/measure.h"
#include "shared/module1_state.h"
#include "support/qt_print.h"
#include "widget_events.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LengthFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        // Millimetres is the unit the shared case table is written in.
        Module1::pref_unit = "mm";
    }
    void TearDown() override { Module1::reset_state(); }
};

// typed is the text set, after_change what either field shows straight away, and the last two what
// each class shows once the focus leaves.
struct Case {
    const char* typed;
    const char* after_change;
    const char* measure_after_focus_out;
    const char* measure_n_after_focus_out;
};

// Preferred unit mm: what the field holds after the text is set, and after the
// focus has left it, for both classes.
const Case kMillimetreCases[] = {
    {"12", "12", "12.00", "12.00"},
    {"12.5", "12.5", "12.50", "12.50"},
    {"-3", "-3", "-3.00", "-3.00"},
    {"2in", "50.80", "50.80", "50.80"},
    {"2 IN", "50.80", "50.80", "50.80"},
    {"72pt", "25.40", "25.40", "25.40"},
    {"1cm", "10.00", "10.00", "10.00"},
    {"10mm", "10.00", "10.00", "10.00"},
    {"mm", "", "", ""},
    {" cm", "", "", ""},
    {"cm ", "cm ", "cm ", "0.00"},
    {"max", "max", "max", "max"},
    {"MIN", "MIN", "MIN", "MIN"},
    {"", "", "", ""},
    {"0", "0", "0", "0.00"},
    {"-0", "-0", "-0", "-0.00"},
    {"-", "-", "-", "-0.00"},
    {"abc", "abc", "abc", "0.00"},
    {"5m", "5m", "5.00", "5.00"},
    {"7x", "7x", "7.00", "7.00"},
    {"admin", "0.00", "0.00", "0.00"},
    {"0.004", "0.004", "0.00", "0.00"},
};

// Suffixes convert at once: "2in" is 2 × 25.4 = 50.80 and "72pt" is one inch, 25.40. At focus-out
// measure_n turns "0", "-" and "abc" into 0.00 forms, while measure leaves them as typed.
TEST_F(LengthFieldTest, TextChangeAndFocusOutInMillimetres) {
    for (const Case& c : kMillimetreCases) {
        SCOPED_TRACE(c.typed);
        measure plain;
        measure_n signed_field;
        plain.setText(c.typed);
        signed_field.setText(c.typed);
        EXPECT_EQ(plain.text(), c.after_change);
        EXPECT_EQ(signed_field.text(), c.after_change);
        widget_events::focus_out(&plain);
        widget_events::focus_out(&signed_field);
        EXPECT_EQ(plain.text(), c.measure_after_focus_out);
        EXPECT_EQ(signed_field.text(), c.measure_n_after_focus_out);
    }
}

struct UnitCase {
    const char* pref_unit;
    const char* typed;
    const char* converted;
};

// Into points 10mm is 10 / 25.4 × 72 = 28.346, shown as 28.35. With an unrecognised preferred unit
// such as "feet", a suffixed value empties while a bare number stays.
TEST_F(LengthFieldTest, UnitSuffixConvertsIntoEachPreferredUnit) {
    const UnitCase cases[] = {
        {"in", "2in", "2.00"},  {"in", "25.4mm", "1.00"}, {"in", "72pt", "1.00"},   {"in", "-5mm", "-0.20"},
        {"cm", "5mm", "0.50"},  {"cm", "1in", "2.54"},    {"pt", "10mm", "28.35"},  {"pt", "1cm", "28.35"},
        {"pt", "1in", "72.00"}, {"mm", "1 in", "25.40"},  {"pt", "pt", ""},         {"in", "max", "max"},
        {"in", "min", "min"},   {"cm", "12", "12"},       {"mm", "3.5Cm", "35.00"}, {"feet", "10mm", ""},
        {"feet", "10", "10"},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(std::string(c.pref_unit) + " " + c.typed);
        Module1::pref_unit = c.pref_unit;
        measure field;
        field.setText(c.typed);
        EXPECT_EQ(field.text(), c.converted);
    }
}

// Conversion waits for the unit's second letter: "12i" stays, and "n" completes "in", giving 12 ×
// 25.4 = 304.80.
TEST_F(LengthFieldTest, TypingKeyByKeyConvertsAtTheUnitsSecondLetter) {
    measure field;
    const struct {
        QChar key;
        const char* after;
    } steps[] = {{'1', "1"}, {'2', "12"}, {'i', "12i"}, {'n', "304.80"}};
    for (const auto& step : steps) {
        widget_events::press(&field, step.key);
        EXPECT_EQ(field.text(), step.after);
    }
}

TEST_F(LengthFieldTest, TypingTheWordMinStaysAndAUnitAloneClears) {
    measure_n field;
    // The word "min" is kept, as are "max" and "MIN" in the table.
    widget_events::type(&field, "min");
    EXPECT_EQ(field.text(), "min");
    field.clear();
    widget_events::press(&field, 'm');
    EXPECT_EQ(field.text(), "m");
    widget_events::press(&field, 'm');
    // A unit with no number in front, "mm", clears the field.
    EXPECT_EQ(field.text(), "");
}

TEST_F(LengthFieldTest, ReformattedTextIsStableOnASecondFocusOut) {
    measure_n field;
    field.setText("-0");
    widget_events::focus_out(&field);
    // A second focus-out leaves already formatted text as it is.
    widget_events::focus_out(&field);
    EXPECT_EQ(field.text(), "-0.00");
    field.setText("3in");
    // A later setText still converts, so 3 × 25.4 gives 76.20.
    widget_events::focus_out(&field);
    EXPECT_EQ(field.text(), "76.20");
}

TEST_F(LengthFieldTest, GettingTheFocusSelectsTheWholeText) {
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::MouseFocusReason}) {
        measure field;
        field.setText("25.40");
        field.setCursorPosition(2);
        // Tab, mouse and other focus reasons all select the whole text.
        widget_events::focus_in(&field, reason);
        EXPECT_EQ(field.selectedText(), "25.40") << reason;
        // The first key typed replaces the old value.
        widget_events::press(&field, '7');
        EXPECT_EQ(field.text(), "7");
    }
}

// A context menu or a switch to another window only borrows the focus: the
// operator is still typing in the field.
TEST_F(LengthFieldTest, BorrowedFocusNeitherReformatsNorSelects) {
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        measure field;
        field.setText("12");
        // Text is not reformatted when the focus is only borrowed.
        widget_events::focus_out(&field, reason);
        EXPECT_EQ(field.text(), "12") << reason;
        field.setCursorPosition(1);
        widget_events::focus_in(&field, reason);
        // On the way back nothing is selected, so the cursor stays where the operator left it.
        EXPECT_FALSE(field.hasSelectedText()) << reason;
    }
}

TEST_F(LengthFieldTest, NamedFieldsCarryTheirName) {
    QWidget window;
    // The first argument is the object name, which findChild uses to find the field.
    auto* sheet_width = new measure("sh_wd", &window);
    auto* offset = new measure_n("bleed_offset", &window);
    EXPECT_EQ(window.findChild<measure*>("sh_wd"), sheet_width);
    EXPECT_EQ(window.findChild<measure_n*>("bleed_offset"), offset);
}

}  // namespace
