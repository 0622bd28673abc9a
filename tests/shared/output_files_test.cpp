// The output's name beside its input, and replacing an earlier output only
// with a new one that is completely written.
#include "shared/output_files.h"

#include "engine/pdf_engine.h"
#include "shared/file_messages.h"
#include "support/file_size_limit.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"
#include "support/written_over.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using output_files::name_stem;
using output_files::output_path;
using output_files::replace_refusal;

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

QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RemoveExistingOutput, ClearsTheWayOrSaysWhy) {
    TempFolder tmp;
    // Nothing there: nothing to do.
    EXPECT_EQ(output_files::remove_existing_output(tmp.file("none_ups.pdf")), QString());

    // An earlier output goes.
    ASSERT_TRUE(write_file(tmp.file("old_ups.pdf"), "old"));
    EXPECT_EQ(output_files::remove_existing_output(tmp.file("old_ups.pdf")), QString());
    EXPECT_FALSE(QFileInfo::exists(tmp.file("old_ups.pdf")));

    // A link to nowhere goes too, so the new output is never written through
    // it to wherever it points; a link to a file goes without its target.
    ASSERT_TRUE(QFile::link(tmp.file("elsewhere.pdf"), tmp.file("dangling_ups.pdf")));
    EXPECT_EQ(output_files::remove_existing_output(tmp.file("dangling_ups.pdf")), QString());
    EXPECT_FALSE(QFileInfo(tmp.file("dangling_ups.pdf")).isSymLink());
    ASSERT_TRUE(write_file(tmp.file("target.pdf"), "keep"));
    ASSERT_TRUE(QFile::link(tmp.file("target.pdf"), tmp.file("linked_ups.pdf")));
    EXPECT_EQ(output_files::remove_existing_output(tmp.file("linked_ups.pdf")), QString());
    EXPECT_FALSE(QFileInfo(tmp.file("linked_ups.pdf")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(tmp.file("target.pdf")));

    // A folder of the name stays, empty or not, with the message.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("empty_ups.pdf"));
    EXPECT_TRUE(
        output_files::remove_existing_output(tmp.file("empty_ups.pdf")).startsWith("Unable to delete"));
    EXPECT_TRUE(QFileInfo(tmp.file("empty_ups.pdf")).isDir());
    ASSERT_TRUE(QDir(tmp.path()).mkpath("busy_ups.pdf/keep"));
    const QString message = output_files::remove_existing_output(tmp.file("busy_ups.pdf"));
    EXPECT_TRUE(message.startsWith("Unable to delete existing busy_ups.pdf\rI/O Error Code : "))
        << message.toStdString();
    EXPECT_NE(message.section(": ", 1).toInt(), 0);
    EXPECT_TRUE(QFileInfo(tmp.file("busy_ups.pdf/keep")).isDir());
}

// Asking touches nothing; only a folder in the output's place refuses, and
// never goes.
TEST(ReplaceRefusal, AsksWithoutTouchingAnything) {
    TempFolder tmp;
    EXPECT_EQ(replace_refusal(tmp.file("none_ups.pdf")), QString());

    ASSERT_TRUE(write_file(tmp.file("old_ups.pdf"), "old"));
    EXPECT_EQ(replace_refusal(tmp.file("old_ups.pdf")), QString());
    EXPECT_EQ(read_file(tmp.file("old_ups.pdf")), "old");

    // A link is replaced itself, so it never stands in the way; nor is what
    // it points to touched.
    ASSERT_TRUE(QFile::link(tmp.file("elsewhere.pdf"), tmp.file("dangling_ups.pdf")));
    EXPECT_EQ(replace_refusal(tmp.file("dangling_ups.pdf")), QString());
    ASSERT_TRUE(QDir(tmp.path()).mkdir("a folder"));
    ASSERT_TRUE(QFile::link(tmp.file("a folder"), tmp.file("linked_ups.pdf")));
    EXPECT_EQ(replace_refusal(tmp.file("linked_ups.pdf")), QString());

    for (const char* name : {"empty_ups.pdf", "busy_ups.pdf"}) {
        ASSERT_TRUE(QDir(tmp.path()).mkdir(name));
        if (QString(name) == "busy_ups.pdf") ASSERT_TRUE(write_file(tmp.file("busy_ups.pdf/keep"), "k"));
        EXPECT_EQ(replace_refusal(tmp.file(name)),
                  QString("Unable to delete existing ") + name + "\rI/O Error Code : 21");
        EXPECT_TRUE(QFileInfo(tmp.file(name)).isDir());
    }
}

// The engine's document replaces an old output only once it is written; a
// document that is dropped, or cannot be written, leaves the old one whole.
TEST(WriteOutput, ReplacesOnlyWhenWritten) {
    TempFolder tmp;
    const QString out = tmp.file("job_ups.pdf");
    ASSERT_TRUE(write_file(out, "old"));
    PdfEngine engine;

    engine.CreateNewPDF(out);
    engine.Append();
    output_files::drop_output(engine);
    EXPECT_EQ(read_file(out), "old");

    engine.CreateNewPDF(out);
    engine.Append();
    {
        FileSizeLimit full_disk(64);
        EXPECT_EQ(output_files::write_output(engine, out), file_messages::too_large("job_ups.pdf"));
    }
    EXPECT_EQ(read_file(out), "old");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"job_ups.pdf"});

    // A page size past the largest, its refusal left unread, is named as the
    // cause, not the output's folder.
    for (const double side : {20000.0, 3e9}) {
        SCOPED_TRACE(side);
        engine.CreateNewPDF(out);
        engine.Append();
        engine.SetPageWidth(side);
        engine.Rectangle(10, 10, 50, 50, PdfEngine::fmFill);
        EXPECT_EQ(
            output_files::write_output(engine, out),
            "Unable to write job_ups.pdf\nA page size set for it makes a page larger than a PDF page can "
            "be: at most 14400 pt (200 in) a side.");
        EXPECT_EQ(read_file(out), "old");
    }

    engine.CreateNewPDF(out);
    engine.Append();
    EXPECT_EQ(output_files::write_output(engine, out), QString());
    EXPECT_TRUE(read_file(out).startsWith("%PDF-"));
}

