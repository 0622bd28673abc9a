/*
 * Runs write_blank_pages on jobs that read_blank_pages_job builds from six form strings and a list
 * of input paths. The form strings are leading blanks, trailing blanks, blanks after listed pages,
 * the page list, blanks per interval and pages per interval. Inputs come from numbered_pages,
 * whose page sizes and printed numbers let read_order recover the output's order and spot blank
 * pages. Checks cover order and messages, output names beside each input, and the size and
 * UserUnit of blank pages. They also cover runs that are refused or stop, which must leave no
 * output, an unchanged input and any earlier output intact, plus inputs whose outputs would
 * collide.
 */
#include "blank/blank_pages_writer.h"

#include "engine/pdf_engine.h"
#include "shared/file_messages.h"
#include "shared/module1_state.h"
#include "support/file_size_limit.h"
#include "support/form_fixtures.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

// Input page i is (400 + 10 i) x (600 + 10 i) points and shows its number, so
// every output page tells by its size and text whether it is blank and which
// input page it holds; blank pages must take page 1's size, 410 x 610.
QList<pdf_fixtures::PagePlan> numbered_pages(int count) {
    QList<pdf_fixtures::PagePlan> pages;
    for (int i = 1; i <= count; ++i) {
        pdf_fixtures::PagePlan pg;
        // For example, page 3 is 430 x 630, and page 1's 410 x 610 is the size every blank page
        // must match.
        pg.width = 400 + 10 * i;
        pg.height = 600 + 10 * i;
        pg.markerSize = 0;
        pages << pg;
    }
    return pages;
}

// The output read back page by page as "B" for a blank page of page 1's size,
// the page number for an input page of its own size, "?" for anything else.
QString read_order(const QString& path) {
    QStringList out;
    const int count = pdf_inspect::pageCount(path);
    for (int p = 1; p <= count; ++p) {
        const QRectF box = pdf_inspect::mediaBox(path, p);
        const QString text = pdf_inspect::pageText(path, p).trimmed();
        // A page with no text counts as blank only if it has page 1's size. Any other empty page
        // is reported as "?".
        if (text.isEmpty()) {
            out << (qFuzzyCompare(box.width(), 410.0) && qFuzzyCompare(box.height(), 610.0) ? "B" : "?");
            continue;
        }
        // Text that is not a number gives 0, which is checked against 400 x 600. numbered_pages
        // never makes that size, so such a page shows as "?".
        const int n = text.toInt();
        const bool own_size =
            qFuzzyCompare(box.width(), 400.0 + 10 * n) && qFuzzyCompare(box.height(), 600.0 + 10 * n);
        out << (own_size ? text : "?");
    }
    return out.join(' ');
}

// A file that cannot be opened hashes to an empty array. A missing input therefore compares equal
// before and after a run.
QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

struct WriterCase {
    const char* name;
    BlankPagesForm form;
    int pages;
    const char* expected;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

// The page list "Even" picks pages 2 and 4 of 5, and "2,9" keeps only page 2 of 4. "02" picks no
// page, and "-2" leading blanks adds none.
const WriterCase kWriterCases[] = {
    {"start_and_end", {"2", "1", "", "", "", ""}, 3, "B B 1 2 3 B"},
    {"after_listed", {"", "", "1", "1,3", "", ""}, 4, "1 B 2 3 B 4"},
    {"leading_and_even", {"1", "", "2", "Even", "", ""}, 5, "B 1 2 B B 3 4 B B 5"},
    {"empty_list_with_end", {"", "1", "1", "", "", ""}, 3, "1 2 3 B"},
    {"every_two", {"", "", "", "", "1", "2"}, 6, "1 2 B 3 4 B 5 6 B"},
    {"two_after_every_three", {"", "", "", "", "2", "3"}, 3, "1 2 3 B B"},
    {"fraction_leading", {"1.7", "", "", "", "", ""}, 2, "B 1 2"},
    {"listed_past_count", {"", "", "1", "2,9", "", ""}, 4, "1 2 B 3 4"},
    {"listed_with_leading_zero", {"", "", "1", "02", "", ""}, 3, "1 2 3"},
    {"negative_leading", {"-2", "", "", "", "", ""}, 2, "1 2"},
    {"nothing_asked", {"", "", "", "", "", ""}, 2, "1 2"},
};

class BlankPagesWriter : public ::testing::TestWithParam<WriterCase> {
protected:
    TempFolder folder;
    PdfEngine engine;
};

// Besides the order, this checks that a single input's message names its output file, and that the
// output passes qpdf's check.
TEST_P(BlankPagesWriter, WritesThePageOrderWithBlanksOfPageOnesSize) {
    const WriterCase& c = GetParam();
    const QString input = folder.file("report.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, numbered_pages(c.pages)));

    const BlankPagesResult result = write_blank_pages(read_blank_pages_job(c.form, {input}), engine);

    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.message, "report_blank.pdf file created with blank pages.");
    EXPECT_EQ(result.last_output, folder.file("report_blank.pdf"));
    EXPECT_EQ(read_order(result.last_output), QString(c.expected));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.last_output));
}

