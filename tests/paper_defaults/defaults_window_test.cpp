// Opening and closing the paper-defaults window, its font controls, the unit
// change and the plate records.
#include "paper_defaults/defaults_fixture.h"

#include <QDir>
#include <QTabWidget>

namespace {

using DefaultsOpen = DefaultsWindowTest;

// With no defaults file, the set name and the four sizes are blank, bleed is 0.00 and both
// cut-mark lengths are 1.00 in millimetres, and Save starts disabled.
TEST_F(DefaultsOpen, WithoutAFileItOpensOnANewSetAndClosesWithoutAQuestion) {
    defaults& w = open();
    EXPECT_EQ(w.windowTitle(), "DEFAULTS");
    EXPECT_EQ(w.TabPanel1()->tabText(0), "DEFAULTS");
    EXPECT_EQ(w.set_name->text(), "");
    EXPECT_EQ(lengths(), (QStringList{"", "", "", "", "0.00", "1.00", "1.00"}));
    EXPECT_EQ(w.cut_color_picker->currentText(), "Black");
    // Twelve colour choices; Black is mirrored as the four numbers 0 0 0 1 in the hidden
    // cut_mark_color field.
    EXPECT_EQ(w.cut_color_picker->count(), 12);
    EXPECT_EQ(w.cut_mark_color->text(), "0 0 0 1");
    EXPECT_EQ(w.paper_names->rowCount(), 0);
    EXPECT_EQ(w.paper_names->horizontalHeaderItem(0)->text(), "Paper Size");
    EXPECT_FALSE(w.save_button->isEnabled());
    EXPECT_TRUE(w.UpDownArrows1->isEnabled());
    EXPECT_EQ(w.font_menu->currentText(), "Arial");
    EXPECT_EQ(w.font_size->text(), "10");
    EXPECT_EQ(w.style_menu->currentText(), "Normal");
    EXPECT_EQ(w.unit->count(), 4);
    EXPECT_EQ(w.unit->currentText(), "mm");
    EXPECT_EQ(w.copyright_label()->objectName(), "Label2");
    EXPECT_NE(w.copyright_label()->text(), Module1::copyright);  // the form's own notice
    // These controls exist but stay hidden, including the plate fields and the plate list.
    for (const char* hidden : {"cut_mark_color", "Label7", "style_menu", "font_size", "pl_wd", "pl_ht",
                               "pl_o", "pl_g", "plate_names", "Label33", "Label5"}) {
        EXPECT_TRUE(w.control(hidden)->isHidden()) << hidden;
    }
    EXPECT_TRUE(w.unit_label(4)->isHidden());
    // unit_label gives null for an index with no such label.
    EXPECT_EQ(w.unit_label(6), nullptr);

    EXPECT_TRUE(close_window());
    EXPECT_TRUE(questions.isEmpty());
    // Closing also removes the window from the shared list of open windows.
    EXPECT_TRUE(Module1::openwindows.isEmpty());
    EXPECT_FALSE(QFile::exists(Module1::defaults_folder));  // closing writes nothing
}

TEST_F(DefaultsOpen, ANewSetShowsOneMillimetreInThePreferredUnit) {
    // While the window opens its fields are still in millimetres; the cut-mark
    // length of a new set must not be converted twice on the way.
    struct {
        const char* unit;
        const char* one_mm;
    } cases[] = {{"mm", "1.00"}, {"in", "0.04"}, {"cm", "0.10"}, {"pt", "2.83"}};
    for (const auto& c : cases) {
        Module1::pref_unit = c.unit;
        defaults& w = open();
        EXPECT_EQ(w.unit->currentText(), c.unit);
        EXPECT_EQ(w.unit_label(3)->text(), c.unit);
        EXPECT_EQ(w.bleed_length->text(), c.one_mm) << c.unit;
        EXPECT_EQ(w.bleed_offset->text(), c.one_mm) << c.unit;
        EXPECT_EQ(w.bleed->text(), "0.00");
        ASSERT_TRUE(close_window());
        // Deferred deletes are flushed so the closed window is destroyed before the next open in
        // the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing leaves the preferred unit as it was set before opening.
        EXPECT_EQ(Module1::pref_unit, c.unit);
    }
}

// When the first stored set uses a unit other than the preferred one, the window takes that unit
// and shows the stored numbers unconverted. It records the unit as start_unit, and the unit stays
// the preferred one after closing.
TEST_F(DefaultsOpen, AFirstSetInAnotherUnitBecomesThePreferredUnit) {
    struct {
        const char* set_unit;
        const char* shown_width;
    } cases[] = {{"in", "25.98"}, {"pt", "1870.87"}, {"cm", "66.00"}};
    for (const auto& c : cases) {
        Module1::pref_unit = "mm";
        write_defaults({sheet_set("First", c.set_unit,
                                  {c.shown_width, "18.90", "25.00", "17.91", "0.00", "0.04", "1.00"}),
                        a4()});
        defaults& w = open();
        EXPECT_EQ(w.set_name->text(), "First");
        EXPECT_EQ(selected(w.paper_names), 0);
        EXPECT_EQ(w.unit->currentText(), c.set_unit) << c.set_unit;
        EXPECT_EQ(w.unit_label(0)->text(), c.set_unit);
        EXPECT_EQ(w.sh_wd->text(), c.shown_width);
        EXPECT_EQ(w.start_unit, c.set_unit);
        // Taking over the set's unit does not count as an unsaved change.
        EXPECT_FALSE(w.save_button->isEnabled());
        ASSERT_TRUE(close_window());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Module1::pref_unit, c.set_unit);
    }
}

