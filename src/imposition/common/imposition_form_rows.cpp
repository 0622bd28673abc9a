/*
 * Holds, as one static table, the rows of the controls that both imposition forms share, and hands
 * it out as a read-only span. A row gives a control's key, kind, caption or starting text,
 * alignment, default size, visibility and starting flags, but no place; a window's place text says
 * where each control goes and may rename it. When a form's places name a key, the window's own
 * rows are searched before these, so a window row with the same key takes precedence. Rows marked
 * Never are controls the form keeps out of sight, such as the colour texts the pickers fill.
 */
#include "imposition/common/imposition_form_rows.h"

namespace imposition_form {

namespace {

using form_table::kDisabled;
using form_table::kFont10;
using form_table::kFont11;
using form_table::kJobGreen;
using form_table::kNone;
using form_table::kTicked;
using K = form_table::Kind;
using S = form_table::Shown;
using A = form_table::Align;

// The controls of the imposition forms that look alike in each: where the
// forms differ in more than place and size, each window keeps its own row.
const Row kShared[] = {
    // Run.
    {"Label1", K::Label, "PDF Filename", A::Right, {100, 20}, S::Yes, kNone},
    {"pdf_file", K::TextField, "", A::Left, {299, 22}, S::Yes, kDisabled},
    {"Label11",
     K::Label,
     "Drop pdf files into the above button or Click the button to select pdf files",
     A::Centre,
     {396, 20},
     S::Yes,
     kFont11},
    // Sheet and print size; the plate and unit popups.
    {"set_caption", K::Label, "Sheet Size", A::Right, {88, 20}, S::Yes, kNone},
    {"set_names", K::PopupMenu, "", A::Left, {164, 20}, S::Yes, kNone},
    {"sheet_caption", K::Label, "Sheet Size", A::Right, {68, 20}, S::Yes, kNone},
    {"sh_wd", K::Measure, "320.00", A::Right, {65, 22}, S::Yes, kNone},
    {"sh_ht", K::Measure, "475.00", A::Right, {65, 22}, S::Yes, kNone},
    {"BevelButton1", K::BevelButton, "Switch", A::Centre, {57, 22}, S::Yes, kNone},
    {"print_caption", K::Label, "Print Size", A::Right, {68, 20}, S::Yes, kNone},
    {"prt_wd", K::Measure, "315.00", A::Right, {65, 22}, S::Yes, kNone},
    {"prt_ht", K::Measure, "450.00", A::Right, {65, 22}, S::Yes, kNone},
    {"plate_label", K::Label, "", A::Left, {124, 20}, S::Yes, kNone},
    {"plate_caption", K::Label, "Plate Size", A::Right, {88, 20}, S::Never, kNone},
    {"plate_names", K::PopupMenu, "", A::Left, {164, 20}, S::Never, kNone},
    {"auto", K::CheckBox, "Auto Sheet Size", A::Left, {120, 18}, S::Never, kNone},
    {"Label2", K::Label, "Units", A::Right, {39, 20}, S::Never, kNone},
    {"unit", K::UnitPopup, "", A::Left, {130, 20}, S::Never, kNone},
    // Bleed, folds and cut marks.
    {"bleed_caption", K::Label, "Bleed", A::Right, {100, 20}, S::Yes, kNone},
    {"bleed", K::Measure, "0.00", A::Right, {65, 22}, S::Yes, kNone},
    {"folds_caption", K::Label, "Folds H", A::Left, {54, 20}, S::Yes, kNone},
    {"fold_h", K::TextField, "0", A::Right, {33, 22}, S::Yes, kNone},
    {"fold_v_caption", K::Label, "V", A::Left, {17, 20}, S::Yes, kNone},
    {"fold_v", K::TextField, "0", A::Right, {33, 22}, S::Yes, kNone},
    {"cut_mark_caption", K::Label, "Cut Mark", A::Right, {81, 20}, S::Yes, kNone},
    {"bleed_length", K::Measure, "1.00", A::Right, {65, 22}, S::Yes, kNone},
    {"bleed_offset", K::MeasureN, "1.00", A::Right, {65, 22}, S::Yes, kNone},
    {"Label24", K::Label, "offset", A::Left, {43, 20}, S::Yes, kNone},
    {"Label23", K::Label, "Cut Mark Color", A::Right, {102, 20}, S::Yes, kNone},
    {"cut_color_picker", K::ColorPicker, "", A::Left, {97, 20}, S::Yes, kNone},
    {"cut_mark_color", K::TextField, "0 0 0 1", A::Left, {60, 22}, S::Never, kNone},
    {"cut_marks", K::CheckBox, "Cut Marks", A::Left, {89, 20}, S::Yes, kTicked},
    {"inner", K::CheckBox, "Inner", A::Left, {64, 20}, S::Yes, kNone},
    // Grid, scale, gutters and margins.
    {"Label21", K::Label, "Leave blank to maximize", A::Centre, {157, 20}, S::Yes, kFont10},
    {"Label20", K::Label, "Rows", A::Right, {68, 20}, S::Yes, kNone},
    {"rows", K::TextField, "", A::Right, {60, 22}, S::Yes, kNone},
    {"Label19", K::Label, "Cols", A::Left, {31, 20}, S::Yes, kNone},
    {"columns", K::TextField, "", A::Right, {60, 22}, S::Yes, kNone},
    {"scale_caption", K::Label, "Scale X", A::Right, {68, 20}, S::Yes, kNone},
    {"scale_x", K::TextField, "", A::Right, {60, 22}, S::Yes, kNone},
    {"scale_y", K::TextField, "", A::Right, {60, 22}, S::Yes, kNone},
    {"percent", K::CheckBox, "%", A::Left, {55, 20}, S::Yes, kNone},
    {"Label18", K::Label, "Gutter X", A::Right, {100, 20}, S::Yes, kNone},
    {"Label15", K::Label, "Margin Left", A::Right, {81, 20}, S::Yes, kNone},
    {"left_margin", K::Measure, "", A::Right, {60, 22}, S::Yes, kNone},
    {"bottom_margin", K::Measure, "", A::Right, {60, 22}, S::Yes, kNone},
    {"Label13", K::Label, "Bottom", A::Left, {52, 20}, S::Yes, kNone},
    {"Label12", K::Label, "Leave blank to centre", A::Centre, {157, 20}, S::Yes, kFont10},
    {"centre_page", K::CheckBox, "Center Individual page", A::Left, {169, 20}, S::Yes, kNone},
    {"equal_margins", K::CheckBox, "Equal Margins", A::Left, {114, 20}, S::Yes, kNone},
    {"duplex", K::CheckBox, "Duplex", A::Left, {68, 20}, S::Yes, kTicked},
    {"auto_rotate", K::CheckBox, "Auto Rotate", A::Left, {100, 20}, S::Yes, kTicked},
    // Job text and its colour.
    {"job_caption", K::Label, "Job", A::Right, {37, 20}, S::Yes, kJobGreen},
    {"job_desc", K::TextField, "", A::Left, {315, 22}, S::Yes, kNone},
    {"job_desc_size", K::TextField, "10", A::Right, {40, 22}, S::Yes, kNone},
    {"job_hint", K::Label, "[filename], [page], [pageof], [date] for substitution", A::Centre, 242, 20,
     S::Yes, kFont10},
    {"job_colour_caption", K::Label, "Job ID Color", A::Right, {105, 20}, S::Never, kNone},
    {"job_color_picker", K::ColorPicker, "", A::Left, {97, 20}, S::Never, kNone},
    {"job_color", K::TextField, "0 0 0 1", A::Left, {60, 22}, S::Never, kNone},
    {"PushButton7", K::PushButton, "Load Desc.", A::Centre, {80, 20}, S::Never, kNone},
    {"PushButton6", K::PushButton, "Save Desc.", A::Centre, {80, 20}, S::Never, kNone},
    // OPA and L marks.
    {"opa", K::CheckBox, "OPA", A::Left, {56, 20}, S::Yes, kNone},
    {"lmark", K::CheckBox, "L Marks", A::Left, {76, 20}, S::Yes, kNone},
    {"opalabel4", K::Label, "OPA Dia", A::Right, {78, 20}, S::Yes, kNone},
    {"opa_dia", K::Measure, "4", A::Right, {40, 22}, S::Yes, kNone},
    {"opalabel1", K::Label, "Side Margin", A::Right, {78, 20}, S::Yes, kNone},
    {"s_margin", K::Measure, "3", A::Right, {40, 22}, S::Yes, kNone},
    {"opalabel2", K::Label, "Top Margin", A::Right, {78, 20}, S::Yes, kNone},
    {"t_margin", K::Measure, "13.5", A::Right, {40, 22}, S::Yes, kNone},
    {"opalabel3", K::Label, "White Margin", A::Right, {80, 20}, S::Yes, kNone},
    {"w_margin", K::Measure, "2", A::Right, {40, 22}, S::Yes, kNone},
    // Unit labels.
    {"mm", K::Label, "mm", A::Centre, {31, 20}, S::Yes, kNone},
    {"scale_unit", K::Label, "mm", A::Centre, {31, 20}, S::Yes, kNone},  // "%" while `percent` is ticked
    {"mm_left", K::Label, "mm", A::Left, {31, 20}, S::Yes, kNone},
    {"mm_hidden", K::Label, "mm", A::Left, {31, 20}, S::Never, kNone},
    // Never shown: side mark offset, colour strip, sheet outline.
    {"r_mark", K::CheckBox, "Side Reg. Mark Offset", A::Left, {160, 20}, S::Never, kNone},
    {"r_offset", K::Measure, "", A::Left, {37, 22}, S::Never, kNone},
    {"top_strip", K::CheckBox, "Top Color Strip", A::Left, {121, 20}, S::Never, kNone},
    {"sheet_outline", K::CheckBox, "Sheet Outline", A::Left, {100, 20}, S::Never, kNone},
};

}  // namespace

// The span views a static array, so callers may keep it for the life of the program. Lookups take
// the first row with a matching key, in table order. The caption labels and unit labels here are
// keyed by their role (set_caption, mm, job_caption, scale_unit), so a window builds them under
// its own names by writing name=key in its places.
std::span<const Row> shared_rows() { return kShared; }

}  // namespace imposition_form