INSTANTIATE_TEST_SUITE_P(Table, BlankPagesWriter, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BlankPagesRun : public ::testing::Test {
protected:
    QString make_input(const QString& name, int pages) {
        const QString path = folder.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, numbered_pages(pages)));
        return path;
    }

    TempFolder folder;
    PdfEngine engine;
};

// Each output sits beside its input. "b.PDF" becomes "b_blank.pdf", "c.d.pdf" keeps its inner dot,
// and last_output is the output of the last input.
TEST_F(BlankPagesRun, SeveralInputsEachGetTheirOutputAndOneCountMessage) {
    const QStringList inputs{make_input("a.pdf", 2), make_input("b.PDF", 3), make_input("c.d.pdf", 1)};
    const BlankPagesResult result =
        write_blank_pages(read_blank_pages_job({"", "1", "", "", "", ""}, inputs), engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.message, "3 files created with blank pages.");
    EXPECT_EQ(read_order(folder.file("a_blank.pdf")), "1 2 B");
    EXPECT_EQ(read_order(folder.file("b_blank.pdf")), "1 2 3 B");
    EXPECT_EQ(read_order(folder.file("c.d_blank.pdf")), "1 B");
    EXPECT_EQ(result.last_output, folder.file("c.d_blank.pdf"));
}