// A set stored in millimetres is converted to the preferred inches: 210/25.4 gives 8.27 and
// 297/25.4 gives 11.69.
TEST_F(DefaultsOpen, AFirstSetInMillimetresIsShownInThePreferredUnit) {
    Module1::pref_unit = "in";
    write_defaults({a4()});
    defaults& w = open();
    EXPECT_EQ(w.unit->currentText(), "in");
    EXPECT_EQ(lengths(), (QStringList{"8.27", "11.69", "8.27", "11.69", "0.00", "0.04", "0.04"}));
    EXPECT_EQ(w.start_unit, "in");
    ASSERT_TRUE(close_window());
    EXPECT_EQ(Module1::pref_unit, "in");
}

// A directory at the defaults path makes the read fail. The window reports it and empties the
// group lists left from before, so no stale set is listed.
TEST_F(DefaultsOpen, ADefaultsFileThatCannotBeReadIsReported) {
    Module1::default_group_name = QStringList{"stale"};
    Module1::default_group_val = QStringList{"stale:type:sheet"};
    ASSERT_TRUE(QDir().mkpath(Module1::defaults_folder));  // unreadable as a file, whoever runs the test
    defaults& w = open();
    EXPECT_EQ(messages, QStringList{"Unable to open defaults folder"});
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_TRUE(Module1::default_group_val.isEmpty());
    EXPECT_EQ(w.paper_names->rowCount(), 0);
}

// A stored unit outside unit_array is not taken over: the combo and pref_unit stay mm, and the
// width is shown as stored.
TEST_F(DefaultsOpen, AUnitTheWindowDoesNotKnowLeavesTheUnitAsItIs) {
    write_defaults(
        {sheet_set("Odd", "furlong", {"100.00", "200.00", "90.00", "190.00", "0.00", "1.00", "1.00"})});
    defaults& w = open();
    EXPECT_EQ(w.unit->currentText(), "mm");
    EXPECT_EQ(Module1::pref_unit, "mm");
    EXPECT_EQ(w.sh_wd->text(), "100.00");
}

TEST_F(DefaultsOpen, StoredNumbersShowWithTwoDecimals) {
    // Each non-empty stored number is shown with two decimals, text that is not a number shows as
    // 0.00, and an empty value stays empty.
    write_defaults({sheet_set("Neg", "mm", {"-3", "12.5", "abc", "", "0.00", "1.00", "-3"})});
    defaults& w = open();
    EXPECT_EQ(lengths(), (QStringList{"3.00", "12.50", "0.00", "", "0.00", "1.00", "-3.00"}));
    (void)w;
}

