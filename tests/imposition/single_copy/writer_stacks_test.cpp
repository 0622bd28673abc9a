// Stack files, the questions of a single-copy run and every way it refuses
// a job: no output of a refused job stays behind and the input is untouched.
#include "engine/pdf_engine.h"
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

// Each test has its own temporary folder, one engine and a RecordingProgress whose queued answers
// reply to the writer's yes/no questions and whose questions list records what was asked.
class SingleCopyStacks : public ::testing::Test {
protected:
    // Always writes in.pdf, which matches the name stack_folder expects.
    QString input(int pages, double w = 200, double h = 300) {
        const QString path = folder.file(QStringLiteral("in.pdf"));
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages, w, h));
        return path;
    }
    SingleCopyResult run(const SingleCopyJob& job) { return write_pdf(job, engine, progress); }
    QString stack_folder() const { return folder.file(QStringLiteral("Variable Pages from in")); }
    QStringList folder_entries() const {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    TempFolder folder;
    PdfEngine engine;
    RecordingProgress progress;
};

TEST_F(SingleCopyStacks, SplitsIntoNumberedFilesOfTheStackSize) {
    struct Case {
        const char* name;
        int pages;
        double pages_per_stack;
        QList<int> file_pages;
    };
    // The default job puts four pages on a side: 28 pages give 7 sides, and stacks of 3 give 3, 3,
    // 1; 20 pages give 5 sides, and 2.9 is cut to 2, giving 2, 2, 1; 8 pages give 2 sides, one
    // file when the stack is 10.
    const Case cases[] = {
        {"seven sides in threes", 28, 3, {3, 3, 1}},   {"six sides in threes", 24, 3, {3, 3}},
        {"a fraction is dropped", 20, 2.9, {2, 2, 1}}, {"one side per file", 12, 1, {1, 1, 1}},
        {"a stack larger than the job", 8, 10, {2}},
    };
    for (const Case& c : cases) {
        SingleCopyJob job = basic_job(input(c.pages));
        job.pages_per_stack = c.pages_per_stack;
        const SingleCopyResult result = run(job);
        ASSERT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.nf, stack_folder()) << c.name;
        EXPECT_EQ(result.file_count, c.file_pages.size()) << c.name;
        const QStringList files = QDir(stack_folder()).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), c.file_pages.size()) << c.name;
        for (int i = 0; i < c.file_pages.size(); ++i) {
            // Files are numbered from 1 as in_N.pdf inside the stack folder, and pdf_out names the
            // last of them.
            const QString file = QDir(stack_folder()).filePath(QStringLiteral("in_%1.pdf").arg(i + 1));
            EXPECT_EQ(pdf_inspect::pageCount(file), c.file_pages[i]) << c.name << " " << i;
        }
        EXPECT_EQ(result.pdf_out,
                  QDir(stack_folder()).filePath(QStringLiteral("in_%1.pdf").arg(files.size())));
        // When splitting, no single output is written beside the input.
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("in_single.pdf"))));
        // At four cells a side, side 4 holds pages 13 to 16, and with stacks of 3 sides it is the
        // first side of the second file.
        if (c.pages == 28) {
            // The second file starts with sheet side 4.
            const QString second = QDir(stack_folder()).filePath(QStringLiteral("in_2.pdf"));
            EXPECT_EQ(cell_labels(second, 1, job, 200, 300), (std::vector<int>{13, 14, 15, 16}));
        }
        // The next case overwrites the folder.
        progress.answers = {true};
    }
}

