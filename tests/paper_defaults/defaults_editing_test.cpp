// Editing the sheet sets in the paper-defaults window: add, replace, delete,
// clear, reorder, standard sizes, Save, and the export and import files.
#include "paper_defaults/defaults_fixture.h"

namespace {

// A sheet set in mm. The seven values are, in order, sheet width and height, printable width and
// height, bleed, bleed length and bleed offset, the same order lengths() reports them.
QString b_set() {
    return DefaultsWindowTest::sheet_set("B", "mm", {"500", "700", "480", "680", "3", "5", "2"});
}
// The same seven fields in cm, with a negative offset, so values are stored as given and not only
// as positive mm.
QString c_set() {
    return DefaultsWindowTest::sheet_set("C", "cm", {"50", "70", "48", "68", "0.3", "0.5", "-1"});
}

using DefaultsEditing = DefaultsWindowTest;

// Typing an unknown name clears the lengths to the new-set values: empty sizes, bleed 0, mark
// length 1, offset 1. A length typed with a unit ("300mm") is stored as the number with two
// decimals, while "320" is stored as typed. The picker shows the CMYK numbers but the set stores
// the colour's name. Add changes only the in-memory lists; the file on disk stays as written until
// Save.
TEST_F(DefaultsEditing, AddingANewSetAppendsItAndMarksTheChange) {
    write_defaults({a4()});
    defaults& w = open();
    w.set_name->setText("SRA3");
    EXPECT_EQ(lengths(), (QStringList{"", "", "", "", "0.00", "1.00", "1.00"}));  // a new name: a new set
    w.sh_wd->setText("320");
    w.sh_ht->setText("450");
    w.prt_wd->setText("300mm");
    choose("cut_color_picker", "Cyan");
    EXPECT_EQ(w.cut_mark_color->text(), "1 0 0 0");
    w.add_button->click();

    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "SRA3"}));
    EXPECT_EQ(selected(w.paper_names), 0);  // the selection stays where it was
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "SRA3"}));
    // Each stored field is "name:key:value", joined with \r. The plate fields stay empty for a
    // sheet set.
    EXPECT_EQ(Module1::default_group_val.at(1),
              "SRA3:type:sheet\rSRA3:pref_unit:mm\rSRA3:pl_wd:\rSRA3:pl_ht:\rSRA3:pl_o:\rSRA3:pl_g:\r"
              "SRA3:sh_wd:320\rSRA3:sh_ht:450\rSRA3:prt_wd:300.00\rSRA3:prt_ht:\rSRA3:bleed:0.00\r"
              "SRA3:bleed_length:1.00\rSRA3:bleed_offset:1.00\rSRA3:cut_mark_color:Cyan");
    EXPECT_TRUE(w.save_button->isEnabled());
    // Reordering is disabled while there are unsaved adds.
    EXPECT_FALSE(w.UpDownArrows1->isEnabled());
    EXPECT_EQ(read_file(Module1::defaults_folder), file_of("default_font~Arial,Normal,10", {a4()}));
}

// Lookup ignores letter case, so "a4" loads the stored A4. Refusing the replace leaves the stored
// value untouched and shows the selected row again, dropping the edit. Accepting replaces the set
// in place: the list keeps "A4", while the stored value takes the typed name "a4".
TEST_F(DefaultsEditing, ReplacingAsksFirstAndNoBringsTheStoredSetBack) {
    write_defaults({a4(), b_set()});
    defaults& w = open();
    w.set_name->setText("a4");  // other letter case finds the stored set
    EXPECT_EQ(w.sh_wd->text(), "210.00");
    w.sh_wd->setText("211");

    answers = {false};
    w.add_button->click();
    EXPECT_EQ(questions, QStringList{"Replace existing a4 ?"});
    EXPECT_EQ(Module1::default_group_val.first(), a4());
    EXPECT_FALSE(w.save_button->isEnabled());
    EXPECT_TRUE(w.UpDownArrows1->isEnabled());
    EXPECT_EQ(w.sh_wd->text(), "210.00");  // the edit is dropped: the selected row is shown again
    EXPECT_EQ(w.set_name->text(), "A4");

    w.set_name->setText("a4");
    w.sh_wd->setText("211");
    answers = {true};
    w.add_button->click();
    EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "B"}));
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "B"}));
    EXPECT_TRUE(Module1::default_group_val.first().startsWith("a4:type:sheet\r"));
    EXPECT_TRUE(Module1::default_group_val.first().contains("\ra4:sh_wd:211\r"));
    EXPECT_TRUE(w.save_button->isEnabled());
}

