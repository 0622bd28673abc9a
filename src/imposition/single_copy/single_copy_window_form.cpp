#include "imposition/single_copy/single_copy_window_form.h"

namespace single_copy_form {

namespace {

using K = Kind;
using S = Shown;
using A = Align;
constexpr const char* kUnit = "unit_label";

}  // namespace

const std::vector<Control>& controls() {
    static const std::vector<Control> table{
        // Sheet set, sheet size and print size.
        {"Label35", -1, K::Label, "Sheet Size", A::Right, 66, 115, 88, 20, S::Yes, kNone},
        {"set_names", -1, K::PopupMenu, "", A::Default, 164, 115, 164, 20, S::Yes, kNone},
        {"Label34", -1, K::Label, "Sheet Size", A::Right, 86, 148, 68, 20, S::Yes, kNone},
        {"sh_wd", -1, K::Measure, "320.00", A::Right, 164, 145, 65, 22, S::Yes, kNone},
        {kUnit, 0, K::Label, "mm", A::Centre, 230, 146, 31, 20, S::Yes, kNone},
        {"sh_ht", -1, K::Measure, "475.00", A::Right, 265, 145, 65, 22, S::Yes, kNone},
        {"BevelButton1", -1, K::BevelButton, "Switch", A::Centre, 340, 145, 57, 22, S::Yes, kNone},
        {"Label32", -1, K::Label, "Print Size", A::Right, 86, 179, 68, 20, S::Yes, kNone},
        {"prt_wd", -1, K::Measure, "315.00", A::Right, 164, 176, 65, 22, S::Yes, kNone},
        {kUnit, 1, K::Label, "mm", A::Centre, 230, 177, 31, 20, S::Yes, kNone},
        {"prt_ht", -1, K::Measure, "450.00", A::Right, 265, 176, 65, 22, S::Yes, kNone},

        // Bleed, folds and cut marks.
        {"Label30", -1, K::Label, "Bleed", A::Right, 52, 210, 100, 20, S::Yes, kNone},
        {"bleed", -1, K::Measure, "0.00", A::Right, 164, 208, 65, 22, S::Yes, kNone},
        {kUnit, 2, K::Label, "mm", A::Centre, 230, 209, 31, 20, S::Yes, kNone},
        {"Label37", -1, K::Label, "Folds H", A::Left, 272, 209, 54, 20, S::Yes, kNone},
        {"fold_h", -1, K::TextField, "0", A::Right, 327, 209, 33, 22, S::Yes, kNone},
        {"Label38", -1, K::Label, "V", A::Left, 372, 209, 17, 20, S::Yes, kNone},
        {"fold_v", -1, K::TextField, "0", A::Right, 390, 209, 33, 22, S::Yes, kNone},
        {"Label28", -1, K::Label, "Cut Mark", A::Right, 73, 245, 81, 20, S::Yes, kNone},
        {"bleed_length", -1, K::Measure, "1.00", A::Right, 164, 242, 65, 22, S::Yes, kNone},
        {kUnit, 3, K::Label, "mm", A::Centre, 230, 243, 31, 20, S::Yes, kNone},
        {"bleed_offset", -1, K::MeasureN, "1.00", A::Right, 263, 242, 65, 22, S::Yes, kNone},
        {"Label24", -1, K::Label, "offset", A::Left, 332, 243, 43, 20, S::Yes, kNone},
        {"Label23", -1, K::Label, "Cut Mark Color", A::Right, 52, 271, 102, 20, S::Yes, kNone},
        {"cut_color_picker", -1, K::ColorPicker, "", A::Default, 164, 271, 97, 20, S::Yes, kNone},
        {"cut_mark_color", -1, K::TextField, "0 0 0 1", A::Left, 336, 300, 60, 22, S::Never, kNone},

        // Grid, scale, gutters and margins.
        {"Label20", -1, K::Label, "Rows", A::Right, 505, 121, 68, 20, S::Yes, kNone},
        {"rows", -1, K::TextField, "", A::Right, 584, 121, 60, 22, S::Yes, kNone},
        {"Label19", -1, K::Label, "Cols", A::Left, 652, 121, 31, 20, S::Yes, kNone},
        {"columns", -1, K::TextField, "", A::Right, 684, 121, 60, 22, S::Yes, kNone},
        {"Label21", -1, K::Label, "Leave blank to maximize", A::Centre, 588, 145, 157, 20, S::Yes, kFont10},
        {"Label44", -1, K::Label, "Scale X", A::Right, 505, 168, 68, 20, S::Yes, kNone},
        {"scale_x", -1, K::TextField, "", A::Right, 584, 168, 60, 22, S::Yes, kNone},
        {kUnit, 10, K::Label, "mm", A::Centre, 649, 169, 31, 20, S::Yes, kNone},
        {"scale_y", -1, K::TextField, "", A::Right, 684, 168, 60, 22, S::Yes, kNone},
        {"percent", -1, K::CheckBox, "%", A::Default, 757, 169, 55, 20, S::Yes, kNone},
        {"Label18", -1, K::Label, "Gutter X", A::Right, 505, 201, 68, 20, S::Yes, kNone},
        {"xg", -1, K::Measure, "0", A::Right, 585, 201, 60, 22, S::Yes, kNone},
        {kUnit, 4, K::Label, "mm", A::Centre, 649, 201, 31, 20, S::Yes, kNone},
        {"yg", -1, K::Measure, "0", A::Right, 684, 201, 60, 22, S::Yes, kNone},
        {"Label16", -1, K::Label, "Y", A::Left, 751, 201, 31, 21, S::Yes, kNone},
        {"Label15", -1, K::Label, "Margin Left", A::Right, 494, 229, 81, 20, S::Yes, kNone},
        {"left_margin", -1, K::Measure, "", A::Right, 585, 229, 60, 22, S::Yes, kNone},
        {kUnit, 5, K::Label, "mm", A::Centre, 649, 229, 31, 20, S::Yes, kNone},
        {"bottom_margin", -1, K::Measure, "", A::Right, 684, 229, 60, 22, S::Yes, kNone},
        {"Label13", -1, K::Label, "Bottom", A::Left, 752, 229, 43, 20, S::Yes, kNone},
        {"Label12", -1, K::Label, "Leave blank to centre", A::Centre, 588, 248, 157, 20, S::Yes, kFont10},

        // Centring and sheet mark switches.
        {"sheet_centre", -1, K::CheckBox, "Sheet Centre Mark", A::Default, 273, 272, 169, 20, S::Yes, kNone},
        {"centre_page", -1, K::CheckBox, "Center Individual page", A::Default, 486, 272, 169, 20, S::Yes,
         kNone},
        {"equal_margins", -1, K::CheckBox, "Equal Margins", A::Default, 691, 272, 111, 20, S::Yes, kNone},

        // Job description.
        {"Label40", -1, K::Label, "Job", A::Right, 446, 299, 37, 20, S::Yes, kJobGreen},
        {"job_desc", -1, K::TextField, "", A::Default, 487, 299, 315, 22, S::Yes, kNone},
        {"job_desc_size", -1, K::TextField, "10", A::Right, 805, 299, 40, 22, S::Yes, kNone},
        {"Label42", -1, K::Label, "[filename], [page], [pageof], [date] for substitution", A::Centre, 522,
         323, 242, 20, S::Yes, kFont10},

        // Page order and mark switches.
        {"repeat", -1, K::CheckBox, "Repeat Pages", A::Default, 300, 348, 109, 20, S::Yes, kNone},
        {"page_wise", -1, K::CheckBox, "Page Wise", A::Default, 410, 348, 96, 20, S::Yes, kNone},
        {"duplex", -1, K::CheckBox, "Duplex", A::Default, 300, 370, 70, 20, S::Yes, kTicked},
        {"cut_stack", -1, K::CheckBox, "Cut && Stack    Pages/Stack", A::Default, 410, 370, 191, 20, S::Yes,
         kTicked},
        {"pages_per_stack", -1, K::TextField, "", A::Right, 611, 369, 57, 22, S::Yes, kNone},
        {"flip_back", -1, K::CheckBox, "Flip Back", A::Default, 300, 395, 100, 20, S::Yes, kNone},
        {"auto_rotate", -1, K::CheckBox, "Auto Rotate", A::Default, 410, 395, 100, 20, S::Yes, kTicked},
        {"cut_marks", -1, K::CheckBox, "Cut Marks", A::Default, 517, 395, 92, 20, S::Yes, kTicked},
        {"inner", -1, K::CheckBox, "Inner", A::Default, 611, 395, 62, 20, S::Yes, kNone},

        // OPA and L marks.
        {"opa", -1, K::CheckBox, "OPA", A::Default, 71, 399, 56, 20, S::Yes, kNone},
        {"lmark", -1, K::CheckBox, "L Marks", A::Default, 139, 399, 76, 20, S::Yes, kNone},
        {"opalabel4", -1, K::Label, "OPA Dia", A::Right, 69, 422, 78, 20, S::Yes, kNone},
        {"opa_dia", -1, K::Measure, "4", A::Right, 155, 422, 40, 22, S::Yes, kNone},
        {kUnit, 9, K::Label, "mm", A::Left, 201, 423, 31, 20, S::Yes, kNone},
        {"opalabel1", -1, K::Label, "Side Margin", A::Right, 68, 448, 78, 20, S::Yes, kNone},
        {"s_margin", -1, K::Measure, "3", A::Right, 154, 448, 40, 22, S::Yes, kNone},
        {kUnit, 6, K::Label, "mm", A::Left, 200, 449, 31, 20, S::Yes, kNone},
        {"opalabel2", -1, K::Label, "Top Margin", A::Right, 68, 473, 78, 20, S::Yes, kNone},
        {"t_margin", -1, K::Measure, "13.5", A::Right, 155, 473, 40, 22, S::Yes, kNone},
        {kUnit, 7, K::Label, "mm", A::Left, 200, 473, 31, 20, S::Yes, kNone},
        {"opalabel3", -1, K::Label, "White Margin", A::Right, 66, 498, 80, 20, S::Yes, kNone},
        {"w_margin", -1, K::Measure, "2", A::Right, 155, 498, 40, 22, S::Yes, kNone},
        {kUnit, 8, K::Label, "mm", A::Left, 200, 498, 31, 20, S::Yes, kNone},

        // Manual layout.
        {"Label36", -1, K::Label, "Manual Layout", A::Right, 723, 452, 97, 20, S::Yes, kNone},
        {"layout", -1, K::TextField, "", A::Default, 723, 476, 109, 22, S::Yes, kNone},

        // Input and run.
        {"Label1", -1, K::Label, "PDF Filename", A::Right, 233, 418, 100, 20, S::Yes, kNone},
        {"pdf_file", -1, K::TextField, "", A::Default, 345, 417, 299, 22, S::Yes, kDisabled},
        {"action_button", -1, K::RunButton, "Impose Single Copy", A::Centre, 248, 444, 396, 78, S::Yes,
         kNone},
        {"progress", -1, K::ProgressBar, "", A::Default, 259, 497, 374, 20, S::Yes, kNone},
        {"Label11", -1, K::Label,
         "Drop pdf files into the above button or Click the button to select pdf files", A::Centre, 248, 524,
         396, 20, S::Yes, kFont11},

        // Never shown: they hold the values the run reads and the handlers set.
        {"Label2", -1, K::Label, "Units", A::Right, 110, 59, 39, 20, S::Never, kNone},
        {"unit", -1, K::UnitPopup, "", A::Default, 161, 58, 130, 20, S::Never, kNone},
        {"Label41", -1, K::Label, "Plate Size", A::Right, 62, 83, 88, 20, S::Never, kNone},
        {"plate_names", -1, K::PopupMenu, "", A::Default, 164, 83, 164, 20, S::Never, kNone},
        {"plate_label", -1, K::Label, "", A::Left, 335, 83, 124, 20, S::Yes, kNone},
        {"auto", -1, K::CheckBox, "Auto Sheet Size", A::Default, 335, 115, 120, 18, S::Never, kNone},
        {"fit_page", -1, K::CheckBox, "Fit to", A::Default, 757, 121, 60, 20, S::Never, kNone},
        {"no_pg", -1, K::TextField, "", A::Right, 757, 145, 30, 22, S::Never, kNone},
        {"Label45", -1, K::Label, "sheet", A::Left, 790, 145, 40, 20, S::Never, kNone},
        {"fit_to_page", -1, K::CheckBox, "Fit to Page", A::Default, 757, 100, 95, 18, S::Never, kNone},
        {"r_mark", -1, K::CheckBox, "Side Reg. Mark Offset", A::Default, 486, 250, 160, 20, S::Never, kNone},
        {"r_offset", -1, K::Measure, "", A::Default, 646, 250, 37, 22, S::Never, kNone},
        {kUnit, 11, K::Label, "mm", A::Left, 687, 250, 31, 20, S::Never, kNone},
        {"top_strip", -1, K::CheckBox, "Top Color Strip", A::Default, 729, 250, 121, 20, S::Never, kNone},
        {"sheet_outline", -1, K::CheckBox, "Sheet Outline", A::Default, 70, 335, 100, 20, S::Never, kNone},
        {"side_lay", -1, K::CheckBox, "Side Lay Marks", A::Default, 182, 335, 121, 20, S::Never, kTicked},
        {"Label43", -1, K::Label, "Job ID Color", A::Right, 52, 307, 105, 20, S::Never, kNone},
        {"job_color_picker", -1, K::ColorPicker, "", A::Default, 164, 307, 97, 20, S::Never, kNone},
        {"job_color", -1, K::TextField, "0 0 0 1", A::Left, 268, 307, 60, 22, S::Never, kNone},
        {"Label39", -1, K::Label, "Plate", A::Right, 446, 326, 37, 20, S::Never, kPlateGreen},
        {"plate_desc", -1, K::TextField, "", A::Default, 487, 326, 315, 22, S::Never, kNone},
        {"plate_desc_size", -1, K::TextField, "36", A::Right, 805, 326, 40, 22, S::Never, kNone},
        {"PushButton6", -1, K::PushButton, "Save Desc.", A::Centre, 770, 353, 80, 20, S::Never, kNone},
        {"PushButton7", -1, K::PushButton, "Load Desc.", A::Centre, 681, 353, 80, 20, S::Never, kNone},
    };
    return table;
}

const std::vector<const char*>& focus_order() {
    static const std::vector<const char*> order{
        "sh_wd",
        "sh_ht",
        "prt_wd",
        "prt_ht",
        "bleed",
        "fold_h",
        "fold_v",
        "bleed_length",
        "bleed_offset",
        "rows",
        "columns",
        "scale_x",
        "scale_y",
        "xg",
        "yg",
        "left_margin",
        "bottom_margin",
        "set_names",
        "cut_color_picker",
        "sheet_centre",
        "centre_page",
        "equal_margins",
        "percent",
        "job_desc",
        "job_desc_size",
        "repeat",
        "page_wise",
        "duplex",
        "cut_stack",
        "pages_per_stack",
        "flip_back",
        "auto_rotate",
        "cut_marks",
        "inner",
        "opa",
        "lmark",
        "opa_dia",
        "s_margin",
        "t_margin",
        "w_margin",
        "layout",
    };
    return order;
}

}  // namespace single_copy_form
