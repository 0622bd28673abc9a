/*
 * Checks how VdSettings is written to and read back from a plain-text settings file. The file is a
 * name line followed by one line of `key~value` items joined by `|`; the row table is packed into
 * the first item. write_settings_file returns an empty string on success or a message.
 * settings_refusal lists the characters that would not read back whole. read_settings_file returns
 * a status, a message and the items in file order. Every case starts from `example()` and changes
 * one thing, so a failure points at that change.
 */
#include "variable_data/vd_settings_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

VdSettings example() {
    VdSettings s;
    s.rows = {{"Text", "20", "-15", "L", "0", "", "", "Ticket [$auto]|Row 2", "Arial*Bold", "12",
               "0 0 0 1,None,.25,100,100"},
              {"Rectangle", "-0", "", "CC", "45", "50", "20", "", "Arial*Normal", "10,2",
               "None,0 0 0 1,.5,100,100"}};
    s.num_start = "1";
    s.digits = "4";
    s.prefix_text = "No.";
    s.suffix_text = "";
    s.font_name = 3;
    s.text_color_picker = 0;
    s.text_col = "0 0 0 1";
    s.fill_opacity = "100";
    s.stroke_color_picker = 11;
    s.stroke_col = "None";
    s.stroke_width = ".25";
    s.odd_even = {false, false, true, false};
    s.pg_no = "";
    return s;
}

// Raw bytes, so the `\r\n` line ends are compared as well as the content.
QByteArray read_all(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Expected format, traced from `example()`: cells are joined by `^` and rows by `#`. An empty cell
// becomes `*`, and the bar in the text cell becomes `$$`. The four odd_even flags become
// `0,0,1,0`, and the line ends with `\r\n`.
TEST(SettingsFile, ExampleIsWrittenByteForByte) {
    TempFolder dir;
    const QString path = dir.file("variable_data.txt");
    ASSERT_EQ(write_settings_file(path, example()), "");
    EXPECT_EQ(read_all(path),
              "variable_data\r\n"
              "variable_box~Text^20^-15^L^0^*^*^Ticket [$auto]$$Row 2^Arial*Bold^12^0 0 0 1,None,.25,100,100"
              "#Rectangle^-0^*^CC^45^50^20^*^Arial*Normal^10,2^None,0 0 0 1,.5,100,100"
              "|num_start~1|digits~4|prefix_text~No.|suffix_text~|font_name~3|text_color_picker~0"
              "|text_col~0 0 0 1|fill_opacity~100|stroke_color_picker~11|stroke_col~None|stroke_width~.25"
              "|odd_even~0,0,1,0|pg_no~\r\n");
}

// The 14 items are variable_box plus the 13 scalar fields, in write order. So index 3 is
// prefix_text, 12 is odd_even and 13 is pg_no. settings_rows unpacks the variable_box value back
// into rows equal to the originals.
TEST(SettingsFile, RoundTripGivesTheItemsInFileOrder) {
    TempFolder dir;
    const QString path = dir.file("s.txt");
    const VdSettings s = example();
    ASSERT_EQ(write_settings_file(path, s), "");
    const VdSettingsRead read = read_settings_file(path);
    ASSERT_EQ(read.status, VdSettingsRead::Ok);
    ASSERT_EQ(read.items.size(), 14);
    EXPECT_EQ(read.items[0].key, "variable_box");
    EXPECT_EQ(settings_rows(read.items[0].value), s.rows);
    EXPECT_EQ(read.items[3].key, "prefix_text");
    EXPECT_EQ(read.items[3].value, "No.");
    EXPECT_EQ(read.items[12].value, "0,0,1,0");
    EXPECT_EQ(read.items[13].key, "pg_no");
}

// Cells are indexed from 0, but the message counts from 1 and names the row's type. For example,
// rows[1][9] is reported as "column 10 (Rectangle) of row 2". Only the `named` fragment has to
// appear in the refusal.
TEST(SettingsFile, CharactersThatWouldComeBackCutAreRefused) {
    struct Case {
        const char* what;
        int row, col;  // col -1: the prefix field
        QString value;
        QString named;
    };
    const QList<Case> cases{
        {"tilde in the text cell", 0, 7, "a~b", "\"~\" in column 8 (Text) of row 1"},
        {"hash in a cell", 1, 9, "10#2", "\"#\" in column 10 (Rectangle) of row 2"},
        {"caret in a cell", 0, 8, "Ari^al", "\"^\""},
        {"brace in a cell", 0, 7, "{x}", "\"{\""},
        {"bar outside the text cell", 0, 1, "2|0", "\"|\" in column 2"},
        // A break is stored "$$" and read back from the left.
        {"dollar before a bar", 0, 7, "Cost US$|Total", "\"$\" before \"|\" in column 8 (Text) of row 1"},
        {"two dollars", 1, 7, "US$$", "\"$$\" in column 8 (Rectangle) of row 2"},
        {"a lone star", 0, 7, "*", "\"*\" alone in column 8"},
        {"bar in the prefix", 0, -1, "A|B", "\"|\" in Prefix Text"},
        {"tilde in the prefix", 0, -1, "No~1", "\"~\" in Prefix Text"},
        {"brace in the prefix", 0, -1, "No.{A}1", "\"{\" in Prefix Text"},
    };
    TempFolder dir;
    // A fresh copy of the example is taken for each case, so exactly one cell or field differs
    // from the accepted baseline.
    for (const Case& c : cases) {
        VdSettings s = example();
        if (c.col < 0)
            s.prefix_text = c.value;
        else
            s.rows[c.row][c.col] = c.value;
        // The settings are only checked here, without being written.
        const QString refusal = settings_refusal(s);
        EXPECT_TRUE(refusal.contains(c.named)) << c.what << ": " << refusal.toStdString();
    }
    EXPECT_EQ(settings_refusal(example()), "") << "a bar in the text cell is a line break";
}

// These texts contain `$`, `*` or a bar, but none should be refused. For example, "$5|Total" is
// stored as "$5$$Total". Reading from the left gives "$5", then a break, then "Total".
TEST(SettingsFile, TextsNextToTheBreakCodeComeBackWhole) {
    TempFolder dir;
    for (const QString& text : {"US$", "$5|Total", "Total|$5", "A$B|C", "a*", "**"}) {
        VdSettings s = example();
        s.rows[0][7] = text;
        s.rows[1][8] = "*";  // a Font cell of neither face nor style
        ASSERT_EQ(settings_refusal(s), "") << text.toStdString();
        const QString path = dir.file("s.txt");
        ASSERT_EQ(write_settings_file(path, s), "");
        const VdSettingsRead read = read_settings_file(path);
        ASSERT_FALSE(read.items.isEmpty());
        // `value()` yields an empty string if the parse produced fewer rows or cells, so a broken
        // layout fails the comparison instead of indexing out of range.
        EXPECT_EQ(settings_rows(read.items[0].value).value(0).value(7), text);
    }
}

// A settings file is read whole or not at all: a length no page can use
// (a hand-edited or damaged file) is named and nothing of the file is taken.
TEST(SettingsFile, ALengthPastThePageBoundsRefusesTheFile) {
    // Writing does not check these lengths, so every case writes successfully and only the read
    // decides.
    TempFolder dir;
    // Far beyond any page size in either millimetres or points.
    const QString twenty_digits = "10000000000000000000";
    struct {
        const char* what;
        std::function<void(VdSettings&)> change;
        QString message;  // empty: read
    } cases[] = {
        {"rectangle width", [&](VdSettings& s) { s.rows[1][5] = twenty_digits; },
         "s.txt cannot be loaded: Row 2 Width must be from -14400 to 14400 pt."},
        {"text x", [&](VdSettings& s) { s.rows[0][1] = "-" + twenty_digits; },
         "s.txt cannot be loaded: Row 1 X (mm) must be from -14400 to 14400 pt."},
        {"text size", [&](VdSettings& s) { s.rows[0][9] = twenty_digits; },
         "s.txt cannot be loaded: Row 1 Size must be from -14400 to 14400 pt."},
        {"rectangle corner radius", [&](VdSettings& s) { s.rows[1][9] = "10," + twenty_digits; },
         "s.txt cannot be loaded: Row 2 Rad must be from -14400 to 14400 pt."},
        {"row line width",
         [&](VdSettings& s) { s.rows[1][10] = "None,0 0 0 1," + twenty_digits + ",100,100"; },
         "s.txt cannot be loaded: Row 2 Outline line width must be from -14400 to 14400 pt."},
        {"stroke width field", [&](VdSettings& s) { s.stroke_width = twenty_digits; },
         "s.txt cannot be loaded: Stroke width must be from -14400 to 14400 pt."},
        {"a width at the bound", [](VdSettings& s) { s.rows[1][5] = "5080"; }, ""},
    };
    // The same path is rewritten on each pass, so each read sees only that case's file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VdSettings s = example();
        c.change(s);
        const QString path = dir.file("s.txt");
        ASSERT_EQ(write_settings_file(path, s), "");
        const VdSettingsRead read = read_settings_file(path);
        if (c.message.isEmpty()) {
            EXPECT_EQ(read.status, VdSettingsRead::Ok);
            EXPECT_FALSE(read.items.isEmpty());
            continue;
        }
        // A refused file yields Invalid, a message with the file name and field, and no items at
        // all.
        EXPECT_EQ(read.status, VdSettingsRead::Invalid);
        EXPECT_EQ(read.message, c.message);
        EXPECT_TRUE(read.items.isEmpty());
    }
}

