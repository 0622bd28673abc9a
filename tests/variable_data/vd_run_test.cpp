/*
 * Runs variable-data jobs end to end on generated PDFs and reads the written output back. Each
 * test builds a job with job_for from text, barcode or image rows, hands it to run_job, and checks
 * the VdRunResult's ok flag, message and output path. It then reads page counts, media boxes and
 * page text through pdf_inspect. The refusal cases write an earlier output first and hash the
 * input, so a refused run can be seen to leave both alone. The running-number cases set Start and
 * Skip near 2^53, the largest integer a double holds exactly, and compare each page's number digit
 * for digit.
 */
#include "vd_test_job.h"

#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Four pages, page 2 turned by 90 degrees, each a different size.
QString four_pages(const TempFolder& dir) {
    // Widths of 300, 310, 320 and 330 pt against a height of 500 let each output page's MediaBox
    // tell which input page it came from.
    const QString path = dir.file("in.pdf");
    QList<pdf_fixtures::PagePlan> plans(4);
    for (int i = 0; i < 4; ++i) {
        plans[i].width = 300 + 10 * i;
        plans[i].height = 500;
    }
    plans[1].rotate = 90;
    pdf_fixtures::makePdf(path, plans);
    return path;
}

// The fields in these tests place a single MARK, so the count is 1 on a page that carries the
// field and 0 elsewhere.
int text_marks(const QString& path, int page) { return pdf_inspect::pageText(path, page).count("MARK"); }

TEST(VdRun, PageModesWriteEveryPageAndChooseWhereFieldsGo) {
    TempFolder dir;
    const QString input = four_pages(dir);
    struct Case {
        VdPageMode mode;
        QList<int> marked;  // output pages that carry the field
    };
    const QList<Case> cases{
        {VdPageMode::Odd, {1, 3}}, {VdPageMode::Even, {2, 4}}, {VdPageMode::All, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        // Each mode still writes all four pages; only the set that carries the field changes.
        const VdRunResult r = run_job(job_for(input, {text_row("10", "10", "L", "MARK")}, c.mode));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.input_pages, 4);
        ASSERT_EQ(pdf_inspect::pageCount(r.output_path), 4);
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(text_marks(r.output_path, p), c.marked.contains(p) ? 1 : 0)
                << int(c.mode) << " page " << p;
            const QRectF box = pdf_inspect::mediaBox(r.output_path, p);
            // The turned page swaps width and height.
            EXPECT_EQ(box.size(), p == 2 ? QSizeF(500, 310) : QSizeF(300 + 10 * (p - 1), 500)) << p;
        }
    }
}

TEST(VdRun, SelectedWritesQtyCopiesOfThePage) {
    TempFolder dir;
    const QString input = four_pages(dir);
    VdJob job = job_for(input, {text_row("10", "10", "L", "MARK [$auto]")}, VdPageMode::Selected);
    job.pg_no = "2,4";
    job.pg_qty = "3.7";
    job.numbering.num_start = "100";
    job.numbering.skip = "5";
    // Page 2 is taken from "2,4", and a Qty of 3.7 gives 3 copies, all of the turned 500 x 310
    // page. With Start 100 and Skip 5, copy p is numbered 100 + 5 × (p − 1) = 95 + 5p, giving 100,
    // 105 and 110.
    const VdRunResult r = run_job(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(r.output_path), 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(pdf_inspect::mediaBox(r.output_path, p).size(), QSizeF(500, 310));
        EXPECT_TRUE(pdf_inspect::pageText(r.output_path, p).contains(QString::number(95 + 5 * p)));
    }
}

TEST(VdRun, OutputNames) {
    TempFolder dir;
    const QString input = four_pages(dir);
    VdJob job = job_for(input, {});
    // With no data file the name is the input's base name plus _variable.pdf, beside the input. A
    // data file adds its own base, cut only at its last dot (names.list), and moves the output
    // into the data file's folder. An upper-case .PDF suffix is dropped the same way.
    EXPECT_EQ(vd_output_path(job), dir.file("in_variable.pdf"));
    job.data.path = dir.file("sub/names.list.txt");
    EXPECT_EQ(vd_output_path(job), dir.file("sub/in_names.list_variable.pdf"));
    job.input_path = dir.file("Scan.PDF");
    EXPECT_EQ(vd_output_path(job), dir.file("sub/Scan_names.list_variable.pdf"));
}

