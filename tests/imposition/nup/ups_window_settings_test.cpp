// The handler chains of the n-up window's settings: rows and columns against
// automatic rotation, centring against equal margins, the layout modes and
// their companions, the marks, the job text dialog, the sheet-size sets and
// the "Switch" and "%" controls.
#include "controls/get_input.h"
#include "ups_window_fixture.h"

#include "../../controls/widget_events.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

namespace {

using UpsSettings = UpsWindowTest;

// --- Grid and margins ------------------------------------------------------

TEST_F(UpsSettings, RowsAndColumnsSwitchAutomaticRotation) {
    // Each step sets rows, then columns, then checks: automatic rotation is ticked, with caption
    // "Auto Rotate", only when both fields are empty. "0", a lone space and "abc" count as filled
    // and untick it, with caption "Rotate".
    ups& w = open();
    const struct {
        const char* rows;
        const char* columns;
        bool auto_rotate;
    } steps[] = {
        {"0", "", false},  {"", "", true},   {" ", "", false}, {"", "", true},   {"abc", "", false},
        {"3", "4", false}, {"", "4", false}, {"", "", true},   {"", "2", false}, {"", "", true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.rows) + "|" + s.columns);
        w.rows->setText(s.rows);
        w.columns->setText(s.columns);
        EXPECT_EQ(w.auto_rotate->isChecked(), s.auto_rotate);
        EXPECT_EQ(w.auto_rotate->text(), s.auto_rotate ? "Auto Rotate" : "Rotate");
    }
    // A tick by hand lasts until the next change of either field.
    w.rows->setText("2");
    w.auto_rotate->setChecked(true);
    EXPECT_EQ(w.auto_rotate->text(), "Rotate");
    // Any change to either field sets the tick again from the fields, so the hand tick is lost.
    w.columns->setText("5");
    EXPECT_FALSE(w.auto_rotate->isChecked());
}

