// The "Impose Single Copy" window as it opens, control by control: every named
// widget in building order with its class, place in window coordinates,
// size, visibility, text and starting state. The form is built from shared
// and own rows (imposition_form); this table holds it to the window it has
// always been.
#include "single_copy_window_fixture.h"
#include "support/widget_layout.h"

namespace {

// name  class  left,top  width x height  shown/hidden  [disabled]  [alignment]  [ticked]  "text"  [hint font]
// [style]
constexpr const char* kLayout = R"(
TabPanel1 QTabWidget 46,23 800x525 shown
first_tab QWidget 46,23 640x480 shown
Canvas1 QLabel 785,60 50x50 shown left ""
Label35 QLabel 66,115 88x20 shown right "Sheet Size"
set_names QComboBox 164,115 164x20 shown
Label34 QLabel 86,148 68x20 shown right "Sheet Size"
sh_wd measure 164,145 65x22 shown right "320.00"
unit_label#0 QLabel 230,146 31x20 shown centre "mm"
sh_ht measure 265,145 65x22 shown right "475.00"
BevelButton1 QPushButton 340,145 57x22 shown "Switch"
Label32 QLabel 86,179 68x20 shown right "Print Size"
prt_wd measure 164,176 65x22 shown right "315.00"
unit_label#1 QLabel 230,177 31x20 shown centre "mm"
prt_ht measure 265,176 65x22 shown right "450.00"
Label30 QLabel 52,210 100x20 shown right "Bleed"
bleed measure 164,208 65x22 shown right "0.00"
unit_label#2 QLabel 230,209 31x20 shown centre "mm"
Label37 QLabel 272,209 54x20 shown left "Folds H"
fold_h QLineEdit 327,209 33x22 shown right "0"
Label38 QLabel 372,209 17x20 shown left "V"
fold_v QLineEdit 390,209 33x22 shown right "0"
Label28 QLabel 73,245 81x20 shown right "Cut Mark"
bleed_length measure 164,242 65x22 shown right "1.00"
unit_label#3 QLabel 230,243 31x20 shown centre "mm"
bleed_offset measure_n 263,242 65x22 shown right "1.00"
Label24 QLabel 332,243 43x20 shown left "offset"
Label23 QLabel 52,271 102x20 shown right "Cut Mark Color"
cut_color_picker color_picker 164,271 97x20 shown
cut_mark_color QLineEdit 336,300 60x22 hidden left "0 0 0 1"
Label20 QLabel 505,121 68x20 shown right "Rows"
rows QLineEdit 584,121 60x22 shown right ""
Label19 QLabel 652,121 31x20 shown left "Cols"
columns QLineEdit 684,121 60x22 shown right ""
Label21 QLabel 588,145 157x20 shown centre "Leave blank to maximize" hint-font
Label44 QLabel 505,168 68x20 shown right "Scale X"
scale_x QLineEdit 584,168 60x22 shown right ""
unit_label#10 QLabel 649,169 31x20 shown centre "mm"
scale_y QLineEdit 684,168 60x22 shown right ""
percent QCheckBox 757,169 55x20 shown unticked "%"
Label18 QLabel 505,201 68x20 shown right "Gutter X"
xg measure 585,201 60x22 shown right ""
unit_label#4 QLabel 649,201 31x20 shown centre "mm"
yg measure 684,201 60x22 shown right ""
Label16 QLabel 751,201 31x21 shown left "Y"
Label15 QLabel 494,229 81x20 shown right "Margin Left"
left_margin measure 585,229 60x22 shown right ""
unit_label#5 QLabel 649,229 31x20 shown centre "mm"
bottom_margin measure 684,229 60x22 shown right ""
Label13 QLabel 752,229 43x20 shown left "Bottom"
Label12 QLabel 588,248 157x20 shown centre "Leave blank to centre" hint-font
sheet_centre QCheckBox 273,272 169x20 shown unticked "Sheet Centre Mark"
centre_page QCheckBox 486,272 169x20 shown unticked "Center Individual page"
equal_margins QCheckBox 691,272 111x20 shown unticked "Equal Margins"
Label40 QLabel 446,299 37x20 shown right "Job" color: #008A39;
job_desc QLineEdit 487,299 315x22 shown left ""
job_desc_size QLineEdit 805,299 40x22 shown right "10"
Label42 QLabel 522,323 242x20 shown centre "[filename], [page], [pageof], [date] for substitution" hint-font
repeat QCheckBox 300,348 109x20 shown unticked "Repeat Pages"
page_wise QCheckBox 410,348 96x20 shown unticked "Page Wise"
duplex QCheckBox 300,370 70x20 shown ticked "Duplex"
cut_stack QCheckBox 410,370 191x20 shown ticked "Cut && Stack    Pages/Stack"
pages_per_stack QLineEdit 611,369 57x22 shown right ""
flip_back QCheckBox 300,395 100x20 shown unticked "Flip Back"
auto_rotate QCheckBox 410,395 100x20 shown ticked "Auto Rotate"
cut_marks QCheckBox 517,395 92x20 shown ticked "Cut Marks"
inner QCheckBox 611,395 62x20 shown unticked "Inner"
opa QCheckBox 71,399 56x20 shown unticked "OPA"
lmark QCheckBox 139,399 76x20 shown unticked "L Marks"
opalabel4 QLabel 69,422 78x20 shown right "OPA Dia"
opa_dia measure 155,422 40x22 shown right "4.00"
unit_label#9 QLabel 201,423 31x20 shown left "mm"
opalabel1 QLabel 68,448 78x20 shown right "Side Margin"
s_margin measure 154,448 40x22 shown right "3.00"
unit_label#6 QLabel 200,449 31x20 shown left "mm"
opalabel2 QLabel 68,473 78x20 shown right "Top Margin"
t_margin measure 155,473 40x22 shown right "12.50"
unit_label#7 QLabel 200,473 31x20 shown left "mm"
opalabel3 QLabel 66,498 80x20 shown right "White Margin"
w_margin measure 155,498 40x22 shown right "2.00"
unit_label#8 QLabel 200,498 31x20 shown left "mm"
Label36 QLabel 723,452 97x20 shown right "Manual Layout"
layout QLineEdit 723,476 109x22 shown left ""
Label1 QLabel 233,418 100x20 shown right "PDF Filename"
pdf_file QLineEdit 345,417 299x22 shown disabled left ""
action_button pdf_drop_button 248,444 396x78 shown "Impose Single Copy"
progress QProgressBar 259,497 374x20 hidden
Label11 QLabel 248,524 396x20 shown centre "Drop pdf files into the above button or Click the button to select pdf files" hint-font
Label2 QLabel 110,59 39x20 hidden right "Units"
unit QComboBox 161,58 130x20 hidden
Label41 QLabel 62,83 88x20 hidden right "Plate Size"
plate_names QComboBox 164,83 164x20 hidden
plate_label QLabel 335,83 124x20 shown left ""
auto QCheckBox 335,115 120x18 hidden unticked "Auto Sheet Size"
fit_page QCheckBox 757,121 60x20 hidden unticked "Fit to"
no_pg QLineEdit 757,145 30x22 hidden right ""
Label45 QLabel 790,145 40x20 hidden left "sheet"
fit_to_page QCheckBox 757,100 95x18 hidden unticked "Fit to Page"
r_mark QCheckBox 486,250 160x20 hidden unticked "Side Reg. Mark Offset"
r_offset measure 646,250 37x22 hidden left "3.00"
unit_label#11 QLabel 687,250 31x20 hidden left "mm"
top_strip QCheckBox 729,250 121x20 hidden unticked "Top Color Strip"
sheet_outline QCheckBox 70,335 100x20 hidden disabled unticked "Sheet Outline"
side_lay QCheckBox 182,335 121x20 hidden disabled unticked "Side Lay Marks"
Label43 QLabel 52,307 105x20 hidden right "Job ID Color"
job_color_picker color_picker 164,307 97x20 hidden
job_color QLineEdit 268,307 60x22 hidden left "None"
Label39 QLabel 446,326 37x20 hidden right "Plate" color: #007936;
plate_desc QLineEdit 487,326 315x22 hidden disabled left ""
plate_desc_size QLineEdit 805,326 40x22 hidden disabled right "36"
PushButton6 QPushButton 770,353 80x20 hidden "Save Desc."
PushButton7 QPushButton 681,353 80x20 hidden "Load Desc."
ScrollLeftButton QToolButton 115,23 16x30 shown disabled ""
ScrollRightButton QToolButton 130,23 16x30 shown ""
copyright_label QLabel 705,560 141x20 shown right "(c) test"
help_button QPushButton 785,19 50x20 shown "HELP"
)";

using SingleCopyLayout = SingleCopyWindowTest;

// Each table line reads: the object name (unit captions carry their index after '#'), the class,
// left,top and width x height in window coordinates, and shown or hidden. Where they apply, it
// then lists disabled, the text alignment, ticked or unticked, the quoted text, hint-font and a
// style sheet. Lines run in building order, so a control added or moved in the middle shifts every
// later line and fails them all. Keep the table in the order widget_layout reports.
TEST_F(SingleCopyLayout, EveryControlStandsAsBefore) {
    single_copy& w = open();
    const QStringList expected = QString::fromUtf8(kLayout).trimmed().split(QLatin1Char('\n'));
    const QStringList actual = widget_layout(w);
    // Runs to the longer list. QStringList::value returns an empty string past the end, so a
    // missing or extra control fails as one mismatched line instead of reading out of range.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        // Converting to std::string lets a failure print both lines as text; the reported number
        // counts from 1 in the trimmed table.
        EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
    }
}

}  // namespace
