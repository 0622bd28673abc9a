/*
 * Tests how the variable-data window handles files. It loads a tab-separated data file with or
 * without a heading, clears it, puts field names into text cells, switches page selection, saves
 * and loads settings, and keeps Min. Digits in step with the start number. The fixture's text file
 * chooser logs each dialog in dialogs and hands out the paths queued in chosen, so each test fills
 * chosen before it clicks a button. The base fixture's answers give the replies to questions, and
 * questions and messages collect what the window asked and reported.
 */
#include "controls/color_picker.h"
#include "controls/page_list.h"
#include "support/temp_folder.h"
#include "vd_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

class VdFilesTest : public VdWindowTest {
protected:
    // Save dialogs are logged as "save:" plus the proposed name and open dialogs as "open". Once
    // chosen is used up the chooser returns an empty string, which the window treats as a
    // cancelled choice.
    void SetUp() override {
        VdWindowTest::SetUp();
        variable_data::set_text_file_chooser([this](QWidget*, bool save, const QString& proposed) {
            dialogs.append(save ? "save:" + proposed : "open");
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
    }
    // The chooser is reset to an empty function so that no later window calls a lambda that
    // captured this fixture after it is destroyed.
    void TearDown() override {
        variable_data::set_text_file_chooser({});
        VdWindowTest::TearDown();
    }
    // Writes the bytes exactly as given, so tests control the line ends (CRLF, LF, or none after
    // the last line).
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.file(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Reads every row in order, row 0 included, so the expectations also see the leading "Select
    // Field" entry.
    static QStringList popup(const variable_data& w) {
        QStringList rows;
        for (int i = 0; i < w.field_names->count(); ++i) rows << w.field_names->itemText(i);
        return rows;
    }

    TempFolder folder;
    QStringList chosen;   // paths the dialogs return, in order
    QStringList dialogs;  // the dialogs shown
};

// CRLF line ends. The first line becomes the heading split on tabs, and the two lines left become
// records, so datacount and Qty are both 2. Loading also switches the page mode to Selected
// (odd_even(3)) with page 1.
TEST_F(VdFilesTest, ADataFileWithAHeadingOffersItsNamesAndSelectsItsRecords) {
    variable_data& w = open();
    chosen = {write("names.txt", "name\tcity\r\nAnn\tOslo\r\nBo\tRome\r\n")};
    answers = {true};
    w.data_button->click();

    // The question shows the first line, without its line end, followed by "\r" and the question
    // itself.
    EXPECT_EQ(questions, QStringList{"name\tcity\rIs this a heading ?"});
    EXPECT_EQ(w.head, (QStringList{"name", "city"}));
    EXPECT_EQ(w.filedata, (QStringList{"Ann\tOslo", "Bo\tRome"}));
    EXPECT_EQ(w.datacount, 2);
    EXPECT_EQ(popup(w), (QStringList{"Select Field", "name", "city"}));
    EXPECT_EQ(w.field_names->currentIndex(), 0);
    EXPECT_FALSE(w.field_names->isHidden());
    EXPECT_TRUE(w.odd_even(3)->isChecked());
    EXPECT_EQ(w.pg_no->text(), "1");
    EXPECT_EQ(w.pg_qty->text(), "2");
    EXPECT_EQ(w.data_button->text(), "Clear Data File");
    // The job carries the loaded records, so a run sees them without reading the file again.
    EXPECT_EQ(w.read_job().data.filedata.size(), 2);

    // Clearing drops the file and goes back to All Pages.
    w.data_button->click();
    EXPECT_EQ(w.data_file, "");
    EXPECT_TRUE(w.filedata.isEmpty());
    EXPECT_EQ(w.datacount, 0);
    EXPECT_TRUE(w.field_names->isHidden());
    EXPECT_EQ(w.field_names->count(), 0);
    // Qty is hidden and emptied along with the file, unlike in Selected mode where it showed 2.
    EXPECT_TRUE(w.pg_qty->isHidden());
    EXPECT_EQ(w.pg_qty->text(), "");
    EXPECT_TRUE(w.odd_even(2)->isChecked());
    EXPECT_EQ(w.data_button->text(), "Select Data File");
}

// "Ann\tOslo\n\nBo\tRome" splits into three lines, the empty middle one included. With no heading,
// the columns are named by their position, "1" and "2", from the two tab-separated cells.
TEST_F(VdFilesTest, WithoutAHeadingEveryLineIsARecordNamedByPosition) {
    variable_data& w = open();
    chosen = {write("names.txt", "Ann\tOslo\n\nBo\tRome")};
    answers = {false};
    w.data_button->click();
    EXPECT_EQ(w.head, (QStringList{"1", "2"}));
    EXPECT_EQ(w.datacount, 3) << "the empty line is a record";
    EXPECT_EQ(w.pg_qty->text(), "3");
}

// First click: chosen is empty, so the chooser returns an empty string and nothing is reported.
// Second click: a path to a file that does not exist gives one message and no heading question.
TEST_F(VdFilesTest, ACancelledOrUnreadableChoiceLeavesNoDataFile) {
    variable_data& w = open();
    w.data_button->click();  // cancelled
    EXPECT_EQ(w.data_file, "");
    EXPECT_TRUE(w.field_names->isHidden());
    EXPECT_EQ(w.data_button->text(), "Select Data File");
    EXPECT_TRUE(messages.isEmpty());

    chosen = {folder.file("missing.txt")};
    w.data_button->click();
    EXPECT_EQ(w.data_file, "");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(w.data_button->text(), "Select Data File");
}

// Popup index 2 is "city" (0 is "Select Field", 1 is "name"). Clicking the Text cell in column 7
// appends "[city]" to "To ", and the popup goes back to row 0.
TEST_F(VdFilesTest, AChosenFieldNameIsAppendedToTheNextTextCellClicked) {
    variable_data& w = open();
    chosen = {write("names.txt", "name\tcity\nAnn\tOslo\n")};
    answers = {true};
    w.data_button->click();
    add(w, "Text");
    w.variable_box->item(0, 7)->setText("To ");
    w.field_names->setCurrentIndex(2);
    w.variable_box_CellClick(0, 7);
    EXPECT_EQ(cell(w, 0, 7), "To [city]");
    EXPECT_EQ(w.field_names->currentIndex(), 0);
}

// Selected fills Page No. with "1" and shows Qty as "1". A list such as "2,5" hides Qty and
// empties it. The single letters "r" and "t" expand to "Right,Left" and "Bottom,Top". Even Pages
// empties and disables Page No. and hides Qty, its label and Skip First Page.
TEST_F(VdFilesTest, PageSelectionShowsQtyOnlyForSelected) {
    variable_data& w = open();
    w.odd_even(3)->setChecked(true);
    EXPECT_EQ(w.pg_no->text(), "1");
    EXPECT_TRUE(w.pg_no->isEnabled());
    EXPECT_FALSE(w.pg_qty->isHidden());
    EXPECT_EQ(w.pg_qty->text(), "1");

    w.pg_no->setText("2,5");
    EXPECT_TRUE(w.pg_qty->isHidden());
    EXPECT_EQ(w.pg_qty->text(), "");
    w.pg_no->setText("r");
    EXPECT_EQ(w.pg_no->text(), "Right,Left");
    w.pg_no->setText("t");
    EXPECT_EQ(w.pg_no->text(), "Bottom,Top");

    w.odd_even(1)->setChecked(true);
    EXPECT_EQ(w.pg_no->text(), "");
    EXPECT_FALSE(w.pg_no->isEnabled());
    EXPECT_TRUE(w.pg_qty->isHidden());
    EXPECT_TRUE(w.qty_label->isHidden());
    EXPECT_TRUE(w.first_page->isHidden());
    EXPECT_EQ(w.read_job().page_mode, VdPageMode::Even);
}

TEST_F(VdFilesTest, SettingsSaveAndLoadBackAndLoadTheLastRowIntoTheEditors) {
    variable_data& w = open();
    add(w, "Text");
    w.variable_box->item(0, 7)->setText("Line one|Line two");
    add(w, "Rectangle");
    w.num_start->setText("7");
    w.prefix_text->setText("No.");
    w.odd_even(3)->setChecked(true);
    w.pg_no->setText("2");
    const QStringList saved_rows = {row(w, 0).join('\t'), row(w, 1).join('\t')};

    const QString path = folder.file("settings.txt");
    chosen = {path};
    w.save_settings->click();
    // The save dialog proposes variable_data.txt, and nothing is reported on success.
    EXPECT_EQ(dialogs, QStringList{"save:variable_data.txt"});
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    // Change everything the file holds, then load it back.
    variable_data& again = w;
    again.variable_box->setRowCount(0);
    add(again, "Line");
    again.num_start->setText("1");
    again.prefix_text->setText("");
    again.odd_even(2)->setChecked(true);
    chosen = {path};
    again.load_settings->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    ASSERT_EQ(again.variable_box->rowCount(), 2);
    EXPECT_EQ(row(again, 0).join('\t'), saved_rows[0]);
    EXPECT_EQ(row(again, 1).join('\t'), saved_rows[1]);
    EXPECT_EQ(again.num_start->text(), "7");
    EXPECT_EQ(again.prefix_text->text(), "No.");
    EXPECT_TRUE(again.odd_even(3)->isChecked());
    EXPECT_EQ(again.pg_no->text(), "2");
    // After loading, the current row is the last one loaded (1) and the window is not in add mode.
    EXPECT_EQ(again.crow, 1);
    EXPECT_FALSE(again.var_add);

    // The editors now show the Rectangle row: a colour change does not
    // overwrite it with other values than its own.
    const QStringList before = row(again, 1);
    again.stroke_color_picker->setCurrentIndex(again.stroke_color_picker->currentIndex());
    EXPECT_EQ(row(again, 1), before);
}

// The "#" cell is refused with one message before the chooser is ever called, so dialogs stays
// empty.
TEST_F(VdFilesTest, SaveRefusesACellTheFileCannotCarryBeforeAnyDialog) {
    variable_data& w = open();
    add(w, "Text");
    w.variable_box->item(0, 7)->setText("A#B");
    w.save_settings->click();
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(messages.size(), 1);
}

// A valid settings file begins with the line "variable_data". One that begins with "shapes" gets
// "Invalid file." and leaves the one row and the start number "3" as they were.
TEST_F(VdFilesTest, LoadRefusesAFileOfAnotherKindAndLeavesTheWindow) {
    variable_data& w = open();
    add(w, "Text");
    w.num_start->setText("3");
    chosen = {write("other.txt", "shapes\r\nnum_start~9\r\n")};
    w.load_settings->click();
    EXPECT_EQ(messages, QStringList{"Invalid file."});
    EXPECT_EQ(w.variable_box->rowCount(), 1);
    EXPECT_EQ(w.num_start->text(), "3");
}

// Row numbers past any int, as a hand-made file may hold: no face is
// selected and the stroke colour chooser keeps its row.
TEST_F(VdFilesTest, LoadHoldsRowNumbersPastAnyIntOutsideThePopups) {
    variable_data& w = open();
    w.stroke_color_picker->setCurrentIndex(3);
    // The first two values are beyond 32-bit int range; the third is beyond 64-bit range too.
    for (const char* row : {"99999999999", "-99999999999", "100000000000000000000"}) {
        // The file holds key~value pairs joined by "|" on the line after the heading.
        chosen = {write("rows.txt", QByteArray("variable_data\r\nfont_name~") + row +
                                        "|stroke_color_picker~" + row + "\r\n")};
        w.load_settings->click();
        EXPECT_EQ(w.font_name->currentIndex(), -1) << row;
        EXPECT_EQ(w.stroke_color_picker->currentIndex(), 3) << row;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// Digits rises to the length of the start text: "0001" gives 4. "5" keeps 4 because digits never
// shrinks. "R" counts as 0, so "7" raises digits to 1, and an empty start empties digits.
TEST_F(VdFilesTest, MinDigitsGrowsWithTheStartTextAndNeverShrinks) {
    variable_data& w = open();
    w.digits->setText("1");
    for (const char* typed : {"0", "00", "000", "0001"}) w.num_start->setText(typed);
    EXPECT_EQ(w.digits->text(), "4");
    w.num_start->setText("5");
    EXPECT_EQ(w.digits->text(), "4");
    w.digits->setText("R");
    w.num_start->setText("7");
    EXPECT_EQ(w.digits->text(), "1") << "a Roman setting has the value 0";
    w.num_start->setText("");
    EXPECT_EQ(w.digits->text(), "");
}

}  // namespace
