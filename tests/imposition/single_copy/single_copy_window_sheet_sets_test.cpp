// Sheet sets in the single-copy window: the popup, a set applied with its
// lengths converted into the preferred unit, and the built-in "Custom" sheet.
#include "single_copy_window_fixture.h"

#include "controls/widget_events.h"
#include "shared/sheet_set.h"

namespace {

// Sets stored in mm and in inches while the window works in cm; opening applies the first stored
// set, SRA3, converting each length: 320 mm gives 32.00 cm and 3 mm of bleed gives 0.30.
TEST_F(SingleCopyWindowTest, FirstStoredSetIsAppliedAtOpening) {
    Module1::pref_unit = QStringLiteral("cm");
    add_sheet_set(QStringLiteral("SRA3"),
                  {"pref_unit:mm", "sh_wd:320.00", "sh_ht:450.00", "prt_wd:310.00", "prt_ht:440.00",
                   "bleed:3.00", "bleed_length:5.00", "bleed_offset:2.00", "cut_mark_color:Cyan"});
    add_sheet_set(QStringLiteral("Letter"), {"pref_unit:in", "sh_wd:8.5", "sh_ht:11"});
    Module1::default_plate_name << QStringLiteral("GTO");
    single_copy& w = open();

    // "Custom" plus the two stored sets, in stored order.
    ASSERT_EQ(w.set_names->count(), 3);
    EXPECT_EQ(w.set_names->itemText(0), "Custom");
    EXPECT_EQ(w.set_names->currentText(), "SRA3");
    EXPECT_EQ(w.sh_wd->text(), "32.00");
    EXPECT_EQ(w.sh_ht->text(), "45.00");
    EXPECT_EQ(w.prt_wd->text(), "31.00");
    EXPECT_EQ(w.prt_ht->text(), "44.00");
    EXPECT_EQ(w.bleed->text(), "0.30");
    EXPECT_EQ(w.bleed_length->text(), "0.50");
    EXPECT_EQ(w.bleed_offset->text(), "0.20");
    // The colour name picks the chooser row and the row gives the ink: Cyan becomes "1 0 0 0".
    EXPECT_EQ(w.cut_color_picker->currentText(), "Cyan");
    EXPECT_EQ(w.cut_mark_color->text(), "1 0 0 0");
    EXPECT_EQ(w.sh_wd->selectedText(), "32.00");

    // Plates are listed but "None" stays chosen: no plate reaches the writer.
    ASSERT_EQ(w.plate_names->count(), 2);
    EXPECT_EQ(w.plate_names->currentText(), "None");
    EXPECT_EQ(w.plate_label->text(), "");
    // A stored set fixes the sheet: no automatic sheet size.
    EXPECT_FALSE(w.auto_sheet->isEnabled());
}

TEST_F(SingleCopyWindowTest, ChoosingASetConvertsFromItsUnitAndEmptiesTheGrid) {
    add_sheet_set(QStringLiteral("Letter"),
                  {"pref_unit:in", "sh_wd:8.5", "sh_ht:11", "prt_wd:8", "prt_ht:10.5", "cut_mark_color:Red"});
    single_copy& w = open();
    // Starts from the built-in sheet, then types margin, gutter, grid and bleed, none of which the
    // Letter set names.
    choose("set_names", QStringLiteral("Custom"));
    w.left_margin->setText(QStringLiteral("7.00"));
    w.xg->setText(QStringLiteral("1.00"));
    w.rows->setText(QStringLiteral("2"));
    w.columns->setText(QStringLiteral("3"));
    w.bleed->setText(QStringLiteral("4.00"));

    // Inches to mm at 25.4 mm an inch: 8.5 gives 215.90, 11 gives 279.40, 8 gives 203.20 and 10.5
    // gives 266.70.
    choose("set_names", QStringLiteral("Letter"));
    EXPECT_EQ(w.sh_wd->text(), "215.90");
    EXPECT_EQ(w.sh_ht->text(), "279.40");
    EXPECT_EQ(w.prt_wd->text(), "203.20");
    EXPECT_EQ(w.prt_ht->text(), "266.70");
    EXPECT_EQ(w.cut_mark_color->text(), "0 1 1 0");
    // What the set does not mention keeps its text; the grid is always emptied.
    EXPECT_EQ(w.left_margin->text(), "7.00");
    EXPECT_EQ(w.xg->text(), "1.00");
    EXPECT_EQ(w.bleed->text(), "4.00");
    EXPECT_EQ(w.rows->text(), "");
    EXPECT_EQ(w.columns->text(), "");
    // Emptying both grid fields also ticks Auto Rotate, as typing into the grid does.
    EXPECT_TRUE(w.auto_rotate->isChecked());

    // "Custom" puts the built-in sheet back over anything typed.
    w.sh_wd->setText(QStringLiteral("999"));
    w.rows->setText(QStringLiteral("4"));
    // Unlike a stored set, Custom also resets fields it has no key for: the margin empties, bleed
    // becomes 0.00, the grid empties and the colour returns to Black.
    choose("set_names", QStringLiteral("Custom"));
    EXPECT_EQ(w.sh_wd->text(), "320.00");
    EXPECT_EQ(w.sh_ht->text(), "475.00");
    EXPECT_EQ(w.prt_wd->text(), "315.00");
    EXPECT_EQ(w.prt_ht->text(), "450.00");
    EXPECT_EQ(w.left_margin->text(), "");
    EXPECT_EQ(w.bleed->text(), "0.00");
    EXPECT_EQ(w.rows->text(), "");
    EXPECT_EQ(w.cut_color_picker->currentText(), "Black");
    EXPECT_EQ(w.cut_mark_color->text(), "0 0 0 1");
    // Only a stored set disables automatic sheet size; Custom enables it again.
    EXPECT_TRUE(w.auto_sheet->isEnabled());
}

TEST_F(SingleCopyWindowTest, SetsNamedLikeCustomOrTwiceApplyTheFirstMeaning) {
    // Popup order is Custom, Big, CUSTOM, Big: stored sets keep their order and duplicate names
    // are all listed.
    add_sheet_set(QStringLiteral("Big"), {"pref_unit:mm", "sh_wd:700"});
    add_sheet_set(QStringLiteral("CUSTOM"), {"pref_unit:mm", "sh_wd:100"});
    add_sheet_set(QStringLiteral("Big"), {"pref_unit:mm", "sh_wd:800"});
    single_copy& w = open();
    EXPECT_EQ(w.sh_wd->text(), "700.00");
    // The name matches "Custom" regardless of case, so this row gives the built-in 320 sheet, not
    // the stored 100.
    w.set_names->setCurrentIndex(2);  // "CUSTOM": the built-in sheet
    EXPECT_EQ(w.sh_wd->text(), "320.00");
    // The lookup by name finds the first record called Big, so the 800 of the second is never
    // applied.
    w.set_names->setCurrentIndex(3);  // the second "Big": the first one's values
    EXPECT_EQ(w.sh_wd->text(), "700.00");
}

TEST_F(SingleCopyWindowTest, SetWithAnUnknownColourNameKeepsTheCutColour) {
    // An edited defaults file may name a colour the chooser does not list.
    add_sheet_set(QStringLiteral("Odd"), {"pref_unit:mm", "sh_wd:500", "cut_mark_color:Purple"});
    add_sheet_set(QStringLiteral("Red"), {"cut_mark_color:Red"});
    single_copy& w = open();
    EXPECT_EQ(w.sh_wd->text(), "500.00");
    EXPECT_EQ(w.cut_color_picker->currentIndex(), -1);
    EXPECT_EQ(w.cut_mark_color->text(), "0 0 0 1");

    choose("set_names", QStringLiteral("Red"));
    EXPECT_EQ(w.cut_mark_color->text(), "0 1 1 0");
    // Odd's unknown colour leaves Red's ink from the previous set in place rather than resetting
    // it.
    choose("set_names", QStringLiteral("Odd"));
    EXPECT_EQ(w.cut_mark_color->text(), "0 1 1 0");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SingleCopyWindowTest, SetWithCustomColourAsksForItEachTime) {
    add_sheet_set(QStringLiteral("Spot"), {"cut_mark_color:Custom"});
    add_sheet_set(QStringLiteral("Spot2"), {"cut_mark_color:Custom"});
    Module1::cmyk = QStringLiteral("0.5 0 0 0");
    int asked = 0;
    // Each showing of the custom colour dialog is counted and closed at once; the field then takes
    // Module1::cmyk.
    widget_events::when_modal_shows([&asked](QWidget* modal) {
        ++asked;
        modal->close();
    });
    single_copy& w = open();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.cut_mark_color->text(), "0.5 0 0 0");