// A page 14,401 units a side is one past the largest, but the input has it:
// the blank pages beside it take its size and unit, the page is carried as
// it is, and the output replaces the earlier one.
TEST_F(BlankPagesRun, BlankPagesBesideAPagePastTheLargestTakeItsSize) {
    // The same file name is reused in both cases, so each case also replaces the output left by
    // the previous one and by the "earlier output" written below.
    const struct {
        const char* name;
        double width, height;
        std::optional<double> unit;
    } cases[] = {
        {"14,401 pt a side", 14401, 14401, std::nullopt},
        {"14,401 by 300 units of 2 pt", 14401, 300, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pdf_fixtures::PagePlan large;
        large.width = c.width;
        large.height = c.height;
        large.userUnit = c.unit;
        const QString input = folder.file("off14401.pdf");
        // Page 2 is numbered_pages' second page, 420 x 620. Its box and unit of 1 must survive
        // among blank pages that copy page 1.
        ASSERT_TRUE(pdf_fixtures::makePdf(input, {large, numbered_pages(2).last()}));
        QFile earlier(folder.file("off14401_blank.pdf"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier output");
        earlier.close();
        const BlankPagesResult result =
            write_blank_pages(read_blank_pages_job({"1", "1", "", "", "", ""}, {input}), engine);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        const QString out = folder.file("off14401_blank.pdf");
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        ASSERT_EQ(pdf_inspect::pageCount(out), 4);
        const QRectF box(0, 0, c.width, c.height);
        const QRectF expected[] = {box, box, {0, 0, 420, 620}, box};
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(pdf_inspect::mediaBox(out, p), expected[p - 1]) << p;
            // Page 3 is the only input page that is not page 1's size. Every other page must carry
            // page 1's unit, or 1 when none was set.
            EXPECT_EQ(pdf_inspect::userUnit(out, p), p == 3 ? 1 : c.unit.value_or(1)) << p;
        }
    }
}

// A page of 3,000,000,000 pt a side, beside which no blank page can be made
// and which no output can hold: named as too large, whether the blanks take
// its size or it is copied with the whole file, with the bound in the
// operator's unit.
TEST_F(BlankPagesRun, APageNoReaderTakesIsNamedAsTooLarge) {
    pdf_fixtures::PagePlan huge;
    // 3e9 pt on each side is far beyond the 14,400 pt bound named in the message.
    huge.width = huge.height = 3000000000;
    huge.markerSize = 0;
    const pdf_fixtures::PagePlan small = numbered_pages(1).first();
    const struct {
        const char* name;
        QList<pdf_fixtures::PagePlan> pages;
        int page;
    } cases[] = {{"page 1, the blanks' size", {huge, small}, 1}, {"page 2", {small, huge}, 2}};
    const struct {
        const char* pref_unit;
        const char* bound;
    } units[] = {{"", "14400 pt (200 in)"}, {"mm", "5080 mm"}, {"in", "200 in"}};
    for (const auto& u : units) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", unit " + u.pref_unit);
            const QString input = folder.file("huge.pdf");
            ASSERT_TRUE(pdf_fixtures::makePdf(input, c.pages));
            // The preferred unit is set only while the job is read, and is reset before writing.
            // The bound still appears in that unit, so the job must carry the unit it was read
            // with.
            Module1::pref_unit = u.pref_unit;
            const BlankPagesJob job = read_blank_pages_job({"1", "", "", "", "", ""}, {input});
            Module1::reset_state();
            const BlankPagesResult result = write_blank_pages(job, engine);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message,
                      "Page " + QString::number(c.page) +
                          " of huge.pdf makes a page larger than a PDF page can be: at most " + u.bound +
                          " a side.");
            EXPECT_FALSE(QFile::exists(folder.file("huge_blank.pdf")));
        }
    }
}

// Page 1 is 10,000 units of 2 pt: the blank pages beside it are as large,
// written in its unit, so they match it in every reader; the input pages keep
// their own.
TEST_F(BlankPagesRun, BlankPagesTakeTheUnitOfPageOne) {
    // Pages 1, 2 and 4 are blank copies of page 1, at 10000 x 10000 with unit 2. Page 3 is the 410
    // x 610 input page with unit 1.
    pdf_fixtures::PagePlan wide;
    wide.width = wide.height = 10000;
    wide.userUnit = 2;
    const QString input = folder.file("wide.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, {wide, numbered_pages(1).first()}));
    const BlankPagesResult result =
        write_blank_pages(read_blank_pages_job({"1", "1", "", "", "", ""}, {input}), engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QString out = folder.file("wide_blank.pdf");
    ASSERT_EQ(pdf_inspect::pageCount(out), 4);
    const struct {
        QRectF box;
        double unit;
    } expected[] = {{{0, 0, 10000, 10000}, 2},
                    {{0, 0, 10000, 10000}, 2},
                    {{0, 0, 410, 610}, 1},
                    {{0, 0, 10000, 10000}, 2}};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(pdf_inspect::mediaBox(out, p), expected[p - 1].box) << p;
        EXPECT_EQ(pdf_inspect::userUnit(out, p), expected[p - 1].unit) << p;
    }
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

TEST_F(BlankPagesRun, AnExistingOutputIsReplaced) {
    const QString input = make_input("x.pdf", 2);
    // The 7-page file in the output's place is replaced, which the 3-page "B 1 2" read-back shows.
    ASSERT_TRUE(pdf_fixtures::makePdf(folder.file("x_blank.pdf"), 7));
    const BlankPagesResult result =
        write_blank_pages(read_blank_pages_job({"1", "", "", "", "", ""}, {input}), engine);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(read_order(folder.file("x_blank.pdf")), "B 1 2");
}

// A form whose field list is no list: its filled field, drawn from its value
// by the reader, still shows on the output page, as in the input.
TEST_F(BlankPagesRun, AFormWhoseFieldListIsNoListStillShowsItsValues) {
    const QString input = folder.file("menu.pdf");
    ASSERT_TRUE(form_fixtures::makeUnlistedFormPdf(input));
    const QRectF field(QPointF(form_fixtures::kSaladRect[0], form_fixtures::kSaladRect[1]),
                       QPointF(form_fixtures::kSaladRect[2], form_fixtures::kSaladRect[3]));
    // Page 3 carries the filled field. With one leading blank it becomes output page 4, which must
    // show the value and render almost the same as the input page.
    ASSERT_GT(pdf_inspect::darkPixels(input, 3, field), 20);  // "salad", as a reader shows the input
    const BlankPagesResult result =
        write_blank_pages(read_blank_pages_job({"1", "1", "", "", "", ""}, {input}), engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.last_output, &log)) << log.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(result.last_output), 5);
    EXPECT_GT(pdf_inspect::darkPixels(result.last_output, 4, field), 20);
    EXPECT_LT(pdf_inspect::meanDifference(pdf_inspect::render(result.last_output, 4, 30),
                                          pdf_inspect::render(input, 3, 30)),
              0.5);
}