// Empty and blank names are refused, and so is a name with ':', which would break the
// "name:key:value" fields. Each refusal gives one message and stores nothing.
TEST_F(DefaultsEditing, NamesTheFileCannotCarryAreRefused) {
    defaults& w = open();
    for (const char* name : {"", "  ", "A4:B"}) {
        w.set_name->setText(name);
        w.add_button->click();
    }
    EXPECT_EQ(messages.size(), 3);
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_EQ(w.paper_names->rowCount(), 0);
    EXPECT_FALSE(w.save_button->isEnabled());
}

// A set the imposition windows would refuse is not stored: the length field
// keeps the typed number, the lists and the file stay as they were.
TEST_F(DefaultsEditing, ASetWithALengthPastItsBoundsIsRefusedAndNothingIsStored) {
    write_defaults({a4()});
    defaults& w = open();
    w.set_name->setText("Huge");
    w.sh_wd->setText("10000000000000000000");
    w.sh_ht->setText("450");
    w.prt_wd->setText("300");
    w.prt_ht->setText("440");
    w.add_button->click();
    EXPECT_EQ(messages,
              QStringList{"Sheet set Huge: Sheet width makes a page larger than a PDF page can be: at "
                          "most 5080 mm a side."});
    EXPECT_EQ(w.sh_wd->text(), "10000000000000000000");
    EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
    EXPECT_EQ(rows(w.paper_names), QStringList{"A4"});
    EXPECT_FALSE(w.save_button->isEnabled());

    messages.clear();
    // The bound is inclusive: exactly 5080 is stored.
    w.sh_wd->setText("5080");  // 14400 pt, the largest page
    w.add_button->click();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "Huge"}));
}

// Delete acts on the selected row, whatever the name field says. After deleting, the first row is
// selected and its values are shown.
TEST_F(DefaultsEditing, DeleteAsksForTheSelectedSetAndShowsTheFirstAfterwards) {
    write_defaults({a4(), b_set(), c_set()});
    defaults& w = open();
    w.paper_names->selectRow(1);
    EXPECT_EQ(w.set_name->text(), "B");
    w.set_name->setText("C");  // edited after the selection: the row still decides

    answers = {false};
    w.del_paper->click();
    EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "B", "C"}));
    EXPECT_FALSE(w.save_button->isEnabled());

    answers = {true};
    w.del_paper->click();
    // Both clicks ask about B, so a refused delete also keeps the selection.
    EXPECT_EQ(questions, (QStringList{"Delete B ?", "Delete B ?"}));
    EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "C"}));
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "C"}));
    EXPECT_EQ(Module1::default_group_val, (QStringList{a4(), c_set()}));
    EXPECT_EQ(selected(w.paper_names), 0);
    EXPECT_EQ(w.set_name->text(), "A4");
    EXPECT_EQ(w.sh_wd->text(), "210.00");
    EXPECT_TRUE(w.save_button->isEnabled());
    // Only Save writes the file.
    EXPECT_EQ(read_file(Module1::defaults_folder),
              file_of("default_font~Arial,Normal,10", {a4(), b_set(), c_set()}));
}

// With no set left, every length and the name are blank and the colour picker returns to Black.
TEST_F(DefaultsEditing, DeletingTheOnlySetLeavesEmptyFields) {
    write_defaults({a4()});
    defaults& w = open();
    answers = {true};
    w.del_paper->click();
    EXPECT_EQ(w.paper_names->rowCount(), 0);
    EXPECT_EQ(w.set_name->text(), "");
    EXPECT_EQ(lengths(), QStringList(7, QString()));
    EXPECT_EQ(w.cut_color_picker->currentText(), "Black");
    EXPECT_TRUE(w.save_button->isEnabled());

    // With nothing selected there is nothing to delete and nothing to ask.
    questions.clear();
    w.del_paper->click();
    EXPECT_TRUE(questions.isEmpty());
}

