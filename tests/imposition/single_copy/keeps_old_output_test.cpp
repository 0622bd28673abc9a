// A refused, declined or failed single-copy run keeps yesterday's output, the
// one file or the whole stack folder: every check and question comes first,
// and the old output is replaced only by a new one that is completely
// written. Nothing temporary is left beside it.
#include "engine/pdf_engine.h"
#include "imposition/single_copy/single_copy_run.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "shared/file_messages.h"
#include "single_copy_test_support.h"
#include "support/file_size_limit.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

using namespace single_copy_test;
using single_copy_writer::write_pdf;

namespace {

// Answers the questions, and lets every file write fail from the phase
// `full_disk_from` on, as on a full disk.
class Progress : public RecordingProgress {
public:
    void set_phase(const QString& caption) override {
        RecordingProgress::set_phase(caption);
        if (!full_disk_from.isEmpty() && caption == full_disk_from) limit.emplace(64);
    }
    QString full_disk_from;
    std::optional<FileSizeLimit> limit;
};

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every entry under `folder`, hidden ones included, as paths relative to it.
QStringList everything_in(const QString& folder) {
    QStringList found;
    QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) found << QDir(folder).relativeFilePath(all.next());
    found.sort();
    return found;
}

struct Stop {
    const char* name;
    std::function<bool(const QString&)> make_input;
    std::function<void(SingleCopyJob&)> adjust;
    QList<bool> answers;
    QString full_disk_from;
};

bool pages(const QString& path, int count) { return pdf_fixtures::makePdf(path, count, 200, 300); }

const Stop kStops[] = {
    {"rows -2",
     [](const QString& p) { return pages(p, 8); },
     [](SingleCopyJob& j) { j.rows = -2.0; },
     {},
     {}},
    {"damaged input",
     [](const QString& p) { return pdf_fixtures::makeDamagedPdf(p); },
     [](SingleCopyJob&) {},
     {},
     {}},
    {"unreadable page",
     [](const QString& p) { return pdf_fixtures::makeBadContentPdf(p); },
     [](SingleCopyJob&) {},
     {},
     {}},
    {"No to the fill question",
     [](const QString& p) { return pages(p, 10); },
     [](SingleCopyJob&) {},
     {false},
     {}},
    {"write failure",
     [](const QString& p) { return pages(p, 8); },
     [](SingleCopyJob&) {},
     {},
     QStringLiteral("Wrting Imposed PDF")},
};

// The one output file, or the stack folder, which goes only when the
// operator agreed and the new stack files are all written: until then it
// stays whole.
TEST(SingleCopyOldOutput, EveryStopKeepsTheOldOutput) {
    PdfEngine engine;
    for (const bool split : {false, true}) {
        for (const Stop& stop : kStops) {
            SCOPED_TRACE(std::string(split ? "stack folder: " : "single file: ") + stop.name);
            TempFolder folder;
            const QString in = folder.file("in.pdf");
            ASSERT_TRUE(stop.make_input(in));
            const QString old = split ? "Variable Pages from in/in_1.pdf" : "in_single.pdf";
            if (split) ASSERT_TRUE(QDir(folder.path()).mkdir("Variable Pages from in"));
            ASSERT_TRUE(write_file(folder.file(old), "yesterday"));
            SingleCopyJob job = basic_job(in);
            if (split) job.pages_per_stack = 1;
            stop.adjust(job);
            Progress progress;
            // Split, "Over write ... ?" comes first and is answered Yes; the
            // first stack file is written while the sheets are laid out.
            progress.answers = split ? QList<bool>{true} + stop.answers : stop.answers;
            progress.full_disk_from = split && !stop.full_disk_from.isEmpty()
                                          ? QStringLiteral("Laying out pages.")
                                          : stop.full_disk_from;
            const SingleCopyResult result = write_pdf(job, engine, progress);
            progress.limit.reset();
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(progress.questions.size(), (split ? 1 : 0) + stop.answers.size());
            EXPECT_EQ(file_bytes(folder.file(old)), "yesterday");
            QStringList expected{"in.pdf", old};
            if (split) expected << "Variable Pages from in";
            expected.sort();
            EXPECT_EQ(everything_in(folder.path()), expected);
        }
    }
}

TEST(SingleCopyOldOutput, AGoodRunReplacesTheStackFolderWhole) {
    PdfEngine engine;
    TempFolder folder;
    const QString in = folder.file("in.pdf");
    ASSERT_TRUE(pages(in, 8));
    ASSERT_TRUE(QDir(folder.path()).mkpath("Variable Pages from in/old sub"));
    ASSERT_TRUE(write_file(folder.file("Variable Pages from in/keep.txt"), "old"));
    SingleCopyJob job = basic_job(in);
    job.pages_per_stack = 1;
    RecordingProgress progress;
    progress.answers = {true};
    const SingleCopyResult result = write_pdf(job, engine, progress);
    ASSERT_TRUE(result.ok) << result.messages.join('\n').toStdString();
    EXPECT_EQ(result.nf, folder.file("Variable Pages from in"));
    EXPECT_EQ(result.pdf_out, folder.file("Variable Pages from in/in_2.pdf"));
    EXPECT_EQ(everything_in(folder.path()),
              (QStringList{"Variable Pages from in", "Variable Pages from in/in_1.pdf",
                           "Variable Pages from in/in_2.pdf", "in.pdf"}));
    EXPECT_EQ(pdf_inspect::pageCount(result.pdf_out), 1);
    // An ordinary folder, not the private one it was written in.
    EXPECT_TRUE(QFileInfo(result.nf).permissions().testFlag(QFile::ReadOther));
}

// Two inputs of one run that would write one output: the later one is left
// out with a message naming both, and the count is of the outputs written.
TEST(SingleCopyOldOutput, InputsOfOneRunNeverOverwriteEachOther) {
    PdfEngine engine;
    TempFolder folder;
    const QString a = folder.file("a.pdf");
    const QString a_single = folder.file("a_single.pdf");
    const QString job_lower = folder.file("Job.pdf");
    const QString job_upper = folder.file("Job.PDF");
    for (const QString& path : {a, a_single, job_lower, job_upper}) ASSERT_TRUE(pages(path, 4));
    const QByteArray a_single_before = file_bytes(a_single);

    RecordingProgress progress;
    QStringList shown;
    const single_copy_writer::RunOutcome outcome =
        single_copy_writer::run_files(basic_job(QString()), {a, a_single, job_lower, job_upper}, engine,
                                      progress, [&shown](const QString& text) { shown << text; });
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(shown, (QStringList{"a.pdf is left out: its output a_single.pdf is an input of this run.",
                                  "Job.PDF is left out: its output Job_single.pdf is also the output of "
                                  "Job.pdf in this run."}));
    EXPECT_EQ(file_bytes(a_single), a_single_before);
    EXPECT_TRUE(QFileInfo::exists(folder.file("a_single_single.pdf")));
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("Job_single.pdf")), 1);
}

}  // namespace
