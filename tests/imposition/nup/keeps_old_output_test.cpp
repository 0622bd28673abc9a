// A refused or failed n-up run keeps yesterday's output: every check comes
// before anything is touched, and the old file is replaced only by a new one
// that is completely written. Nothing temporary is left beside it either.

#include "nup_write_fixture.h"
#include "shared/file_messages.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

using namespace nup_write_test;

// Lets every file write fail (past a file-size limit) from the writer's last
// phase on: the sheets are composed, only the write goes wrong.
class FullDiskAtWriting : public Recorder {
public:
    // The base call runs first so the phase is still recorded. Only the "Writing PDF" phase
    // installs the FileSizeLimit, so composing succeeds and the file write fails.
    void set_phase(const QString& caption) override {
        Recorder::set_phase(caption);
        if (full_disk && caption.startsWith(QLatin1String("Writing PDF"))) limit.emplace(64);
    }
    // Left false, the recorder behaves like a plain Recorder and no limit is set.
    bool full_disk = false;
    // The limit is in force only from emplace until the test resets it.
    std::optional<FileSizeLimit> limit;
};

// Each Stop is one way a run ends without output. Its stages run in order: make_input, then adjust
// on the default job, then the write.
struct Stop {
    const char* name;
    std::function<bool(const QString&)> make_input;  // writes job.pdf
    std::function<void(NupJob&)> adjust;
    bool full_disk;
    QString message;  // empty: any message
};

// Writes a valid PDF of count pages, each 200 x 300.
bool pages(const QString& path, int count) { return pdf_fixtures::makePdf(path, count, 200, 300); }

TEST_F(NupWriterTest, EveryStopKeepsTheOldOutputAndLeavesNothingTemporary) {
    const QByteArray old_bytes = "yesterday's good output";
    const Stop stops[] = {
        {"rows typed as text", [](const QString& p) { return pages(p, 2); },
         [](NupJob& j) {
             // A row count of 0 with auto-rotate off gives a layout that does not fit. The exact
             // wording is not pinned, so only a non-empty message is required.
             j.rows = 0.0;
             j.auto_rotate = false;
         },
         false, QString()},
        {"a thousand by a thousand", [](const QString& p) { return pages(p, 2); },
         [](NupJob& j) { j.rows = j.columns = 1000.0; }, false,
         "Too many pages on one sheet side (1000000). Please check Columns and Rows."},
        {"damaged input", [](const QString& p) { return pdf_fixtures::makeDamagedPdf(p); }, [](NupJob&) {},
         false, file_messages::unreadable("job.pdf")},
        {"unreadable page", [](const QString& p) { return pdf_fixtures::makeBadContentPdf(p); },
         [](NupJob&) {}, false, file_messages::page_unreadable(2, "job.pdf")},
        {"a page no reader takes", [](const QString& p) { return pdf_fixtures::makePdf(p, 2, 3e9, 3e9); },
         [](NupJob&) {}, false, file_messages::page_too_large(1, "job.pdf")},
        {"a page no reader takes, for an operator in mm",
         [](const QString& p) { return pdf_fixtures::makePdf(p, 2, 3e9, 3e9); },
         [](NupJob& j) { j.unit = "mm"; }, false,
         "Page 1 of job.pdf makes a page larger than a PDF page can be: at most 5080 mm a side."},
        {"write failure", [](const QString& p) { return pages(p, 2); }, [](NupJob&) {}, true,
         file_messages::too_large("job_ups.pdf")},
    };
    for (const NamedWriter& w : every_writer()) {
        for (const Stop& stop : stops) {
            SCOPED_TRACE(std::string(w.name) + ": " + stop.name);
            // A fresh folder per stop makes the final listing exact. Any temporary file left by
            // the writer, hidden ones included, would show up beside job.pdf and job_ups.pdf.
            TempFolder folder;
            const QString in = folder.file("job.pdf");
            const QString out = folder.file("job_ups.pdf");
            ASSERT_TRUE(stop.make_input(in));
            QFile old(out);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(old_bytes);
            old.close();

            NupJob job;
            job.pdf_in = in;
            job.sh_wd = job.prt_wd = 1000;
            job.sh_ht = job.prt_ht = 700;
            job.cut_marks = false;
            // The stop adjusts after the defaults, so it can override any of them.
            stop.adjust(job);
            FullDiskAtWriting progress;
            progress.full_disk = stop.full_disk;
            const NupResult r = w.write(job, engine, progress);
            // The file-size limit is lifted before the checks, so nothing after the write runs
            // under it.
            progress.limit.reset();

            EXPECT_FALSE(r.ok);
            // An empty expected message leaves only the non-empty check below.
            if (!stop.message.isEmpty()) EXPECT_EQ(r.message, stop.message);
            EXPECT_FALSE(r.message.isEmpty());
            EXPECT_EQ(bytes_of(out), old_bytes);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      (QStringList{"job.pdf", "job_ups.pdf"}));
        }
    }
}

// The turn and tumble writers both refuse an odd page count: 3 pages give "Page count is not
// even." The old file is rewritten before each writer, so each one is checked against it.
TEST_F(NupWriterTest, OddPageCountKeepsTheOldOutputOfTheTurnWriters) {
    for (WriterFn write : {ups_write_turn, ups_write_tumble}) {
        const QString in = input(3, 200, 300);
        QFile old(tmp.file("job_ups.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        NupJob job;
        job.pdf_in = in;
        job.sh_wd = job.prt_wd = 1000;
        job.sh_ht = job.prt_ht = 700;
        const NupResult r = write(job, engine, progress);
        EXPECT_EQ(r.message, "Page count is not even.");
        EXPECT_EQ(bytes_of(tmp.file("job_ups.pdf")), "old");
    }
}

// A folder where the output goes is never removed, empty or not: the run
// says it cannot delete it and touches nothing.
TEST_F(NupWriterTest, AFolderInTheOutputsPlaceIsNeverRemoved) {
    // A directory at the output path must make the writer fail with this exact message and stay in
    // place. rmdir succeeds only on an empty directory, so the final assert also shows nothing was
    // written into it, and the next writer finds the path free.
    for (const NamedWriter& w : every_writer()) {
        const QString in = input(2, 200, 300);
        const QString out = tmp.file("job_ups.pdf");
        ASSERT_TRUE(QDir().mkpath(out));  // empty: the easiest one to lose
        NupJob job;
        job.pdf_in = in;
        job.sh_wd = job.prt_wd = 1000;
        job.sh_ht = job.prt_ht = 700;
        const NupResult r = w.write(job, engine, progress);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Unable to delete existing job_ups.pdf\rI/O Error Code : 21");
        EXPECT_TRUE(QFileInfo(out).isDir());
        ASSERT_TRUE(QDir().rmdir(out));
    }
}

}  // namespace