// Clear asks once and, on yes, writes an empty file at once, without waiting for Save. It empties
// plate sets as well as sheet sets, but keeps the default font.
TEST_F(DefaultsEditing, ClearEmptiesTheFileAtOnce) {
    write_defaults({a4(), b_set(), plate("GTO")});
    defaults& w = open();
    answers = {false};
    w.clear_button->click();
    // Two: the refused clear kept A4 and B. The GTO plate is kept in the plate lists, not in this
    // one.
    EXPECT_EQ(Module1::default_group_name.size(), 2);
    EXPECT_FALSE(w.save_button->isEnabled());

    answers = {true};
    w.clear_button->click();
    EXPECT_EQ(questions, (QStringList{"Clear all Defaults sizes ?", "Clear all Defaults sizes ?"}));
    EXPECT_EQ(read_file(Module1::defaults_folder), QByteArray());
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_TRUE(Module1::default_plate_val.isEmpty());
    EXPECT_EQ(w.paper_names->rowCount(), 0);
    EXPECT_EQ(w.plate_names->rowCount(), 0);
    EXPECT_EQ(lengths(), QStringList(7, QString()));
    EXPECT_TRUE(w.save_button->isEnabled());
    EXPECT_EQ(Module1::default_font, "Arial");

    // Save with no sets writes the font line only.
    w.save_button->click();
    // Lines end in \r\n, and the font line is written even with no sets.
    EXPECT_EQ(read_file(Module1::defaults_folder), "default_font~Arial,Normal,10\r\n");
    EXPECT_FALSE(w.save_button->isEnabled());
}

// Up swaps the selected row with the one above, in the table and in both name and value lists. The
// selection follows the moved set.
TEST_F(DefaultsEditing, UpThenSaveStoresTheNewOrder) {
    write_defaults({a4(), b_set(), c_set()});
    defaults& w = open();
    w.paper_names->selectRow(1);
    w.UpDownArrows1->up_arrow()->click();
    EXPECT_EQ(rows(w.paper_names), (QStringList{"B", "A4", "C"}));
    EXPECT_EQ(Module1::default_group_name, (QStringList{"B", "A4", "C"}));
    EXPECT_EQ(Module1::default_group_val, (QStringList{b_set(), a4(), c_set()}));
    EXPECT_EQ(selected(w.paper_names), 0);
    EXPECT_EQ(w.set_name->text(), "B");
    EXPECT_TRUE(w.save_button->isEnabled());

    w.save_button->click();
    EXPECT_EQ(read_file(Module1::defaults_folder),
              file_of("default_font~Arial,Normal,10", {b_set(), a4(), c_set()}));
    EXPECT_FALSE(w.save_button->isEnabled());
}

// Down on the last row and up on the first row do nothing. Because the earlier Save cleared the
// change mark, save stays off. After an add, the arrows are disabled, so the up click on row 2 is
// ignored until Save enables them again.
TEST_F(DefaultsEditing, MovesStopAtTheEndsAndWaitForSaveAfterAnAdd) {
    write_defaults({a4(), b_set(), c_set()});
    defaults& w = open();
    w.paper_names->selectRow(1);
    w.UpDownArrows1->down_arrow()->click();
    EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "C", "B"}));
    EXPECT_EQ(selected(w.paper_names), 2);
    w.UpDownArrows1->down_arrow()->click();  // last row: nothing
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "C", "B"}));
    w.save_button->click();

    w.paper_names->selectRow(0);
    w.UpDownArrows1->up_arrow()->click();  // first row: nothing, save stays off
    EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "C", "B"}));
    EXPECT_FALSE(w.save_button->isEnabled());

    w.set_name->setText("D");
    w.add_button->click();
    w.paper_names->selectRow(2);
    w.UpDownArrows1->up_arrow()->click();  // arrows off until Save
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "C", "B", "D"}));
    w.save_button->click();
    EXPECT_TRUE(w.UpDownArrows1->isEnabled());
}

