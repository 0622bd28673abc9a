/*
 * Checks the pure startup helpers without the shell fixture. The start PDF is compared byte for
 * byte, validated with the external `qpdf` tool, and never overwrites a file that exists. The data
 * folder, the title text and the preference line parser are exercised, along with unit
 * recognition. Default font choice is checked against plain family lists, against a stubbed
 * fontconfig matcher, and on this machine's fonts, by embedding the chosen font into a PDF with
 * `PdfEngine` and inspecting the result.
 */
#include "shell/startup.h"
#include "engine/font_locator.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

namespace {

// The start PDF as the operator's first start must write it: 21 lines, CR
// line ends except one LF after the cross-reference header and none at the end.
QByteArray expected_start_pdf() {
    // Offsets follow from the line ends. "%PDF-1.5" is 8 bytes plus one CR, so "1 0 obj" starts at
    // 9, which is the second cross-reference entry.
    const char* lines[] = {"%PDF-1.5",
                           "1 0 obj",
                           "<</Type /Catalog /Pages 2 0 R>>",
                           "endobj",
                           "2 0 obj",
                           "<</Count 1/Type/Pages/Kids[3 0 R]>>",
                           "endobj",
                           "3 0 obj",
                           "<</Parent 2 0 R/Contents []/MediaBox[0.0 0.0 595.28 841.89]/Type/Page>>",
                           "endobj",
                           "xref",
                           "0 4",
                           "0000000000 65535 f ",
                           "0000000009 00000 n ",
                           "0000000056 00000 n ",
                           "0000000107 00000 n ",
                           "trailer",
                           "<</Size 4 /Root 1 0 R>>",
                           "startxref",
                           "194",
                           "%%EOF"};
    QByteArray bytes;
    for (int i = 0; i < 21; ++i) {
        bytes += lines[i];
        // Index 11 is the "0 4" subsection line. The entry lines that follow end in a space, so
        // each entry plus its CR makes the 20 bytes a PDF cross-reference entry takes.
        if (i == 11) {
            bytes += '\n';
        } else if (i < 20) {
            bytes += '\r';
        }
    }
    return bytes;
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, so the test fails on the comparison
    // rather than on the read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StartPdf, WrittenByteForByteWhenMissing) {
    TempFolder folder;
    const QString path = folder.file("start_pdfo.pdf");
    ASSERT_TRUE(startup::write_start_pdf(path, Module1::startpdf));

    const QByteArray written = read_all(path);
    // 334 is the sum of all 21 lines plus 19 CRs and the single LF.
    EXPECT_EQ(written.size(), 334);
    EXPECT_EQ(written, expected_start_pdf());
    // The cross-reference table points at the objects.
    EXPECT_EQ(written.indexOf("1 0 obj"), 9);
    EXPECT_EQ(written.indexOf("2 0 obj"), 56);
    EXPECT_EQ(written.indexOf("3 0 obj"), 107);
    EXPECT_EQ(written.indexOf("xref"), 194);
}

TEST(StartPdf, PassesQpdfCheck) {
    TempFolder folder;
    const QString path = folder.file("start_pdfo.pdf");
    ASSERT_TRUE(startup::write_start_pdf(path, Module1::startpdf));

    QProcess qpdf;
    // Needs `qpdf` on the PATH. If it cannot start, `waitForFinished` returns false and the
    // assertion fails.
    qpdf.start("qpdf", {"--check", path});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    const QString output = QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
    EXPECT_EQ(qpdf.exitStatus(), QProcess::NormalExit);
    // 0 is a clean file; 3 would mean warnings (a repaired cross-reference table).
    EXPECT_EQ(qpdf.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("No syntax or stream encoding errors")) << output.toStdString();
}

TEST(StartPdf, ExistingFileIsNeverRewritten) {
    TempFolder folder;
    // Both an empty file and one that is not a PDF are left untouched, and the call still
    // succeeds. The file's existence alone decides.
    for (const QByteArray& existing : {QByteArray(), QByteArray("damaged, not a PDF")}) {
        const QString path = folder.file("start_pdfo.pdf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(existing);
        file.close();

        EXPECT_TRUE(startup::write_start_pdf(path, Module1::startpdf));
        EXPECT_EQ(read_all(path), existing);
    }
}

TEST(StartPdf, UnwritableFolderFailsWithoutLeavingAFile) {
    TempFolder folder;
    // The parent folder is never created, so the write must fail and must not create it or the
    // file.
    const QString path = QDir(folder.file("missing folder")).filePath("start_pdfo.pdf");
    EXPECT_FALSE(startup::write_start_pdf(path, Module1::startpdf));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(StartupDataFolder, CreatedWhenMissingAndKeptWhenPresent) {
    TempFolder folder;
    const QString path = folder.file("Orvane Vantrix");
    EXPECT_TRUE(startup::ensure_data_folder(path));
    EXPECT_TRUE(QFileInfo(path).isDir());
    // A second call on the folder that now exists still succeeds.
    EXPECT_TRUE(startup::ensure_data_folder(path));
}

TEST(StartupDataFolder, AFileOfTheSameNameIsNoDataFolder) {
    TempFolder folder;
    const QString path = folder.file("Orvane Vantrix");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();

    // A regular file at the path makes the call fail, and the file is left as it was.
    EXPECT_FALSE(startup::ensure_data_folder(path));
    EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST(StartupTitle, NamesProductVersionAndBuild) {
    EXPECT_EQ(startup::window_title("Orvane Vantrix", "2.0.7", " - 64 Bit"),
              "Orvane Vantrix Utilities - Version : 2.0.7 - 64 Bit");
}

TEST(StartupDefaultFont, Rule) {
    struct Case {
        QStringList fonts;
        QString expected;
    };
    // Arial, then Helvetica, then Courier is sought by whole name, ignoring case, and returned as
    // the rule spells it. Otherwise the list's first family wins, and an empty list gives "Arial".
    const Case cases[] = {
        // Arial wins over the others and is spelled as the rule spells it.
        {{"Times", "Courier", "Helvetica", "arial"}, "Arial"},
        {{"Zapf", "HELVETICA", "Courier"}, "Helvetica"},
        {{"Courier New", "courier"}, "Courier"},
        // A family that only begins with a preferred name is not that font.
        {{"Arial Black", "Courier New", "DejaVu Sans"}, "Arial Black"},
        {{"DejaVu Sans", "Liberation Serif"}, "DejaVu Sans"},
        // No font at all: a name the engine's font lookup can still resolve.
        {{}, "Arial"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startup::choose_default_font(c.fonts), c.expected) << c.fonts.join(",").toStdString();
    }
}

// Where no family carries the rule's names, fontconfig's metric twin stands
// in, by its own name: it is what prints and what the font popups list. Any
// other face fontconfig falls back on does not, nor a twin the list lacks.
TEST(StartupDefaultFont, AMetricTwinIsTakenByItsOwnName) {
    struct Case {
        const char* name;
        QStringList fonts;
        QMap<QString, QString> matched;  // name asked -> family fontconfig gives
        QString expected;
    };
    // Installed preferred names are checked before any twin. A matcher's answer counts only when
    // it is a recognised twin held in the list, and it is returned as the list spells it. The "no
    // twin" case refuses DejaVu Sans although it is listed.
    const Case cases[] = {
        {"Arial by Liberation Sans",
         {"DejaVu Math TeX Gyre", "Liberation Sans"},
         {{"Arial", "Liberation Sans"}},
         "Liberation Sans"},
        {"spelled as the list spells it", {"Arimo"}, {{"Arial", "arimo"}}, "Arimo"},
        {"Helvetica by Nimbus Sans",
         {"C059", "Nimbus Sans"},
         {{"Arial", "DejaVu Sans"}, {"Helvetica", "Nimbus Sans"}},
         "Nimbus Sans"},
        {"Arial by Nimbus Sans, the same widths",
         {"C059", "Nimbus Sans"},
         {{"Arial", "Nimbus Sans"}},
         "Nimbus Sans"},
        {"Courier by Liberation Mono",
         {"Liberation Mono"},
         {{"Arial", "DejaVu Sans"}, {"Helvetica", "DejaVu Sans"}, {"Courier", "Liberation Mono"}},
         "Liberation Mono"},
        {"Courier by Nimbus Mono PS", {"Nimbus Mono PS"}, {{"Courier", "Nimbus Mono PS"}}, "Nimbus Mono PS"},
        {"a fallback that is no twin",
         {"DejaVu Math TeX Gyre", "DejaVu Sans"},
         {{"Arial", "DejaVu Sans"}, {"Helvetica", "DejaVu Sans"}, {"Courier", "DejaVu Sans Mono"}},
         "DejaVu Math TeX Gyre"},
        {"a twin the list does not hold", {"DejaVu Sans"}, {{"Arial", "Liberation Sans"}}, "DejaVu Sans"},
        {"an installed name beats a twin of an earlier one",
         {"Helvetica"},
         {{"Arial", "Nimbus Sans"}},
         "Helvetica"},
    };
    for (const Case& c : cases) {
        // `QMap::value` gives an empty string for a name not in the map, which stands for
        // fontconfig matching nothing.
        const auto matched = [&c](const QString& name) { return c.matched.value(name); };
        EXPECT_EQ(startup::choose_default_font(c.fonts, matched), c.expected) << c.name;
    }
}

// On the fonts installed here: no family is named Arial, so the default is
// its twin Liberation Sans, which is in the list and embeds as itself.
TEST(StartupDefaultFont, InstalledFontsGiveLiberationSansFromTheList) {
    // Depends on the machine's fonts: it expects Liberation Sans installed and no family named
    // Arial.
    const QStringList fonts = embeddableFamilies();
    const QString font = startup::choose_default_font(fonts, matchedFamily);
    EXPECT_EQ(font, "Liberation Sans");
    EXPECT_TRUE(fonts.contains(font));

    TempFolder folder;
    const QString out = folder.file("text.pdf");
    PdfEngine engine;
    engine.CreateNewPDF(out);
    engine.Append();
    // A negative result ends the test before any text is written.
    ASSERT_GE(engine.SetFont(font, 0, 10), 0);
    engine.WriteText(20, 20, "Job 1");
    ASSERT_GE(engine.CloseFile(), 0);
    engine.FreePDF();
    const QList<pdf_inspect::EmbeddedFont> embedded = pdf_inspect::embeddedFonts(out);
    ASSERT_EQ(embedded.size(), 1);
    // The embedded name lacks the family name's space, and exactly one font is embedded.
    EXPECT_EQ(embedded[0].name, "LiberationSans");
    // No substitution recorded means the engine used the family it was given.
    EXPECT_TRUE(engine.TakeFontSubstitutions().isEmpty());
}

TEST(StartupPreferences, LineSplitsIntoKeyValueItems) {
    struct Case {
        QString line;
        QList<std::pair<QString, QString>> items;
    };
    // Items split on '|' and empty items are dropped. Key and value split on '~', with anything
    // after a second '~' ignored. A missing '~' gives an empty value, and spaces are kept.
    const Case cases[] = {
        {"pref_unit~in|view_imposed~1", {{"pref_unit", "in"}, {"view_imposed", "1"}}},
        {"pref_unit~in~x", {{"pref_unit", "in"}}},
        {"pref_unit", {{"pref_unit", ""}}},
        {"pref_unit~ in", {{"pref_unit", " in"}}},
        {"||a~b||", {{"a", "b"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const QList<startup::pref_item> items = startup::parse_pref_line(c.line);
        ASSERT_EQ(items.size(), c.items.size()) << c.line.toStdString();
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].key, c.items[i].first) << c.line.toStdString();
            EXPECT_EQ(items[i].value, c.items[i].second) << c.line.toStdString();
        }
    }
}

TEST(StartupPreferences, OnlyTheFirstLineIsRead) {
    TempFolder folder;
    const QString path = folder.file("pref.txt");
    struct Case {
        QByteArray content;
        QString line;
    };
    const Case cases[] = {
        {"a~1\r\nb~2", "a~1"}, {"a~1\rb~2", "a~1"}, {"a~1\nb~2", "a~1"}, {"a~1", "a~1"}, {"", ""}};
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        EXPECT_EQ(startup::read_pref_line(path), c.line);
    }
    EXPECT_EQ(startup::read_pref_line(folder.file("none.txt")), "");
}

TEST(StartupPreferences, UnitsAreTheFourKnownOnes) {
    // Case is ignored and a trailing line end is dropped. A leading space, a longer word or extra
    // text fails.
    for (const char* unit : {"mm", "in", "cm", "pt", "MM", "Cm", "in\r\n", "pt\n"}) {
        EXPECT_TRUE(startup::is_unit(unit)) << unit;
    }
    for (const char* other : {"", " in", "inch", "px", "m", "in x"}) {
        EXPECT_FALSE(startup::is_unit(other)) << other;
    }
}

}  // namespace