    Module1::cmyk = QStringLiteral("0 0.5 0 0");
    widget_events::when_modal_shows([&asked](QWidget* modal) {
        ++asked;
        modal->close();
    });
    // Spot2 asks again although the chooser row does not change, and takes the new Module1::cmyk.
    choose("set_names", QStringLiteral("Spot2"));  // the row stays on Custom
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(w.cut_mark_color->text(), "0 0.5 0 0");
}

TEST(SheetSetRecord, ChangesInRecordOrder) {
    // Module1 holds global state; resetting it at the start and the end keeps this test apart from
    // the window tests.
    Module1::reset_state();
    Module1::pref_unit = QStringLiteral("mm");
    // Lines are joined with CR LF; each is name:key:value, and only lines whose name matches A3,
    // regardless of case, give changes.
    const QString record =
        QStringList{
            "A3:type:sheet",
            "A3:sh_wd:42",  // before any unit: kept, reformatted
            "A3:pref_unit:cm",
            "A3:sh_ht:29.7",
            "A3:left_margin:",  // empty margin: empties the field
            "A3:bottom_margin:1",
            "A3:bleed:",     // no value: the unit alone empties it
            "B4:prt_wd:10",  // another set's line
            "A3:pl_wd:99",   // plate key: ignored
            "a3:cut_mark_color:Blue:extra",
        }
            .join(QStringLiteral("\r\n"));
    // Trace, starting in mm: 42 becomes 42.00; after pref_unit:cm, 29.7 becomes 297.00 and 1
    // becomes 10.00; empty values give empty text; the type line, the B4 line and the plate key
    // give nothing; the a3 line matches and its fourth field is dropped.
    const auto changes = Module1::sheet_set_changes(record, QStringLiteral("A3"));
    QStringList got;
    for (const auto& c : changes) got << c.key + QLatin1Char('=') + c.text;
    EXPECT_EQ(got.join(QLatin1Char('|')).toStdString(),
              "sh_wd=42.00|sh_ht=297.00|left_margin=|bottom_margin=10.00|bleed=|cut_mark_color=Blue");

    // A line with two fields parses with an empty value.
    const auto line = Module1::parse_defaults_line(QStringLiteral("x:key"));
    EXPECT_EQ(line.name, "x");
    EXPECT_EQ(line.key, "key");
    EXPECT_EQ(line.value, "");
    // An unknown set name gives an empty record.
    EXPECT_EQ(Module1::sheet_set_record(QStringLiteral("missing")), "");
    Module1::reset_state();
}

}  // namespace
