// Blank pages added to inputs of the shapes an output must carry soundly:
// the output carries the input's bytes as they stand around its blank pages.
#include "blank/blank_pages_writer.h"

#include "engine/pdf_engine.h"
#include "support/carried_output_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

class BlankPagesCarried : public ::testing::TestWithParam<carried_checks::ShapeCase> {};

TEST_P(BlankPagesCarried, BlanksAroundTheInputGiveASoundOutput) {
    TempFolder folder;
    const QString input = folder.file("input.pdf");
    ASSERT_TRUE(carried_checks::make(GetParam().shape, input));
    QString log;
    ASSERT_TRUE(pdf_inspect::qpdfCheck(input, &log)) << log.toStdString();

    PdfEngine engine;
    const BlankPagesResult result =
        write_blank_pages(read_blank_pages_job({"1", "1", "", "", "", ""}, {input}), engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    std::vector<carried_checks::Source> pages{{input, 0}};
    for (const carried_checks::Source& page : carried_checks::pagesOf(input)) pages.push_back(page);
    pages.emplace_back(input, 0);
    carried_checks::expectSound(result.last_output, pages);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlankPagesCarried, ::testing::ValuesIn(carried_checks::kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