TEST_F(SingleCopyStacks, CutAndStackDuplexGivesOneStackPerFile) {
    // Two cells a side and four sides a file: 16 pages give 8 sides, so two files, the second
    // holding pages 9 to 16 on two duplex sheets.
    SingleCopyJob job = basic_job(input(16));
    job.columns = 2.0;
    job.rows = 1.0;
    job.duplex = true;
    job.cut_stack = true;
    job.pages_per_stack = 4;
    const SingleCopyResult result = run(job);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.file_count, 2);
    const QString second = QDir(stack_folder()).filePath(QStringLiteral("in_2.pdf"));
    ASSERT_EQ(pdf_inspect::pageCount(second), 4);
    // Cut and stack runs each cell through the file's pages: the left cell gets 9 to 12 and the
    // right 13 to 16, so the front reads 9, 13 and the back, with its columns reversed, reads 14,
    // 10.
    EXPECT_EQ(cell_labels(second, 1, job, 200, 300), (std::vector<int>{9, 13}));
    EXPECT_EQ(cell_labels(second, 2, job, 200, 300), (std::vector<int>{14, 10}));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(second));
}

TEST_F(SingleCopyStacks, StackSizeBelowOneCountsAsBlank) {
    // Zero and negative sizes act as no stack size: one single file, no stack folder, and cut and
    // stack over two sheets puts 1, 3, 5, 7 on the first side.
    for (double size : {0.0, -3.0}) {
        SingleCopyJob job = basic_job(input(8));
        job.cut_stack = true;
        job.pages_per_stack = size;
        const SingleCopyResult result = run(job);
        ASSERT_TRUE(result.ok) << size;
        EXPECT_TRUE(result.nf.isEmpty());
        EXPECT_EQ(result.pdf_out, folder.file(QStringLiteral("in_single.pdf")));
        EXPECT_EQ(cell_labels(result.pdf_out, 1, job, 200, 300), (std::vector<int>{1, 3, 5, 7})) << size;
        EXPECT_FALSE(QFileInfo::exists(stack_folder()));
    }
}

