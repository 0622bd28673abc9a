/*
 * Drives the colour controls of the variable_data window through the shared fixture: the text and
 * stroke colour pickers, the gradient stop list with its linear/radial choice and angle or radius
 * field, the stroke width, and the two opacity field/slider pairs. Each test adds rows, changes a
 * control, then reads column 10 of the field list. A plain row holds five comma-separated fields
 * there: text colour, stroke colour, stroke width, fill opacity and stroke opacity. A gradient row
 * puts a %-separated key@value spec in place of the text colour. Clicking a row with
 * variable_box_CellClick loads that cell back into the controls without writing it.
 */
#include "controls/color_picker.h"
#include "vd_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QSlider>
#include <QTimer>

namespace {

using ColourTest = VdWindowTest;

// Spec expected for Red, Blue and Black stops on a linear gradient. Each stop is colour*location,
// stops are joined by $, and the spec's fields are key@value pairs joined by %. The middle
// location 0.50 comes from spreading three stops evenly.
const QString kThreeStops =
    "linear@1%radial@0%ang_menu@0%ang_rad@0%gradient_box@0 1 1 0*0.00$1 1 0 0*0.50$0 0 0 "
    "1*1%text_col@Gradient%"
    "stroke_col@None%stroke_width@.25%fill_opacity@100%stroke_opacity@100";

// Reads one column top to bottom, with an empty string for a row that has no item, so a whole
// column is compared in one EXPECT_EQ.
QStringList column(const QTableWidget* list, int c) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << (list->item(r, c) ? list->item(r, c)->text() : QString());
    return out;
}

// Adds a stop of each named colour, choosing it in the text colour popup first.
void add_stops(variable_data& w, const QStringList& colours) {
    for (const QString& colour : colours) {
        // The new stop takes the picker's current colour, so the colour must be chosen before the
        // add.
        w.text_color_picker->set_color(colour);
        w.gr_add_Action();
    }
}

TEST_F(ColourTest, StopsAndGradientWriteTheGradientSpecIntoTheRow) {
    variable_data& w = open();
    add(w, "Text");
    add_stops(w, {"Red", "Blue", "Black"});
    // Three stops spread as 0, 1/2 and 1. The first two are printed with two decimals, while the
    // last added stop reads "1".
    EXPECT_EQ(column(w.gradient_box, 1), (QStringList{"0.00", "0.50", "1"}));
    EXPECT_TRUE(w.linear->isChecked());
    EXPECT_TRUE(w.Radial->isEnabled());
    EXPECT_EQ(w.ang_menu->currentText(), "0");
    EXPECT_EQ(w.ang_rad->text(), "0") << "a new linear gradient has its angle at once";

    // Choosing Gradient turns the stop list into the spec written to row 0's colour cell. text_col
    // still holds Black, the last stop's colour.
    w.text_color_picker->set_color("Gradient");
    EXPECT_EQ(cell(w, 0, 10), kThreeStops);
    EXPECT_EQ(w.text_col->text(), "0 0 0 1") << "text_col keeps the last plain colour";
    EXPECT_EQ(w.get_gradient(), kThreeStops);
}

TEST_F(ColourTest, AGradientRowIsShownAndRebuiltUnchanged) {
    variable_data& w = open();
    add(w, "Text");
    add(w, "Rectangle");
    // Row 0 gets a gradient spec and row 1 a plain one, so clicking each shows whether the editors
    // switch cleanly between the two forms.
    w.variable_box->item(0, 10)->setText(kThreeStops);
    w.variable_box->item(1, 10)->setText("0 1 0 0,0 0 0 0,2,40,60");

    w.variable_box_CellClick(0, 0);
    EXPECT_EQ(w.text_color_picker->currentText(), "Gradient");
    EXPECT_EQ(w.stroke_color_picker->currentText(), "None");
    // Column 0 of the stop list holds each stop's colour, parsed from the colour*location pairs.
    EXPECT_EQ(column(w.gradient_box, 0), (QStringList{"0 1 1 0", "1 1 0 0", "0 0 0 1"}));
    EXPECT_TRUE(w.linear->isChecked());
    EXPECT_FALSE(w.ang_menu->isHidden());
    EXPECT_EQ(w.ang_rad_label->text(), "Angle");
    EXPECT_EQ(w.get_gradient(), kThreeStops);
    EXPECT_EQ(cell(w, 0, 10), kThreeStops);
    EXPECT_EQ(cell(w, 1, 10), "0 1 0 0,0 0 0 0,2,40,60");

    // A plain row after it: the editor empties; "0 0 0 0" is White.
    w.variable_box_CellClick(1, 0);
    EXPECT_EQ(w.gradient_box->rowCount(), 0);
    EXPECT_FALSE(w.linear->isEnabled());
    EXPECT_TRUE(w.ang_menu->isHidden());
    EXPECT_EQ(w.text_color_picker->currentText(), "Magenta");
    EXPECT_EQ(w.stroke_color_picker->currentText(), "White");
    EXPECT_EQ(w.stroke_width->text(), "2");
    EXPECT_EQ(w.fill_opacity_slider->value(), 40);
    EXPECT_EQ(w.stroke_opacity_slider->value(), 60);
    EXPECT_EQ(cell(w, 1, 10), "0 1 0 0,0 0 0 0,2,40,60") << "showing writes nothing back";
}

