// The single-copy writer refuses a sheet, print area or length no output can
// take, naming the field, before it asks anything or begins a file: the
// earlier output (one file or the stack folder) stays, nothing else appears.
// A sheet of no size is no longer taken for a default page.
#include "engine/pdf_engine.h"
#include "imposition/common/job_limit_cases.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "single_copy_test_support.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace single_copy_test;
using single_copy_writer::write_pdf;

namespace {

// For each limit case, in single-file mode and then in stack-folder mode, an earlier output is
// placed where the run would write. write_pdf must then fail with exactly the case's message, ask
// nothing and enter no phase. The folder must still hold only the input and that untouched earlier
// output.
TEST(SingleCopyJobLimits, SheetsAndLengthsPastTheirBoundsAreRefusedBeforeAnythingIsBegun) {
    PdfEngine engine;
    for (const bool split : {false, true}) {
        for (const job_limit_cases::Case& c : job_limit_cases::cases()) {
            SCOPED_TRACE(std::string(split ? "stack folder: " : "single file: ") + c.name);
            TempFolder folder;
            const QString in = folder.file("in.pdf");
            ASSERT_TRUE(pdf_fixtures::makePdf(in, 4, 200, 300));
            // In stack mode the earlier output is the first stack file inside the folder, so the
            // folder is made before the file is written into it.
            const QString old = split ? "Variable Pages from in/in_1.pdf" : "in_single.pdf";
            if (split) ASSERT_TRUE(QDir(folder.path()).mkdir("Variable Pages from in"));
            QFile earlier(folder.file(old));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier output");
            earlier.close();
            SingleCopyJob job = basic_job(in);
            // A 1000 x 700 sheet and print area give every case the same baseline, so only the
            // field its adjust changes can carry the job past a bound.
            job.sh_wd = job.prt_wd = 1000;
            job.sh_ht = job.prt_ht = 700;
            if (split) job.pages_per_stack = 2;
            c.adjust(job);
            RecordingProgress progress;
            // A Yes is queued so a question, if one were asked, would not end the run by itself;
            // the empty question list then shows the refusal came first.
            progress.answers = {true};
            const SingleCopyResult result = write_pdf(job, engine, progress);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.messages, QStringList{c.message});
            EXPECT_TRUE(progress.questions.isEmpty());
            // No phase recorded means the refusal came before any file was begun.
            EXPECT_TRUE(progress.phases.isEmpty());
            EXPECT_EQ(file_bytes(folder.file(old)), "earlier output");
            QStringList expected{"in.pdf", split ? "Variable Pages from in" : "in_single.pdf"};
            // Hidden entries are listed too, so a temporary file left beside the output would make
            // the lists differ.
            QStringList listed =
                QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            // Both lists are sorted so the order entryList returns them in does not matter.
            expected.sort();
            listed.sort();
            EXPECT_EQ(listed, expected);
        }
    }
}

// Each margin from accepted_margins still leaves room on the 1000 x 700 sheet, so the run succeeds
// and its first page holds at least one placement.
TEST(SingleCopyJobLimits, AMarginThatLeavesPagesOnTheSheetIsWritten) {
    PdfEngine engine;
    TempFolder folder;
    const QString in = folder.file("in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(in, 4, 200, 300));
    for (const job_limit_cases::Case& c : job_limit_cases::accepted_margins()) {
        SCOPED_TRACE(c.name);
        SingleCopyJob job = basic_job(in);
        job.sh_wd = job.prt_wd = 1000;
        job.sh_ht = job.prt_ht = 700;
        c.adjust(job);
        RecordingProgress progress;
        progress.answers = {true};
        const SingleCopyResult result = write_pdf(job, engine, progress);
        ASSERT_TRUE(result.ok) << result.messages.join(' ').toStdString();
        EXPECT_FALSE(pdf_inspect::placements(result.pdf_out, 1).isEmpty());
    }
}

// A 14400-point square sheet, the largest page PDF allows, must come out with exactly that media
// box and pass qpdf's structural check.
TEST(SingleCopyJobLimits, ASheetOfTheLargestPdfPageIsWritten) {
    PdfEngine engine;
    TempFolder folder;
    const QString in = folder.file("in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(in, 4, 200, 300));
    SingleCopyJob job = basic_job(in);
    job.sh_wd = job.sh_ht = job.prt_wd = job.prt_ht = 14400;
    job.columns = job.rows = 2.0;  // one sheet for the four pages, no question
    RecordingProgress progress;
    const SingleCopyResult result = write_pdf(job, engine, progress);
    ASSERT_TRUE(result.ok) << result.messages.join(' ').toStdString();
    EXPECT_EQ(pdf_inspect::mediaBox(result.pdf_out, 1), QRectF(0, 0, 14400, 14400));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out));
}

}  // namespace
