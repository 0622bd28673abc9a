/*
 * Checks how the defaults file is written and read back. body joins a font line and the sheet and
 * plate records, each ended by CRLF, and export_content puts one header line in front. write_file
 * stores the bytes and reports success, and read_defaults_file and read_export_file parse the
 * bytes into a font and parallel name/value lists with a status. Small builders make record text
 * through defaults_record::build, and a byte-exact constant pins the saved layout. Further cases
 * cover UTF-8 text, font size formatting, missing, empty and unreadable files, the export header
 * match, failed writes, and names the format refuses.
 */
#include "paper_defaults/defaults_file.h"
#include "paper_defaults/defaults_record.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using defaults_file::ReadStatus;

// Fills the sheet lengths from slot 4 onward, after the four plate slots, so sizes[0] lands on
// sh_wd; slots not given stay empty and are still written as keys with empty values. The cut-mark
// colour is always Black.
defaults_record::Values sheet(const QString& unit, const QStringList& sizes) {
    defaults_record::Values values;
    values.unit = unit;
    for (int i = 0; i < sizes.size(); ++i) values.lengths[4 + i] = sizes[i];
    values.cut_mark_color = "Black";
    return values;
}

QString a4_record() {
    return defaults_record::build(
        "A4", sheet("mm", {"210.00", "297.00", "210.00", "297.00", "0.00", "1.00", "1.00"}));
}

QString sra_record() {
    return defaults_record::build("19x26",
                                  sheet("in", {"25.98", "18.90", "25.00", "17.91", "0.00", "0.04", "1.00"}));
}

// A plate record fills only the four plate slots; the sheet keys still appear in the record, with
// empty values, as the saved constant shows.
QString plate_record() {
    defaults_record::Values values;
    values.plate = true;
    values.unit = "mm";
    values.lengths[0] = "510.00";
    values.lengths[1] = "400.00";
    values.lengths[2] = "10.00";
    values.lengths[3] = "12.00";
    values.cut_mark_color = "Black";
    return defaults_record::build("GTO 52", values);
}

// A failed open yields a marker text instead of empty bytes, so a missing file can never compare
// equal to an expected empty file.
QByteArray read_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT_TRUE in a void helper returns only from this helper on failure, not from the calling
// test.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The file as it must stand on disk, byte for byte.
const QByteArray kSavedFile =
    "default_font~Arial,Normal,10\r\n"
    "A4:type:sheet\rA4:pref_unit:mm\rA4:pl_wd:\rA4:pl_ht:\rA4:pl_o:\rA4:pl_g:\rA4:sh_wd:210.00\r"
    "A4:sh_ht:297.00\rA4:prt_wd:210.00\rA4:prt_ht:297.00\rA4:bleed:0.00\rA4:bleed_length:1.00\r"
    "A4:bleed_offset:1.00\rA4:cut_mark_color:Black\r\n"
    "19x26:type:sheet\r19x26:pref_unit:in\r19x26:pl_wd:\r19x26:pl_ht:\r19x26:pl_o:\r19x26:pl_g:\r"
    "19x26:sh_wd:25.98\r19x26:sh_ht:18.90\r19x26:prt_wd:25.00\r19x26:prt_ht:17.91\r19x26:bleed:0.00\r"
    "19x26:bleed_length:0.04\r19x26:bleed_offset:1.00\r19x26:cut_mark_color:Black\r\n"
    "GTO 52:type:plate\rGTO 52:pref_unit:mm\rGTO 52:pl_wd:510.00\rGTO 52:pl_ht:400.00\rGTO 52:pl_o:10.00\r"
    "GTO 52:pl_g:12.00\rGTO 52:sh_wd:\rGTO 52:sh_ht:\rGTO 52:prt_wd:\rGTO 52:prt_ht:\rGTO 52:bleed:\r"
    "GTO 52:bleed_length:\rGTO 52:bleed_offset:\rGTO 52:cut_mark_color:Black\r\n";

