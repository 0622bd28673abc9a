/*
 * Checks the paper-defaults reader against a temporary file. Each test resets shared state, points
 * defaults_folder at the file and captures messages through a sink that is restored afterwards.
 * scan_defaults must sort records into sheet groups and plates and keep each record's lines joined
 * by CR. It must clear stale lists even when the file is missing or unreadable. The tests also
 * cover line splitting and font-line parsing on their own.
 */
#include <gtest/gtest.h>

#include "shared/defaults_reader.h"
#include "shared/messages.h"
#include "shared/module1_state.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

namespace {

// One record as the paper-defaults window keeps it: fourteen lines joined by CR.
QString record(const QString& name, const QString& type, const QString& width) {
    // Each key pairs with the value at the same index. With the type line first, a record has 14
    // lines, all prefixed with the record's name.
    const QStringList keys = {"pref_unit",    "pl_wd",        "pl_ht",         "pl_o",   "pl_g",
                              "sh_wd",        "sh_ht",        "prt_wd",        "prt_ht", "bleed",
                              "bleed_length", "bleed_offset", "cut_mark_color"};
    const QStringList values = {"mm",     width,    "",     "",     "",      "450.00", "320.00",
                                "297.00", "210.00", "3.00", "5.00", "-2.00", "Black"};
    QStringList lines{name + ":type:" + type};
    for (int i = 0; i < keys.size(); ++i) lines.append(name + ":" + keys[i] + ":" + values[i]);
    return lines.join('\r');
}

class DefaultsReaderTest : public ::testing::Test {
protected:
    // reset_state runs before and after each test, so lists left by one test cannot reach the
    // next.
    void SetUp() override {
        Module1::reset_state();
        Module1::defaults_folder = temp_.file("defaults.txt");
        // set_message_sink returns the sink it replaces. TearDown puts it back, so later tests do
        // not append into a destroyed fixture.
        previous_ = Module1::set_message_sink([this](const QString& text) { messages_.append(text); });
    }
    void TearDown() override {
        Module1::set_message_sink(previous_);
        Module1::reset_state();
    }
    void write(const QByteArray& bytes) {
        QFile file(Module1::defaults_folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TempFolder temp_;
    QStringList messages_;
    Module1::MessageSink previous_;
};

TEST_F(DefaultsReaderTest, ReadsFontLineSheetSetsAndPlatesAsWritten) {
    const QString a4 = record("A4 on SRA3", "sheet", "");
    const QString letter = record("Letter", "sheet", "");
    const QString plate = record("GTO 52", "plate", "510.00");
    // A font line comes first and lines end in CRLF. Records of type sheet go to the group lists
    // and the plate record goes to the plate lists, in file order.
    write(("default_font~Arial,Bold,10\r\n" + a4 + "\r\n" + letter + "\r\n" + plate + "\r\n").toUtf8());

    Module1::scan_defaults();
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4 on SRA3", "Letter"}));
    // The value of each record is its whole text, with its lines joined by CR as built by record.
    EXPECT_EQ(Module1::default_group_val, (QStringList{a4, letter}));
    EXPECT_EQ(Module1::default_plate_name, QStringList{"GTO 52"});
    EXPECT_EQ(Module1::default_plate_val, QStringList{plate});
    EXPECT_TRUE(Module1::default_font.isEmpty());  // the start-up reader takes no font
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(DefaultsReaderTest, WithoutFontLineTheFirstLineStartsARecord) {
    const QString a4 = record("A4", "sheet", "");
    write((a4 + "\n").toUtf8());  // LF line ends read the same
    Module1::scan_defaults();
    EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
    EXPECT_EQ(Module1::default_group_val, QStringList{a4});
}

TEST_F(DefaultsReaderTest, GroupingRules) {
    const QStringList lines = {
        "Poster:type:Sheet",
        "poster:sh_wd:700",  // case differs: still one record
        "Odd:type:banner",
        "Odd:sh_wd:1",  // neither sheet nor plate: a plate
        "",
        "Bare",        // blank line skipped; a line without ":" is all name
        ":orphan:x",   // empty name skipped
        "Short:type",  // no value: a plate
    };
    Module1::DefaultsLists lists;
    Module1::group_defaults_records(lines, lists);
    EXPECT_EQ(lists.group_name, QStringList{"Poster"});
    // Consecutive lines whose names differ only in case form one record. The record takes its name
    // from its first line, "Poster".
    EXPECT_EQ(lists.group_val, QStringList{"Poster:type:Sheet\rposter:sh_wd:700"});
    EXPECT_EQ(lists.plate_name, (QStringList{"Odd", "Bare", "Short"}));
    // Any record whose type is not sheet becomes a plate. That includes "banner", a line with no
    // type value and a bare name.
    EXPECT_EQ(lists.plate_val, (QStringList{"Odd:type:banner\rOdd:sh_wd:1", "Bare", "Short:type"}));
}

TEST_F(DefaultsReaderTest, EmptyOrMissingFileLeavesEmptyLists) {
    // The stale lists show that scan_defaults empties its lists before reading, even when there is
    // no file to read.
    Module1::default_group_name = QStringList{"stale"};
    Module1::default_group_val = QStringList{"stale:type:sheet"};
    Module1::scan_defaults();  // no file
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_TRUE(Module1::default_group_val.isEmpty());

    write("");
    Module1::scan_defaults();
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_TRUE(Module1::default_plate_name.isEmpty());

    // A file holding only the font line yields no records and no message.
    write("default_font~Helvetica,Normal,12\r\n");
    Module1::scan_defaults();
    EXPECT_TRUE(Module1::default_group_val.isEmpty());
    EXPECT_TRUE(Module1::default_plate_val.isEmpty());
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(DefaultsReaderTest, UnreadableFileShowsItsMessage) {
    // A folder under the file's name exists but cannot be opened as a file,
    // whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(Module1::defaults_folder));
    Module1::default_group_name = QStringList{"stale"};
    Module1::default_group_val = QStringList{"stale:type:sheet"};
    Module1::scan_defaults();
    // The failure to open the file is reported once through the sink, and the lists are still
    // cleared.
    EXPECT_EQ(messages_, QStringList{"Unable to open defaults folder"});
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_TRUE(Module1::default_group_val.isEmpty());
}

TEST_F(DefaultsReaderTest, LinesEndAtCrLfAndCrLf) {
    // CR, LF and CRLF each end one line. "\r\r\n" gives an empty line between, a final line end
    // adds no empty line, and an empty text gives no lines.
    EXPECT_EQ(Module1::defaults_lines("a\rb\r\nc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(Module1::defaults_lines("a\r\n"), QStringList{"a"});
    EXPECT_EQ(Module1::defaults_lines("a\r\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(Module1::defaults_lines("").isEmpty());
    // The "default_font~" prefix is matched without regard to case.
    EXPECT_TRUE(Module1::is_font_line("DEFAULT_FONT~Arial,Normal,10"));
    EXPECT_FALSE(Module1::is_font_line("A4:type:sheet"));
}

TEST_F(DefaultsReaderTest, FontLineFields) {
    struct {
        const char* line;
        const char* font;
        const char* style;
        double size;
    } cases[] = {
        {"default_font~Arial,Normal,10", "Arial", "Normal", 10},
        {"default_font~Liberation Sans,BoldItalic,10.5", "Liberation Sans", "BoldItalic", 10.5},
        {"default_font~Courier,Bold", "Courier", "Bold", 0},      // no size
        {"default_font~Courier,Bold,big", "Courier", "Bold", 0},  // not a number
        {"default_font~Times", "Times", "", 0},
        {"default_font~Times,Italic,12~rest", "Times", "Italic", 12},  // ends at a second "~"
        {"default_font~", "", "", 0},
    };
    for (const auto& c : cases) {
        // Takes the text after the first "~" up to any second "~" and splits it on commas into
        // font, style and size. A missing or non-numeric size gives 0, and a missing style gives
        // an empty string.
        const Module1::FontLine font = Module1::read_font_line(c.line);
        EXPECT_EQ(font.font, c.font) << c.line;
        EXPECT_EQ(font.style, c.style) << c.line;
        EXPECT_EQ(font.size, c.size) << c.line;
    }
}

}  // namespace