TEST_F(ColourTest, ARadialGradientShowsItsOwnFactorAndAngleRow) {
    variable_data& w = open();
    add(w, "Circle");
    const QString radial =
        "linear@0%radial@1%ang_menu@0%ang_rad@1.3%gradient_box@1 0 0 0*0.00$0 0 1 0*1%text_col@Gradient%"
        "stroke_col@0 0 0 1%stroke_width@1%fill_opacity@100%stroke_opacity@100,0 0 0 1,1,100,100";
    // The radial spec keeps its radius 1.3 in ang_rad. Loading it shows that field and relabels it
    // Radius instead of Angle.
    w.variable_box->item(0, 10)->setText(radial);
    w.variable_box_CellClick(0, 0);
    EXPECT_TRUE(w.Radial->isChecked());
    EXPECT_EQ(w.ang_rad->text(), "1.3");
    EXPECT_FALSE(w.ang_rad->isHidden());
    EXPECT_EQ(w.ang_rad_label->text(), "Radius");

    const QString linear180 =
        "linear@1%radial@0%ang_menu@2%ang_rad@180%gradient_box@1 0 0 0*0.00$0 0 1 0*1%text_col@Gradient%"
        "stroke_col@None%stroke_width@.25%fill_opacity@100%stroke_opacity@100";
    // ang_menu@2 selects the "180" entry. get_gradient then rebuilds exactly the stored string, so
    // loading and rebuilding round-trip.
    w.variable_box->item(0, 10)->setText(linear180);
    w.variable_box_CellClick(0, 0);
    EXPECT_EQ(w.ang_menu->currentText(), "180");
    EXPECT_EQ(w.ang_rad->text(), "180");
    EXPECT_EQ(w.get_gradient(), linear180);
}

TEST_F(ColourTest, FourStopsSpreadAndDeletingFromTheEndReadsOneDotZeroZero) {
    variable_data& w = open();
    add_stops(w, {"Red", "Blue", "Black"});
    // The edited 0.2 does not survive the next add, because every add respreads the locations
    // evenly: 0, 1/3, 2/3, 1 print as 0.00, 0.33, 0.67, 1.
    w.gradient_box->item(0, 1)->setText("0.2");
    add_stops(w, {"Cyan"});
    EXPECT_EQ(column(w.gradient_box, 1), (QStringList{"0.00", "0.33", "0.67", "1"}));
    w.gradient_box->selectRow(3);
    // Deleting the selected last stop respreads three stops, and now the last location reads
    // "1.00" rather than "1".
    w.gr_del_Action();
    EXPECT_EQ(column(w.gradient_box, 1), (QStringList{"0.00", "0.50", "1.00"}));
    w.gr_del_Action();
    w.gr_del_Action();
    // Two more deletes leave one stop with an empty location. With a single stop the linear/radial
    // choice is disabled and the angle menu hidden.
    EXPECT_EQ(column(w.gradient_box, 1), (QStringList{""}));
    EXPECT_FALSE(w.linear->isEnabled());
    EXPECT_TRUE(w.ang_menu->isHidden());
}

TEST_F(ColourTest, AColourOfNoNamedRowShowsCustomWithoutTheDialog) {
    variable_data& w = open();
    add(w, "Text");
    w.variable_box->item(0, 10)->setText(".5 0 0 0,0 0 .3 0,.25,100,100");
    bool dialog_shown = false;
    // A zero-interval timer rejects any modal dialog that opens while the click is handled, so the
    // test cannot block. The flag records whether a dialog appeared.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog_shown = true;
            dialog->reject();
        }
    });
    guard.start(0);
    w.variable_box_CellClick(0, 0);
    // Gives the timer a chance to fire after the click returns.
    QApplication::processEvents();
    EXPECT_FALSE(dialog_shown);
    // Values that match no named colour show as Custom and are kept verbatim in text_col and
    // stroke_col.
    EXPECT_EQ(w.text_color_picker->currentText(), "Custom");
    EXPECT_EQ(w.stroke_color_picker->currentText(), "Custom");
    EXPECT_EQ(w.text_col->text(), ".5 0 0 0");
    EXPECT_EQ(w.stroke_col->text(), "0 0 .3 0");
    EXPECT_EQ(cell(w, 0, 10), ".5 0 0 0,0 0 .3 0,.25,100,100");
}

// Showing a gradient row leaves text_col on a real colour, so the next stop
// added has ink.
TEST_F(ColourTest, AStopAddedAfterShowingAGradientRowTakesAPlainColour) {
    variable_data& w = open();
    add(w, "Text");
    add(w, "Text");
    w.variable_box->item(0, 10)->setText(kThreeStops);
    // Red is picked before loading the gradient row. The stop added afterwards takes "0 1 1 0",
    // Red's value in kThreeStops, rather than the Gradient entry the picker now shows.
    w.text_color_picker->set_color("Red");
    w.variable_box_CellClick(0, 0);
    EXPECT_EQ(w.text_color_picker->currentText(), "Gradient");
    w.gr_add_Action();
    EXPECT_EQ(column(w.gradient_box, 0).last(), "0 1 1 0");
}