// Within a record the key lines are joined by a bare CR, and each record and the font line end
// with CRLF, so one file line holds one whole record.
TEST(DefaultsFile, SaveWritesTheFontLineThenSetsThenPlatesByteForByte) {
    TempFolder temp;
    const Module1::FontLine font{"Arial", "Normal", 10};
    const QStringList sets{a4_record(), sra_record()};
    const QStringList plates{plate_record()};
    const QString saved = temp.file("defaults.txt");
    ASSERT_TRUE(defaults_file::write_file(saved, defaults_file::body(font, sets, plates)));
    EXPECT_EQ(read_bytes(saved), kSavedFile);

    const QString exported = temp.file("orvane_tessel defaults.txt");
    // export_content starts from the already built body, so the export is the saved file with one
    // header line prepended and nothing else changed.
    ASSERT_TRUE(defaults_file::write_file(exported, defaults_file::export_content(kSavedFile)));
    EXPECT_EQ(read_bytes(exported), "Orvane TESSEL Defaults\r\n" + kSavedFile);

    // Both readers give back the same lists, records and font.
    for (const auto& result :
         {defaults_file::read_defaults_file(saved), defaults_file::read_export_file(exported)}) {
        // The ASSERT stops the whole test at the first reader that does not return Ok, before its
        // contents are checked.
        ASSERT_EQ(result.status, ReadStatus::Ok);
        EXPECT_TRUE(result.content.has_font);
        EXPECT_EQ(result.content.font.font, "Arial");
        EXPECT_EQ(result.content.font.style, "Normal");
        EXPECT_EQ(result.content.font.size, 10);
        // Names come from each record's own prefix, in file order; each value is the whole record
        // text as built, with the line's CRLF removed.
        EXPECT_EQ(result.content.lists.group_name, (QStringList{"A4", "19x26"}));
        EXPECT_EQ(result.content.lists.group_val, sets);
        EXPECT_EQ(result.content.lists.plate_name, QStringList{"GTO 52"});
        EXPECT_EQ(result.content.lists.plate_val, plates);
    }
}

// Non-ASCII set names must reach disk as plain UTF-8, and the bytes must start directly with the
// font line, so no byte order mark precedes it.
TEST(DefaultsFile, TextIsUtf8WithoutByteOrderMark) {
    TempFolder temp;
    const QString path = temp.file("defaults.txt");
    const QString name = QString::fromUtf8("Gr\u00f6\u00dfe B2");
    const QString record = defaults_record::build(name, sheet("mm", {"500.00"}));
    ASSERT_TRUE(
        defaults_file::write_file(path, defaults_file::body({"DejaVu Sans", "Bold", 12.5}, {record}, {})));
    const QByteArray bytes = read_bytes(path);
    // The size 12.5 keeps its decimal, while a whole size such as 10 is written without one.
    EXPECT_TRUE(bytes.startsWith("default_font~DejaVu Sans,Bold,12.5\r\n"));
    // The two non-ASCII letters appear as their two-byte UTF-8 sequences; the literal is split
    // because a hex escape would otherwise swallow the following e, which is itself a hex digit.
    EXPECT_TRUE(
        bytes.contains("Gr\xc3\xb6\xc3\x9f"
                       "e B2:type:sheet\r"));
    const auto result = defaults_file::read_defaults_file(path);
    EXPECT_EQ(result.content.lists.group_name, QStringList{name});
    EXPECT_EQ(result.content.lists.group_val, QStringList{record});
}

// Each size is written in its shortest form: no decimal point when whole, and no trailing zeros,
// so 12.25 keeps both places and 0 gives 0.
TEST(DefaultsFile, FontSizeInItsShortestForm) {
    struct {
        double size;
        const char* line;
    } cases[] = {{10, "default_font~Arial,Normal,10"},
                 {10.5, "default_font~Arial,Normal,10.5"},
                 {12.25, "default_font~Arial,Normal,12.25"},
                 {0, "default_font~Arial,Normal,0"}};
    for (const auto& c : cases) EXPECT_EQ(defaults_file::font_line({"Arial", "Normal", c.size}), c.line);
}

// With no records, both the saved body and the export end right after the font line's CRLF; no
// empty record lines are added.
TEST(DefaultsFile, NoSetsWritesTheFontLineOnly) {
    const QByteArray saved = defaults_file::body({"Courier", "Normal", 10}, {}, {});
    EXPECT_EQ(saved, "default_font~Courier,Normal,10\r\n");
    EXPECT_EQ(defaults_file::export_content(saved),
              "Orvane TESSEL Defaults\r\ndefault_font~Courier,Normal,10\r\n");
}