// A font size of 0 falls back to 10 in both the field and default_size, while the known font and
// style are selected; none of this enables Save.
TEST_F(DefaultsOpen, FontLineSettingsAndTheirFallbacks) {
    write_defaults({}, "default_font~Courier,Bold,0");
    defaults& w = open();
    EXPECT_EQ(w.font_menu->currentText(), "Courier");
    EXPECT_EQ(Module1::default_font, "Courier");
    EXPECT_EQ(w.style_menu->currentText(), "Bold");
    EXPECT_EQ(w.font_size->text(), "10");
    EXPECT_EQ(w.default_size, 10);
    EXPECT_FALSE(w.save_button->isEnabled());

    // A font that is not installed here and a style that is not known: the
    // stored font stays the default, shown as it is, with no row chosen in
    // its place; closing asks nothing and writes nothing.
    ASSERT_TRUE(close_window());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    write_defaults({}, "default_font~Gone Sans,Fancy,12.5");
    // The bytes are kept so the test can show that opening and closing rewrite nothing.
    const QByteArray stored = read_file(Module1::defaults_folder);
    defaults& again = open();
    // The uninstalled font leaves no row selected and appears only as the combo's placeholder; the
    // style falls back to Normal, and the size 12.5 is kept.
    EXPECT_EQ(again.font_menu->currentIndex(), -1);
    EXPECT_EQ(again.font_menu->placeholderText(), "Gone Sans");
    EXPECT_EQ(Module1::default_font, "Gone Sans");
    EXPECT_EQ(again.default_style, "Normal");
    EXPECT_EQ(again.font_size->text(), "12.5");
    EXPECT_FALSE(again.save_button->isEnabled());
    ASSERT_TRUE(close_window());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(Module1::default_font, "Gone Sans");
    EXPECT_EQ(read_file(Module1::defaults_folder), stored);
}

// Picking an installed font replaces the uninstalled one at once and counts as an unsaved change.
TEST_F(DefaultsOpen, AStoredFontNotInstalledStaysUntilAnotherIsPicked) {
    write_defaults({}, "default_font~Gone Sans,Normal,10");
    defaults& w = open();
    choose("font_menu", "DejaVu Sans");
    EXPECT_EQ(Module1::default_font, "DejaVu Sans");
    EXPECT_EQ(w.font_menu->currentText(), "DejaVu Sans");
    EXPECT_TRUE(w.save_button->isEnabled());
}

// The font choice goes into Module1::default_font immediately. Closing with Yes does not save: the
// file keeps the old font line while the global keeps the new font.
TEST_F(DefaultsOpen, AChosenFontIsInForceAtOnceAndAsksBeforeClosing) {
    write_defaults({});
    defaults& w = open();
    choose("font_menu", "DejaVu Sans");
    EXPECT_EQ(Module1::default_font, "DejaVu Sans");
    EXPECT_TRUE(w.save_button->isEnabled());

    EXPECT_FALSE(close_window());  // "No" keeps it open
    EXPECT_EQ(questions, QStringList{"Quit without saving changes ?"});
    // answers feeds the next question; true answers Yes and lets the window close.
    answers = {true};
    EXPECT_TRUE(close_window());
    EXPECT_EQ(read_file(Module1::defaults_folder), "default_font~Arial,Normal,10\r\n");
    EXPECT_EQ(Module1::default_font, "DejaVu Sans");
}

// Closing restores the preferred unit in force when the window opened, even after the unit combo
// changed it.
TEST_F(DefaultsOpen, ClosingGivesBackTheUnitOpeningLeft) {
    defaults& w = open();
    choose("unit", "cm");
    EXPECT_EQ(Module1::pref_unit, "cm");
    EXPECT_FALSE(w.save_button->isEnabled());  // a unit change is no unsaved change
    ASSERT_TRUE(close_window());
    EXPECT_EQ(Module1::pref_unit, "mm");
}

using DefaultsUnits = DefaultsWindowTest;

// Each round converts from the stored millimetres: 210/25.4 gives 8.27, 210/10 gives 21.00, and
// 210*72/25.4 gives 595.28.
TEST_F(DefaultsUnits, ChangingTheUnitConvertsTheSevenLengths) {
    struct {
        const char* unit;
        QStringList shown;
    } cases[] = {
        {"in", {"8.27", "11.69", "8.27", "11.69", "0.00", "0.04", "0.04"}},
        {"cm", {"21.00", "29.70", "21.00", "29.70", "0.00", "0.10", "0.10"}},
        {"pt", {"595.28", "841.89", "595.28", "841.89", "0.00", "2.83", "2.83"}},
    };
    write_defaults({a4()});
    defaults& w = open();
    for (const auto& c : cases) {
        choose("unit", "mm");
        // Clearing the name first makes the next setText a real text change, so the window reacts
        // to the name.
        w.set_name->setText("");
        w.set_name->setText("A4");  // shows the stored millimetres again
        choose("unit", c.unit);
        EXPECT_EQ(lengths(), c.shown) << c.unit;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w.unit_label(i)->text(), c.unit);
        EXPECT_EQ(Module1::pref_unit, c.unit);
        // last_units holds the unit in force before the latest change, mm in every round.
        EXPECT_EQ(w.last_units, "mm");
    }
}

