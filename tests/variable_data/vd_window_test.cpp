/*
 * Checks the state the variable-data window opens in and the unit it restores on close. It checks
 * the empty row table with millimetre headings, the default face, style and colours, All Pages
 * selected, and the hidden popups and gradient controls.
 */
#include "controls/color_picker.h"
#include "vd_window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

using VdOpenTest = VdWindowTest;

// "Frutiger" is not among the fixture's three fonts. The popup still lists all three but selects
// none (index -1).
TEST_F(VdOpenTest, WithoutTheDefaultFontTheFacePopupOpensWithNoRow) {
    Module1::default_font = "Frutiger";
    variable_data& w = open();
    EXPECT_EQ(w.font_name->count(), 3);
    EXPECT_EQ(w.font_name->currentIndex(), -1);
}

TEST_F(VdOpenTest, OpensEmptyInMillimetresAndClosesBackToTheUnitFound) {
    // The unit is "in" before opening. The window switches it to "mm" while it is open, and
    // closing puts back "in" and removes its key from openwindows.
    Module1::pref_unit = "in";
    variable_data& w = open();
    EXPECT_EQ(w.windowTitle(), "Variable Data");
    EXPECT_EQ(Module1::pref_unit, "mm");
    EXPECT_EQ(w.TabPanel1()->count(), 2);
    EXPECT_EQ(w.TabPanel1()->tabText(0), "VARIABLE DATA");
    EXPECT_EQ(w.TabPanel1()->tabText(1), "PDF VIEW");
    EXPECT_EQ(w.variable_box->rowCount(), 0);
    EXPECT_EQ(headings(w), (QStringList{"Type", "X (mm)", "Y (mm)", "Align", "Angle", "Max.Wd", "Leading",
                                        "Text", "Font", "Size", "Color"}));
    EXPECT_EQ(w.crow, -1);
    EXPECT_EQ(w.font_name->currentText(), "Arial");
    EXPECT_EQ(w.font_type->currentText(), "Normal");
    EXPECT_EQ(w.text_color_picker->currentText(), "Black");
    EXPECT_EQ(w.stroke_color_picker->currentText(), "None");
    EXPECT_EQ(w.text_col->text(), "0 0 0 1");
    EXPECT_EQ(w.stroke_col->text(), "None");
    EXPECT_TRUE(w.odd_even(2)->isChecked());
    // Screen order All, Odd, Even, Selected; the indexes name the modes.
    const QStringList captions{"Odd Pages", "Even Pages", "All Pages", "Selected"};
    // Index order is Odd, Even, All, Selected, so index 2 is All Pages even though it stands left
    // of Odd Pages.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.odd_even(i)->text(), captions.at(i));
    EXPECT_LT(w.odd_even(2)->x(), w.odd_even(0)->x());
    // Only columns 0 to 9 are checked; the Color column has no width here.
    const int widths[] = {80, 60, 60, 45, 50, 55, 55, 180, 35, 50};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(w.variable_box->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(w.TabPanel1()->geometry(), QRect(50, 29, 800, 519));
    EXPECT_EQ(w.size(), QSize(900, 600));
    EXPECT_TRUE(w.field_names->isHidden());
    EXPECT_TRUE(w.vtext_align->isHidden());
    EXPECT_FALSE(w.htext_align->isHidden());
    EXPECT_TRUE(w.progress->isHidden());
    EXPECT_EQ(w.gradient_box->rowCount(), 0);
    EXPECT_FALSE(w.linear->isEnabled());
    EXPECT_TRUE(w.ang_menu->isHidden());
    EXPECT_TRUE(w.ang_rad->isHidden());
    EXPECT_EQ(w.ang_rad->text(), "");

    w.close();
    EXPECT_EQ(Module1::pref_unit, "in");
    EXPECT_FALSE(Module1::openwindows.contains("variable_data"));
}

}  // namespace