TEST(DefaultsFile, ReadingWithoutFontLineOrFile) {
    TempFolder temp;
    const QString path = temp.file("defaults.txt");
    // A path with no file gives Missing from both readers, rather than an empty Ok result.
    EXPECT_EQ(defaults_file::read_defaults_file(path).status, ReadStatus::Missing);
    EXPECT_EQ(defaults_file::read_export_file(path).status, ReadStatus::Missing);

    // An empty file still reads as Ok, but with no font and no records.
    write_bytes(path, "");
    auto empty = defaults_file::read_defaults_file(path);
    EXPECT_EQ(empty.status, ReadStatus::Ok);
    EXPECT_FALSE(empty.content.has_font);
    EXPECT_TRUE(empty.content.lists.group_val.isEmpty());

    // Without a font line the first line begins the first record.
    write_bytes(path, (a4_record() + "\n").toUtf8());
    auto no_font = defaults_file::read_defaults_file(path);
    EXPECT_FALSE(no_font.content.has_font);
    EXPECT_EQ(no_font.content.lists.group_val, QStringList{a4_record()});

    // A folder in the file's place cannot be read, whoever runs the test.
    const QString folder = temp.file("folder.txt");
    // A directory stands at the path, so the readers find something there that they cannot open as
    // a file, which gives Unreadable rather than Missing.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(defaults_file::read_defaults_file(folder).status, ReadStatus::Unreadable);
    EXPECT_EQ(defaults_file::read_export_file(folder).status, ReadStatus::Unreadable);
}

// The header must equal the whole first line, ignoring only letter case. A trailing space, a
// prefix, a font line or an empty first line all give NotExport.
TEST(DefaultsFile, ExportHeaderIsTheWholeFirstLineInAnyCase) {
    TempFolder temp;
    const QString path = temp.file("import.txt");
    struct {
        QByteArray first_line;
        ReadStatus status;
    } cases[] = {
        {"Orvane TESSEL Defaults", ReadStatus::Ok},
        {"ORVANE tessel defaults", ReadStatus::Ok},
        {"Orvane TESSEL Defaults ", ReadStatus::NotExport},
        {"# Orvane TESSEL Defaults", ReadStatus::NotExport},
        {"default_font~Arial,Normal,10", ReadStatus::NotExport},  // a defaults file is no export file
        {"", ReadStatus::NotExport},
    };
    for (const auto& c : cases) {
        // Each case rewrites the same file with the header candidate followed by one record line.
        write_bytes(path, c.first_line + "\r\n" + a4_record().toUtf8() + "\r\n");
        const auto result = defaults_file::read_export_file(path);
        EXPECT_EQ(result.status, c.status) << c.first_line.constData();
        if (c.status == ReadStatus::Ok) {
            // No font line after the header: the second line is a record line.
            EXPECT_FALSE(result.content.has_font);
            EXPECT_EQ(result.content.lists.group_val, QStringList{a4_record()});
        }
    }
}

// write_file must return false rather than throw or crash, and the file blocking the path must
// keep its bytes.
TEST(DefaultsFile, AFailedWriteSaysSo) {
    TempFolder temp;
    write_bytes(temp.file("plain.txt"), "x");
    // A file where a folder should be: no one can write below it.
    EXPECT_FALSE(defaults_file::write_file(temp.file("plain.txt/defaults.txt"), "data"));
    // A parent folder that does not exist also makes the write fail.
    EXPECT_FALSE(defaults_file::write_file(temp.file("missing/defaults.txt"), "data"));
    EXPECT_EQ(read_bytes(temp.file("plain.txt")), "x");
}

// A record is fourteen key lines joined by bare CRs, with no CR after the last, so splitting on CR
// gives exactly fourteen pieces.
TEST(DefaultsRecord, FourteenLinesInKeyOrder) {
    EXPECT_EQ(a4_record().split('\r').size(), 14);
    // Index 0 of the saved file split on LF is the font line, so index 1 is the A4 record followed
    // by the CR of its CRLF.
    EXPECT_EQ(kSavedFile.split('\n').at(1), a4_record().toUtf8() + "\r");
    EXPECT_TRUE(plate_record().startsWith("GTO 52:type:plate\rGTO 52:pref_unit:mm\rGTO 52:pl_wd:510.00\r"));
}

// name_problem returns empty text for an acceptable name. Empty or blank names are refused, as are
// a colon (the key separator), CR or LF; inner and surrounding spaces pass.
TEST(DefaultsRecord, NamesTheFormatCannotCarry) {
    struct {
        const char* name;
        bool refused;
    } cases[] = {{"A4", false},  {"19x26 long grain", false},
                 {"", true},     {"   ", true},
                 {"A4:2", true}, {"A\rB", true},
                 {"A\nB", true}, {" A4 ", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(!defaults_record::name_problem(c.name).isEmpty(), c.refused) << c.name;
    }
}

}  // namespace