// Both inputs fail the same check, and neither gets an output. The message keeps the size as
// typed, 2.5, although only its whole part 2 is tested against 5.
TEST_F(BlankPagesRun, AnIntervalThatDoesNotDivideStopsBeforeAnyOutputOfThatInput) {
    struct {
        const char* vblanks;
        const char* vpage;
        int pages;
        const char* message;
    } cases[] = {
        {"", "4", 6, "Number of pages not multiples of 4"},
        {"1", "2.5", 5, "Number of pages not multiples of 2.5"},
    };
    for (const auto& c : cases) {
        TempFolder here;
        const QString first = here.file("first.pdf");
        const QString second = here.file("second.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(first, numbered_pages(c.pages)));
        ASSERT_TRUE(pdf_fixtures::makePdf(second, numbered_pages(c.pages)));
        const BlankPagesForm form{"", "", "", "", c.vblanks, c.vpage};
        const BlankPagesResult result =
            write_blank_pages(read_blank_pages_job(form, {first, second}), engine);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(QFileInfo::exists(here.file("first_blank.pdf")));
        EXPECT_FALSE(QFileInfo::exists(here.file("second_blank.pdf")));
    }
    // The engine is left clean: the next run works.
    const QString input = make_input("after.pdf", 2);
    // A run right after the failures still succeeds on the same engine object.
    EXPECT_TRUE(write_blank_pages(read_blank_pages_job({"1", "", "", "", "", ""}, {input}), engine).ok);
}

TEST_F(BlankPagesRun, AnIntervalBelowOnePageIsRefusedBeforeAnythingIsRead) {
    const QString input = make_input("i.pdf", 4);
    // Each of these sizes is below one page, and is refused with a fixed message before any input
    // is read.
    for (const char* vpage : {"", "0", "0.5", "-2"}) {
        const BlankPagesForm form{"", "", "", "", "1", vpage};
        const BlankPagesResult result = write_blank_pages(read_blank_pages_job(form, {input}), engine);
        EXPECT_FALSE(result.ok) << vpage;
        EXPECT_EQ(result.message, "The number of pages between blank pages must be 1 or more.") << vpage;
        EXPECT_FALSE(QFileInfo::exists(folder.file("i_blank.pdf"))) << vpage;
    }
}

// The empty path stops the run. The first input's output stays, the third is never written, and
// the result is a failure with no message.
TEST_F(BlankPagesRun, AnEmptyEntryEndsTheRunSilentlyAfterTheEarlierOutputs) {
    const QString first = make_input("one.pdf", 1);
    const QString third = make_input("three.pdf", 1);
    const BlankPagesResult result =
        write_blank_pages(read_blank_pages_job({"1", "", "", "", "", ""}, {first, "", third}), engine);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder.file("one_blank.pdf")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("three_blank.pdf")));
}

