// The combine writers on inputs of the shapes an output must carry soundly:
// each listed twice (the second copy renumbered after the first, or copied
// where it cannot be renumbered), and all of them together.
#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "support/carried_output_checks.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using carried_checks::Source;

struct OperationCase {
    const char* name;
    CombineOperation operation;
    QString page_text;
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

// Insert and Replace get "1" as their page text, and the other operations get an empty string;
// expectedPages assumes these exact values.
const OperationCase kOperations[] = {
    {"concatenate", CombineOperation::Concatenate, ""}, {"interleave", CombineOperation::Interleave, ""},
    {"insert", CombineOperation::Insert, "1"},          {"replace", CombineOperation::Replace, "1"},
    {"last_pdf", CombineOperation::LastPdf, ""},
};

// The pages the operation gives for `input` listed twice.
std::vector<Source> expectedPages(CombineOperation operation, const QString& input) {
    // Both inputs are the same file, so a single list of its pages serves for each copy. Insert
    // and Replace read pages.front() and begin() + 1, so the input must have at least one page.
    const std::vector<Source> pages = carried_checks::pagesOf(input);
    std::vector<Source> out;
    // With pages A B C, the cases give: Interleave A A B B C C, Insert A A B C B C, Replace A B C
    // B C, and the default A B C A B C.
    switch (operation) {
        case CombineOperation::Interleave:
            for (const Source& page : pages) out.insert(out.end(), {page, page});
            break;
        case CombineOperation::Insert:
            out = {pages.front()};
            out.insert(out.end(), pages.begin(), pages.end());
            out.insert(out.end(), pages.begin() + 1, pages.end());
            break;
        case CombineOperation::Replace:
            out = pages;
            out.insert(out.end(), pages.begin() + 1, pages.end());
            break;
        // Concatenate and LastPdf both fall here, so each is expected to give the first copy's
        // pages followed by the second copy's pages.
        default:
            out = pages;
            out.insert(out.end(), pages.begin(), pages.end());
            break;
    }
    return out;
}

// The suite runs every shape in kShapes with every operation in kOperations.
class CarriedOutputs : public ::testing::TestWithParam<std::tuple<carried_checks::ShapeCase, OperationCase>> {
};

// The input is checked with qpdf before combining, so a failure in this test points at the written
// output and not at a faulty fixture.
TEST_P(CarriedOutputs, AFileListedTwiceGivesASoundOutput) {
    const auto& [shape, operation] = GetParam();
    TempFolder folder;
    const QString input = folder.file("input.pdf");
    ASSERT_TRUE(carried_checks::make(shape.shape, input));
    QString log;
    ASSERT_TRUE(pdf_inspect::qpdfCheck(input, &log)) << log.toStdString();

    CombineJob job;
    job.operation = operation.operation;
    // The same path is listed twice with no copy made, so the writer reads one file as two inputs.
    job.inputs = {input, input};
    job.page_text = operation.page_text;
    PdfEngine engine;
    combine_test::RecordedProgress progress;
    const CombineResult result = write_combine(job, engine, progress);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    carried_checks::expectSound(result.pdf_out, expectedPages(operation.operation, input));
}

INSTANTIATE_TEST_SUITE_P(Writers, CarriedOutputs,
                         ::testing::Combine(::testing::ValuesIn(carried_checks::kShapes),
                                            ::testing::ValuesIn(kOperations)),
                         [](const auto& info) {
                             // Each test is named "<shape>_<operation>", which keeps every
                             // pairing's name unique.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(CarriedOutputs, EveryShapeTogetherGivesASoundOutput) {
    TempFolder folder;
    // The operation is left at its default, and the expected pages are each input's pages in list
    // order, one file after another.
    CombineJob job;
    std::vector<Source> pages;
    for (const carried_checks::ShapeCase& shape : carried_checks::kShapes) {
        const QString input = folder.file(QString::fromLatin1(shape.name) + ".pdf");
        ASSERT_TRUE(carried_checks::make(shape.shape, input));
        job.inputs << input;
        const std::vector<Source> own = carried_checks::pagesOf(input);
        pages.insert(pages.end(), own.begin(), own.end());
    }
    // Then the form again, after all the others: its fields come twice.
    const QString form = folder.file("form.pdf");
    // The path form.pdf exists only because a kShapes entry named "form" wrote it during the loop
    // above, and that entry's pages are expected a second time.
    job.inputs << form;
    const std::vector<Source> again = carried_checks::pagesOf(form);
    pages.insert(pages.end(), again.begin(), again.end());
    PdfEngine engine;
    combine_test::RecordedProgress progress;
    const CombineResult result = write_combine(job, engine, progress);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    carried_checks::expectSound(result.pdf_out, pages);
}

TEST(CarriedOutputs, AFileMergedWithItselfKeepsItsText) {
    for (const carried_checks::ShapeCase& shape : carried_checks::kShapes) {
        // A page placed on another is a picture: its fields, and the text
        // they show, stay behind.
        if (shape.shape == carried_checks::Shape::Form) continue;
        // Pages past the second take another page's line over theirs, at the
        // same place: the text read back is the two run together.
        if (shape.shape == carried_checks::Shape::Joined) continue;
        // The loop runs every shape inside one test, so this trace tags each failure with its
        // shape.
        SCOPED_TRACE(shape.name);
        TempFolder folder;
        const QString input = folder.file("input.pdf");
        ASSERT_TRUE(carried_checks::make(shape.shape, input));
        CombineJob job;
        job.operation = CombineOperation::Merge;
        job.inputs = {input, input};
        PdfEngine engine;
        combine_test::RecordedProgress progress;
        const CombineResult result = write_combine(job, engine, progress);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
        // Only the input's page count is checked: output page p must contain the text of input
        // page p. The text is simplified first, so whitespace differences from the overlay do not
        // fail the check.
        for (int p = 1; p <= pdf_inspect::pageCount(input); ++p) {
            const QString text = pdf_inspect::pageText(result.pdf_out, p).simplified();
            EXPECT_TRUE(text.contains(pdf_inspect::pageText(input, p).simplified())) << text.toStdString();
        }
    }
}

}  // namespace
