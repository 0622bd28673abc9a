/*
 * Tests the data-file steps. read_data_lines splits a file's bytes into lines. make_data_file
 * turns lines into column names and records, depending on whether the first line is a heading.
 * choose_data_file reads the file and asks a callback about its first line.
 */
#include "variable_data/vd_data_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

namespace {

// Open and write results are unchecked; the returned path is used even if writing failed.
QString write(const TempFolder& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.file(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

TEST(DataFile, LinesEndAtCrLfOrCrLfAndNoneIsTrimmed) {
    TempFolder dir;
    // Each of CR LF, CR and LF ends a line. The final CR LF adds no empty line, while the blank
    // between the two LFs stays as "".
    const VdDataLines read = read_data_lines(write(dir, "d.txt", "a\tb\r\n c \rx\n\ny\tz\r\n"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines, (QStringList{"a\tb", " c ", "x", "", "y\tz"}));
}

TEST(DataFile, HeadingAnswerDecidesNamesAndRecords) {
    const QStringList lines{"name\tcity", "Ann\tOslo", "Bob\tRome"};
    const VdDataFile yes = make_data_file("/x/d.txt", lines, true);
    EXPECT_EQ(yes.head, (QStringList{"name", "city"}));
    EXPECT_EQ(yes.filedata, lines.mid(1));
    const VdDataFile no = make_data_file("/x/d.txt", lines, false);
    // Without a heading, the names are column numbers from 1. There are two here because the first
    // line has two tab fields.
    EXPECT_EQ(no.head, (QStringList{"1", "2"}));
    EXPECT_EQ(no.filedata, lines);
    EXPECT_TRUE(no.chosen());
}

TEST(DataFile, EmptyFileIsOneEmptyLine) {
    TempFolder dir;
    const VdDataLines read = read_data_lines(write(dir, "e.txt", ""));
    ASSERT_TRUE(read.ok);
    // An empty file gives one empty line. That line is a record without a heading, and is taken as
    // the heading otherwise.
    EXPECT_EQ(read.lines, QStringList{QString()});
    EXPECT_EQ(make_data_file("e.txt", read.lines, false).filedata.size(), 1);
    EXPECT_TRUE(make_data_file("e.txt", read.lines, true).filedata.isEmpty());
}

TEST(DataFile, ChoosingAsksAboutTheFirstLine) {
    TempFolder dir;
    const QString path = write(dir, "d.txt", "name\tcity\nAnn\tOslo\n");
    QString asked;
    const VdDataChoice choice = choose_data_file(path, [&](const QString& q) {
        asked = q;
        return true;
    });
    // The question is the first line, a CR, then the prompt.
    EXPECT_EQ(asked, "name\tcity\rIs this a heading ?");
    EXPECT_EQ(choice.data.filedata, QStringList{"Ann\tOslo"});
}

TEST(DataFile, UnreadableFileGivesAMessageAndNoDataFile) {
    TempFolder dir;
    for (const QString& path : {dir.file("missing.txt"), dir.path()}) {
        bool asked = false;
        // A missing file and a folder both fail before any question is asked.
        const VdDataChoice choice = choose_data_file(path, [&](const QString&) { return asked = true; });
        EXPECT_FALSE(asked);
        EXPECT_FALSE(choice.data.chosen());
        EXPECT_TRUE(choice.message.contains(QFileInfo(path).fileName())) << choice.message.toStdString();
    }
}

}  // namespace
