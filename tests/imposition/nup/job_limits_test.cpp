// Every n-up writer refuses a sheet, print area or length no output can
// take, naming the field, before it begins a file: the earlier output stays
// and nothing else is left in the folder. A sheet at the largest PDF page is
// written.
#include "imposition/common/job_limit_cases.h"
#include "imposition/common/sheet_job.h"
#include "nup_write_fixture.h"

#include <QDir>

namespace {

using namespace nup_write_test;

TEST_F(NupWriterTest, SheetsAndLengthsPastTheirBoundsAreRefusedBeforeAnythingIsWritten) {
    QList<job_limit_cases::Case> cases = job_limit_cases::cases();
    // The n-up job's own length: every case runs on an NupJob.
    cases.append({"job text size", [](ImpositionJob& j) { static_cast<NupJob&>(j).job_desc_size = 1e19; },
                  "Job text size must be from 0 to 14400 pt."});
    const QString in = input(2, 200, 300);
    const QString out = tmp.file("job_ups.pdf");
    for (const NamedWriter& w : every_writer()) {
        for (const job_limit_cases::Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            QFile old(out);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("earlier output");
            old.close();
            NupJob job = sheet_job<NupJob>(in);
            c.adjust(job);
            Recorder recorder;
            const NupResult r = w.write(job, engine, recorder);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, c.message);
            EXPECT_TRUE(recorder.phases.isEmpty());
            EXPECT_EQ(bytes_of(out), "earlier output");
            EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      (QStringList{"job.pdf", "job_ups.pdf"}));
        }
    }
}

TEST_F(NupWriterTest, AMarginThatLeavesPagesOnTheSheetIsWritten) {
    const QString in = input(2, 200, 300);
    for (const NamedWriter& w : every_writer()) {
        for (const job_limit_cases::Case& c : job_limit_cases::accepted_margins()) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            NupJob job = sheet_job<NupJob>(in);
            c.adjust(job);
            const NupResult r = w.write(job, engine, progress);
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_FALSE(pdf_inspect::placements(r.pdf_out, 1).isEmpty());
        }
    }
}

TEST_F(NupWriterTest, ASheetOfTheLargestPdfPageIsWritten) {
    const QString in = input(2, 200, 300);
    for (const NamedWriter& w : every_writer()) {
        SCOPED_TRACE(w.name);
        NupJob job = sheet_job<NupJob>(in);
        job.sh_wd = job.sh_ht = job.prt_wd = job.prt_ht = 14400;
        job.columns = job.rows = 2.0;
        const NupResult r = w.write(job, engine, progress);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(pdf_inspect::mediaBox(r.pdf_out, 1), QRectF(0, 0, 14400, 14400));
        EXPECT_TRUE(pdf_inspect::qpdfCheck(r.pdf_out));
    }
}

}  // namespace