// Going to inches rounds 210 to 8.27, and coming back gives 8.27*25.4 = 210.058, shown as 210.06.
// Neither step changes the set name or enables Save.
TEST_F(DefaultsUnits, EveryChangeRoundsToTwoDecimals) {
    write_defaults({a4()});
    defaults& w = open();
    choose("unit", "in");
    choose("unit", "mm");
    EXPECT_EQ(w.sh_wd->text(), "210.06");
    EXPECT_EQ(w.set_name->text(), "A4");
    EXPECT_FALSE(w.save_button->isEnabled());
}

// A unit change converts only the sheet fields: the plate width keeps its stored millimetre
// number, and the blank sheet field stays blank.
TEST_F(DefaultsUnits, PlateFieldsKeepTheirNumbers) {
    write_defaults({plate("GTO")});
    defaults& w = open();
    choose("unit", "in");
    EXPECT_EQ(w.pl_wd->text(), "510.00");
    EXPECT_EQ(w.sh_wd->text(), "");
}

using DefaultsPlates = DefaultsWindowTest;

// Loading a plate record fills the plate fields and blanks all seven sheet lengths. It disables
// those lengths along with the cut-colour picker.
TEST_F(DefaultsPlates, APlateRecordSwitchesTheSheetFieldsOff) {
    write_defaults({plate("GTO 52")});
    defaults& w = open();
    EXPECT_EQ(w.set_name->text(), "GTO 52");
    EXPECT_EQ(rows(w.plate_names), QStringList{"GTO 52"});
    EXPECT_EQ(w.pl_wd->text(), "510.00");
    EXPECT_EQ(w.pl_g->text(), "12.00");
    EXPECT_EQ(lengths(), QStringList(7, QString()));
    for (const QWidget* field :
         std::initializer_list<const QWidget*>{w.sh_wd, w.sh_ht, w.prt_wd, w.prt_ht, w.bleed, w.bleed_length,
                                               w.bleed_offset, w.cut_color_picker}) {
        EXPECT_FALSE(field->isEnabled());
    }

    // One more letter: a new name, and the sheet half is back.
    w.set_name->setText("GTO 52x");
    EXPECT_TRUE(w.sh_wd->isEnabled());
    EXPECT_TRUE(w.cut_color_picker->isEnabled());
    // A name that matches no record clears the plate field and brings back the new-set defaults.
    EXPECT_EQ(w.pl_wd->text(), "");
    EXPECT_EQ(lengths(), (QStringList{"", "", "", "", "0.00", "1.00", "1.00"}));

    // Typed in other letter case, the plate comes back.
    w.set_name->setText("gto 52");
    // Name matching ignores letter case, so the plate is shown again.
    EXPECT_FALSE(w.sh_wd->isEnabled());
}

TEST_F(DefaultsPlates, ChoosingASheetSetAfterAPlateShowsItEnabled) {
    write_defaults({a4(), plate("GTO")});
    defaults& w = open();
    w.set_name->setText("GTO");
    ASSERT_FALSE(w.sh_wd->isEnabled());
    // The selection is cleared first so that selecting row 0 is a real change even if that row was
    // already selected.
    w.paper_names->clearSelection();
    w.paper_names->selectRow(0);
    EXPECT_EQ(w.set_name->text(), "A4");
    EXPECT_TRUE(w.sh_wd->isEnabled());
    EXPECT_EQ(lengths(), (QStringList{"210.00", "297.00", "210.00", "297.00", "0.00", "1.00", "1.00"}));
}

// With a plate shown, Add asks before replacing the plate of the same name. On Yes it stores a
// plate record with the new width and leaves the sheet sets untouched.
TEST_F(DefaultsPlates, AddingWhileAPlateIsShownStoresAPlateRecord) {
    write_defaults({a4(), plate("GTO")});
    defaults& w = open();
    w.set_name->setText("GTO");
    w.pl_wd->setText("520.00");
    answers = {true};
    w.add_button->click();
    EXPECT_EQ(questions, QStringList{"Replace existing GTO ?"});
    // Replacing keeps a single plate value rather than adding a second.
    EXPECT_EQ(Module1::default_plate_val.size(), 1);
    EXPECT_TRUE(
        Module1::default_plate_val.first().startsWith("GTO:type:plate\rGTO:pref_unit:mm\rGTO:pl_wd:520.00"));
    EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
}

}  // namespace
