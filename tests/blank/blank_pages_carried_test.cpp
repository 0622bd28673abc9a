// Blank pages added to inputs of the shapes an output must carry soundly:
// the output carries the input's bytes as they stand around its blank pages,
// however many there are (a long output keeps its finished pages beside it
// until it is written).
#include "blank/blank_pages_writer.h"

#include "engine/pdf_engine.h"
#include "support/carried_output_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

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

// Enough blank pages for the output to keep its finished pages beside it.
constexpr int kLongRun = 1000;

struct LongRun {
    const char* name;
    int before, after;  // blank pages
};

void PrintTo(const LongRun& c, std::ostream* os) { *os << c.name; }

const LongRun kLongRuns[] = {
    {"after", 0, kLongRun},
    {"before_and_one_after", kLongRun, 1},
};

class BlankPagesCarriedLong
    : public ::testing::TestWithParam<std::tuple<carried_checks::ShapeCase, LongRun>> {};

TEST_P(BlankPagesCarriedLong, TheInputKeepsItsObjectsAndEveryPageItsPlaceAndBox) {
    const auto& [shape, run] = GetParam();
    TempFolder folder;
    const QString input = folder.file("input.pdf");
    ASSERT_TRUE(carried_checks::make(shape.shape, input));
    PdfEngine engine;
    const BlankPagesResult result = write_blank_pages(
        read_blank_pages_job({QString::number(run.before), QString::number(run.after), "", "", "", ""},
                             {input}),
        engine);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QString out = result.last_output;

    const std::vector<carried_checks::Source> own = carried_checks::pagesOf(input);
    std::vector<carried_checks::Source> pages(size_t(run.before), {input, 0});
    pages.insert(pages.end(), own.begin(), own.end());
    pages.insert(pages.end(), size_t(run.after), {input, 0});
    carried_checks::expectSound(out, pages, false);
    // Carried as its bytes stand: each page's content and annotations are
    // the input's objects under their own numbers, and its box the input's.
    for (const auto& [file, page] : own) {
        SCOPED_TRACE("input page " + std::to_string(page));
        EXPECT_EQ(carried_checks::pageObjectNumbers(out, run.before + page),
                  carried_checks::pageObjectNumbers(input, page));
        EXPECT_EQ(pdf_inspect::mediaBox(out, run.before + page), pdf_inspect::mediaBox(input, page));
    }
    // Every blank page takes the size of the input's first page.
    const QSizeF size = pdf_inspect::mediaBox(input, 1).size();
    for (const int page : {1, run.before, run.before + int(own.size()) + 1, int(pages.size())}) {
        if (page < 1 || pages[size_t(page - 1)].second != 0) continue;
        EXPECT_EQ(pdf_inspect::mediaBox(out, page).size(), size) << "blank page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlankPagesCarriedLong,
                         ::testing::Combine(::testing::ValuesIn(carried_checks::kShapes),
                                            ::testing::ValuesIn(kLongRuns)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