TEST(VdRun, EmptyFieldListStillWritesThePages) {
    TempFolder dir;
    const VdRunResult r = run_job(job_for(four_pages(dir), {}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.output_path, dir.file("in_variable.pdf"));
    // With no rows the pages still come through four to four, and the file passes qpdf's check.
    EXPECT_EQ(pdf_inspect::pageCount(r.output_path), 4);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.output_path));
}

// A file that cannot be opened reads as empty, so the missing-file case hashes the same before and
// after the run.
QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

TEST(VdRun, BadInputsAreRefusedBeforeAnyFile) {
    TempFolder dir;
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        std::function<void(VdJob&)> adjust;
        QString message;
    };
    const QString data = dir.file("d.txt");
    // An empty data file for the cases that need a data path; those cases set their records in
    // data.filedata on the job.
    QFile(data).open(QIODevice::WriteOnly);
    const QList<Case> cases{
        {"damaged", pdf_fixtures::makeDamagedPdf, {}, "Unable to read"},
        {"encrypted",
         [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); },
         {},
         "is protected by a password."},
        {"empty", pdf_fixtures::makeEmptyPdf, {}, "empty.pdf has no pages."},
        {"not a pdf", pdf_fixtures::makeNonPdf, {}, "Unable to read"},
        {"missing", [](const QString&) { return true; }, {}, "was not found."},
        {"data field without data file", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) { j.rows = {text_row("", "", "L", "[name]")}; }, "Please select Data file."},
        {"page not in the file", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) {
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "3";
             j.pg_qty = "1";
         },
         "Page 3 is not in"},
        {"page not in a one-page file", [](const QString& p) { return pdf_fixtures::makePdf(p, 1); },
         [](VdJob& j) {
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "2";
             j.pg_qty = "1";
         },
         "which has 1 page."},
        // A list in the page text hides Qty; the message names the list.
        {"page list", [](const QString& p) { return pdf_fixtures::makePdf(p, 3); },
         [](VdJob& j) {
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "2,3";
             j.pg_qty = "";
         },
         "Selected repeats one page: type a single page number in place of 2,3."},
        {"page word", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) {
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "Right,Left";
             j.pg_qty = "1";
         },
         "is not in"},
        {"empty qty", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) {
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "1";
             j.pg_qty = "";
         },
         "Qty must be 1 or more."},
        {"min digits of a billion", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) { j.numbering.digits = "1000000000"; }, "Min. Digits must be 32 or less."},
        {"min digits past any integer", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) { j.numbering.digits = "100000000000000000000"; }, "Min. Digits must be 32 or less."},
        {"skip past a running number", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) { j.numbering.skip = "-9223372036854775808"; },
         "Skip must be a number from -9007199254740992 to 9007199254740992."},
        {"numbers past the largest", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) { j.numbering.num_start = "9007199254740992"; },
         "Output page 2 would be numbered past 9007199254740992, the largest running number"},
        {"a start past the largest", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) { j.numbering.num_start = "9007199254740993"; },
         "Output page 1 would be numbered past 9007199254740992"},
        {"numbers below the smallest", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) {
             // This Skip already lies outside ±2^53, so the Skip check refuses the job before any
             // page number is worked out.
             j.numbering.num_start = "1";
             j.numbering.skip = "-9007199254740993";
         },
         "Skip must be a number from"},
        {"numbers counting down below the smallest",
         [](const QString& p) { return pdf_fixtures::makePdf(p, 3); },
         [](VdJob& j) {
             // Page 2 is 1 − (2^52 + 1) = −2^52. Page 3 is 1 − 2 × (2^52 + 1) = −2^53 − 1, one
             // below the smallest.
             j.numbering.num_start = "1";
             j.numbering.skip = "-4503599627370497";
         },
         "Output page 3 would be numbered below -9007199254740992, the smallest running number"},
        {"blocks past the largest", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) {
             // [$EAUTO] is a block's end, the next number less one. Page 2's [$auto] is
             // 9007199254740992, exactly the largest, but its block end 9007199254740993 is past
             // it.
             j.rows = {text_row("", "", "L", "[$auto]-[$EAUTO]")};
             j.numbering.num_start = "9007199254740990";
             j.numbering.skip = "2";
         },
         "Output page 2 would be numbered past 9007199254740992"},
        {"selected copies past the largest", [](const QString& p) { return pdf_fixtures::makePdf(p, 1); },
         [](VdJob& j) {
             // The copies count on from Start, and the fourth copy is the first one past the
             // largest number.
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "1";
             j.pg_qty = "4";
             j.numbering.num_start = "9007199254740990";
         },
         "Output page 4 would be numbered past"},
        // Past the pages an output can hold: 2^23 - 1 objects, less what a
        // one-page input brings (its 5 objects, 2 its output makes for its
        // page and a list of fields) and what the run makes once (the
        // document's 5, the inks' 8, and per row a face's 5 and an opacity
        // state, or the state and a picture that stays the same). Each page
        // of text adds its dictionary and content; a picture named by its
        // page adds itself and its mask, and resources of its page's own; a
        // Text Kern line of a two-stop gradient its shading, and resources of
        // its page's own.
        {"qty past a count", [](const QString& p) { return pdf_fixtures::makePdf(p, 1); },
         [](VdJob& j) {
             // Each page of text costs 2 objects on top of the 27 made once, so the limit is
             // (8388607 − 27) / 2 = 4194290.
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "1";
             j.pg_qty = "3000000000";
         },
         "Qty must be 4194290 or less."},
        {"qty one past the largest", [](const QString& p) { return pdf_fixtures::makePdf(p, 1); },
         [](VdJob& j) {
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "1";
             j.pg_qty = "4194291";
         },
         "Qty must be 4194290 or less."},
        {"qty at the largest passes to the next check",
         [](const QString& p) { return pdf_fixtures::makePdf(p, 1); },
         [&](VdJob& j) {
             // At exactly 4194290 the Qty check passes, and the run goes on to the record count:
             // one record per copy, with only two held.
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "1";
             j.pg_qty = "4194290";
             j.rows = {text_row("", "", "L", "[1]")};
             j.data.path = data;
             j.data.head = {"1"};
             j.data.filedata = {"a", "b"};
         },
         "holds 2 records; the run needs 4194290"},
        {"qty past the largest with a picture a page",
         [](const QString& p) { return pdf_fixtures::makePdf(p, 1); },
         [](VdJob& j) {
             // A picture named by [$auto] differs on each page and costs 5 objects a page. With 22
             // objects made once, the limit is (8388607 − 22) / 5 = 1677717.
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "1";
             j.pg_qty = "1677718";
             j.rows = {image_row("[$auto].jpg")};
         },
         "Qty must be 1677717 or less."},
        {"qty past the largest with a Text Kern line of a gradient",
         [](const QString& p) { return pdf_fixtures::makePdf(p, 1); },
         [](VdJob& j) {
             // A Text Kern line with a two-stop gradient costs 4 objects a page, so the limit is
             // (8388607 − 27) / 4 = 2097145.
             j.page_mode = VdPageMode::Selected;
             j.pg_no = "1";
             j.pg_qty = "3000000000";
             j.rows = {
                 {"Text Kern", "10", "10", "LL", "0", "3", "0", "No. [$auto]", "Liberation Sans*Normal", "10",
                  "linear@1%radial@0%ang_menu@0%ang_rad@0%gradient_box@0 0 0 1*0$1 0 0 0*1%text_col@Gradient%"
                  "stroke_col@None%stroke_width@1%fill_opacity@100%stroke_opacity@100"}};
         },
         "Qty must be 2097145 or less."},
        {"skip too long for a double", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         [](VdJob& j) { j.numbering.skip = QString(400, '9'); }, "Skip must be a number"},
        {"short data", [](const QString& p) { return pdf_fixtures::makePdf(p, 3); },
         [&](VdJob& j) {
             // Three pages, each with a field from column 1, need three records; two are given.
             j.rows = {text_row("", "", "L", "[1]")};
             j.data.path = data;
             j.data.head = {"1"};
             j.data.filedata = {"a", "b"};
         },
         "holds 2 records; the run needs 3"},
    };
    for (const Case& c : cases) {
        const QString input = dir.file(QString("%1.pdf").arg(c.what));
        ASSERT_TRUE(c.make(input)) << c.what;
        const QByteArray before = digest(input);
        // The base job has one plain text row. Cases with no adjust fail on the input file alone.
        VdJob job = job_for(input, {text_row("", "", "L", "x")});
        if (c.adjust) c.adjust(job);
        // An earlier good output stays as it was.
        const QString output = vd_output_path(job);
        {
            QFile old(output);
            old.open(QIODevice::WriteOnly);
            old.write("earlier");
        }
        const VdRunResult r = run_job(job);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.message.contains(c.message)) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(digest(input), before) << c.what;
        QFile old(output);
        old.open(QIODevice::ReadOnly);
        EXPECT_EQ(old.readAll(), "earlier") << c.what;
        old.remove();
        // With the earlier output removed, no file matching *_variable.pdf* is left, so a refused
        // run leaves no partial or side file behind either.
        EXPECT_EQ(QDir(dir.path()).entryList({"*_variable.pdf*"}, QDir::Files).size(), 0) << c.what;
    }
}

