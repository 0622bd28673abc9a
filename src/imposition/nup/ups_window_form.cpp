/*
 * Holds the "MULTIPLE COPIES" window's form as one constant description, which the ups constructor
 * passes to imposition_window. It gives the window key and captions, a text table of the controls
 * this form adds or reshapes, a text list of where every control stands, the tab focus order, the
 * file chooser's caption and the custom print width. The control names written here are the same
 * strings the window code looks up, so renaming a row means changing that code too: the
 * constructor fetches "mixed", "turn", "tumble", "head", "fill_blanks", "Label38" and
 * "job_desc_size" by name.
 */
#include "imposition/nup/ups_window_form.h"

// The form is a function-local static, so it is built on the first call and lives until the
// program ends. Every call returns that same object, and the reference stays valid for as long as
// any window holds it.
const imposition_window::form_parts& ups_form() {
    // The designated initializers must follow the order in which form_parts declares its members,
    // or the code does not compile; any member left unnamed keeps its default. In the captions
    // "&&" shows one literal ampersand, because Qt reads a single "&" as a mnemonic marker. The
    // two rows marked Later, sheet_centre and fill_blanks, are the controls that open_own_controls
    // hides and that the turn and tumble handlers show again. The "310.00mm" custom print width
    // repeats the literal that load_defaults passes to load_set, so the two have to be changed
    // together. The focus list should name only controls that the form builds, with each name
    // spelled exactly as its row.
    static const imposition_window::form_parts form{
        .frame = {.window_key = QStringLiteral("ups"),
                  .title = QStringLiteral("MULTIPLE COPIES"),
                  .tab_caption = QStringLiteral("MULTIPLE COPIES")},
        // This form's own controls, which the single-copy form has not or has in
        // another shape (the rest are imposition_form's shared rows), one a line:
        // name, kind, size, alignment, visibility, starting state, caption.
        .own_rows =
            "action_button    RunButton    396x78  Centre  Yes    -         Impose Pages\n"
            "progress         ProgressBar  374x20  Left    Later  -\n"
            "script_button    PushButton   80x20   Centre  Never  OffPanel  SCRIPT\n"
            "sheet_centre     CheckBox     154x20  Left    Later  -         Sheet Centre Mark\n"
            "fit_page         CheckBox     95x18   Left    Never  -         Fit to Page\n"
            "xg               Measure      60x22   Right   Yes    -\n"
            "yg               Measure      60x22   Right   Yes    -\n"
            "Label16          Label        31x21   Centre  Yes    -         Y\n"
            "mixed            CheckBox     109x21  Left    Yes    -         Mixed Layout\n"
            "flip_back        CheckBox     113x20  Left    Yes    -         Flip Back Side\n"
            "head             CheckBox     100x20  Left    Yes    -         Head-Head\n"
            "turn             CheckBox     106x20  Left    Yes    -         Work && Turn\n"
            "tumble           CheckBox     121x20  Left    Yes    -         Work && Tumble\n"
            "fill_blanks      CheckBox     100x20  Left    Later  -         Fill Blanks\n"
            "Label37          Label        37x20   Right   Never  JobGreen  Plate\n"
            "plate_desc       TextField    315x22  Left    Yes    -\n"
            "plate_desc_size  TextField    40x22   Right   Yes    -         36\n"
            "side_lay         CheckBox     121x20  Left    Never  -         Side Lay Marks\n",
        // Where every control stands, in building order: `name left,top`, with
        // `name=row` for a control built from a shared row of another name and
        // `left,top,width,height` where the size is not the row's.
        .places =
            "action_button 252,452\n"
            "progress 263,504\n"
            "Label1 237,420  pdf_file 349,420\n"
            "Label11 252,533\n"
            "script_button 50,10\n"
            "Label33=set_caption 63,115  set_names 161,114\n"
            "Label32=sheet_caption 86,147  sh_wd 164,147  unit_label#0=mm 231,147  sh_ht 265,147\n"
            "BevelButton1 340,147\n"
            "Label30=print_caption 86,181  prt_wd 164,178  unit_label#1=mm 231,178  prt_ht 263,178\n"
            "plate_label 337,88  Label36=plate_caption 62,88  plate_names 161,87\n"
            "auto 337,116\n"
            "Label2 110,59  unit 161,58\n"
            "Label28=bleed_caption 52,212  bleed 164,210  unit_label#2=mm 230,211\n"
            "Label34=folds_caption 274,210  fold_h 329,210  Label35=fold_v_caption 374,210  fold_v 392,210\n"
            "Label26=cut_mark_caption 73,247  bleed_length 164,244  unit_label#3=mm 230,245\n"
            "bleed_offset 263,244  Label24 340,245\n"
            "Label23 52,275  cut_color_picker 164,275\n"
            "cut_mark_color 337,307\n"
            "sheet_centre 263,277\n"
            "cut_marks 520,385  inner 616,385\n"
            "Label21 569,94\n"
            "Label20 489,114  rows 568,114  Label19 636,114  columns 670,114  fit_page 741,115\n"
            "Label42=scale_caption 489,146  scale_x 568,146  unit_label#6=scale_unit 633,147  scale_y "
            "668,146\n"
            "percent 741,147\n"
            "Label18 457,179  xg 569,179  unit_label#4=mm 633,179  yg 668,179  Label16 735,179\n"
            "Label15 478,210  left_margin 569,210  unit_label#5=mm 633,210  bottom_margin 668,210\n"
            "Label13 736,210\n"
            "Label12 572,233\n"
            "centre_page 485,256  equal_margins 694,256\n"
            "mixed 221,385  duplex 335,385  auto_rotate 412,385\n"
            "flip_back 335,361  head 520,361\n"
            "turn 695,385\n"
            "tumble 695,410\n"
            "fill_blanks 695,435\n"
            "Label38=job_caption 443,285  job_desc 489,285  job_desc_size 807,285\n"
            "Label39=job_hint 524,306\n"
            "Label37 443,326  plate_desc 489,326  plate_desc_size 807,326\n"
            "Label40=job_colour_caption 52,307  job_color_picker 164,307  job_color 268,307\n"
            "PushButton7 681,353  PushButton6 770,353\n"
            "opa 65,393  lmark 133,393\n"
            "opalabel4 63,416  opa_dia 149,416  unit_label#10=mm_left 195,417\n"
            "opalabel1 62,442  s_margin 148,442  unit_label#7=mm_left 194,443\n"
            "opalabel2 62,467  t_margin 149,467  unit_label#8=mm_left 194,467\n"
            "opalabel3 60,492  w_margin 149,492  unit_label#9=mm_left 194,492\n"
            "r_mark 485,260  r_offset 646,260  unit_label#11=mm_hidden 687,260  top_strip 729,260\n"
            "side_lay 182,335  sheet_outline 70,335\n",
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
    };
    // The form is returned by const reference, so no caller gets its own copy and none can change
    // the shared description.
    return form;
}
