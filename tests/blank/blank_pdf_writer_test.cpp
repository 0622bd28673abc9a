/*
 * Tests the window-free blank PDF path. read_blank_pdf_job reads a form of three strings in
 * Module1::pref_unit and turns it into a job with a size in points, a page count and an output
 * path. blank_pdf_problem names what makes a job unusable. write_blank_pdf returns that same
 * message for such a job, or else writes the file through the given engine. Written files are read
 * back with pdf_inspect for page count, media box, text and a qpdf check. Module1 is reset around
 * each test so one test's unit does not reach the next.
 */
#include "blank/blank_pdf_writer.h"

#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class BlankPdf : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        Module1::pref_unit = "mm";
    }
    void TearDown() override { Module1::reset_state(); }

    TempFolder folder;
    // One engine serves every case in a test, including runs after a failed one.
    PdfEngine engine;
};

TEST_F(BlankPdf, TheFormSizesBecomePointsInEachUnit) {
    struct {
        const char* unit;
        BlankPdfForm form;
        // count is a double because the job keeps a fractional count such as 3.7 as typed; only
        // writing cuts it to whole pages.
        double width, height, count;
    } cases[] = {
        // The form's opening values in each unit: inches round-trip through two
        // decimals, so they give a slightly different page.
        {"mm", {"320.00", "475.00", "1"}, 907.09, 1346.46, 1},
        {"cm", {"32.00", "47.50", "1"}, 907.09, 1346.46, 1},
        {"pt", {"907.09", "1346.46", "1"}, 907.09, 1346.46, 1},
        {"in", {"12.60", "18.70", "1"}, 907.2, 1346.4, 1},
        {"mm", {"-210", "297", "3.7"}, 595.28, 841.89, 3.7},
        {"in", {"8.27", "11.69", "2 pages"}, 595.44, 841.68, 2},
        {"mm", {"max", "", "abc"}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Module1::pref_unit = c.unit;
        const BlankPdfJob job = read_blank_pdf_job(c.form, "/x/y.pdf");
        // Sizes compare exactly, so the job holds points rounded to two places: 320 mm is 907.087
        // pt unrounded but must equal 907.09. The cases also show "-210" giving the positive
        // 595.28, "2 pages" reading as 2, and unreadable or empty text giving 0.
        EXPECT_DOUBLE_EQ(job.width, c.width) << c.unit << " " << c.form.page_width.toStdString();
        EXPECT_DOUBLE_EQ(job.height, c.height) << c.unit << " " << c.form.page_height.toStdString();
        EXPECT_DOUBLE_EQ(job.page_count, c.count) << c.form.page_nos.toStdString();
        EXPECT_EQ(job.output_path, "/x/y.pdf");
    }
}

TEST_F(BlankPdf, WritesTheWholeNumberOfPagesAtTheSize) {
    struct {
        BlankPdfForm form;
        const char* unit;
        int pages;
        double width, height;
    } cases[] = {
        {{"320.00", "475.00", "1"}, "mm", 1, 907.09, 1346.46},
        {{"12.60", "18.70", "3.7"}, "in", 3, 907.2, 1346.4},
        {{"-210", "297", "2 pages"}, "mm", 2, 595.28, 841.89},
    };
    for (const auto& c : cases) {
        Module1::pref_unit = c.unit;
        const QString out = folder.file("Untitled.pdf");
        // Writes whole pages only: "3.7" gives 3 pages and "2 pages" gives 2.
        const BlankPdfResult result = write_blank_pdf(read_blank_pdf_job(c.form, out), engine);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(result.message, "PDF Untitled.pdf file created.");
        ASSERT_EQ(pdf_inspect::pageCount(out), c.pages);
        for (int p = 1; p <= c.pages; ++p) {
            const QRectF box = pdf_inspect::mediaBox(out, p);
            EXPECT_NEAR(box.width(), c.width, 1e-6) << p;
            EXPECT_NEAR(box.height(), c.height, 1e-6) << p;
            // Blank pages: no page carries extractable text.
            EXPECT_TRUE(pdf_inspect::pageText(out, p).trimmed().isEmpty());
        }
        // The written file must also pass qpdf's structural check.
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
    }
}

TEST_F(BlankPdf, NoPagesOrNoSizeIsRefusedAndWritesNothing) {
    // Counts below 1 are refused, including empty text and 0.9. A width of 0.001 mm is refused
    // like a width of 0.
    struct {
        BlankPdfForm form;
        const char* message;
    } cases[] = {
        {{"320", "475", "0"}, "Enter a number of pages of 1 or more."},
        {{"320", "475", "-1"}, "Enter a number of pages of 1 or more."},
        {{"320", "475", ""}, "Enter a number of pages of 1 or more."},
        {{"320", "475", "0.9"}, "Enter a number of pages of 1 or more."},
        {{"0", "475", "1"}, "Enter a page width and height greater than 0."},
        {{"320", "max", "1"}, "Enter a page width and height greater than 0."},
        {{"0.001", "475", "1"}, "Enter a page width and height greater than 0."},
    };
    for (const auto& c : cases) {
        const QString out = folder.file("refused.pdf");
        const BlankPdfJob job = read_blank_pdf_job(c.form, out);
        EXPECT_EQ(blank_pdf_problem(job), c.message);
        const BlankPdfResult result = write_blank_pdf(job, engine);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        // The refused path never appears, so the check comes before any file is created.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// The bound is named in the unit the form is typed in (here mm).
TEST_F(BlankPdf, PagesLargerThanReadersTakeAreRefusedAndTheEarlierFileStays) {
    // 5080 mm is 200 in, and 200 × 72 = 14400 pt is the largest side accepted; 5081 mm is already
    // refused.
    const QString too_wide = "Page width makes a page larger than a PDF page can be: at most 5080 mm a side.";
    const QString too_high =
        "Page height makes a page larger than a PDF page can be: at most 5080 mm a side.";
    struct {
        BlankPdfForm form;
        QString message;  // empty: written
    } cases[] = {
        {{"99999999999", "297", "1"}, too_wide},
        {{"210", "100000000000000000000", "1"}, too_high},
        {{"5081", "297", "1"}, too_wide},
        {{"5080", "5080", "1"}, ""},  // 14400 pt, the largest page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.page_width.toStdString() + " x " + c.form.page_height.toStdString());
        const QString out = folder.file("sized.pdf");
        QFile earlier(out);
        // An earlier file at the output path shows that a refused run leaves an existing output as
        // it was.
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier output");
        earlier.close();
        const BlankPdfResult result = write_blank_pdf(read_blank_pdf_job(c.form, out), engine);
        EXPECT_EQ(result.ok, c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(result.message, c.message);
            QFile kept(out);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "earlier output");
        } else {
            EXPECT_EQ(pdf_inspect::mediaBox(out, 1), QRectF(0, 0, 14400, 14400));
        }
        // Only sized.pdf is left in the folder, hidden entries included, so no run leaves a
        // temporary or partial file beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"sized.pdf"});
    }
}

TEST_F(BlankPdf, AFileThatCannotBeWrittenIsReportedNotAnnounced) {
    // The parent folder does not exist, so the write cannot succeed.
    const QString out = folder.file("no such folder/Untitled.pdf");
    const BlankPdfResult result = write_blank_pdf(read_blank_pdf_job({"100", "100", "1"}, out), engine);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith("Unable to write Untitled.pdf")) << result.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    // The engine is free again for the next run.
    const QString good = folder.file("good.pdf");
    EXPECT_TRUE(write_blank_pdf(read_blank_pdf_job({"100", "100", "1"}, good), engine).ok);
    EXPECT_EQ(pdf_inspect::pageCount(good), 1);
}

TEST_F(BlankPdf, AnExistingFileIsReplaced) {
    const QString out = folder.file("old.pdf");
    ASSERT_TRUE(write_blank_pdf(read_blank_pdf_job({"100", "100", "5"}, out), engine).ok);
    // The second run writes 2 pages over the 5-page file, and the count of 2 shows the file was
    // replaced whole.
    ASSERT_TRUE(write_blank_pdf(read_blank_pdf_job({"100", "100", "2"}, out), engine).ok);
    EXPECT_EQ(pdf_inspect::pageCount(out), 2);
}

}  // namespace