TEST_F(DefaultsEditing, AStandardSizeIsAddedInTheWindowUnit) {
    Module1::pref_unit = "pt";
    defaults& w = open();
    answers = {true};
    choose("standard_sizes", "A4");
    EXPECT_EQ(questions, QStringList{"Are you sure you want to add standard size : A4 ?"});
    EXPECT_EQ(rows(w.paper_names), QStringList{"A4"});
    EXPECT_EQ(selected(w.paper_names), 0);
    EXPECT_EQ(w.standard_sizes->currentIndex(), 0);
    EXPECT_TRUE(w.save_button->isEnabled());
    const QString stored = Module1::default_group_val.first();
    EXPECT_TRUE(stored.contains("\rA4:pref_unit:pt\r"));
    EXPECT_TRUE(stored.contains("\rA4:sh_wd:595.28\rA4:sh_ht:841.89\r"));
    EXPECT_TRUE(stored.contains("\rA4:bleed_length:2.83\rA4:bleed_offset:2.83\r"));
}

// In inches the mark length of 1 mm becomes 0.04, but the offset stays 1.00, unconverted. The
// stored set matches what the fields show.
TEST_F(DefaultsEditing, NineteenByTwentySixInInchesKeepsAnOffsetWithoutUnit) {
    Module1::pref_unit = "in";
    defaults& w = open();
    answers = {true};
    choose("standard_sizes", "19x26");
    EXPECT_EQ(w.set_name->text(), "19x26");
    EXPECT_EQ(lengths(), (QStringList{"25.98", "18.90", "25.00", "17.91", "0.00", "0.04", "1.00"}));
    EXPECT_EQ(Module1::default_group_val.first(),
              sheet_set("19x26", "in", {"25.98", "18.90", "25.00", "17.91", "0.00", "0.04", "1.00"}));
}

// A standard size whose name is already stored asks to replace it. It takes that set's unit
// (inches), so A4 becomes 8.27 x 11.69 with the printable area equal to the sheet. The stored
// set's bleed values are kept.
TEST_F(DefaultsEditing, AStandardSizeOverAStoredSetTakesThatSetsUnit) {
    write_defaults({b_set(),
                    sheet_set("A4", "in", {"8.00", "11.00", "7.50", "10.50", "0.00", "0.04", "0.04"}),
                    c_set()});
    defaults& w = open();
    ASSERT_EQ(w.set_name->text(), "B");
    answers = {true, true};
    choose("standard_sizes", "A4");
    EXPECT_EQ(questions,
              (QStringList{"Are you sure you want to add standard size : A4 ?", "Replace existing A4 ?"}));
    EXPECT_EQ(rows(w.paper_names), (QStringList{"B", "A4", "C"}));
    EXPECT_EQ(Module1::default_group_val.at(1),
              sheet_set("A4", "in", {"8.27", "11.69", "8.27", "11.69", "0.00", "0.04", "0.04"}));
    // The last set is selected and shown afterwards.
    EXPECT_EQ(selected(w.paper_names), 2);
    EXPECT_EQ(w.set_name->text(), "C");
    EXPECT_EQ(w.unit->currentText(), "cm");
}

// A refused standard size leaves the menu on the refused choice and changes neither the list nor
// the fields.
TEST_F(DefaultsEditing, RefusingAStandardSizeChangesNothing) {
    write_defaults({a4()});
    defaults& w = open();
    answers = {false};
    choose("standard_sizes", "A3");
    EXPECT_EQ(w.standard_sizes->currentText(), "A3");
    EXPECT_EQ(rows(w.paper_names), QStringList{"A4"});
    EXPECT_EQ(w.set_name->text(), "A4");
    EXPECT_FALSE(w.save_button->isEnabled());
}

// The defaults path runs through a plain file, so it can never be written. A failed Save reports
// the file name and keeps Save enabled and the arrows off. Clear writes first, so when that write
// fails the lists are kept too.
TEST_F(DefaultsEditing, AFailedSaveKeepsTheChangesMarked) {
    write_file(folder.file("plain.txt"), "x");
    Module1::defaults_folder = folder.file("plain.txt/defaults.txt");
    defaults& w = open();
    w.set_name->setText("A");
    w.add_button->click();
    w.save_button->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("defaults.txt"));
    EXPECT_TRUE(w.save_button->isEnabled());
    EXPECT_FALSE(w.UpDownArrows1->isEnabled());

    answers = {true};
    w.clear_button->click();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(Module1::default_group_name, QStringList{"A"});  // nothing cleared
}