struct BadInput {
    const char* name;
    std::function<bool(const QString&)> make;
    QString message;
};

// Each bad input comes before a good one. The run stops on the bad input with its own message, so
// neither output exists and the bad file's bytes are unchanged.
TEST_F(BlankPagesRun, BadInputsGiveAMessageNoOutputAndStayUntouched) {
    const BadInput bad[] = {
        {"damaged.pdf", [](const QString& p) { return pdf_fixtures::makeDamagedPdf(p); },
         file_messages::unreadable("damaged.pdf")},
        {"locked.pdf", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); },
         file_messages::needs_password("locked.pdf")},
        {"empty.pdf", [](const QString& p) { return pdf_fixtures::makeEmptyPdf(p); },
         file_messages::no_pages("empty.pdf")},
        {"text.pdf", [](const QString& p) { return pdf_fixtures::makeNonPdf(p); },
         file_messages::unreadable("text.pdf")},
        {"missing.pdf", [](const QString&) { return true; }, file_messages::not_found("missing.pdf")},
    };
    for (const auto& b : bad) {
        const QString input = folder.file(b.name);
        ASSERT_TRUE(b.make(input)) << b.name;
        const QByteArray before = digest(input);
        // The good input is written again on each pass, so every case starts from a readable
        // second file.
        const QString good = make_input("good.pdf", 1);

        const BlankPagesResult result =
            write_blank_pages(read_blank_pages_job({"1", "", "", "", "", ""}, {input, good}), engine);

        EXPECT_FALSE(result.ok) << b.name;
        EXPECT_EQ(result.message, b.message);
        EXPECT_FALSE(result.message.contains("created")) << b.name;
        EXPECT_FALSE(QFileInfo::exists(blank_output_path(input))) << b.name;
        EXPECT_FALSE(QFileInfo::exists(folder.file("good_blank.pdf"))) << b.name;
        EXPECT_EQ(digest(input), before) << b.name;
    }
}

