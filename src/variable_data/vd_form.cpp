/*
 * Declares the variable-data tab's form as two static tables for the code that builds it.
 * controls() gives each control its name, index, kind, caption, alignment, the four numbers that
 * place and size it, when it is shown, its flags and, for grouped buttons, a group name.
 * focus_order() lists control names in the order focus moves through them. Both are function-local
 * statics built once, on the first call, and returned by reference, so a caller may keep the
 * reference for the life of the program.
 */
#include "variable_data/vd_form.h"

namespace vd_form {

namespace {

using namespace form_table;
using K = Kind;
using S = Shown;
using A = Align;

// This is both the name and the group of all four page-mode radio buttons. Their indexes, not
// their screen order, carry the mode: All 2, Odd 0, Even 1 and Selected 3 match VdPageMode's
// numbering, so these indexes must keep matching it.
constexpr const char* kPages = "odd_even";

}  // namespace

const std::vector<Control>& controls() {
    // Entries run in screen sections, and index -1 marks a control that is in no group. The
    // variable_box caption holds its eleven tab-separated column headings in vd_col order, Type to
    // Color, so a column change needs both places. Defaults are texts as the writers read them:
    // Start, Min. Digits and Skip are "1" as in VdNumbering, the opacities are "100" read as
    // percent, and text_col and stroke_col hold "0 0 0 1" as CMYK text and are never shown.
    // vtext_align sits exactly where htext_align does, and ang_menu nearly where ang_rad does.
    static const std::vector<Control> table{
        // Settings row.
        {"Label21", -1, K::Label, "Settings", A::Centre, 59, 66, 163, 20, S::Yes, kNone},
        {"PushButton3", -1, K::PushButton, "New", A::Default, 59, 87, 50, 20, S::Yes, kNone},
        {"save_settings", -1, K::PushButton, "Save", A::Default, 119, 87, 50, 20, S::Yes, kNone},
        {"load_settings", -1, K::PushButton, "Load", A::Default, 173, 87, 50, 20, S::Yes, kNone},
        // Numbering.
        {"Label23", -1, K::Label, "Start", A::Right, 238, 88, 68, 20, S::Yes, kNone},
        {"num_start", -1, K::TextField, "1", A::Right, 313, 87, 105, 22, S::Yes, kNone},
        {"Label22", -1, K::Label, "Min. Digits", A::Right, 421, 88, 70, 20, S::Yes, kNone},
        {"digits", -1, K::TextField, "1", A::Right, 493, 87, 40, 22, S::Yes, kNone},
        {"Label37", -1, K::Label, "Skip", A::Right, 545, 87, 36, 20, S::Yes, kNone},
        {"skip", -1, K::TextField, "1", A::Right, 586, 87, 55, 22, S::Yes, kNone},
        {"of_pages", -1, K::CheckBox, "of pages", A::Default, 659, 88, 77, 20, S::Yes, kNone},
        {"Label20", -1, K::Label, "Prefix Text", A::Right, 206, 118, 100, 20, S::Yes, kNone},
        {"prefix_text", -1, K::TextField, "", A::Default, 313, 117, 158, 22, S::Yes, kNone},
        {"Label19", -1, K::Label, "Suffix Text", A::Right, 472, 117, 69, 20, S::Yes, kNone},
        {"suffix_text", -1, K::TextField, "", A::Default, 549, 116, 158, 22, S::Yes, kNone},
        // Field list and its editors.
        {"Label34", -1, K::Label, "Variable Type", A::Centre, 61, 125, 93, 20, S::Yes, kNone},
        {"variable_type", -1, K::PopupMenu, "", A::Default, 59, 151, 95, 20, S::Yes, kNone},
        {"PushButton4", -1, K::PushButton, "++", A::Default, 160, 125, 37, 20, S::Yes, kNone},
        {"PushButton1", -1, K::PushButton, "+", A::Default, 160, 152, 37, 20, S::Yes, kNone},
        {"PushButton2", -1, K::PushButton, "-", A::Default, 204, 151, 37, 20, S::Yes, kNone},
        {"UpDownArrows1", -1, K::UpDownArrows, "", A::Default, 252, 151, 13, 23, S::Yes, kNone},
        {"mtext_align", -1, K::PopupMenu, "", A::Default, 287, 150, 80, 20, S::Yes, kNone},
        {"htext_align", -1, K::PopupMenu, "", A::Default, 380, 150, 80, 20, S::Yes, kNone},
        {"vtext_align", -1, K::PopupMenu, "", A::Default, 380, 150, 80, 20, S::Later, kNone},
        {"field_names", -1, K::PopupMenu, "", A::Default, 477, 151, 158, 20, S::Later, kNone},
        {"data_button", -1, K::PushButton, "Select Data File", A::Default, 725, 151, 115, 20, S::Yes, kNone},
        {"auto_label", -1, K::Label,
         "Blank or $auto - Prefix+Number+Suffix, $eauto - Prefix+Number+skip-1+Suffix", A::Centre, 345, 171,
         407, 20, S::Yes, kFont10},
        {"variable_box", -1, K::ListBox,
         "Type\tX (mm)\tY (mm)\tAlign\tAngle\tMax.Wd\tLeading\tText\tFont\tSize\tColor", A::Default, 59, 190,
         782, 98, S::Yes, kNone},
        {"Label35", -1, K::Label, "Blank-centre, Negative-distance from right/top", A::Left, 139, 289, 261,
         16, S::Yes, kFont10},
        {"Label14", -1, K::Label, "Font", A::Right, 491, 311, 32, 20, S::Yes, kNone},
        {"font_name", -1, K::PopupMenu, "", A::Default, 528, 311, 173, 20, S::Yes, kNone},
        {"font_type", -1, K::PopupMenu, "", A::Default, 714, 310, 101, 20, S::Yes, kNone},
        // Colours, opacity and the gradient editor.
        {"Label12", -1, K::Label, "Text Color", A::Right, 56, 311, 67, 20, S::Yes, kNone},
        {"text_color_picker", -1, K::ColorPicker, "", A::Default, 124, 311, 97, 20, S::Yes, kNone},
        {"stroke_label", -1, K::Label, "Stroke Color", A::Right, 227, 311, 106, 20, S::Yes, kNone},
        {"stroke_color_picker", -1, K::ColorPicker, "", A::Default, 337, 311, 97, 20, S::Yes, kNone},
        {"stroke_width", -1, K::TextField, ".25", A::Right, 439, 311, 43, 22, S::Yes, kNone},
        {"Label27", -1, K::Label, "Text & Stroke Opacity", A::Centre, 698, 335, 142, 20, S::Yes, kNone},
        {"fill_opacity_slider", -1, K::Slider, "", A::Default, 714, 359, 81, 23, S::Yes, kNone},
        {"fill_opacity", -1, K::TextField, "100", A::Right, 802, 359, 38, 22, S::Yes, kNone},
        {"stroke_opacity_slider", -1, K::Slider, "", A::Default, 714, 385, 81, 23, S::Yes, kNone},
        {"stroke_opacity", -1, K::TextField, "100", A::Right, 802, 385, 38, 22, S::Yes, kNone},
        {"Label36", -1, K::Label, "Gradient", A::Left, 59, 343, 58, 20, S::Yes, kNone},
        {"PushButton7", -1, K::PushButton, "C", A::Default, 124, 345, 30, 20, S::Yes, kNone},
        {"gr_add", -1, K::PushButton, "+", A::Default, 167, 343, 30, 20, S::Yes, kNone},
        {"gr_del", -1, K::PushButton, "-", A::Default, 209, 343, 30, 20, S::Yes, kNone},
        {"gradient_box", -1, K::ListBox, "Color\tLoc", A::Default, 59, 368, 183, 82, S::Yes, kNone},
        {"linear", -1, K::CheckBox, "Linear", A::Default, 75, 453, 70, 20, S::Yes, kDisabled},
        {"Radial", -1, K::CheckBox, "Radial", A::Default, 145, 453, 70, 20, S::Yes, kDisabled},
        {"ang_rad_label", -1, K::Label, "Angle", A::Left, 75, 477, 43, 20, S::Later, kNone},
        {"ang_menu", -1, K::PopupMenu, "", A::Default, 119, 479, 52, 20, S::Later, kDisabled},
        {"ang_rad", -1, K::TextField, "0", A::Right, 119, 479, 53, 22, S::Later, kDisabled},
        {"text_col", -1, K::TextField, "0 0 0 1", A::Default, 56, 509, 80, 22, S::Never, kNone},
        {"stroke_col", -1, K::TextField, "0 0 0 1", A::Default, 152, 509, 80, 22, S::Never, kNone},
        // Page selection: the screen shows All, Odd, Even, Selected.
        {kPages, 2, K::RadioButton, "All Pages", A::Default, 252, 345, 85, 20, S::Yes, kTicked, kPages},
        {kPages, 0, K::RadioButton, "Odd Pages", A::Default, 352, 345, 94, 20, S::Yes, kNone, kPages},
        {kPages, 1, K::RadioButton, "Even Pages", A::Default, 456, 345, 100, 20, S::Yes, kNone, kPages},
        {kPages, 3, K::RadioButton, "Selected", A::Default, 569, 345, 84, 20, S::Yes, kNone, kPages},
        {"qty_label", -1, K::Label, "Qty", A::Left, 626, 371, 27, 20, S::Yes, kNone},
        {"pg_qty", -1, K::TextField, "", A::Right, 653, 371, 48, 22, S::Yes, kNone},
        {"pg_label", -1, K::Label, "e.g. 1,5-10,12 or Right,Left or Bottom,Top", A::Centre, 352, 394, 203, 20,
         S::Yes, kFont10},
        {"first_page", -1, K::CheckBox, "Skip First Page", A::Default, 659, 345, 120, 20, S::Never, kNone},
        // Run panel.
        {"Label1", -1, K::Label, "PDF Filename", A::Right, 238, 421, 100, 20, S::Yes, kNone},
        {"pdf_file", -1, K::TextField, "", A::Default, 349, 421, 299, 22, S::Yes, kDisabled},
        {"action_button", -1, K::RunButton, "Variable Data", A::Centre, 252, 449, 396, 78, S::Yes, kNone},
        {"progress", -1, K::ProgressBar, "", A::Default, 263, 502, 374, 20, S::Yes, kNone},
        {"Label11", -1, K::Label,
         "Drop pdf files into the above button or Click the button to select pdf files", A::Centre, 252, 530,
         396, 20, S::Yes, kFont11},
    };
    // The table is built once, on the first call, even with concurrent callers, and lives until
    // program exit.
    return table;
}

const std::vector<const char*>& focus_order() {
    // Every entry names a control of controls(), spelled the same with case included ("Radial"
    // beside "linear"). Labels, the up-down arrows, the page radio buttons, first_page, the hidden
    // colour texts and the run panel are left out, while controls shown later or disabled, such as
    // vtext_align, ang_menu and linear, are included. The order differs from table order:
    // font_name and font_type come after stroke_width here.
    static const std::vector<const char*> order{
        "PushButton3",
        "save_settings",
        "load_settings",
        "num_start",
        "digits",
        "skip",
        "of_pages",
        "prefix_text",
        "suffix_text",
        "variable_type",
        "PushButton4",
        "PushButton1",
        "PushButton2",
        "mtext_align",
        "htext_align",
        "vtext_align",
        "field_names",
        "data_button",
        "variable_box",
        "text_color_picker",
        "stroke_color_picker",
        "stroke_width",
        "font_name",
        "font_type",
        "PushButton7",
        "gr_add",
        "gr_del",
        "gradient_box",
        "linear",
        "Radial",
        "ang_menu",
        "ang_rad",
        "fill_opacity_slider",
        "fill_opacity",
        "stroke_opacity_slider",
        "stroke_opacity",
        "pg_qty",
    };
    return order;
}

}  // namespace vd_form