TEST_F(SingleCopyStacks, AnExistingStackFolderIsReplacedOnlyAfterYes) {
    // The stack folder already exists with a stray file; 8 pages at four a side and one side a
    // file make two files.
    ASSERT_TRUE(QDir().mkdir(stack_folder()));
    const QString old_file = QDir(stack_folder()).filePath(QStringLiteral("keep.txt"));
    {
        QFile f(old_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    SingleCopyJob job = basic_job(input(8));
    job.pages_per_stack = 1;
    // No: the job ends not ok but with no message, after one question giving the folder's native
    // path, and the old folder stays as it was.
    progress.answers = {false};
    SingleCopyResult result = run(job);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.messages.isEmpty());
    EXPECT_EQ(progress.questions,
              QStringList{QStringLiteral("Over write ") + QDir::toNativeSeparators(stack_folder()) +
                          QStringLiteral(" ?")});
    EXPECT_TRUE(QFileInfo::exists(old_file));

    // Yes: the whole folder is replaced, so the stray file is gone and only the two new files
    // remain.
    progress.answers = {true};
    result = run(job);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(QFileInfo::exists(old_file));
    EXPECT_EQ(QDir(stack_folder()).entryList(QDir::Files).size(), 2);
}

// Whatever refuses a job leaves no output and the input as it was.
struct Refusal {
    const char* name;
    // Builds the input inside the case's own folder; one case writes nothing, so the path may not
    // exist.
    std::function<QString(const TempFolder&)> make_input;  // returns the input path
    std::function<void(SingleCopyJob&)> adjust;
    QString message;  // the whole message, or its start when it ends with "..."
    // Replies queued for the writer's questions; the case also checks that exactly this many
    // questions were asked.
    QList<bool> answers;
};

// Like SingleCopyStacks::input, but for a given folder, and the result of writing the fixture is
// not checked.
QString good_input(const TempFolder& folder, int pages, double w = 200, double h = 300) {
    const QString path = folder.file(QStringLiteral("in.pdf"));
    pdf_fixtures::makePdf(path, pages, w, h);
    return path;
}

TEST_F(SingleCopyStacks, RefusedJobsLeaveNothingBehind) {
    // One unreadable message serves the damaged, the non-PDF and the zero-byte inputs.
    const QString unreadable = file_messages::unreadable(QStringLiteral("in.pdf"));
    auto none = [](SingleCopyJob&) {};
    auto split = [](SingleCopyJob& job) { job.pages_per_stack = 2; };
    // The page-size cases use a 3e9-point page; 5080 mm is 14400 points, 200 inches. In the
    // page-wise case, 5 pages meet the default four cells.
    const Refusal cases[] = {
        {"damaged",
         [](const TempFolder& f) {
             pdf_fixtures::makeDamagedPdf(f.file(QStringLiteral("in.pdf")));
             return f.file(QStringLiteral("in.pdf"));
         },
         none,
         unreadable,
         {}},
        {"empty page tree",
         [](const TempFolder& f) {
             pdf_fixtures::makeEmptyPdf(f.file(QStringLiteral("in.pdf")));
             return f.file(QStringLiteral("in.pdf"));
         },
         split,
         file_messages::no_pages(QStringLiteral("in.pdf")),
         {}},
        {"not a pdf",
         [](const TempFolder& f) {
             pdf_fixtures::makeNonPdf(f.file(QStringLiteral("in.pdf")));
             return f.file(QStringLiteral("in.pdf"));
         },
         split,
         unreadable,
         {}},
        {"zero bytes",
         [](const TempFolder& f) {
             // Opening for writing creates the file with zero bytes.
             QFile file(f.file(QStringLiteral("in.pdf")));
             file.open(QIODevice::WriteOnly);
             return f.file(QStringLiteral("in.pdf"));
         },
         none,
         unreadable,
         {}},
        {"encrypted",
         [](const TempFolder& f) {
             pdf_fixtures::makeEncryptedPdf(f.file(QStringLiteral("in.pdf")));
             return f.file(QStringLiteral("in.pdf"));
         },
         none,
         file_messages::needs_password(QStringLiteral("in.pdf")),
         {}},
        {"missing",
         [](const TempFolder& f) { return f.file(QStringLiteral("in.pdf")); },
         split,
         file_messages::not_found(QStringLiteral("in.pdf")),
         {}},
        {"a page no reader takes",
         [](const TempFolder& f) { return good_input(f, 1, 3e9, 3e9); },
         none,
         file_messages::page_too_large(1, QStringLiteral("in.pdf")),
         {}},
        {"a page no reader takes, for an operator in mm",
         [](const TempFolder& f) { return good_input(f, 1, 3e9, 3e9); },
         [](SingleCopyJob& job) { job.unit = QStringLiteral("mm"); },
         QStringLiteral(
             "Page 1 of in.pdf makes a page larger than a PDF page can be: at most 5080 mm a side."),
         {}},
        {"different page sizes",
         [](const TempFolder& f) {
             // The second page is 0.01 taller; even that difference refuses the job.
             pdf_fixtures::PagePlan a, b;
             a.width = b.width = 200;
             a.height = 300;
             b.height = 300.01;
             pdf_fixtures::makePdf(f.file(QStringLiteral("in.pdf")), {a, b});
             return f.file(QStringLiteral("in.pdf"));
         },
         split,
         QStringLiteral(
             "Cannot impose pages with different page sizes. Please use Scale of Resize module to set "
             "it right."),
         {}},
        {"sheet size is small",
         [](const TempFolder& f) { return good_input(f, 4, 500, 700); },
         split,
         QStringLiteral("Sheet size is small."),
         {}},
        {"zero scale",
         [](const TempFolder& f) { return good_input(f, 4); },
         [](SingleCopyJob& job) {
             // A percent scale of 0 makes a page size of 0, which is refused.
             job.percent = true;
             job.scale_x = 0.0;
         },
         QStringLiteral("The scale gives a page size of 0 or less. Please check Scale."),
         {}},
        {"fill question answered No",
         [](const TempFolder& f) { return good_input(f, 10); },
         split,
         QString(),
         {false}},
        {"page wise with more pages than cells",
         [](const TempFolder& f) { return good_input(f, 5); },
         [](SingleCopyJob& job) { job.repeat = job.page_wise = true; },
         QStringLiteral("Page wise filling needs a sheet with room for every page: 5 pages, 4 cells."),
         {}},
        {"duplex with an odd stack size",
         [](const TempFolder& f) { return good_input(f, 8); },
         [](SingleCopyJob& job) {
             // Three sides a stack cannot be made of duplex sheets of two sides each.
             job.duplex = true;
             job.pages_per_stack = 3;
         },
         QStringLiteral("With Duplex, Pages per Stack must be an even number of sheet sides."),
         {}},
    };
    // A fresh folder and progress for each case, so outputs and questions cannot carry over from
    // one case to the next.
    for (const Refusal& c : cases) {
        TempFolder here;
        const QString path = c.make_input(here);
        // The input's bytes before the run; after the refusal they must be the same.
        const QByteArray before = file_bytes(path);
        SingleCopyJob job = basic_job(path);
        c.adjust(job);
        RecordingProgress asked;
        asked.answers = c.answers;
        const SingleCopyResult result = write_pdf(job, engine, asked);
        EXPECT_FALSE(result.ok) << c.name;
        // An empty expected message means a silent refusal, as when the fill question is answered
        // No.
        EXPECT_EQ(result.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        EXPECT_EQ(asked.questions.size(), c.answers.size()) << c.name;
        const QStringList left = QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // An absent input must leave the folder empty; every other case must leave only in.pdf.
        EXPECT_EQ(left, QFileInfo::exists(path) ? QStringList{QStringLiteral("in.pdf")} : QStringList{})
            << c.name << ": " << left.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(file_bytes(path), before) << c.name;
    }
    // The engine is usable again after every refusal.
    SingleCopyJob job = basic_job(input(4));
    EXPECT_TRUE(run(job).ok);
}

// Lets every file write fail (past a file-size limit) from the phase `at` on.
class FullDiskFrom : public RecordingProgress {
public:
    explicit FullDiskFrom(QString at) : at_(std::move(at)) {}
    // Records each phase as RecordingProgress does and, when the caption equals at_, starts a
    // 64-byte file-size limit that holds until limit is reset.
    void set_phase(const QString& caption) override {
        RecordingProgress::set_phase(caption);
        if (caption == at_) limit.emplace(64);
    }
    // Empty until the phase is reached; emplace creates the limit and reset removes it.
    std::optional<FileSizeLimit> limit;

private:
    QString at_;
};

TEST_F(SingleCopyStacks, AnOutputThatCannotBeWrittenTakesTheWholeJobWithIt) {
    struct Case {
        const char* name;
        std::optional<double> pages_per_stack;
        const char* from_phase;
        const char* unwritten;
    };
    // from_phase is compared word for word with the writer's captions; unwritten names the file
    // the message must blame.
    const Case cases[] = {
        {"single file", std::nullopt, "Wrting Imposed PDF", "in_single.pdf"},
        // The first stack file is written while the sheets are laid out.
        {"stack file", 2.0, "Laying out pages.", "in_1.pdf"},
    };
    for (const Case& c : cases) {
        TempFolder here;
        const QString path = good_input(here, 16);
        const QByteArray before = file_bytes(path);
        SingleCopyJob job = basic_job(path);
        job.pages_per_stack = c.pages_per_stack;
        // A local progress that shadows the fixture's, so the limit is confined to this run.
        FullDiskFrom progress{QString::fromLatin1(c.from_phase)};
        const SingleCopyResult result = write_pdf(job, engine, progress);
        // Dropped before the checks, so reading the input and the later run are not capped.
        progress.limit.reset();
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.messages, QStringList{file_messages::too_large(QString::fromLatin1(c.unwritten))})
            << c.name;
        // Nothing of the job stays, not even a stack folder or a hidden one.
        QDirIterator all(here.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        QStringList left;
        while (all.hasNext()) left << QFileInfo(all.next()).fileName();
        EXPECT_EQ(left, QStringList{QStringLiteral("in.pdf")}) << c.name;
        EXPECT_EQ(file_bytes(path), before) << c.name;
    }
    // The engine is usable again.
    EXPECT_TRUE(run(basic_job(input(4))).ok);
}

TEST_F(SingleCopyStacks, FillQuestionAddsBlankCells) {
    struct Case {
        bool duplex;
        const char* question;
        int pages;
    };
    // 10 pages at four cells a side: 3 sheets hold 12, so 2 blanks are offered; with duplex the
    // side count must be even, 4 sides of 16 cells, so 6 blanks.
    for (const Case& c : {Case{false, "Add 2 pages at end and proceed ?", 3},
                          Case{true, "Add 6 pages at end and proceed ?", 4}}) {
        SingleCopyJob job = basic_job(input(10));
        job.duplex = c.duplex;
        RecordingProgress asked;
        asked.answers = {true};
        const SingleCopyResult result = write_pdf(job, engine, asked);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(asked.questions, QStringList{QString::fromLatin1(c.question)});
        EXPECT_EQ(pdf_inspect::pageCount(result.pdf_out), c.pages);
        if (!c.duplex) {
            // The third sheet holds the last two pages and two blank cells, labelled 0.
            EXPECT_EQ(cell_labels(result.pdf_out, 3, job, 200, 300), (std::vector<int>{9, 10, 0, 0}));
        }
    }
}

TEST_F(SingleCopyStacks, RepeatFillsTheLastSheetWithoutAsking) {
    SingleCopyJob job = basic_job(input(10));
    job.repeat = true;
    const SingleCopyResult result = run(job);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(progress.questions.isEmpty());
    // Repeat fills the two spare cells of the third sheet with pages 1 and 2 again instead of
    // asking.
    EXPECT_EQ(cell_labels(result.pdf_out, 3, job, 200, 300), (std::vector<int>{9, 10, 1, 2}));
}

TEST_F(SingleCopyStacks, AnOldOutputIsReplacedOrReportedWhenItWillNotGo) {
    // A stale file at the output path is replaced; 4 pages fit on one sheet, so the new output has
    // one page.
    const QString out = folder.file(QStringLiteral("in_single.pdf"));
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old output");
    }
    SingleCopyJob job = basic_job(input(4));
    SingleCopyResult result = run(job);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(pdf_inspect::pageCount(out), 1);

    // A folder of the output's name, not empty: it cannot be deleted.
    ASSERT_TRUE(QFile::remove(out));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/inside")));
    result = run(job);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages[0].startsWith(
        QStringLiteral("Unable to delete existing in_single.pdf\rI/O Error Code : ")))
        << result.messages[0].toStdString();
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/inside")).isDir());
}

TEST_F(SingleCopyStacks, AFileNamedLikeTheStackFolderIsNeverDeleted) {
    {
        // A plain file has the stack folder's name; the writer reports it without asking to
        // overwrite and leaves its bytes as they were.
        QFile blocker(stack_folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("mine");
    }
    SingleCopyJob job = basic_job(input(8));
    job.pages_per_stack = 1;
    const SingleCopyResult result = run(job);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(progress.questions.isEmpty());
    EXPECT_EQ(result.messages, QStringList{QStringLiteral("Unable to create folder ") +
                                           QDir::toNativeSeparators(stack_folder()) +
                                           QStringLiteral(": a file of that name exists.")});
    EXPECT_EQ(file_bytes(stack_folder()), QByteArray("mine"));
    // QDir::Name without IgnoreCase sorts case-sensitively, so the upper-case V comes before
    // in.pdf; no output appears beside them.
    EXPECT_EQ(folder_entries(),
              (QStringList{QStringLiteral("Variable Pages from in"), QStringLiteral("in.pdf")}));
}

}  // namespace