// An input changed while the run used it is named as the cause, not the
// output's folder; the old output stays whole. A copy that keeps times
// (cp -p, rsync -t) leaves the file's size and modification time as they
// were, and is told all the same.
TEST(WriteOutput, NamesAnInputChangedWhileInUse) {
    const struct {
        const char* name;
        std::function<bool(const QString& in, const QString& other)> change;
    } cases[] = {
        {"removed and made again",
         [](const QString& in, const QString&) { return QFile::remove(in) && pdf_fixtures::makePdf(in, 3); }},
        {"written over, modification time put back",
         [](const QString& in, const QString& other) {
             return pdf_fixtures::padToSameSize(in, other) && writeOverKeepingTimes(in, read_file(other));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString in = tmp.file("job.pdf"), out = tmp.file("job_ups.pdf");
        const QString other = tmp.file("other.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(in, 2));
        ASSERT_TRUE(pdf_fixtures::makePdf(other, 2, 300, 300));
        ASSERT_TRUE(write_file(out, "old"));
        PdfEngine engine;
        engine.CreateNewPDF(out);
        ASSERT_GE(engine.OpenImportFile(in), 0);
        ASSERT_GT(engine.ImportPDFPage(1), 0);
        ASSERT_TRUE(c.change(in, other));
        EXPECT_EQ(output_files::write_output(engine, out), file_messages::input_changed("job.pdf"));
        EXPECT_EQ(read_file(out), "old");
    }
    EXPECT_EQ(file_messages::input_changed("job.pdf"),
              "Unable to read job.pdf\nThe file was changed while it was in use. Run again.");
}

}  // namespace
