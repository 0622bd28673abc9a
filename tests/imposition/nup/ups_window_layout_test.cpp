// The "MULTIPLE COPIES" window as it opens, control by control: every named
// widget in building order with its class, place in window coordinates,
// size, visibility, text and starting state. The form is built from shared
// and own rows (imposition_form); this table holds it to the window it has
// always been.
#include "support/widget_layout.h"
#include "ups_window_fixture.h"

namespace {

// name  class  left,top  width x height  shown/hidden  [disabled]  [alignment]  [ticked]  "text"  [hint font]
// [style]
constexpr const char* kLayout = R"(
TabPanel1 QTabWidget 50,29 800x525 shown
first_tab QWidget 50,29 640x480 shown
Canvas1 QLabel 785,60 50x50 shown left ""
action_button pdf_drop_button 252,452 396x78 shown "Impose Pages"
progress QProgressBar 263,504 374x20 hidden
Label1 QLabel 237,420 100x20 shown right "PDF Filename"
pdf_file QLineEdit 349,420 299x22 shown disabled left ""
Label11 QLabel 252,533 396x20 shown centre "Drop pdf files into the above button or Click the button to select pdf files" hint-font
Label33 QLabel 63,115 88x20 shown right "Sheet Size"
set_names QComboBox 161,114 164x20 shown
Label32 QLabel 86,147 68x20 shown right "Sheet Size"
sh_wd measure 164,147 65x22 shown right "320.00"
unit_label#0 QLabel 231,147 31x20 shown centre "mm"
sh_ht measure 265,147 65x22 shown right "475.00"
BevelButton1 QPushButton 340,147 57x22 shown "Switch"
Label30 QLabel 86,181 68x20 shown right "Print Size"
prt_wd measure 164,178 65x22 shown right "310.00"
unit_label#1 QLabel 231,178 31x20 shown centre "mm"
prt_ht measure 263,178 65x22 shown right "450.00"
plate_label QLabel 337,88 124x20 shown left ""
Label36 QLabel 62,88 88x20 hidden right "Plate Size"
plate_names QComboBox 161,87 164x20 hidden
auto QCheckBox 337,116 120x18 hidden unticked "Auto Sheet Size"
Label2 QLabel 110,59 39x20 hidden right "Units"
unit QComboBox 161,58 130x20 hidden
Label28 QLabel 52,212 100x20 shown right "Bleed"
bleed measure 164,210 65x22 shown right "0.00"
unit_label#2 QLabel 230,211 31x20 shown centre "mm"
Label34 QLabel 274,210 54x20 shown left "Folds H"
fold_h QLineEdit 329,210 33x22 shown right "0"
Label35 QLabel 374,210 17x20 shown left "V"
fold_v QLineEdit 392,210 33x22 shown right "0"
Label26 QLabel 73,247 81x20 shown right "Cut Mark"
bleed_length measure 164,244 65x22 shown right "1.00"
unit_label#3 QLabel 230,245 31x20 shown centre "mm"
bleed_offset measure_n 263,244 65x22 shown right "1.00"
Label24 QLabel 340,245 43x20 shown left "offset"
Label23 QLabel 52,275 102x20 shown right "Cut Mark Color"
cut_color_picker color_picker 164,275 97x20 shown
cut_mark_color QLineEdit 337,307 60x22 hidden left "0 0 0 1"
sheet_centre QCheckBox 263,277 154x20 hidden unticked "Sheet Centre Mark"
cut_marks QCheckBox 520,385 89x20 shown ticked "Cut Marks"
inner QCheckBox 616,385 64x20 shown unticked "Inner"
Label21 QLabel 569,94 157x20 shown centre "Leave blank to maximize" hint-font
Label20 QLabel 489,114 68x20 shown right "Rows"
rows QLineEdit 568,114 60x22 shown right ""
Label19 QLabel 636,114 31x20 shown left "Cols"
columns QLineEdit 670,114 60x22 shown right ""
fit_page QCheckBox 741,115 95x18 hidden unticked "Fit to Page"
Label42 QLabel 489,146 68x20 shown right "Scale X"
scale_x QLineEdit 568,146 60x22 shown right ""
unit_label#6 QLabel 633,147 31x20 shown centre "mm"
scale_y QLineEdit 668,146 60x22 shown right ""
percent QCheckBox 741,147 55x20 shown unticked "%"
Label18 QLabel 457,179 100x20 shown right "Gutter X"
xg measure 569,179 60x22 shown right ""
unit_label#4 QLabel 633,179 31x20 shown centre "mm"
yg measure 668,179 60x22 shown right ""
Label16 QLabel 735,179 31x21 shown centre "Y"
Label15 QLabel 478,210 81x20 shown right "Margin Left"
left_margin measure 569,210 60x22 shown right ""
unit_label#5 QLabel 633,210 31x20 shown centre "mm"
bottom_margin measure 668,210 60x22 shown right ""
Label13 QLabel 736,210 52x20 shown left "Bottom"
Label12 QLabel 572,233 157x20 shown centre "Leave blank to centre" hint-font
centre_page QCheckBox 485,256 169x20 shown unticked "Center Individual page"
equal_margins QCheckBox 694,256 114x20 shown unticked "Equal Margins"
mixed QCheckBox 221,385 109x21 shown unticked "Mixed Layout"
duplex QCheckBox 335,385 68x20 shown ticked "Duplex"
auto_rotate QCheckBox 412,385 100x20 shown ticked "Auto Rotate"
flip_back QCheckBox 335,361 113x20 shown unticked "Flip Back Side"
head QCheckBox 520,361 100x20 shown unticked "Head-Head"
turn QCheckBox 695,385 106x20 shown unticked "Work && Turn"
tumble QCheckBox 695,410 121x20 shown unticked "Work && Tumble"
fill_blanks QCheckBox 695,435 100x20 hidden unticked "Fill Blanks"
Label38 QLabel 443,285 37x20 shown right "Job" color: #008A39;
job_desc QLineEdit 489,285 315x22 shown left ""
job_desc_size QLineEdit 807,285 40x22 shown right "10"
Label39 QLabel 524,306 242x20 shown centre "[filename], [page], [pageof], [date] for substitution" hint-font
Label37 QLabel 443,326 37x20 hidden right "Plate" color: #008A39;
plate_desc QLineEdit 489,326 315x22 shown disabled left ""
plate_desc_size QLineEdit 807,326 40x22 shown disabled right "36"
Label40 QLabel 52,307 105x20 hidden right "Job ID Color"
job_color_picker color_picker 164,307 97x20 hidden
job_color QLineEdit 268,307 60x22 hidden left "None"
PushButton7 QPushButton 681,353 80x20 hidden "Load Desc."
PushButton6 QPushButton 770,353 80x20 hidden "Save Desc."
opa QCheckBox 65,393 56x20 shown unticked "OPA"
lmark QCheckBox 133,393 76x20 shown unticked "L Marks"
opalabel4 QLabel 63,416 78x20 shown right "OPA Dia"
opa_dia measure 149,416 40x22 shown right "4.00"
unit_label#10 QLabel 195,417 31x20 shown left "mm"
opalabel1 QLabel 62,442 78x20 shown right "Side Margin"
s_margin measure 148,442 40x22 shown right "3.00"
unit_label#7 QLabel 194,443 31x20 shown left "mm"
opalabel2 QLabel 62,467 78x20 shown right "Top Margin"
t_margin measure 149,467 40x22 shown right "12.50"
unit_label#8 QLabel 194,467 31x20 shown left "mm"
opalabel3 QLabel 60,492 80x20 shown right "White Margin"
w_margin measure 149,492 40x22 shown right "2.00"
unit_label#9 QLabel 194,492 31x20 shown left "mm"
r_mark QCheckBox 485,260 160x20 hidden unticked "Side Reg. Mark Offset"
r_offset measure 646,260 37x22 hidden left "3.00"
unit_label#11 QLabel 687,260 31x20 hidden left "mm"
top_strip QCheckBox 729,260 121x20 hidden unticked "Top Color Strip"
side_lay QCheckBox 182,335 121x20 hidden disabled unticked "Side Lay Marks"
sheet_outline QCheckBox 70,335 100x20 hidden disabled unticked "Sheet Outline"
ScrollLeftButton QToolButton 119,29 16x30 shown disabled ""
ScrollRightButton QToolButton 134,29 16x30 shown ""
copyright_label QLabel 705,560 141x20 shown right "(c) test"
help_button QPushButton 785,19 50x20 shown "HELP"
script_button QPushButton 50,10 80x20 hidden "SCRIPT"
)";

using UpsLayout = UpsWindowTest;

// Compares the window as it opens with kLayout row by row as text, so any change to a control's
// class, place, size, visibility, state or text fails here and names the first table row that
// differs.
TEST_F(UpsLayout, EveryControlStandsAsBefore) {
    // Each test gets its window from the fixture's open(); the reference is only used while the
    // test runs.
    ups& w = open();
    // trimmed() drops the newline just after the raw string's opening and the one before its
    // close, so the first control is entry 0 and no empty entry trails the list; the table rows
    // are then split one per line.
    const QStringList expected = QString::fromUtf8(kLayout).trimmed().split(QLatin1Char('\n'));
    // widget_layout formats the window in the same one-line-per-control form as kLayout, so both
    // sides compare as plain strings.
    const QStringList actual = widget_layout(w);
    // Looping to the longer list makes an added or missing control fail too: QStringList::value(i)
    // gives an empty string past the end, so a control with no table row is compared with "", and
    // a table row with no control is as well.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        // Converting to std::string makes gtest print both rows in full on a mismatch; i + 1
        // counts table rows from 1 as a reader counts them in kLayout.
        EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
    }
}

}  // namespace