TEST(VdRun, NumberingAloneNeedsNoDataFileAndOddPagesNeedFewerRecords) {
    TempFolder dir;
    const QString input = four_pages(dir);
    // [$auto] on its own needs no data file.
    EXPECT_TRUE(run_job(job_for(input, {text_row("", "", "L", "Ticket [$auto]")})).ok);
    VdJob job = job_for(input, {text_row("10", "10", "L", "MARK [1]")}, VdPageMode::Odd);
    job.data.path = dir.file("d.txt");
    job.data.head = {"1"};
    job.data.filedata = {"a", "b", "c"};  // page 3 is the last with fields
    const VdRunResult r = run_job(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Records follow output pages, not marked pages. Page 3 takes the third record, c, so three
    // records are enough for four pages in Odd mode.
    EXPECT_TRUE(pdf_inspect::pageText(r.output_path, 3).contains("MARK c"));
}

TEST(VdRun, RunningNumbersHoldWhatStartTakes) {
    // Start takes thirteen digits, and the numbers go on from there.
    TempFolder dir;
    const QString input = four_pages(dir);
    VdJob job = job_for(input, {text_row("10", "10", "L", "N[$auto] E[$eauto]")});
    job.numbering.num_start = "9999999999999";
    job.numbering.skip = "1000";
    VdRunResult r = run_job(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Page 1 shows Start. [$eauto] is the block end, Start + Skip − 1 = 10000000000998, and page 2
    // starts at Start + Skip = 10000000000999.
    EXPECT_TRUE(pdf_inspect::pageText(r.output_path, 1).contains("N9999999999999 E10000000000998"));
    EXPECT_TRUE(pdf_inspect::pageText(r.output_path, 2).contains("N10000000000999 "));
    // A Skip of fifteen digits: every number and block end exact.
    job.numbering.skip = "999999999999999";
    r = run_job(job);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Page 3 is Start + 2 × Skip = 2009999999999997, and its block end adds Skip − 1 to give
    // 3009999999999995.
    EXPECT_TRUE(pdf_inspect::pageText(r.output_path, 3).contains("N2009999999999997 E3009999999999995"));
}

// Every page carries its own number, digit for digit, up to the largest a
// double holds exactly; numbers never repeat or change on the way.
TEST(VdRun, RunningNumbersAreExactToTheLargest) {
    TempFolder dir;
    const QString input = four_pages(dir);
    struct Case {
        QString start, skip;
        QStringList numbers;
    };
    // One case ends on exactly 2^53 = 9007199254740992. The negative Skip counts down by 3 × 10^15
    // a page.
    const QList<Case> cases{
        {"999999999999990",
         "5",
         {"999999999999990", "999999999999995", "1000000000000000", "1000000000000005"}},
        {"1234567890123456",
         "1",
         {"1234567890123456", "1234567890123457", "1234567890123458", "1234567890123459"}},
        {"1", "500000000000000", {"1", "500000000000001", "1000000000000001", "1500000000000001"}},
        {"9007199254740989",
         "1",
         {"9007199254740989", "9007199254740990", "9007199254740991", "9007199254740992"}},
        {"5", "-3000000000000000", {"5", "-2999999999999995", "-5999999999999995", "-8999999999999995"}},
        // Each sum cut toward zero: Start less Skip is 9007199254740977.5.
        {"9007199254740980",
         "2.5",
         {"9007199254740979", "9007199254740981", "9007199254740983", "9007199254740985"}},
        {"1", "-1.5", {"0", "-1", "-2", "-3"}},
    };
    for (const Case& c : cases) {
        VdJob job = job_for(input, {text_row("10", "10", "L", "N[$auto]")});
        job.numbering.num_start = c.start;
        job.numbering.skip = c.skip;
        const VdRunResult r = run_job(job);
        ASSERT_TRUE(r.ok) << c.start.toStdString() << ": " << r.message.toStdString();
        for (int p = 1; p <= 4; ++p) {
            const QString text = pdf_inspect::pageText(r.output_path, p);
            // Takes the first run of digits after N, keeping a leading minus, so each number is
            // compared as text, digit for digit.
            EXPECT_EQ(QRegularExpression("N(-?[0-9]+)").match(text).captured(1), c.numbers[p - 1])
                << c.start.toStdString() << " / " << c.skip.toStdString() << " page " << p;
        }
    }
}

TEST(VdRun, UnwritableOutputIsReported) {
    TempFolder dir;
    const QString input = four_pages(dir);
    VdJob job = job_for(input, {});
    // The output goes into the data file's folder. That folder does not exist, so
    // in_d_variable.pdf, named from both base names, cannot be written, and the message names it.
    job.data.path = dir.file("gone/d.txt");
    const VdRunResult r = run_job(job);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("in_d_variable.pdf")) << r.message.toStdString();
}

// Every length of a row is held to what a page can use before the output is
// begun: the row and its column are named, the earlier output stays.
TEST(VdRun, RowLengthsPastThePageBoundsAreRefusedBeforeAnyFile) {
    TempFolder dir;
    const QString input = a4_input(dir);
    const QString output = dir.file("white_variable.pdf");
    const QString big = "100000000000000000000";
    // ±14400 pt is ±5080 mm (14400 / 72 × 25.4), the bound the last case sits on and passes.
    const QString range = " must be from -14400 to 14400 pt.";
    struct Case {
        const char* what;
        QList<QStringList> rows;
        QString message;  // empty: written
    };
    // far_text puts the huge value in X and tall_text puts it in Size. The fifth text_row argument
    // carries the outline, and its third comma field is the line width the message names.
    QStringList far_text = text_row(big, "10", "L", "MARK");
    QStringList tall_text = text_row("10", "10", "L", "MARK");
    tall_text[vd_col::Size] = big;
    QStringList wide_line_text = text_row("10", "10", "L", "MARK", "0 0 0 1,0 0 0 1," + big + ",100,100");
    // Barcode specs are three comma fields: a huge first field gives the S message and a huge
    // third gives the G message. In the barcode width case the bad row is second, so Row 2 is
    // named.
    const QList<Case> cases{
        {"text x", {far_text}, "Row 1 X (mm)" + range},
        {"text y from the top", {text_row("10", "-" + big, "L", "MARK")}, "Row 1 Y (mm)" + range},
        {"text size", {tall_text}, "Row 1 Size" + range},
        {"text outline width", {wide_line_text}, "Row 1 Color line width" + range},
        {"barcode width",
         {text_row("10", "10", "L", "A"), barcode_row("Code 128", "123", "10,2,0", big)},
         "Row 2 Width" + range},
        {"barcode text size", {barcode_row("Code 128", "123", big + ",2,0")}, "Row 1 S" + range},
        {"barcode gap", {barcode_row("Code 128", "123", "10,2," + big)}, "Row 1 G" + range},
        {"QR code size", {barcode_row("QR Code", "123", "10,2,0", big)}, "Row 1 Width" + range},
        {"a text at the bound", {text_row("5080", "10", "L", "MARK")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first writes a known earlier output. A refused run must return exactly the
        // expected message and leave that file byte for byte. A passing case overwrites it with a
        // file qpdf accepts.
        QFile earlier(output);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier output");
        earlier.close();
        const VdRunResult r = run_job(job_for(input, c.rows));
        EXPECT_EQ(r.ok, c.message.isEmpty()) << r.message.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(pdf_inspect::qpdfCheck(output));
            continue;
        }
        EXPECT_EQ(r.message, c.message);
        QFile kept(output);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "earlier output");
    }
}

}  // namespace
