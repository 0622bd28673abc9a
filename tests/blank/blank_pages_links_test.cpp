// Links between an input's pages, by every form a destination takes and
// wherever the page holds them, lead to those pages among the blank pages
// added.
#include "blank/blank_pages_writer.h"

#include "engine/pdf_engine.h"
#include "support/link_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using link_fixtures::Shown;

// The output pages `parts` lists, one after another.
std::vector<Shown> joined(std::initializer_list<std::vector<Shown>> parts) {
    std::vector<Shown> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(BlankPagesLinks, LinksByEveryFormOfDestinationLeadToTheirPages) {
    const Shown blank{-1, 0};
    // Enough blank pages for the output to keep its finished pages beside it.
    const std::vector<Shown> many(1000, blank);
    const struct {
        const char* name;
        BlankPagesForm form;
        std::vector<Shown> shown;
    } cases[] = {
        {"the file whole, a blank before and after",
         {"1", "1", "", "", "", ""},
         {blank, {0, 1}, {0, 2}, {0, 3}, {0, 4}, blank}},
        {"page by page, a blank after page 2",
         {"", "", "1", "2", "", ""},
         {{0, 1}, {0, 2}, blank, {0, 3}, {0, 4}}},
        {"the file whole after a long run of blanks, a blank after",
         {"1000", "1", "", "", "", ""},
         joined({many, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, blank}})},
        {"page by page, a long run of blanks after page 2",
         {"", "", "1000", "2", "", ""},
         joined({{{0, 1}, {0, 2}}, many, {{0, 3}, {0, 4}}})},
    };
    // The links objects of their own, or written inside the pages' /Annots
    // and running more after them, beside the pages' own actions.
    const struct {
        const char* name;
        link_fixtures::Links links;
    } shapes[] = {{"links of their own", {}}, {"links in place, chained", {true, true}}};
    for (const auto& shape : shapes)
        for (const bool packed : {false, true}) {
            TempFolder folder;
            const QString input = folder.file("input.pdf");
            ASSERT_TRUE(link_fixtures::makeLinkedPages(input, packed, 0, link_fixtures::Names::AsLinked,
                                                       shape.links));
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + shape.name +
                             (packed ? ", in object streams" : ", written plainly"));
                PdfEngine engine;
                const BlankPagesResult result =
                    write_blank_pages(read_blank_pages_job(c.form, {input}), engine);
                ASSERT_TRUE(result.ok) << result.message.toStdString();
                QString log;
                EXPECT_TRUE(pdf_inspect::qpdfCheck(result.last_output, &log)) << log.toStdString();
                EXPECT_EQ(link_fixtures::linkTargets(result.last_output),
                          link_fixtures::expectedTargets(c.shown, {}, shape.links));
                EXPECT_TRUE(link_fixtures::destinationTreeSorted(result.last_output));
            }
        }
}

}  // namespace
