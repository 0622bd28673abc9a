/*
 * Describes the single-copy window's form as constant data, built once and handed out by
 * reference. The frame gives the window key, title, tab caption and tab panel rectangle. own_rows
 * is a text table of the controls this window adds, one per line, and places is a text list of
 * where every control stands, in building order. focus_order lists the tab order by control name,
 * and the chooser caption and a custom print width close it. The same names tie these parts
 * together: repeat, for instance, has a row in own_rows, a place in places and a slot in
 * focus_order.
 */
#include "imposition/single_copy/single_copy_window_form.h"

// The form lives in a function-local static, so it is built on the first call only. The language
// makes that first initialisation happen once even when several threads call at the same moment.
// The returned reference stays valid until the program ends, and nothing in the form changes after
// it is built.
const imposition_window::form_parts& single_copy_form() {
    // The designated initialisers must name the members in the order form_parts declares them, or
    // the code does not compile. In own_rows, the rows marked Never in the visibility column are
    // controls the operator never sees, such as fit_page, no_pg, side_lay and the plate_desc pair.
    // The caption Cut && Stack uses the doubled ampersand that Qt button text needs for a literal
    // ampersand, since a single one marks a shortcut letter. In places, adjacent string literals
    // join, so the entry split across two literals after inner still reads opa 71,399.
    static const imposition_window::form_parts form{
        .frame = {.window_key = QStringLiteral("single_copy"),
                  .title = QStringLiteral("Impose Single Copy"),
                  .tab_caption = QStringLiteral("IMPOSE SINGLE COPY"),
                  .tab_panel = QRect(46, 23, 800, 525)},
        // This form's own controls, which the n-up form has not or has in another
        // shape (the rest are imposition_form's shared rows), one a line:
        // name, kind, size, alignment, visibility, starting state, caption.
        .own_rows =
            "xg               Measure      60x22   Right    Yes    -           0\n"
            "yg               Measure      60x22   Right    Yes    -           0\n"
            "Label16          Label        31x21   Left     Yes    -           Y\n"
            "sheet_centre     CheckBox     169x20  Default  Yes    -           Sheet Centre Mark\n"
            "repeat           CheckBox     109x20  Default  Yes    -           Repeat Pages\n"
            "page_wise        CheckBox     96x20   Default  Yes    -           Page Wise\n"
            "cut_stack        CheckBox     191x20  Default  Yes    Ticked      Cut && Stack    Pages/Stack\n"
            "pages_per_stack  TextField    57x22   Right    Yes    -\n"
            "flip_back        CheckBox     100x20  Default  Yes    -           Flip Back\n"
            "Label36          Label        97x20   Right    Yes    -           Manual Layout\n"
            "layout           TextField    109x22  Default  Yes    -\n"
            "action_button    RunButton    396x78  Centre   Yes    -           Impose Single Copy\n"
            "progress         ProgressBar  374x20  Default  Yes    -\n"
            "fit_page         CheckBox     60x20   Default  Never  -           Fit to\n"
            "no_pg            TextField    30x22   Right    Never  -\n"
            "Label45          Label        40x20   Left     Never  -           sheet\n"
            "fit_to_page      CheckBox     95x18   Default  Never  -           Fit to Page\n"
            "side_lay         CheckBox     121x20  Default  Never  Ticked      Side Lay Marks\n"
            "Label39          Label        37x20   Right    Never  PlateGreen  Plate\n"
            "plate_desc       TextField    315x22  Default  Never  -\n"
            "plate_desc_size  TextField    40x22   Right    Never  -           36\n",
        // Where every control stands, in building order: `name left,top`, with
        // `name=row` for a control built from a shared row of another name and
        // `left,top,width,height` where the size is not the row's.
        .places =
            "Label35=set_caption 66,115  set_names 164,115\n"
            "Label34=sheet_caption 86,148  sh_wd 164,145  unit_label#0=mm 230,146  sh_ht 265,145\n"
            "BevelButton1 340,145\n"
            "Label32=print_caption 86,179  prt_wd 164,176  unit_label#1=mm 230,177  prt_ht 265,176\n"
            "Label30=bleed_caption 52,210  bleed 164,208  unit_label#2=mm 230,209\n"
            "Label37=folds_caption 272,209  fold_h 327,209  Label38=fold_v_caption 372,209  fold_v 390,209\n"
            "Label28=cut_mark_caption 73,245  bleed_length 164,242  unit_label#3=mm 230,243\n"
            "bleed_offset 263,242  Label24 332,243\n"
            "Label23 52,271  cut_color_picker 164,271\n"
            "cut_mark_color 336,300\n"
            "Label20 505,121  rows 584,121  Label19 652,121  columns 684,121\n"
            "Label21 588,145\n"
            "Label44=scale_caption 505,168  scale_x 584,168  unit_label#10=scale_unit 649,169\n"
            "scale_y 684,168  percent 757,169\n"
            "Label18 505,201,68,20  xg 585,201  unit_label#4=mm 649,201  yg 684,201  Label16 751,201\n"
            "Label15 494,229  left_margin 585,229  unit_label#5=mm 649,229  bottom_margin 684,229\n"
            "Label13 752,229,43,20\n"
            "Label12 588,248\n"
            "sheet_centre 273,272  centre_page 486,272  equal_margins 691,272,111,20\n"
            "Label40=job_caption 446,299  job_desc 487,299  job_desc_size 805,299\n"
            "Label42=job_hint 522,323\n"
            "repeat 300,348  page_wise 410,348\n"
            "duplex 300,370,70,20  cut_stack 410,370  pages_per_stack 611,369\n"
            "flip_back 300,395  auto_rotate 410,395  cut_marks 517,395,92,20  inner 611,395,62,20  opa "
            "71,399\n"
            "lmark 139,399\n"
            "opalabel4 69,422  opa_dia 155,422  unit_label#9=mm_left 201,423\n"
            "opalabel1 68,448  s_margin 154,448  unit_label#6=mm_left 200,449\n"
            "opalabel2 68,473  t_margin 155,473  unit_label#7=mm_left 200,473\n"
            "opalabel3 66,498  w_margin 155,498  unit_label#8=mm_left 200,498\n"
            "Label36 723,452\n"
            "layout 723,476\n"
            "Label1 233,418  pdf_file 345,417\n"
            "action_button 248,444\n"
            "progress 259,497\n"
            "Label11 248,524\n"
            "Label2 110,59  unit 161,58\n"
            "Label41=plate_caption 62,83  plate_names 164,83  plate_label 335,83\n"
            "auto 335,115\n"
            "fit_page 757,121\n"
            "no_pg 757,145  Label45 790,145\n"
            "fit_to_page 757,100\n"
            "r_mark 486,250  r_offset 646,250  unit_label#11=mm_hidden 687,250  top_strip 729,250\n"
            "sheet_outline 70,335  side_lay 182,335\n"
            "Label43=job_colour_caption 52,307  job_color_picker 164,307  job_color 268,307\n"
            "Label39 446,326  plate_desc 487,326  plate_desc_size 805,326\n"
            "PushButton6 770,353  PushButton7 681,353\n",
        .focus_order =
            {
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
            },
        .chooser_caption = QStringLiteral("Select PDF files to be imposed for Single Copy"),
        .custom_print_width = QStringLiteral("315.00mm"),
    };
    // Every call returns this same object, so a caller may keep the reference or compare
    // addresses. A change to the tables above reaches every caller at once.
    return form;
}