// Ticking one of centring or equal margins unticks the other and empties the gutter and margin
// fields. The fields are disabled only when nothing was ticked before; a switch from the other box
// leaves them enabled. Inner is ticked only without a switch, and the sheet centre mark is ticked
// and shown only with centring.
TEST_F(UpsSettings, CentringAndEqualMarginsExcludeEachOther) {
    const struct {
        const char* name;
        bool tick_centre;
        bool other_before;
        bool fields_enabled;
        bool inner;
        bool sheet_centre;
    } cases[] = {
        {"centre alone", true, false, false, true, true},
        {"equal -> centre", true, true, true, false, true},
        {"equal alone", false, false, false, true, false},
        {"centre -> equal", false, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case calls SetUp and TearDown itself, so it starts from fresh fixture state and a
        // newly opened window.
        SetUp();
        ups& w = open();
        QCheckBox* ticked = c.tick_centre ? w.centre_page : w.equal_margins;
        QCheckBox* other = c.tick_centre ? w.equal_margins : w.centre_page;
        if (c.other_before) other->setChecked(true);
        // The fields are filled beforehand so that their emptying is visible.
        for (QLineEdit* f : {w.xg, w.yg, w.left_margin, w.bottom_margin}) f->setText("7");
        ticked->setChecked(true);
        EXPECT_TRUE(ticked->isChecked());
        EXPECT_FALSE(other->isChecked());
        for (QLineEdit* f : {w.xg, w.yg, w.left_margin, w.bottom_margin}) {
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
            EXPECT_EQ(f->isEnabled(), c.fields_enabled) << f->objectName().toStdString();
        }
        EXPECT_EQ(w.inner->isChecked(), c.inner);
        EXPECT_EQ(w.sheet_centre->isChecked(), c.sheet_centre);
        EXPECT_EQ(w.sheet_centre->isHidden(), !c.sheet_centre);
        TearDown();
    }
}

TEST_F(UpsSettings, ClearingCentringKeepsTheMarginsTypedSince) {
    // Unticking centring empties the gutter again but keeps the margin typed while ticked,
    // re-enables the margins, and leaves inner unticked and the centre mark hidden.
    ups& w = open();
    w.centre_page->setChecked(true);
    // Disabled for the operator, but code may still put text in.
    w.left_margin->setText("5");
    w.xg->setText("3");
    w.centre_page->setChecked(false);
    EXPECT_EQ(w.xg->text(), "");
    EXPECT_EQ(w.left_margin->text(), "5");
    EXPECT_TRUE(w.left_margin->isEnabled());
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_TRUE(w.sheet_centre->isHidden());
}

// --- Layout modes ----------------------------------------------------------

TEST_F(UpsSettings, MixedAndHeadDisableTheOtherModes) {
    // Mixed unticks and disables turn, tumble, head and automatic rotation; unticking it enables
    // them again and ticks automatic rotation even though the test had cleared it.
    ups& w = open();
    w.auto_rotate->setChecked(false);
    w.mixed->setChecked(true);
    for (QCheckBox* b : {w.turn, w.tumble, w.head, w.auto_rotate}) {
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    w.mixed->setChecked(false);
    for (QCheckBox* b : {w.turn, w.tumble, w.head, w.auto_rotate}) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.auto_rotate->isChecked());  // ticked again though cleared before

    // Head disables turn, tumble and mixed but leaves automatic rotation enabled; duplex is left
    // alone, so the tick cleared here is still clear after head is unticked.
    w.duplex->setChecked(false);
    w.head->setChecked(true);
    for (QCheckBox* b : {w.turn, w.tumble, w.mixed}) {
        EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_TRUE(w.auto_rotate->isEnabled());
    EXPECT_FALSE(w.duplex->isChecked());
    w.head->setChecked(false);
    for (QCheckBox* b : {w.turn, w.tumble, w.mixed}) EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(w.duplex->isChecked());
}

// Duplex is cleared first so the test can see the turn mode force it back on. Turn clears
// centring, disables mixed and head, ticks automatic rotation, shows and ticks the centre mark and
// fill blanks, locks duplex on and leaves flip back enabled but unticked.
TEST_F(UpsSettings, TurnSetsUpTheWindowAndTumbleTakesOver) {
    ups& w = open();
    w.duplex->setChecked(false);
    w.centre_page->setChecked(true);
    w.turn->setChecked(true);

    EXPECT_FALSE(w.centre_page->isChecked());
    EXPECT_FALSE(w.mixed->isEnabled());
    EXPECT_FALSE(w.head->isEnabled());
    EXPECT_TRUE(w.tumble->isEnabled());
    EXPECT_TRUE(w.auto_rotate->isChecked());
    // The centring's clear reaction hid the mark; the turn mode shows it again.
    EXPECT_TRUE(w.sheet_centre->isChecked());
    EXPECT_FALSE(w.sheet_centre->isHidden());
    EXPECT_TRUE(w.fill_blanks->isChecked());
    EXPECT_FALSE(w.fill_blanks->isHidden());
    EXPECT_TRUE(w.duplex->isChecked());
    EXPECT_FALSE(w.duplex->isEnabled());
    EXPECT_TRUE(w.flip_back->isEnabled());
    EXPECT_FALSE(w.flip_back->isChecked());

    // The operator clears the companions; tumble ticks them again.
    w.fill_blanks->setChecked(false);
    w.sheet_centre->setChecked(false);
    // Tumble takes turn's place: turn is unticked but stays enabled, and the cleared companions
    // are ticked again.
    w.tumble->setChecked(true);
    EXPECT_FALSE(w.turn->isChecked());
    EXPECT_TRUE(w.turn->isEnabled());
    EXPECT_FALSE(w.mixed->isEnabled());
    EXPECT_TRUE(w.fill_blanks->isChecked());
    EXPECT_TRUE(w.sheet_centre->isChecked());
    EXPECT_FALSE(w.duplex->isEnabled());

    // With neither mode ticked, mixed, head and duplex are enabled again, duplex stays ticked, and
    // the centre mark is unticked and hidden; fill blanks is only hidden.
    w.tumble->setChecked(false);
    EXPECT_TRUE(w.mixed->isEnabled());
    EXPECT_TRUE(w.head->isEnabled());
    EXPECT_TRUE(w.duplex->isChecked());
    EXPECT_TRUE(w.duplex->isEnabled());
    EXPECT_FALSE(w.sheet_centre->isChecked());
    EXPECT_TRUE(w.sheet_centre->isHidden());
    EXPECT_TRUE(w.fill_blanks->isHidden());
    EXPECT_TRUE(w.fill_blanks->isChecked());  // hidden, tick unchanged
}

// Turn is ticked before centring here; clearing turn unticks and hides the centre mark even though
// centring alone would have shown it.
TEST_F(UpsSettings, ClearingTurnHidesTheCentreMarkEvenWhileCentring) {
    ups& w = open();
    w.turn->setChecked(true);
    w.centre_page->setChecked(true);
    EXPECT_FALSE(w.sheet_centre->isHidden());
    w.turn->setChecked(false);
    EXPECT_TRUE(w.centre_page->isChecked());
    EXPECT_FALSE(w.sheet_centre->isChecked());
    EXPECT_TRUE(w.sheet_centre->isHidden());
}

// Unticking duplex unticks and disables flip back; ticking duplex again enables it without putting
// its tick back.
TEST_F(UpsSettings, DuplexControlsFlipBack) {
    ups& w = open();
    w.flip_back->setChecked(true);
    w.duplex->setChecked(false);
    EXPECT_FALSE(w.flip_back->isChecked());
    EXPECT_FALSE(w.flip_back->isEnabled());
    w.duplex->setChecked(true);
    EXPECT_TRUE(w.flip_back->isEnabled());
    EXPECT_FALSE(w.flip_back->isChecked());
}

// --- Marks and job text ----------------------------------------------------

TEST_F(UpsSettings, ClearingCutMarksClearsInnerForGood) {
    // Unticking cut marks unticks inner, and inner ticked later does not tick cut marks; ticking
    // cut marks again leaves inner unticked.
    ups& w = open();
    w.inner->setChecked(true);
    w.cut_marks->setChecked(false);
    EXPECT_FALSE(w.inner->isChecked());
    w.inner->setChecked(true);
    EXPECT_FALSE(w.cut_marks->isChecked());
    w.inner->setChecked(false);
    w.cut_marks->setChecked(true);
    EXPECT_FALSE(w.inner->isChecked());
}

// Each picker row sets the hidden cut colour field to its CMYK text, and "None" to "None".
TEST_F(UpsSettings, CutColourFollowsItsPickerAndSurvivesAnUnknownName) {
    ups& w = open();
    const struct {
        const char* row;
        const char* value;
    } rows[] = {{"Magenta", "0 1 0 0"}, {"None", "None"}, {"Cyan", "1 0 0 0"}, {"Black", "0 0 0 1"}};
    for (const auto& r : rows) {
        choose("cut_color_picker", r.row);
        EXPECT_EQ(w.cut_mark_color->text(), r.value) << r.row;
    }
    // Yellow sets "0 0 1 0" first; the unknown "Mauve" leaves the picker with no row (index -1)
    // and keeps that last colour.
    choose("cut_color_picker", "Yellow");
    w.cut_color_picker->set_color("Mauve");
    EXPECT_EQ(w.cut_color_picker->currentIndex(), -1);
    EXPECT_EQ(w.cut_mark_color->text(), "0 0 1 0");
}

TEST_F(UpsSettings, OpaAndLMarksExcludeEachOther) {
    const struct {
        const char* unit;
        const char* two_mm;
    } units[] = {{"mm", "2.00"}, {"in", "0.08"}, {"pt", "5.67"}, {"cm", "0.20"}};
    // For each unit, ticking OPA puts 2 mm into the white margin, shown in that unit: 2 / 25.4 =
    // 0.0787 in shows 0.08, 2 x 72 / 25.4 = 5.669 pt shows 5.67, and 0.20 cm.
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        // SetUp runs before the unit is set, so the reset cannot undo it and the window opens in
        // that unit.
        SetUp();
        Module1::pref_unit = u.unit;
        ups& w = open();
        w.w_margin->setText("5.00");
        w.opa->setChecked(true);
        EXPECT_EQ(w.w_margin->text(), u.two_mm);

        // L marks untick OPA, rename the diameter label "Mark Length", and empty and disable the
        // white margin.
        w.lmark->setChecked(true);
        EXPECT_FALSE(w.opa->isChecked());
        EXPECT_EQ(w.opalabel4->text(), "Mark Length");
        EXPECT_EQ(w.w_margin->text(), "");
        EXPECT_FALSE(w.w_margin->isEnabled());

        w.opa->setChecked(true);
        EXPECT_FALSE(w.lmark->isChecked());
        EXPECT_EQ(w.opalabel4->text(), "OPA Dia");
        EXPECT_EQ(w.w_margin->text(), u.two_mm);
        EXPECT_TRUE(w.w_margin->isEnabled());

        // Clearing OPA keeps whatever the white margin holds.
        w.w_margin->setText("1.50");
        w.opa->setChecked(false);
        EXPECT_EQ(w.w_margin->text(), "1.50");

        // Unticking L marks restores the OPA label and the 2 mm white margin even though OPA stays
        // unticked.
        w.lmark->setChecked(true);
        w.lmark->setChecked(false);
        EXPECT_EQ(w.opalabel4->text(), "OPA Dia");
        EXPECT_EQ(w.w_margin->text(), u.two_mm);
        EXPECT_TRUE(w.w_margin->isEnabled());
        EXPECT_EQ(w.opa_dia->text().isEmpty(), false);
        TearDown();
    }
}

// Clicks "Job" and, once the text dialog is up, runs `act` on it.
void click_job_label(ups& w, std::function<void(get_input*)> act) {
    // when_modal_shows runs the callback once the modal dialog is up; qobject_cast gives null when
    // the modal is not a get_input, which the callers assert against.
    widget_events::when_modal_shows([act](QWidget* modal) { act(qobject_cast<get_input*>(modal)); });
    // A left press at (3, 3), inside the 37 x 20 "Job" label, is what opens the dialog; sendEvent
    // delivers it at once, so the callback has run by the time this returns.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w.Label38, &press);
}

TEST_F(UpsSettings, JobLabelEditsTheJobTextInTheTextDialog) {
    ups& w = open();
    QString shown_at_open = "unset";
    // The dialog opens on the current job text, which is empty at first.
    click_job_label(w, [&](get_input* dialog) {
        ASSERT_NE(dialog, nullptr);
        shown_at_open = dialog->TextArea1->toPlainText();
        dialog->TextArea1->setPlainText("[filename] (1");
        // With the bracket check still on, the unpaired "(" is refused with a message and the
        // dialog stays open; once the check is unticked the same text is accepted.
        dialog->PushButton1->click();  // refused: brackets do not pair up
        dialog->brackets->setChecked(false);
        dialog->PushButton1->click();
    });
    EXPECT_EQ(shown_at_open, "");
    EXPECT_EQ(w.job_desc->text(), "[filename] (1");
    EXPECT_EQ(messages, QStringList{"Brackets are not balanced."});

    // PushButton2 closes without taking the text, so the job text from the first dialog stays.
    click_job_label(w, [](get_input* dialog) {
        ASSERT_NE(dialog, nullptr);
        dialog->TextArea1->setPlainText("thrown away");
        dialog->PushButton2->click();
    });
    EXPECT_EQ(w.job_desc->text(), "[filename] (1");
}

// --- Sheet-size sets, Switch and % ----------------------------------------

void add_set(const QString& name, const QString& record) {
    // The two lists are parallel: a set's name and its '\r'-separated "name:key:value" record must
    // sit at the same index.
    Module1::default_group_name.append(name);
    Module1::default_group_val.append(record);
}

// The first set is applied at opening and its inch values are converted to millimetres: 12.6 x
// 25.4 = 320.04, 17.5 x 25.4 = 444.50, 0.1 x 25.4 = 2.54. The set list has one entry ahead of the
// two sets, which puts the first set at index 1; the plate list adds "None" to the single plate.
TEST_F(UpsSettings, FirstSheetSetIsAppliedAtOpeningWithUnitConversion) {
    add_set("Press A",
            "Press A:type:sheet\rPress A:pref_unit:in\rPress A:sh_wd:12.6\rPress A:sh_ht:18\r"
            "Press A:prt_wd:12\rPress A:prt_ht:17.5\rPress A:bleed:0.1\r"
            "Press A:bleed_length:0.25\rPress A:bleed_offset:-0.1\rPress A:cut_mark_color:Cyan");
    add_set("Other", "Other:sh_wd:100");
    Module1::default_plate_name = {"Plate 1"};
    ups& w = open();
    EXPECT_EQ(w.set_names->count(), 3);
    EXPECT_EQ(w.set_names->currentIndex(), 1);
    EXPECT_EQ(w.plate_names->count(), 2);
    EXPECT_EQ(w.plate_names->currentText(), "None");
    EXPECT_EQ(w.sh_wd->text(), "320.04");
    EXPECT_EQ(w.sh_ht->text(), "457.20");
    EXPECT_EQ(w.prt_wd->text(), "304.80");
    EXPECT_EQ(w.prt_ht->text(), "444.50");
    EXPECT_EQ(w.bleed->text(), "2.54");
    EXPECT_EQ(w.bleed_length->text(), "6.35");
    EXPECT_EQ(w.bleed_offset->text(), "-2.54");
    EXPECT_EQ(w.cut_color_picker->currentText(), "Cyan");
    EXPECT_EQ(w.cut_mark_color->text(), "1 0 0 0");
}

// The mm lengths come from the opening unit; 45 cm gives 450.00 and "BLEED" 0.3 cm gives 3.00, so
// keys match in any letter case.
TEST_F(UpsSettings, ApplyingASetFollowsItsLinesInOrder) {
    // A length before the unit line counts as already in the preferred unit;
    // margins are emptied by empty values and kept when absent; an empty value
    // with a unit empties its field; other keys are ignored.
    add_set("A",
            "A:sh_wd:500\rA:pref_unit:cm\rA:sh_ht:45\rA:prt_wd:\rA:left_margin:\r"
            "A:pl_wd:99\rA:BLEED:0.3\rB:prt_ht:1");
    add_set("NoMargins", "NoMargins:pref_unit:mm\rNoMargins:sh_wd:700");
    add_set("Odd:Name", "Odd:Name:sh_wd:111");
    ups& w = open();
    EXPECT_EQ(w.sh_wd->text(), "500.00");
    EXPECT_EQ(w.sh_ht->text(), "450.00");
    EXPECT_EQ(w.prt_wd->text(), "");
    EXPECT_EQ(w.prt_ht->text(), "450.00");  // the line of another set does not count
    EXPECT_EQ(w.left_margin->text(), "");
    EXPECT_EQ(w.bleed->text(), "3.00");

    w.left_margin->setText("12.00");
    w.bottom_margin->setText("8.00");
    // A set that names no margins leaves the margins the operator typed.
    choose("set_names", "NoMargins");
    EXPECT_EQ(w.sh_wd->text(), "700.00");
    EXPECT_EQ(w.left_margin->text(), "12.00");
    EXPECT_EQ(w.bottom_margin->text(), "8.00");

    w.rows->setText("3");
    // A set name holding a colon does not match its own line, so the sheet width stays 700.00, but
    // choosing it still empties rows, which ticks automatic rotation again.
    choose("set_names", "Odd:Name");
    EXPECT_EQ(w.sh_wd->text(), "700.00");
    EXPECT_EQ(w.rows->text(), "");
    EXPECT_TRUE(w.auto_rotate->isChecked());
    EXPECT_EQ(w.auto_rotate->text(), "Auto Rotate");
}

// Here the form is in inches. A set named "custom" applies the built-in sheet: 320 mm / 25.4 =
// 12.598 shows 12.60; later 475 mm shows 18.70, 450 mm shows 17.72 and the 1 mm cut mark shows
// 0.04.
TEST_F(UpsSettings, CustomPutsBackTheBuiltInSheet) {
    Module1::pref_unit = "in";
    add_set("custom", "custom:pref_unit:mm\rcustom:sh_wd:999");
    add_set("Big", "Big:pref_unit:mm\rBig:sh_wd:999\rBig:cut_mark_color:Magenta");
    ups& w = open();
    EXPECT_EQ(w.set_names->currentText(), "custom");
    EXPECT_EQ(w.sh_wd->text(), "12.60");  // a set named custom applies the built-in sheet
    choose("set_names", "Big");
    EXPECT_EQ(w.cut_mark_color->text(), "0 1 0 0");
    // Typing a sheet size by hand does not move the set choice away from Big.
    w.sh_wd->setText("30");
    EXPECT_EQ(w.set_names->currentText(), "Big");
    w.columns->setText("2");
    // Choosing "Custom" restores the built-in sheet, empties the grid and puts the cut colour back
    // to black, undoing Big's Magenta.
    choose("set_names", "Custom");
    EXPECT_EQ(w.sh_wd->text(), "12.60");
    EXPECT_EQ(w.sh_ht->text(), "18.70");
    EXPECT_EQ(w.prt_wd->text(), "12.20");
    EXPECT_EQ(w.prt_ht->text(), "17.72");
    EXPECT_EQ(w.bleed_length->text(), "0.04");
    EXPECT_EQ(w.columns->text(), "");
    EXPECT_EQ(w.cut_mark_color->text(), "0 0 0 1");
}

// The unknown colour in Pink, applied at opening, leaves the picker with no row and the default
// black; "magenta" in lower case still matches, and Pink then keeps the Magenta value.
TEST_F(UpsSettings, SetWithAnUnknownColourKeepsTheCutColour) {
    add_set("Pink", "Pink:cut_mark_color:Pink");
    add_set("Magenta", "Magenta:cut_mark_color:magenta");
    ups& w = open();
    EXPECT_EQ(w.cut_color_picker->currentIndex(), -1);
    EXPECT_EQ(w.cut_mark_color->text(), "0 0 0 1");
    choose("set_names", "Magenta");
    EXPECT_EQ(w.cut_mark_color->text(), "0 1 0 0");
    choose("set_names", "Pink");
    EXPECT_EQ(w.cut_mark_color->text(), "0 1 0 0");
}

// Switch exchanges width and height as text, an empty field included, for both sheet and print
// area; twice restores the start, and the set choice becomes "Custom".
TEST_F(UpsSettings, SwitchExchangesWidthAndHeightAsTyped) {
    ups& w = open();
    w.sh_ht->setText("");
    w.prt_wd->setText("200");
    const QStringList before{w.sh_wd->text(), w.sh_ht->text(), w.prt_wd->text(), w.prt_ht->text()};
    w.BevelButton1->click();
    EXPECT_EQ(w.sh_wd->text(), "");
    EXPECT_EQ(w.sh_ht->text(), before[0]);
    EXPECT_EQ(w.prt_wd->text(), before[3]);
    EXPECT_EQ(w.prt_ht->text(), "200");
    w.BevelButton1->click();
    EXPECT_EQ((QStringList{w.sh_wd->text(), w.sh_ht->text(), w.prt_wd->text(), w.prt_ht->text()}), before);
    EXPECT_EQ(w.set_names->currentText(), "Custom");
}

// "%" relabels only unit label 6 and leaves the scale's text as typed, with no conversion; the
// other eleven labels keep the form's unit, and unticking puts "cm" back.
TEST_F(UpsSettings, PercentSwitchesOnlyTheScaleUnitCaption) {
    Module1::pref_unit = "cm";
    ups& w = open();
    w.scale_x->setText("50");
    w.percent->setChecked(true);
    EXPECT_EQ(w.unit_label(6)->text(), "%");
    EXPECT_EQ(w.scale_x->text(), "50");
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(w.unit_label(i)->text(), "cm") << i;
    w.percent->setChecked(false);
    EXPECT_EQ(w.unit_label(6)->text(), "cm");
}

}  // namespace