using DefaultsTransfer = DefaultsWindowTest;

TEST_F(DefaultsTransfer, ExportAndImportCarryTheSameBytesAsSave) {
    write_defaults({a4(), b_set(), plate("GTO")}, "default_font~Courier,Bold,10.5");
    defaults& w = open();
    // Nothing is marked as changed after opening, so Save is enabled by hand to write the loaded
    // lists back out.
    w.save_button->setEnabled(true);
    w.save_button->click();
    const QByteArray saved = read_file(Module1::defaults_folder);
    EXPECT_EQ(saved, file_of("default_font~Courier,Bold,10.5", {a4(), b_set(), plate("GTO")}));

    export_answer = folder.file("orvane_tessel defaults.txt");
    w.export_button->click();
    EXPECT_EQ(messages, QStringList{"Defaults saved as orvane_tessel defaults.txt"});
    // An export is a header line followed by exactly the bytes Save writes.
    EXPECT_EQ(read_file(export_answer), "Orvane TESSEL Defaults\r\n" + saved);
    EXPECT_FALSE(w.save_button->isEnabled());  // exporting changes nothing

    // Import into changed lists and font: everything comes back as exported.
    answers = {true};
    w.clear_button->click();
    choose("font_menu", "DejaVu Sans");
    w.set_name->setText("Z");
    w.add_button->click();
    import_answer = export_answer;
    w.import_button->click();
    EXPECT_EQ(messages.last(), "Defaults imported.\nClick the Save Defaults Button to confirm.");
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "B"}));
    EXPECT_EQ(Module1::default_group_val, (QStringList{a4(), b_set()}));
    EXPECT_EQ(Module1::default_plate_name, QStringList{"GTO"});
    EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "B"}));
    EXPECT_EQ(rows(w.plate_names), QStringList{"GTO"});
    EXPECT_EQ(selected(w.paper_names), -1);
    EXPECT_EQ(Module1::default_font, "Courier");
    EXPECT_EQ(w.font_menu->currentText(), "DejaVu Sans");  // the popup is not refreshed
    EXPECT_EQ(w.set_name->text(), "Z");                    // nor are the fields
    EXPECT_TRUE(w.save_button->isEnabled());

    // Nothing selected: the arrows and delete do nothing.
    questions.clear();
    w.UpDownArrows1->down_arrow()->click();
    w.del_paper->click();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "B"}));

    w.save_button->click();
    // Saving after the import reproduces the original file byte for byte.
    EXPECT_EQ(read_file(Module1::defaults_folder), saved);
}

// A plain defaults file lacks the export header and is refused. A missing file cannot be opened.
// Neither case touches the lists, the table or the file.
TEST_F(DefaultsTransfer, AFileThatIsNoExportKeepsTheListsAndTheFile) {
    write_defaults({a4(), b_set()});
    const QByteArray before = read_file(Module1::defaults_folder);
    defaults& w = open();
    struct {
        QString path;
        QString message;
    } cases[] = {
        {Module1::defaults_folder, "Invalid Default File"},  // a defaults file has no header
        {folder.file("gone.txt"), "Unable to open gone.txt"},
    };
    for (const auto& c : cases) {
        messages.clear();
        import_answer = c.path;
        w.import_button->click();
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "B"}));
        EXPECT_EQ(rows(w.paper_names), (QStringList{"A4", "B"}));
        EXPECT_FALSE(w.save_button->isEnabled());
    }
    EXPECT_EQ(read_file(Module1::defaults_folder), before);
}

// With no dialog answer set, both dialogs come back cancelled: no message and no change.
TEST_F(DefaultsTransfer, CancelledDialogsDoNothing) {
    write_defaults({a4()});
    defaults& w = open();
    w.export_button->click();
    w.import_button->click();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
    EXPECT_FALSE(w.save_button->isEnabled());
}

// A path below a plain file cannot be created. The message starts with the target's file name.
TEST_F(DefaultsTransfer, AnExportThatCannotBeWrittenSaysSo) {
    defaults& w = open();
    write_file(folder.file("plain.txt"), "x");
    export_answer = folder.file("plain.txt/out.txt");
    w.export_button->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Unable to write out.txt"));
}

}  // namespace
