/*
 * Describes the Add Shapes form as two static tables that the window's form builder reads: one row
 * per control, giving its name, class, caption or starting text, place and starting state, and
 * then the order in which the keyboard moves through the fields. Both tables are built on first
 * use and returned by reference, so every caller gets the same rows. The window looks up its
 * controls by the names given here, so a row that is renamed here must be renamed in the window as
 * well.
 */
#include "shapes/shapes_form.h"

namespace shapes_form {

namespace {

using namespace form_table;
using K = Kind;
using S = Shown;
using A = Align;

// Group name of the five shape-kind radio buttons. The window's line_box(index) finds a member by
// this name and the index column, and that index is the kind number the window compares against
// Line (0) to Triangle (4).
constexpr const char* kKinds = "line_box";
// Group name of the four page-choice radio buttons: 0 Odd, 1 Even, 2 All (ticked at start) and 3
// Selected, the same cases as the window's odd_even_Action.
constexpr const char* kPages = "odd_even";

}  // namespace

// Rows follow building order, not index order: the kind buttons come as Box, Circle, Line, Oval,
// Triangle, and Selected comes after a label, so members are looked up by group and index rather
// than by row position.
const std::vector<Control>& controls() {
    // The rows that are never shown hold state rather than take input: fill_col and stroke_col
    // start at "0 0 0 1" and receive the colour text the pickers choose, and the gradient "+"
    // button reads fill_col. ang_rad and ang_menu share one place, and the progress bar lies over
    // the lower part of the action button; the window raises the field and the bar so they show on
    // top.
    static const std::vector<Control> table{
        {"script_button", -1, K::PushButton, "SCRIPT", A::Default, 50, 10, 80, 20, S::Never, kOffPanel},
        {"action_button", -1, K::RunButton, "Add Lines, Boxes or Circles", A::Centre, 252, 434, 396, 78,
         S::Yes, kNone},
        {"progress", -1, K::ProgressBar, "", A::Default, 263, 487, 374, 20, S::Yes, kNone},
        {"pdf_file", -1, K::TextField, "", A::Default, 345, 406, 299, 22, S::Yes, kDisabled},
        {"Label1", -1, K::Label, "PDF Filename", A::Centre, 234, 406, 100, 20, S::Yes, kNone},
        {"Label11", -1, K::Label,
         "Drop pdf files into the above button or Click the button to select pdf files", A::Default, 252, 515,
         396, 20, S::Yes, kFont11},
        {"fill_color_picker", -1, K::ColorPicker, "", A::Default, 369, 237, 97, 20, S::Yes, kNone},
        {"Label12", -1, K::Label, "Fill Colour", A::Centre, 279, 238, 78, 20, S::Yes, kNone},
        {"p_y1", -1, K::MeasureN, "", A::Right, 470, 133, 50, 22, S::Yes, kNone},
        {"Label17", -1, K::Label, "Y", A::Centre, 443, 133, 20, 20, S::Yes, kNone},
        {"p_x1", -1, K::MeasureN, "", A::Right, 391, 132, 50, 22, S::Yes, kNone},
        {"Label18", -1, K::Label, "Origin X", A::Centre, 259, 133, 127, 20, S::Yes, kNone},
        {kPages, 0, K::RadioButton, "Odd Pages", A::Default, 352, 315, 94, 20, S::Yes, kNone, kPages},
        {kPages, 1, K::RadioButton, "Even Pages", A::Default, 452, 315, 100, 20, S::Yes, kNone, kPages},
        {kPages, 2, K::RadioButton, "All Pages", A::Default, 260, 315, 85, 20, S::Yes, kTicked, kPages},
        {"Label21", -1, K::Label, "mm", A::Default, 525, 133, 28, 20, S::Yes, kNone},
        {kPages, 3, K::RadioButton, "Selected", A::Default, 557, 315, 84, 20, S::Yes, kNone, kPages},
        {"fill_col", -1, K::TextField, "0 0 0 1", A::Default, 703, 237, 80, 22, S::Never, kNone},
        {"Placard1", -1, K::GroupBox, "", A::Default, 254, 93, 391, 27, S::Yes, kNone},
        {kKinds, 1, K::RadioButton, "Box", A::Default, 342, 97, 52, 20, S::Yes, kNone, kKinds},
        {kKinds, 2, K::RadioButton, "Circle", A::Default, 413, 97, 55, 20, S::Yes, kNone, kKinds},
        {kKinds, 0, K::RadioButton, "Line", A::Default, 267, 97, 70, 20, S::Yes, kNone, kKinds},
        {kKinds, 3, K::RadioButton, "Oval", A::Default, 495, 97, 55, 20, S::Yes, kNone, kKinds},
        {kKinds, 4, K::RadioButton, "Triangle", A::Default, 562, 97, 76, 20, S::Yes, kNone, kKinds},
        {"p_y2", -1, K::MeasureN, "", A::Right, 470, 162, 50, 22, S::Yes, kNone},
        {"type_def2", -1, K::Label, "Y", A::Centre, 443, 163, 20, 20, S::Yes, kNone},
        {"p_x2", -1, K::MeasureN, "", A::Right, 391, 162, 50, 22, S::Yes, kNone},
        {"type_def1", -1, K::Label, "End Point X", A::Centre, 287, 163, 100, 20, S::Yes, kNone},
        {"Label22", -1, K::Label, "mm", A::Default, 525, 163, 28, 20, S::Yes, kNone},
        {"stroke_color_picker", -1, K::ColorPicker, "", A::Default, 369, 269, 97, 20, S::Yes, kNone},
        {"Label13", -1, K::Label, "Stroke Colour", A::Centre, 257, 270, 100, 20, S::Yes, kNone},
        {"stroke_col", -1, K::TextField, "0 0 0 1", A::Default, 703, 289, 80, 22, S::Never, kNone},
        {"p_t", -1, K::TextField, "0.25", A::Right, 703, 264, 50, 22, S::Yes, kNone},
        {"type_def3", -1, K::Label, "Thick", A::Centre, 654, 265, 43, 20, S::Yes, kNone},
        {"Label23", -1, K::Label, "pt", A::Default, 756, 264, 28, 20, S::Yes, kNone},
        {"pg_label", -1, K::Label, "e.g. 1,5-7,10", A::Default, 605, 341, 100, 20, S::Yes, kFont10},
        {"Label27", -1, K::Label, "Opacity", A::Centre, 464, 238, 55, 20, S::Yes, kNone},
        {"fill_opacity", -1, K::TextField, "100", A::Right, 528, 238, 38, 22, S::Yes, kNone},
        {"fill_opacity_slider", -1, K::Slider, "", A::Default, 571, 240, 81, 23, S::Yes, kNone},
        {"Label29", -1, K::Label, "Opacity", A::Centre, 464, 267, 55, 20, S::Yes, kNone},
        {"stroke_opacity", -1, K::TextField, "100", A::Right, 528, 267, 38, 22, S::Yes, kNone},
        {"stroke_opacity_slider", -1, K::Slider, "", A::Default, 571, 269, 81, 23, S::Yes, kNone},
        {"Label30", -1, K::Label,
         "Leave fields blank for centre of page, negative values for distances from right or top", A::Default,
         233, 196, 434, 20, S::Yes, kFont10},
        {"p_r", -1, K::Measure, "0", A::Right, 606, 162, 41, 22, S::Yes, kNone},
        {"type_def4", -1, K::Label, "Rad", A::Centre, 559, 163, 40, 20, S::Yes, kNone},
        {"r_n", -1, K::TextField, "0", A::Right, 740, 133, 41, 22, S::Yes, kNone},
        {"type_def5", -1, K::Label, "Repeat", A::Centre, 682, 133, 49, 20, S::Yes, kNone},
        {"r_x", -1, K::TextField, "0", A::Right, 724, 181, 41, 22, S::Yes, kNone},
        {"r_y", -1, K::TextField, "0", A::Right, 781, 181, 41, 22, S::Yes, kNone},
        {"type_def6", -1, K::Label, "Times", A::Default, 787, 134, 41, 20, S::Yes, kNone},
        {"rx_label", -1, K::Label, "X mm", A::Default, 727, 157, 41, 20, S::Yes, kNone},
        {"ry_label", -1, K::Label, "Y mm", A::Default, 777, 157, 41, 20, S::Yes, kNone},
        {"gradient_box", -1, K::ListBox, "Color\tLoc", A::Default, 57, 220, 183, 82, S::Yes, kNone},
        {"PushButton1", -1, K::PushButton, "+", A::Default, 165, 195, 30, 20, S::Yes, kNone},
        {"PushButton2", -1, K::PushButton, "-", A::Default, 207, 195, 30, 20, S::Yes, kNone},
        {"Label31", -1, K::Label, "Gradient", A::Default, 57, 195, 58, 20, S::Yes, kNone},
        {"PushButton3", -1, K::PushButton, "C", A::Default, 123, 195, 30, 20, S::Yes, kNone},
        {"linear", -1, K::CheckBox, "Linear", A::Default, 57, 315, 70, 20, S::Yes, kNone},
        {"Radial", -1, K::CheckBox, "Radial", A::Default, 127, 315, 70, 20, S::Yes, kNone},
        {"ang_rad_label", -1, K::Label, "Angle", A::Default, 57, 342, 43, 20, S::Yes, kNone},
        {"ang_rad", -1, K::TextField, "0", A::Right, 101, 341, 43, 22, S::Yes, kNone},
        {"ang_menu", -1, K::PopupMenu, "", A::Default, 101, 341, 52, 20, S::Yes, kNone},
        {"p_a", -1, K::TextField, "", A::Right, 606, 133, 41, 22, S::Yes, kNone},
        {"type_def7", -1, K::Label, "Angle", A::Centre, 559, 134, 40, 20, S::Yes, kNone},
        {"anchor", -1, K::PopupMenu, "", A::Default, 105, 132, 131, 20, S::Yes, kNone},
        {"dash", -1, K::CheckBox, "Dash", A::Default, 781, 265, 54, 20, S::Yes, kNone},
        {"Label32", -1, K::Label, "Anchor", A::Centre, 54, 132, 47, 20, S::Yes, kNone},
    };
    // Returns the single static table, whose rows stay valid for the rest of the run.
    return table;
}

// Holds field names only; pg_no is missing because the window creates it itself and links it into
// the order after ang_rad.
const std::vector<const char*>& focus_order() {
    // Runs from the anchor through the positions, angle, second pair and radius, then the repeat
    // fields, the colour and opacity pairs, thickness and dash, and ends with the gradient
    // controls; the menu comes before the angle field that lies over it.
    static const std::vector<const char*> order{
        "anchor",
        "p_x1",
        "p_y1",
        "p_a",
        "p_x2",
        "p_y2",
        "p_r",
        "r_n",
        "r_x",
        "r_y",
        "fill_color_picker",
        "fill_opacity",
        "stroke_color_picker",
        "stroke_opacity",
        "p_t",
        "dash",
        "gradient_box",
        "linear",
        "Radial",
        "ang_menu",
        "ang_rad",
    };
    return order;
}

}  // namespace shapes_form
