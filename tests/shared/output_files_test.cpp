// The output's name beside its input, and clearing an earlier output.
#include "shared/output_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using output_files::name_stem;
using output_files::output_path;
using output_files::remove_existing_output;

namespace {

TEST(OutputName, StemUpToTheFirstPdf) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Job.pdf", "Job_ups.pdf"},
                 {"scan", "scan_ups.pdf"},
                 {"a.pdf.old.pdf", "a_ups.pdf"},
                 {"SCAN.PDF", "SCAN_ups.pdf"},
                 {"report.pdfs.pdf", "report_ups.pdf"},
                 {".pdf", "_ups.pdf"}};
    for (const Case& c : cases)
        EXPECT_EQ(output_path(QDir("/tmp/F").filePath(c.in), "_ups.pdf"), QDir("/tmp/F").filePath(c.out));
    EXPECT_EQ(name_stem("/jobs/Report.final.pdf"), "Report.final");
    EXPECT_EQ(name_stem("/jobs/scan.pdf.pdf"), "scan");
}

bool write_file(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

TEST(RemoveExistingOutput, ClearsTheWayOrSaysWhy) {
    TempFolder tmp;
    // Nothing there: nothing to do.
    EXPECT_EQ(remove_existing_output(tmp.file("none_ups.pdf")), QString());

    // An earlier output goes.
    ASSERT_TRUE(write_file(tmp.file("old_ups.pdf"), "old"));
    EXPECT_EQ(remove_existing_output(tmp.file("old_ups.pdf")), QString());
    EXPECT_FALSE(QFileInfo::exists(tmp.file("old_ups.pdf")));

    // A link to nowhere goes too, so the new output is never written through
    // it to wherever it points; a link to a file goes without its target.
    ASSERT_TRUE(QFile::link(tmp.file("elsewhere.pdf"), tmp.file("dangling_ups.pdf")));
    EXPECT_EQ(remove_existing_output(tmp.file("dangling_ups.pdf")), QString());
    EXPECT_FALSE(QFileInfo(tmp.file("dangling_ups.pdf")).isSymLink());
    ASSERT_TRUE(write_file(tmp.file("target.pdf"), "keep"));
    ASSERT_TRUE(QFile::link(tmp.file("target.pdf"), tmp.file("linked_ups.pdf")));
    EXPECT_EQ(remove_existing_output(tmp.file("linked_ups.pdf")), QString());
    EXPECT_FALSE(QFileInfo(tmp.file("linked_ups.pdf")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(tmp.file("target.pdf")));

    // A folder of the name with something in it stays, with the message.
    ASSERT_TRUE(QDir(tmp.path()).mkpath("busy_ups.pdf/keep"));
    const QString message = remove_existing_output(tmp.file("busy_ups.pdf"));
    EXPECT_TRUE(message.startsWith("Unable to delete existing busy_ups.pdf\rI/O Error Code : "))
        << message.toStdString();
    EXPECT_NE(message.section(": ", 1).toInt(), 0);
    EXPECT_TRUE(QFileInfo(tmp.file("busy_ups.pdf/keep")).isDir());
}

}  // namespace
