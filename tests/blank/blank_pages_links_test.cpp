// Links between an input's pages, by every form a destination takes, lead
// to those pages among the blank pages added.
#include "blank/blank_pages_writer.h"

#include "engine/pdf_engine.h"
#include "support/link_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using link_fixtures::Shown;

TEST(BlankPagesLinks, LinksByEveryFormOfDestinationLeadToTheirPages) {
    const Shown blank{-1, 0};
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
    };
    for (const bool packed : {false, true}) {
        TempFolder folder;
        const QString input = folder.file("input.pdf");
        ASSERT_TRUE(link_fixtures::makeLinkedPages(input, packed));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (packed ? ", in object streams" : ", written plainly"));
            PdfEngine engine;
            const BlankPagesResult result = write_blank_pages(read_blank_pages_job(c.form, {input}), engine);
            ASSERT_TRUE(result.ok) << result.message.toStdString();
            QString log;
            EXPECT_TRUE(pdf_inspect::qpdfCheck(result.last_output, &log)) << log.toStdString();
            EXPECT_EQ(link_fixtures::linkTargets(result.last_output),
                      link_fixtures::expectedTargets(c.shown));
            EXPECT_TRUE(link_fixtures::destinationTreeSorted(result.last_output));
        }
    }
}

}  // namespace
