#include "imposition/nup/ups_window_form.h"

namespace {

using namespace form_table;

using K = Kind;
using S = Shown;
using A = Align;

constexpr const char* kUnitLabel = "unit_label";

}  // namespace

const imposition_window::form_parts& ups_form() {
    static const imposition_window::form_parts form{
        .frame = {.window_key = QStringLiteral("ups"),
                  .title = QStringLiteral("MULTIPLE COPIES"),
                  .tab_caption = QStringLiteral("MULTIPLE COPIES")},
        .controls =
            {
                // Run controls.
                {"action_button", -1, K::RunButton, "Impose Pages", A::Centre, 252, 452, 396, 78, S::Yes,
                 kNone},
                {"progress", -1, K::ProgressBar, "", A::Left, 263, 504, 374, 20, S::Later, kNone},
                {"Label1", -1, K::Label, "PDF Filename", A::Right, 237, 420, 100, 20, S::Yes, kNone},
                {"pdf_file", -1, K::TextField, "", A::Left, 349, 420, 299, 22, S::Yes, kDisabled},
                {"Label11", -1, K::Label,
                 "Drop pdf files into the above button or Click the button to select pdf files", A::Centre,
                 252, 533, 396, 20, S::Yes, kFont11},
                {"script_button", -1, K::PushButton, "SCRIPT", A::Centre, 50, 10, 80, 20, S::Never,
                 kOffPanel},

                // Sheet and print size.
                {"Label33", -1, K::Label, "Sheet Size", A::Right, 63, 115, 88, 20, S::Yes, kNone},
                {"set_names", -1, K::PopupMenu, "", A::Left, 161, 114, 164, 20, S::Yes, kNone},
                {"Label32", -1, K::Label, "Sheet Size", A::Right, 86, 147, 68, 20, S::Yes, kNone},
                {"sh_wd", -1, K::Measure, "320.00", A::Right, 164, 147, 65, 22, S::Yes, kNone},
                {kUnitLabel, 0, K::Label, "mm", A::Centre, 231, 147, 31, 20, S::Yes, kNone},
                {"sh_ht", -1, K::Measure, "475.00", A::Right, 265, 147, 65, 22, S::Yes, kNone},
                {"BevelButton1", -1, K::BevelButton, "Switch", A::Centre, 340, 147, 57, 22, S::Yes, kNone},
                {"Label30", -1, K::Label, "Print Size", A::Right, 86, 181, 68, 20, S::Yes, kNone},
                {"prt_wd", -1, K::Measure, "315.00", A::Right, 164, 178, 65, 22, S::Yes, kNone},
                {kUnitLabel, 1, K::Label, "mm", A::Centre, 231, 178, 31, 20, S::Yes, kNone},
                {"prt_ht", -1, K::Measure, "450.00", A::Right, 263, 178, 65, 22, S::Yes, kNone},
                {"plate_label", -1, K::Label, "", A::Left, 337, 88, 124, 20, S::Yes, kNone},
                {"Label36", -1, K::Label, "Plate Size", A::Right, 62, 88, 88, 20, S::Never, kNone},
                {"plate_names", -1, K::PopupMenu, "", A::Left, 161, 87, 164, 20, S::Never, kNone},
                {"auto", -1, K::CheckBox, "Auto Sheet Size", A::Left, 337, 116, 120, 18, S::Never, kNone},
                {"Label2", -1, K::Label, "Units", A::Right, 110, 59, 39, 20, S::Never, kNone},
                {"unit", -1, K::UnitPopup, "", A::Left, 161, 58, 130, 20, S::Never, kNone},

                // Bleed, folds and cut marks.
                {"Label28", -1, K::Label, "Bleed", A::Right, 52, 212, 100, 20, S::Yes, kNone},
                {"bleed", -1, K::Measure, "0.00", A::Right, 164, 210, 65, 22, S::Yes, kNone},
                {kUnitLabel, 2, K::Label, "mm", A::Centre, 230, 211, 31, 20, S::Yes, kNone},
                {"Label34", -1, K::Label, "Folds H", A::Left, 274, 210, 54, 20, S::Yes, kNone},
                {"fold_h", -1, K::TextField, "0", A::Right, 329, 210, 33, 22, S::Yes, kNone},
                {"Label35", -1, K::Label, "V", A::Left, 374, 210, 17, 20, S::Yes, kNone},
                {"fold_v", -1, K::TextField, "0", A::Right, 392, 210, 33, 22, S::Yes, kNone},
                {"Label26", -1, K::Label, "Cut Mark", A::Right, 73, 247, 81, 20, S::Yes, kNone},
                {"bleed_length", -1, K::Measure, "1.00", A::Right, 164, 244, 65, 22, S::Yes, kNone},
                {kUnitLabel, 3, K::Label, "mm", A::Centre, 230, 245, 31, 20, S::Yes, kNone},
                {"bleed_offset", -1, K::MeasureN, "1.00", A::Right, 263, 244, 65, 22, S::Yes, kNone},
                {"Label24", -1, K::Label, "offset", A::Left, 340, 245, 43, 20, S::Yes, kNone},
                {"Label23", -1, K::Label, "Cut Mark Color", A::Right, 52, 275, 102, 20, S::Yes, kNone},
                {"cut_color_picker", -1, K::ColorPicker, "", A::Left, 164, 275, 97, 20, S::Yes, kNone},
                {"cut_mark_color", -1, K::TextField, "0 0 0 1", A::Left, 337, 307, 60, 22, S::Never, kNone},
                {"sheet_centre", -1, K::CheckBox, "Sheet Centre Mark", A::Left, 263, 277, 154, 20, S::Later,
                 kNone},
                {"cut_marks", -1, K::CheckBox, "Cut Marks", A::Left, 520, 385, 89, 20, S::Yes, kTicked},
                {"inner", -1, K::CheckBox, "Inner", A::Left, 616, 385, 64, 20, S::Yes, kNone},

                // Grid, scale, gutters and margins.
                {"Label21", -1, K::Label, "Leave blank to maximize", A::Centre, 569, 94, 157, 20, S::Yes,
                 kFont10},
                {"Label20", -1, K::Label, "Rows", A::Right, 489, 114, 68, 20, S::Yes, kNone},
                {"rows", -1, K::TextField, "", A::Right, 568, 114, 60, 22, S::Yes, kNone},
                {"Label19", -1, K::Label, "Cols", A::Left, 636, 114, 31, 20, S::Yes, kNone},
                {"columns", -1, K::TextField, "", A::Right, 670, 114, 60, 22, S::Yes, kNone},
                {"fit_page", -1, K::CheckBox, "Fit to Page", A::Left, 741, 115, 95, 18, S::Never, kNone},
                {"Label42", -1, K::Label, "Scale X", A::Right, 489, 146, 68, 20, S::Yes, kNone},
                {"scale_x", -1, K::TextField, "", A::Right, 568, 146, 60, 22, S::Yes, kNone},
                {kUnitLabel, 6, K::Label, "mm", A::Centre, 633, 147, 31, 20, S::Yes, kNone},
                {"scale_y", -1, K::TextField, "", A::Right, 668, 146, 60, 22, S::Yes, kNone},
                {"percent", -1, K::CheckBox, "%", A::Left, 741, 147, 55, 20, S::Yes, kNone},
                {"Label18", -1, K::Label, "Gutter X", A::Right, 457, 179, 100, 20, S::Yes, kNone},
                {"xg", -1, K::Measure, "", A::Right, 569, 179, 60, 22, S::Yes, kNone},
                {kUnitLabel, 4, K::Label, "mm", A::Centre, 633, 179, 31, 20, S::Yes, kNone},
                {"yg", -1, K::Measure, "", A::Right, 668, 179, 60, 22, S::Yes, kNone},
                {"Label16", -1, K::Label, "Y", A::Centre, 735, 179, 31, 21, S::Yes, kNone},
                {"Label15", -1, K::Label, "Margin Left", A::Right, 478, 210, 81, 20, S::Yes, kNone},
                {"left_margin", -1, K::Measure, "", A::Right, 569, 210, 60, 22, S::Yes, kNone},
                {kUnitLabel, 5, K::Label, "mm", A::Centre, 633, 210, 31, 20, S::Yes, kNone},
                {"bottom_margin", -1, K::Measure, "", A::Right, 668, 210, 60, 22, S::Yes, kNone},
                {"Label13", -1, K::Label, "Bottom", A::Left, 736, 210, 52, 20, S::Yes, kNone},
                {"Label12", -1, K::Label, "Leave blank to centre", A::Centre, 572, 233, 157, 20, S::Yes,
                 kFont10},
                {"centre_page", -1, K::CheckBox, "Center Individual page", A::Left, 485, 256, 169, 20, S::Yes,
                 kNone},
                {"equal_margins", -1, K::CheckBox, "Equal Margins", A::Left, 694, 256, 114, 20, S::Yes,
                 kNone},

                // Layout options.
                {"mixed", -1, K::CheckBox, "Mixed Layout", A::Left, 221, 385, 109, 21, S::Yes, kNone},
                {"duplex", -1, K::CheckBox, "Duplex", A::Left, 335, 385, 68, 20, S::Yes, kTicked},
                {"auto_rotate", -1, K::CheckBox, "Auto Rotate", A::Left, 412, 385, 100, 20, S::Yes, kTicked},
                {"flip_back", -1, K::CheckBox, "Flip Back Side", A::Left, 335, 361, 113, 20, S::Yes, kNone},
                {"head", -1, K::CheckBox, "Head-Head", A::Left, 520, 361, 100, 20, S::Yes, kNone},
                {"turn", -1, K::CheckBox, "Work && Turn", A::Left, 695, 385, 106, 20, S::Yes, kNone},
                {"tumble", -1, K::CheckBox, "Work && Tumble", A::Left, 695, 410, 121, 20, S::Yes, kNone},
                {"fill_blanks", -1, K::CheckBox, "Fill Blanks", A::Left, 695, 435, 100, 20, S::Later, kNone},

                // Job and plate descriptions.
                {"Label38", -1, K::Label, "Job", A::Right, 443, 285, 37, 20, S::Yes, kJobGreen},
                {"job_desc", -1, K::TextField, "", A::Left, 489, 285, 315, 22, S::Yes, kNone},
                {"job_desc_size", -1, K::TextField, "10", A::Right, 807, 285, 40, 22, S::Yes, kNone},
                {"Label39", -1, K::Label, "[filename], [page], [pageof], [date] for substitution", A::Centre,
                 524, 306, 242, 20, S::Yes, kFont10},
                {"Label37", -1, K::Label, "Plate", A::Right, 443, 326, 37, 20, S::Never, kJobGreen},
                {"plate_desc", -1, K::TextField, "", A::Left, 489, 326, 315, 22, S::Yes, kNone},
                {"plate_desc_size", -1, K::TextField, "36", A::Right, 807, 326, 40, 22, S::Yes, kNone},
                {"Label40", -1, K::Label, "Job ID Color", A::Right, 52, 307, 105, 20, S::Never, kNone},
                {"job_color_picker", -1, K::ColorPicker, "", A::Left, 164, 307, 97, 20, S::Never, kNone},
                {"job_color", -1, K::TextField, "0 0 0 1", A::Left, 268, 307, 60, 22, S::Never, kNone},
                {"PushButton7", -1, K::PushButton, "Load Desc.", A::Centre, 681, 353, 80, 20, S::Never,
                 kNone},
                {"PushButton6", -1, K::PushButton, "Save Desc.", A::Centre, 770, 353, 80, 20, S::Never,
                 kNone},

                // OPA and L marks.
                {"opa", -1, K::CheckBox, "OPA", A::Left, 65, 393, 56, 20, S::Yes, kNone},
                {"lmark", -1, K::CheckBox, "L Marks", A::Left, 133, 393, 76, 20, S::Yes, kNone},
                {"opalabel4", -1, K::Label, "OPA Dia", A::Right, 63, 416, 78, 20, S::Yes, kNone},
                {"opa_dia", -1, K::Measure, "4", A::Right, 149, 416, 40, 22, S::Yes, kNone},
                {kUnitLabel, 10, K::Label, "mm", A::Left, 195, 417, 31, 20, S::Yes, kNone},
                {"opalabel1", -1, K::Label, "Side Margin", A::Right, 62, 442, 78, 20, S::Yes, kNone},
                {"s_margin", -1, K::Measure, "3", A::Right, 148, 442, 40, 22, S::Yes, kNone},
                {kUnitLabel, 7, K::Label, "mm", A::Left, 194, 443, 31, 20, S::Yes, kNone},
                {"opalabel2", -1, K::Label, "Top Margin", A::Right, 62, 467, 78, 20, S::Yes, kNone},
                {"t_margin", -1, K::Measure, "13.5", A::Right, 149, 467, 40, 22, S::Yes, kNone},
                {kUnitLabel, 8, K::Label, "mm", A::Left, 194, 467, 31, 20, S::Yes, kNone},
                {"opalabel3", -1, K::Label, "White Margin", A::Right, 60, 492, 80, 20, S::Yes, kNone},
                {"w_margin", -1, K::Measure, "2", A::Right, 149, 492, 40, 22, S::Yes, kNone},
                {kUnitLabel, 9, K::Label, "mm", A::Left, 194, 492, 31, 20, S::Yes, kNone},

                // Side mark offset, colour strip, side lay and sheet outline: never shown.
                {"r_mark", -1, K::CheckBox, "Side Reg. Mark Offset", A::Left, 485, 260, 160, 20, S::Never,
                 kNone},
                {"r_offset", -1, K::Measure, "", A::Left, 646, 260, 37, 22, S::Never, kNone},
                {kUnitLabel, 11, K::Label, "mm", A::Left, 687, 260, 31, 20, S::Never, kNone},
                {"top_strip", -1, K::CheckBox, "Top Color Strip", A::Left, 729, 260, 121, 20, S::Never,
                 kNone},
                {"side_lay", -1, K::CheckBox, "Side Lay Marks", A::Left, 182, 335, 121, 20, S::Never, kNone},
                {"sheet_outline", -1, K::CheckBox, "Sheet Outline", A::Left, 70, 335, 100, 20, S::Never,
                 kNone},
            },
        .focus_order =
            {
                "sh_wd",       "sh_ht",           "prt_wd",           "prt_ht",       "bleed",
                "fold_h",      "fold_v",          "bleed_length",     "bleed_offset", "rows",
                "columns",     "scale_x",         "scale_y",          "xg",           "yg",
                "left_margin", "bottom_margin",   "centre_page",      "cut_marks",    "auto_rotate",
                "inner",       "set_names",       "cut_color_picker", "mixed",        "turn",
                "plate_desc",  "plate_desc_size", "tumble",           "head",         "equal_margins",
                "duplex",      "fill_blanks",     "job_desc",         "opa",          "s_margin",
                "t_margin",    "w_margin",        "job_desc_size",    "sheet_centre", "percent",
                "flip_back",   "lmark",           "opa_dia",
            },
        .chooser_caption = QStringLiteral("Select PDF files to be modified"),
        .custom_print_width = QStringLiteral("310.00mm"),
        .scale_unit_label = 6,
        .job_label = QStringLiteral("Label38"),
    };
    return form;
}