// The name line is matched without regard to case, but a trailing blank makes it invalid. A file
// holding only the name line is a valid, empty settings file.
TEST(SettingsFile, ReadingFailuresAndNameLine) {
    TempFolder dir;
    // The QFile is destroyed when the lambda returns, which closes it. The bytes are therefore on
    // disk before they are read.
    auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.file(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    EXPECT_EQ(read_settings_file(file("caps.txt", "VARIABLE_DATA\r\nnum_start~7\r\n")).items.size(), 1);
    EXPECT_EQ(read_settings_file(file("blank.txt", "variable_data \r\nnum_start~7\r\n")).message,
              "Invalid file.");
    EXPECT_EQ(read_settings_file(file("empty.txt", "")).status, VdSettingsRead::Invalid);
    const VdSettingsRead only_name = read_settings_file(file("name.txt", "variable_data\r\n"));
    EXPECT_EQ(only_name.status, VdSettingsRead::Ok);
    EXPECT_TRUE(only_name.items.isEmpty());
    // A missing file is Unreadable rather than Invalid, and the message names the file.
    const VdSettingsRead missing = read_settings_file(dir.file("none.txt"));
    EXPECT_EQ(missing.status, VdSettingsRead::Unreadable);
    EXPECT_TRUE(missing.message.contains("none.txt"));
}

// Two cases cannot be written: a folder that does not exist, and a path that is itself a folder.
// Both return a message, and the existing folder is left in place.
TEST(SettingsFile, UnwritableFileIsReportedAndKeepsTheOldOne) {
    TempFolder dir;
    EXPECT_TRUE(write_settings_file(dir.file("no/such/folder/s.txt"), example()).contains("s.txt"));
    EXPECT_FALSE(write_settings_file(dir.path(), example()).isEmpty());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

}  // namespace
