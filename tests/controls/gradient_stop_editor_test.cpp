/*
 * Exercises gradient_stop_editor, which drives a stop list of colour and location columns, the
 * Linear and Radial boxes, and an angle-or-radius field with its angle menu. The fixture builds
 * those widgets on one window, hands them to the editor and shows the window so visibility checks
 * reflect what the editor showed or hid. Each test adds, deletes, clears or sets stops, then reads
 * back stops(), the boxes' state and the spec text that fill and gradient_spec::write produce. The
 * spec is key@value pairs joined by "%", with stops written colour*location and joined by "$".
 */
#include <gtest/gtest.h>

#include "controls/gradient_stop_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

namespace {

using gradient_spec::Stop;

// The editor's controls on one parent, as a window's form leaves them after
// its reset: no stops, both boxes unticked and disabled, angle "0".
class GradientStopEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = new QTableWidget(0, 2, &window);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        linear = new QCheckBox("Linear", &window);
        radial = new QCheckBox("Radial", &window);
        label = new QLabel("Angle", &window);
        ang_rad = new QLineEdit("0", &window);
        ang_menu = new QComboBox(&window);
        ang_menu->addItems({"0", "90", "180", "270"});
        // The editor takes its widgets in this order: list, linear, radial, label, ang_rad,
        // ang_menu.
        editor = new gradient_stop_editor({list, linear, radial, label, ang_rad, ang_menu}, &window);
        linear->setEnabled(false);
        radial->setEnabled(false);
        // Without showing the window, isVisible would be false for every control whatever the
        // editor does.
        window.show();
    }

    QStringList locations() const {
        QStringList out;
        for (const Stop& s : editor->stops()) out << s.location;
        return out;
    }
    // The in-place editor of a cell is a line edit on the list's viewport.
    bool cell_editor_open() const {
        for (const QLineEdit* e : list->viewport()->findChildren<QLineEdit*>()) {
            if (e->isVisible()) return true;
        }
        return false;
    }
    // Fills a fresh Spec from the editor and writes it out as text.
    QString spec() const {
        gradient_spec::Spec s;
        editor->fill(s);
        return gradient_spec::write(s);
    }

    QWidget window;
    QTableWidget* list = nullptr;
    QCheckBox* linear = nullptr;
    QCheckBox* radial = nullptr;
    QLabel* label = nullptr;
    QLineEdit* ang_rad = nullptr;
    QComboBox* ang_menu = nullptr;
    gradient_stop_editor* editor = nullptr;
};

TEST_F(GradientStopEditorTest, FirstStopStaysOffSecondTurnsLinearOn) {
    editor->add_stop("0 0 0 1");
    // A single stop gets no location and leaves both boxes unticked and disabled.
    EXPECT_EQ(locations(), QStringList{""});
    EXPECT_FALSE(linear->isChecked());
    EXPECT_FALSE(linear->isEnabled());
    EXPECT_FALSE(radial->isEnabled());

    editor->add_stop("0 1 1 0");
    // A second stop spreads the locations, ticks Linear, enables both boxes and shows the angle
    // menu in place of the field.
    EXPECT_EQ(locations(), (QStringList{"0.00", "1"}));
    EXPECT_TRUE(linear->isChecked());
    EXPECT_TRUE(linear->isEnabled());
    EXPECT_TRUE(radial->isEnabled());
    EXPECT_TRUE(ang_menu->isVisible());
    EXPECT_FALSE(ang_rad->isVisible());
    EXPECT_EQ(label->text(), "Angle");
    EXPECT_EQ(ang_rad->text(), "0");
    EXPECT_TRUE(
        spec().startsWith("linear@1%radial@0%ang_menu@0%ang_rad@0%gradient_box@0 0 0 1*0.00$0 1 1 0*1%"));
}

TEST_F(GradientStopEditorTest, LocationsSpreadEvenlyAndOverwriteTypedOnes) {
    // Every add respreads: four stops step by 1/3, giving 0.33 and 0.67, and the 0.2 typed into
    // row 0 is overwritten by 0.00 each time.
    const QList<QStringList> expected{
        {"0.00", "0.50", "1"}, {"0.00", "0.33", "0.67", "1"}, {"0.00", "0.25", "0.50", "0.75", "1"}};
    editor->add_stop("a");
    editor->add_stop("b");
    for (const QStringList& want : expected) {
        list->item(0, 1)->setText("0.2");
        editor->add_stop("c");
        EXPECT_EQ(locations(), want);
    }
}

