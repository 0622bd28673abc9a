/*
 * Checks the colour chooser combo box: its twelve fixed rows, the colour text each row yields
 * through color_value, matching rows by name without letter case, and the change signal an owning
 * window listens to. Asking for the Custom row's value brings up a modal cmyk_values dialog, so
 * those tests register an answer through widget_events::when_modal_shows before the call. The
 * custom colour outlives any one chooser, and the fixture resets Module1 state around every test
 * so it starts fresh. Colours come out as four fractions in cyan, magenta, yellow, black order, so
 * Red is "0 1 1 0".
 */
#include "controls/color_picker.h"
#include "controls/cmyk_values.h"
#include "shared/module1_state.h"
#include "support/qt_print.h"
#include "widget_events.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ColorPickerTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a custom colour chosen here from reaching the next test,
    // whatever order the tests run in.
    void SetUp() override { Module1::reset_state(); }
    void TearDown() override { Module1::reset_state(); }
};

TEST_F(ColorPickerTest, OpensWithTwelveRowsAndBlackSelected) {
    // The first argument becomes the widget's object name, as the last check confirms.
    color_picker picker("cut_mark_color", nullptr);
    const QStringList names{"Black",   "White",  "Red",    "Green",    "Blue",   "Cyan",
                            "Magenta", "Yellow", "Custom", "Gradient", "Random", "None"};
    ASSERT_EQ(picker.count(), names.size());
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(picker.itemText(i), names[i]);
    // cname is the picker's own list of row names and must match the shown item texts one for one.
    EXPECT_EQ(picker.cname, names);
    EXPECT_EQ(picker.currentIndex(), 0);
    EXPECT_EQ(picker.objectName(), "cut_mark_color");
}

TEST_F(ColorPickerTest, EveryFixedRowGivesItsColourText) {
    color_picker picker;
    const struct {
        int row;
        const char* value;
    } rows[] = {{0, "0 0 0 1"},  {1, "0 0 0 0"}, {2, "0 1 1 0"}, {3, "1 0 1 0"},
                {4, "1 1 0 0"},  {5, "1 0 0 0"}, {6, "0 1 0 0"}, {7, "0 0 1 0"},
                {9, "Gradient"}, {10, "Random"}, {11, "None"}};
    // Row 8, Custom, is left out because reading it raises the custom dialog; the tests further
    // down cover it.
    for (const auto& r : rows) EXPECT_EQ(picker.color_value(r.row), r.value) << r.row;
}

TEST_F(ColorPickerTest, IndexThatNamesNoRowGivesNone) {
    color_picker picker;
    // Negative and past-the-end indexes both fall back to "None" instead of failing.
    for (int index : {-1, 12, 1000}) EXPECT_EQ(picker.color_value(index), "None") << index;
}

TEST_F(ColorPickerTest, SetColorMatchesNamesWithoutLetterCase) {
    const struct {
        const char* name;
        int row;
    } cases[] = {{"magenta", 6}, {"NONE", 11}, {"Black", 0}, {"cUsToM", 8},
                 {"Purple", -1}, {"", -1},     {"Red ", -1}};
    for (const auto& c : cases) {
        color_picker picker;
        // Starting on row 3 shows that an unmatched name moves the selection to -1 rather than
        // leaving it where it was.
        picker.setCurrentIndex(3);
        picker.set_color(c.name);
        EXPECT_EQ(picker.currentIndex(), c.row) << c.name;
        // With no row selected the window's handler still gets a colour text.
        if (c.row < 0) EXPECT_EQ(picker.color_value(picker.currentIndex()), "None");
    }
}

TEST_F(ColorPickerTest, SelectionChangesReachTheOwningWindow) {
    color_picker picker;
    QList<int> seen;
    // Records each index the combo box emits, in order.
    QObject::connect(&picker, &QComboBox::currentIndexChanged, [&seen](int index) { seen.append(index); });
    picker.set_color("Yellow");
    picker.set_color("yellow");  // already selected: no second change
    picker.set_color("Purple");
    // Three calls give two signals: the lower-case repeat matches the row already current, and
    // Purple clears the selection to -1.
    EXPECT_EQ(seen, (QList<int>{7, -1}));
}

// Answers the custom colour dialog when it comes up: the given percentages
// (empty pointer: leave the fields) and OK or Cancel.
void answer_custom_dialog(const char* const* inks, bool ok, QStringList* shown = nullptr) {
    // The dialog is shown modally, so the answer must be registered before the call that opens it;
    // OK is PushButton2 and Cancel PushButton1.
    widget_events::when_modal_shows([inks, ok, shown](QWidget* modal) {
        auto* dialog = qobject_cast<cmyk_values*>(modal);
        // Any other modal window is passed over unanswered.
        if (!dialog) return;
        // The fields are read before any are edited, so the caller sees the percentages the dialog
        // opened with.
        if (shown)
            *shown = {dialog->cyan->text(), dialog->magenta->text(), dialog->yellow->text(),
                      dialog->black->text()};
        if (inks) {
            dialog->cyan->setText(inks[0]);
            dialog->magenta->setText(inks[1]);
            dialog->yellow->setText(inks[2]);
            dialog->black->setText(inks[3]);
        }
        (ok ? dialog->PushButton2 : dialog->PushButton1)->click();
    });
}

TEST_F(ColorPickerTest, CustomCancelledOnFirstUseGivesBlack) {
    color_picker picker;
    QStringList shown;
    answer_custom_dialog(nullptr, false, &shown);
    // Cancel on first use keeps black as the custom colour.
    EXPECT_EQ(picker.color_value(color_picker::kCustomRow), "0 0 0 1");
    // Percent 100 in the black field is the "1" of the colour text.
    EXPECT_EQ(shown, (QStringList{"0", "0", "0", "100"}));
}

TEST_F(ColorPickerTest, CustomColourIsSharedByEveryChooser) {
    color_picker first;
    const char* inks[] = {"25", "50", "0", "5"};
    answer_custom_dialog(inks, true);
    // Each percentage becomes a fraction: 25 gives .25 and 5 gives .05, while 0 stays 0.
    EXPECT_EQ(first.color_value(color_picker::kCustomRow), ".25 .50 0 .05");

    // Another chooser, in another window, starts from the same colour.
    color_picker second;
    QStringList shown;
    answer_custom_dialog(nullptr, false, &shown);
    // The second chooser is cancelled, yet it reports the first chooser's colour, and its dialog
    // opens on those same percentages.
    EXPECT_EQ(second.color_value(color_picker::kCustomRow), ".25 .50 0 .05");
    EXPECT_EQ(shown, (QStringList{"25", "50", "0", "5"}));
}

}  // namespace
