// The per-file loop of a single-copy run and its one result message.
#include "engine/pdf_engine.h"
#include "imposition/single_copy/single_copy_run.h"
#include "shared/file_messages.h"
#include "single_copy_test_support.h"
#include "support/font_coverage.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace single_copy_test;
using single_copy_writer::run_files;

namespace {

class SingleCopyRun : public ::testing::Test {
protected:
    // "good" makes a 4-page input, anything else a damaged one.
    QStringList inputs(const QStringList& kinds) {
        QStringList paths;
        for (int i = 0; i < kinds.size(); ++i) {
            const QString path = folder.file(QStringLiteral("job%1.pdf").arg(i + 1));
            if (kinds[i] == QLatin1String("good"))
                EXPECT_TRUE(pdf_fixtures::makePdf(path, 4, 200, 300));
            else
                EXPECT_TRUE(pdf_fixtures::makeDamagedPdf(path));
            paths << path;
        }
        return paths;
    }
    single_copy_writer::RunOutcome run(const SingleCopyJob& job, const QStringList& files) {
        return run_files(job, files, engine, progress, [this](const QString& m) { shown << m; });
    }
    static QString unreadable(int n) { return file_messages::unreadable(QStringLiteral("job%1.pdf").arg(n)); }

    TempFolder folder;
    PdfEngine engine;
    RecordingProgress progress;
    QStringList shown;
};

// A job text whose font is not installed here (a defaults file from another
// machine) prints in the face fontconfig offers, and the run says so once,
// after its result, however many sheets and files carried the text.
TEST_F(SingleCopyRun, AJobTextFontNotInstalledIsSaidOnceForTheRun) {
    SingleCopyJob job = basic_job(QString());
    job.job_desc = QStringLiteral("Job [file]");
    job.font = QStringLiteral("No Such Face");
    engine.SetFont(QStringLiteral("Gone Before The Run"), 0, 10);  // not this run's
    const QStringList files = inputs({"good", "good"});
    const auto outcome = run(job, files);
    EXPECT_EQ(outcome.written, 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "2 files imposed for single copy.");
    EXPECT_TRUE(shown[1].startsWith("Font No Such Face is not installed; ")) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith(" was used.")) << shown[1].toStdString();

    shown.clear();
    job.font = QStringLiteral("DejaVu Sans");
    run(job, files);
    EXPECT_EQ(shown, QStringList{"2 files imposed for single copy."});
}

// Characters the job text's face cannot set print as nothing: the run says
// which, once, after its result.
TEST_F(SingleCopyRun, CharactersTheFaceLacksAreSaidOnceForTheRun) {
    const QString latin = font_coverage::family_that("Job", QString::fromUtf8("東京"));
    ASSERT_FALSE(latin.isEmpty());
    SingleCopyJob job = basic_job(QString());
    job.job_desc = QString::fromUtf8("Job 東京 [page] 東");
    job.font = latin;
    const auto outcome = run(job, inputs({"good", "good"}));
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(
        shown,
        QStringList(
            {"2 files imposed for single copy.",
             QString::fromUtf8("Font %1 has no glyph for 東京.").arg(font_coverage::face_family(latin))}));
}

TEST_F(SingleCopyRun, ResultMessageFollowsTheLastWrittenFile) {
    struct Case {
        const char* name;
        QStringList kinds;
        QStringList expected;
        int written;
        bool last_ok;  // the output named last was written by this run
    };
    const Case cases[] = {
        {"one file", {"good"}, {"Imposed PDF job1_single.pdf created."}, 1, true},
        {"three files", {"good", "good", "good"}, {"3 files imposed for single copy."}, 3, true},
        {"the second refused",
         {"good", "bad", "good"},
         {unreadable(2), "2 files imposed for single copy."},
         2,
         true},
        {"only the last written",
         {"bad", "bad", "good"},
         {unreadable(1), unreadable(2), "Imposed PDF job3_single.pdf created."},
         1,
         true},
        {"the last refused", {"good", "good", "bad"}, {unreadable(3)}, 2, false},
    };
    for (const Case& c : cases) {
        TempFolder here;
        std::swap(folder, here);
        shown.clear();
        progress = RecordingProgress();
        const QStringList files = inputs(c.kinds);
        const auto outcome = run(basic_job(QString()), files);
        EXPECT_EQ(shown, c.expected) << c.name;
        EXPECT_EQ(outcome.written, c.written) << c.name;
        EXPECT_EQ(outcome.last_ok, c.last_ok) << c.name;
        // The output named last is the last file's, written or not.
        EXPECT_EQ(QFileInfo(outcome.pdf_out).fileName(),
                  QStringLiteral("job%1_single.pdf").arg(c.kinds.size()))
            << c.name;
        EXPECT_EQ(QFileInfo::exists(outcome.pdf_out), c.last_ok) << c.name;
        // After each file the run button is idle again; the file field ends empty.
        EXPECT_EQ(progress.phases.count(QStringLiteral("Impose Single Copy")), c.kinds.size()) << c.name;
        EXPECT_EQ(progress.file_names.last(), QString()) << c.name;
        EXPECT_TRUE(progress.file_names.contains(QStringLiteral("job1.pdf"))) << c.name;
        std::swap(folder, here);
    }
}

TEST_F(SingleCopyRun, StackJobReportsItsFolder) {
    const QStringList files = inputs({"good"});
    SingleCopyJob job = basic_job(QString());
    job.pages_per_stack = 1;
    job.columns = job.rows = 1.0;
    const auto outcome = run(job, files);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Folder Variable Pages from job1 created with 4 PDFs.")});
    EXPECT_EQ(QFileInfo(outcome.pdf_out).fileName(), QStringLiteral("job1_4.pdf"));
    EXPECT_TRUE(QFileInfo::exists(outcome.pdf_out));
    EXPECT_TRUE(outcome.last_ok);
}

TEST_F(SingleCopyRun, NoOutputNamedMeansNothingToOpen) {
    // Refused before any output is named: an odd stack with duplex.
    const QStringList files = inputs({"good", "good"});
    SingleCopyJob job = basic_job(QString());
    job.duplex = true;
    job.pages_per_stack = 3;
    const auto outcome = run(job, files);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_TRUE(outcome.pdf_out.isEmpty());
    EXPECT_FALSE(outcome.last_ok);
}

TEST_F(SingleCopyRun, AnEmptyEntryEndsTheRun) {
    QStringList files = inputs({"good"});
    files << QString() << files[0];
    const auto outcome = run(basic_job(QString()), files);
    EXPECT_EQ(outcome.written, 1);
    EXPECT_TRUE(shown.isEmpty());
    // Nothing is opened after a run that ended there, although the first
    // file's output was written.
    EXPECT_FALSE(outcome.last_ok);
    EXPECT_EQ(progress.file_names.last(), QString());
}

}  // namespace