// A page whose boxes give it no size (an empty MediaBox) is named with that
// cause, wherever the run meets it: as the blank pages' size (page 1), among
// the pages copied whole, or as a page listed for blanks after it.
TEST_F(BlankPagesRun, APageWithoutSizeIsNamedWithItsCause) {
    // A 0 x 0 page has no size. It must be named by its page number, whether its size is needed
    // for the blanks, for the whole-file copy, or as a listed page.
    pdf_fixtures::PagePlan sized, sizeless;
    sized.width = sized.height = 300;
    sizeless.width = sizeless.height = 0;
    const struct {
        const char* name;
        QList<pdf_fixtures::PagePlan> pages;
        BlankPagesForm form;
        int page;
    } cases[] = {
        {"one page", {sizeless}, {"1", "", "", "", "", ""}, 1},
        {"copied whole", {sized, sizeless, sized}, {"1", "", "", "", "", ""}, 2},
        {"listed", {sized, sizeless, sized}, {"", "", "1", "2", "", ""}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = folder.file("sizeless.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(input, c.pages));
        const QByteArray before = digest(input);
        const BlankPagesResult result = write_blank_pages(read_blank_pages_job(c.form, {input}), engine);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, file_messages::no_page_size(c.page, "sizeless.pdf"));
        EXPECT_FALSE(QFileInfo::exists(blank_output_path(input)));
        EXPECT_EQ(digest(input), before);
    }
}

TEST_F(BlankPagesRun, AFolderInTheOutputsPlaceIsKeptAndReported) {
    // A folder in the output's place is never removed for a file.
    const QString input = make_input("ro.pdf", 1);
    // A folder with the output's name is made so the output cannot take its place.
    ASSERT_TRUE(QDir(folder.path()).mkdir("ro_blank.pdf"));
    const BlankPagesResult result =
        write_blank_pages(read_blank_pages_job({"1", "", "", "", "", ""}, {input}), engine);
    EXPECT_FALSE(result.ok);
    // The message names the output file and the error code, separated by a carriage return.
    EXPECT_EQ(result.message, "Unable to delete existing ro_blank.pdf\rI/O Error Code : 21");
    EXPECT_TRUE(QFileInfo(folder.file("ro_blank.pdf")).isDir());
}

// A run that stops keeps yesterday's output of that input byte for byte, and
// leaves nothing temporary beside it.
TEST_F(BlankPagesRun, AStoppedRunKeepsTheOldOutput) {
    // Each case stops at a different point: the interval check, reading the input, or writing the
    // output. After each one, the old output must still read "yesterday".
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make_input;
        BlankPagesForm form;
        bool full_disk;
        QString message;
    };
    const Case cases[] = {
        {"pages not a multiple of the interval",
         [](const QString& p) { return pdf_fixtures::makePdf(p, numbered_pages(6)); },
         {"", "", "", "", "", "4"},
         false,
         "Number of pages not multiples of 4"},
        {"damaged input",
         [](const QString& p) { return pdf_fixtures::makeDamagedPdf(p); },
         {"1", "", "", "", "", ""},
         false,
         file_messages::unreadable("job.pdf")},
        {"write failure",
         [](const QString& p) { return pdf_fixtures::makePdf(p, numbered_pages(2)); },
         {"1", "", "", "", "", ""},
         true,
         file_messages::too_large("job_blank.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder here;
        const QString in = here.file("job.pdf");
        ASSERT_TRUE(c.make_input(in));
        QFile old(here.file("job_blank.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("yesterday");
        old.close();
        BlankPagesResult result;
        {
            // The size limit exists only inside this block, so it is lifted again before the
            // checks below read the files.
            std::optional<FileSizeLimit> full;
            if (c.full_disk) full.emplace(64);
            result = write_blank_pages(read_blank_pages_job(c.form, {in}), engine);
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        QFile kept(here.file("job_blank.pdf"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "yesterday");
        // Exactly the input and the old output are left, so no temporary file remains, hidden
        // files included.
        EXPECT_EQ(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"job.pdf", "job_blank.pdf"}));
    }
}

// Inputs of one run that would write one output: the later one is left out,
// named with the other, and the count is of the outputs written.
TEST_F(BlankPagesRun, InputsOfOneRunNeverOverwriteEachOther) {
    // The output of a.pdf would be a_blank.pdf, which is another input of this run, so a.pdf is
    // left out. Job.pdf and Job.PDF share Job_blank.pdf, so the later Job.PDF is left out. Two
    // outputs are written.
    const QString a = make_input("a.pdf", 1);
    const QString a_blank = make_input("a_blank.pdf", 2);
    const QString job = make_input("Job.pdf", 1);
    const QString job_upper = make_input("Job.PDF", 3);
    const QByteArray a_blank_before = digest(a_blank);
    const BlankPagesResult result = write_blank_pages(
        read_blank_pages_job({"", "1", "", "", "", ""}, {a, a_blank, job, job_upper}), engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(
        result.left_out,
        (QStringList{"a.pdf is left out: its output a_blank.pdf is an input of this run.",
                     "Job.PDF is left out: its output Job_blank.pdf is also the output of Job.pdf in this "
                     "run."}));
    EXPECT_EQ(result.message, "2 files created with blank pages.");
    EXPECT_EQ(digest(a_blank), a_blank_before);
    EXPECT_EQ(read_order(folder.file("a_blank_blank.pdf")), "1 2 B");
    // Job_blank.pdf holds the one-page Job.pdf plus a trailing blank, not the three pages of
    // Job.PDF.
    EXPECT_EQ(read_order(folder.file("Job_blank.pdf")), "1 B");
}

TEST(BlankOutputName, IsTheStemAndSuffixBesideTheInput) {
    // The output keeps the folder and the stem up to the last dot, and always ends in
    // "_blank.pdf", whatever the case of the input's suffix.
    EXPECT_EQ(blank_output_path("/a/b/report.pdf"), "/a/b/report_blank.pdf");
    EXPECT_EQ(blank_output_path("/a/b/X.PDF"), "/a/b/X_blank.pdf");
    EXPECT_EQ(blank_output_path("/a/b/v1.2.pdf"), "/a/b/v1.2_blank.pdf");
}

}  // namespace