TEST_F(ColourTest, OpacityFieldsAndSlidersFollowEachOther) {
    variable_data& w = open();
    add(w, "Text");
    // Moving the slider to 50 writes "50" into the field. Typing 50.7 moves the slider only to the
    // whole number 50 but keeps the typed text, and the text is what the row stores.
    w.fill_opacity_slider->setValue(50);
    EXPECT_EQ(w.fill_opacity->text(), "50");
    w.fill_opacity->setText("50.7");
    EXPECT_EQ(w.fill_opacity_slider->value(), 50);
    EXPECT_EQ(w.fill_opacity->text(), "50.7");
    EXPECT_EQ(cell(w, 0, 10), "0 0 0 1,None,.25,50.7,100");

    // Text that is not a number reads as 0, and the field is rewritten to "0".
    w.stroke_opacity->setText("abc");
    EXPECT_EQ(w.stroke_opacity_slider->value(), 0);
    EXPECT_EQ(w.stroke_opacity->text(), "0");
    w.stroke_opacity_slider->setValue(35);
    EXPECT_EQ(cell(w, 0, 10), "0 0 0 1,None,.25,50.7,35");
    // 150 is clamped to 100 in both the slider and the field.
    w.fill_opacity->setText("150");
    EXPECT_EQ(w.fill_opacity_slider->value(), 100);
    EXPECT_EQ(w.fill_opacity->text(), "100");
}

// A decimal comma would split the spec: "0,5" as the width would make the
// fill opacity 5 %.
TEST_F(ColourTest, DecimalCommasAreStoredAsPoints) {
    variable_data& w = open();
    add(w, "Rectangle");
    w.stroke_width->setText("0,5");
    w.fill_opacity_slider->setValue(50);
    w.fill_opacity->setText("50,5");
    EXPECT_EQ(cell(w, 0, 10), "0 0 0 1,None,0.5,50.5,100");

    add_stops(w, {"Red", "Blue"});
    w.gradient_box->item(0, 1)->setText("0,2");
    w.Radial->setChecked(true);
    w.ang_rad->setText("1,1");
    w.text_color_picker->set_color("Gradient");
    w.stroke_opacity->setText("90");
    const QString spec = cell(w, 0, 10);
    EXPECT_TRUE(spec.contains("ang_rad@1.1%")) << spec.toStdString();
    EXPECT_TRUE(spec.contains("0 1 1 0*0.2$")) << spec.toStdString();
    EXPECT_TRUE(spec.contains("stroke_width@0.5%fill_opacity@50.5%")) << spec.toStdString();
    // Four commas means the gradient spec plus the four trailing fields, with no comma left inside
    // the spec after the decimal commas became points.
    EXPECT_EQ(spec.count(','), 4) << "gradient spec plus four fields";
}

TEST_F(ColourTest, AJpegRowTakesThePlainColourWhilePickerShowsGradient) {
    variable_data& w = open();
    add(w, "Jpeg");
    add_stops(w, {"Red", "Blue"});
    w.text_color_picker->set_color("Gradient");
    w.stroke_width->setText("1");
    // A Jpeg row stores text_col, here Blue's "1 1 0 0" from the last stop, instead of the
    // gradient spec. The width edit is what writes the row.
    EXPECT_EQ(cell(w, 0, 10), "1 1 0 0,None,1,100,100");
}

TEST_F(ColourTest, NothingIsWrittenWithoutACurrentRowOrWhileLoading) {
    variable_data& w = open();
    add(w, "Text");
    const QString before = cell(w, 0, 10);
    // While var_add is set, control changes are not written to the current row.
    w.var_add = true;
    w.text_color_picker->set_color("Red");
    w.stroke_width->setText("3");
    w.var_add = false;
    EXPECT_EQ(cell(w, 0, 10), before);

    // PushButton3_Action empties the list. The later changes find no row to write and create none.
    w.PushButton3_Action();
    w.text_color_picker->set_color("Gradient");
    w.stroke_width->setText("4");
    EXPECT_EQ(w.variable_box->rowCount(), 0);
}

TEST_F(ColourTest, TheStopListOpensOnlyLocationsForTyping) {
    variable_data& w = open();
    add_stops(w, {"Red", "Blue"});
    // Clicking a stop's colour cell opens no editor, while clicking its location cell puts an
    // editor widget in that cell.
    w.gradient_box_CellClick(0, 0);
    EXPECT_EQ(w.gradient_box->indexWidget(w.gradient_box->model()->index(0, 0)), nullptr);
    w.gradient_box_CellClick(0, 1);
    EXPECT_NE(w.gradient_box->indexWidget(w.gradient_box->model()->index(0, 1)), nullptr);
}

}  // namespace
