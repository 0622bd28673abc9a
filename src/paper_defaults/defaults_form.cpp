/*
 * Describes the paper-defaults window as data: controls() gives one row per control and
 * focus_order() lists the control names that focus passes through. Both are function-local
 * statics, built on the first call and shared by every later caller, so the references they return
 * stay valid for the whole run. The row names are the member names the window code uses, such as
 * sh_wd, pl_o and cut_color_picker. Rows marked S::Never are still listed with a place and text,
 * though their controls never appear.
 */
#include "paper_defaults/defaults_form.h"

namespace defaults_form {

namespace {

using namespace form_table;
using K = Kind;
using S = Shown;
using A = Align;

// Six rows share this name and are told apart by their second field, 0 to 5, where every other row
// carries -1. Each starts with the text mm: 0 to 3 sit beside the sheet size, print size, bleed
// and cut mark length, and 4 and 5 beside the hidden plate fields.
constexpr const char* kUnitLabel = "unit_label";

}  // namespace

// The starting texts of the seven length rows, 320.00, 475.00, 315.00, 450.00, 0.00, 1.00 and
// 1.00, are the same texts enable_sheet writes when the sheet half is switched back on.
// bleed_offset is the only MeasureN row, and the window code also treats it apart from the other
// lengths, keeping the sign of a stored value where the others lose it. The font style and size
// rows and the cut_mark_color text are never shown, so the cut mark colour is only chosen through
// cut_color_picker.
const std::vector<Control>& controls() {
    // clang-format off
    static const std::vector<Control> table{
        // Sheet-set list and file buttons.
        {"paper_names", -1, K::ListBox, "Paper Size", A::Default, 202, 140, 140, 263, S::Yes, kNone},
        {"UpDownArrows1", -1, K::UpDownArrows, "", A::Default, 345, 172, 13, 23, S::Yes, kNone},
        {"del_paper", -1, K::PushButton, "Delete Paper Size", A::Centre, 202, 415, 140, 20, S::Yes, kNone},
        {"clear_button", -1, K::BevelButton, "Clear Defaults", A::Centre, 202, 462, 140, 30, S::Yes, kNone},
        {"export_button", -1, K::BevelButton, "Export Defaults", A::Centre, 119, 504, 140, 30, S::Yes, kNone},
        {"import_button", -1, K::BevelButton, "Import Defaults", A::Centre, 274, 504, 140, 30, S::Yes, kNone},

        // Default font.
        {"Label6", -1, K::Label, "Default Font", A::Right, 440, 83, 100, 20, S::Yes, kNone},
        {"font_menu", -1, K::PopupMenu, "", A::Default, 550, 82, 194, 20, S::Yes, kNone},
        {"Label7", -1, K::Label, "Default Style & Size", A::Right, 410, 115, 130, 20, S::Never, kNone},
        {"style_menu", -1, K::PopupMenu, "", A::Default, 552, 114, 116, 20, S::Never, kNone},
        {"font_size", -1, K::TextField, "", A::Right, 680, 114, 43, 22, S::Never, kNone},

        // Set editor.
        {"standard_sizes", -1, K::PopupMenu, "", A::Default, 550, 144, 150, 23, S::Yes, kNone},
        {"Label1", -1, K::Label, "Name", A::Right, 440, 179, 100, 20, S::Yes, kNone},
        {"set_name", -1, K::TextField, "", A::Left, 550, 178, 150, 22, S::Yes, kNone},
        {"Label3", -1, K::Label, "Units", A::Right, 501, 213, 39, 20, S::Yes, kNone},
        {"unit", -1, K::PopupMenu, "", A::Default, 550, 212, 150, 20, S::Yes, kNone},
        {"Label32", -1, K::Label, "Sheet Size", A::Right, 472, 251, 68, 20, S::Yes, kNone},
        {"sh_wd", -1, K::Measure, "320.00", A::Right, 550, 248, 65, 22, S::Yes, kNone},
        {"xlabel", -1, K::Label, "x", A::Centre, 616, 249, 20, 20, S::Yes, kNone},
        {"sh_ht", -1, K::Measure, "475.00", A::Right, 635, 248, 65, 22, S::Yes, kNone},
        {kUnitLabel, 0, K::Label, "mm", A::Centre, 702, 249, 31, 20, S::Yes, kNone},
        {"Label30", -1, K::Label, "Print Size", A::Right, 472, 282, 68, 20, S::Yes, kNone},
        {"prt_wd", -1, K::Measure, "315.00", A::Right, 550, 279, 65, 22, S::Yes, kNone},
        {"xlabel2", -1, K::Label, "x", A::Centre, 615, 280, 20, 20, S::Yes, kNone},
        {"prt_ht", -1, K::Measure, "450.00", A::Right, 635, 279, 65, 22, S::Yes, kNone},
        {kUnitLabel, 1, K::Label, "mm", A::Centre, 702, 280, 31, 20, S::Yes, kNone},
        {"Label28", -1, K::Label, "Bleed", A::Right, 438, 331, 100, 20, S::Yes, kNone},
        {"bleed", -1, K::Measure, "0.00", A::Right, 550, 329, 65, 22, S::Yes, kNone},
        {kUnitLabel, 2, K::Label, "mm", A::Left, 619, 330, 31, 20, S::Yes, kNone},
        {"Label26", -1, K::Label, "Cut Mark Length", A::Right, 422, 366, 118, 20, S::Yes, kNone},
        {"bleed_length", -1, K::Measure, "1.00", A::Right, 550, 363, 65, 22, S::Yes, kNone},
        {kUnitLabel, 3, K::Label, "mm", A::Left, 619, 364, 31, 20, S::Yes, kNone},
        {"bleed_offset", -1, K::MeasureN, "1.00", A::Right, 649, 363, 65, 22, S::Yes, kNone},
        {"Label24", -1, K::Label, "offset", A::Left, 718, 364, 43, 20, S::Yes, kNone},
        {"Label23", -1, K::Label, "Cut Mark Color", A::Right, 429, 400, 111, 20, S::Yes, kNone},
        {"cut_color_picker", -1, K::ColorPicker, "", A::Default, 550, 397, 97, 20, S::Yes, kNone},
        {"cut_mark_color", -1, K::TextField, "0 0 0 1", A::Left, 654, 397, 60, 22, S::Never, kNone},
        {"add_button", -1, K::PushButton, "Add/Update Setting", A::Centre, 501, 450, 250, 20, S::Yes, kNone},
        {"save_button", -1, K::BevelButton, "Save Defaults", A::Centre, 552, 491, 145, 50, S::Yes, kNone},

        // Plate records: kept, read and written, never shown.
        {"Label33", -1, K::Label, "Plate Size", A::Right, 119, 63, 68, 20, S::Never, kNone},
        {"pl_wd", -1, K::TextField, "", A::Right, 197, 60, 65, 22, S::Never, kNone},
        {"xlabel1", -1, K::Label, "x", A::Centre, 263, 61, 20, 20, S::Never, kNone},
        {"pl_ht", -1, K::TextField, "", A::Right, 282, 60, 65, 22, S::Never, kNone},
        {kUnitLabel, 4, K::Label, "mm", A::Centre, 349, 61, 31, 20, S::Never, kNone},
        {"Label5", -1, K::Label, "Offset / Gripper", A::Centre, 85, 91, 110, 20, S::Never, kNone},
        {"pl_o", -1, K::TextField, "", A::Right, 197, 91, 63, 22, S::Never, kNone},
        {"pl_g", -1, K::TextField, "", A::Right, 282, 91, 63, 22, S::Never, kNone},
        {kUnitLabel, 5, K::Label, "mm", A::Centre, 349, 91, 31, 20, S::Never, kNone},
        {"plate_names", -1, K::ListBox, "Plate Size", A::Default, 53, 140, 140, 263, S::Never, kNone},
    };
    // clang-format on
    return table;
}

// The seven length fields come first, in the same order sheet_lengths() returns them, followed by
// the set name, the list and the buttons. Every entry is a shown control; the plate fields, the
// style and size controls, the arrows and the clear, export, import and save buttons have no place
// in it.
const std::vector<const char*>& focus_order() {
    static const std::vector<const char*> order{
        "sh_wd",       "sh_ht",          "prt_wd",           "prt_ht",
        "bleed",       "bleed_length",   "bleed_offset",     "set_name",
        "paper_names", "add_button",     "cut_color_picker", "unit",
        "del_paper",   "standard_sizes", "font_menu",
    };
    return order;
}

}  // namespace defaults_form