TEST_F(GradientStopEditorTest, DeleteRespreadsSelectsLastAndNeedsASelection) {
    for (const char* c : {"a", "b", "c"}) editor->add_stop(c);
    list->clearSelection();
    // With no row selected, delete removes nothing.
    editor->delete_stop();
    EXPECT_EQ(editor->stops().size(), 3);

    list->selectRow(1);
    editor->delete_stop();
    // After the respread the last location is written "1.00", not the "1" an add gives, and the
    // row that took the deleted row's place is selected.
    EXPECT_EQ(editor->stops(), (QList<Stop>{{"a", "0.00"}, {"c", "1.00"}}));
    EXPECT_EQ(list->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_TRUE(linear->isChecked());

    editor->delete_stop();
    // Going down to one stop blanks its location and turns Linear off and disabled, hiding the
    // angle menu.
    EXPECT_EQ(editor->stops(), (QList<Stop>{{"a", ""}}));
    EXPECT_FALSE(linear->isChecked());
    EXPECT_FALSE(linear->isEnabled());
    EXPECT_FALSE(ang_menu->isVisible());
}

TEST_F(GradientStopEditorTest, RadialThenLinearCopiesTheAngleAgain) {
    editor->add_stop("a");
    editor->add_stop("b");
    // Ticking Radial unticks Linear, relabels the field Radius and fills it with the factor 1.02,
    // showing the field and hiding the menu.
    radial->setChecked(true);
    EXPECT_FALSE(linear->isChecked());
    EXPECT_EQ(label->text(), "Radius");
    EXPECT_EQ(ang_rad->text(), "1.02");
    EXPECT_TRUE(ang_rad->isVisible());
    EXPECT_FALSE(ang_menu->isVisible());
    EXPECT_TRUE(spec().startsWith("linear@0%radial@1%ang_menu@0%ang_rad@1.02%"));

    // The menu is already on "0": the angle must still replace the factor.
    linear->setChecked(true);
    EXPECT_FALSE(radial->isChecked());
    // The angle text is copied back even though the menu's index did not change.
    EXPECT_EQ(ang_rad->text(), "0");
    EXPECT_TRUE(spec().startsWith("linear@1%radial@0%ang_menu@0%ang_rad@0%"));

    ang_menu->setCurrentIndex(2);
    // A menu choice copies its text into the field, so index 2 gives "180".
    EXPECT_EQ(ang_rad->text(), "180");
    EXPECT_TRUE(spec().startsWith("linear@1%radial@0%ang_menu@2%ang_rad@180%"));

    // With neither box ticked, the label, field and menu are all hidden.
    linear->setChecked(false);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(ang_rad->isVisible());
    EXPECT_FALSE(ang_menu->isVisible());
}

TEST_F(GradientStopEditorTest, ClearKeepsTheKindAndTheNextStopTurnsItOff) {
    editor->add_stop("a");
    editor->add_stop("b");
    editor->clear_stops();
    EXPECT_TRUE(editor->stops().isEmpty());
    // Clearing leaves the kind as it was, with Linear still ticked and enabled.
    EXPECT_TRUE(linear->isChecked());
    EXPECT_TRUE(linear->isEnabled());
    editor->add_stop("c");
    // One stop after a clear turns the kind off again, as on first use.
    EXPECT_FALSE(linear->isChecked());
    EXPECT_FALSE(linear->isEnabled());
    EXPECT_FALSE(radial->isEnabled());
}

TEST_F(GradientStopEditorTest, OnlyTheLocColumnOpensForTyping) {
    editor->add_stop("a");
    editor->add_stop("b");
    // Every click returns false; only a click on the location column opens a cell editor, and a
    // row past the end opens none.
    EXPECT_FALSE(gradient_stop_editor::gradient_box_CellClick(list, 0, 0));
    EXPECT_FALSE(cell_editor_open());
    EXPECT_FALSE(gradient_stop_editor::gradient_box_CellClick(list, 0, 1));
    EXPECT_TRUE(cell_editor_open());
    EXPECT_FALSE(gradient_stop_editor::gradient_box_CellClick(list, 7, 1));
}

TEST_F(GradientStopEditorTest, SetStopsShowsThemUnchanged) {
    const QList<Stop> stops{{"0 0 0 1", "0.2"}, {"1 0 0 0", "x"}};
    // set_stops takes locations as given, even "x", without respreading them.
    editor->set_stops(stops);
    EXPECT_EQ(editor->stops(), stops);
}

}  // namespace
