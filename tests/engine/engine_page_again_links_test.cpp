// A page imported whole again keeps leading where its file's links lead, by
// every form a destination takes and wherever the page holds it: what it
// holds in place is copied anew for the second page made of it, and its
// annotations of their own, written anew there to name that page, keep
// their links to the renamed destinations of a file whose names another
// file took before it.
#include "engine/pdf_engine.h"
#include "support/link_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

namespace {

using link_fixtures::Shown;

TEST(EnginePageAgainLinks, ASecondFilesPageImportedAgainLeadsIntoItsFile) {
    const struct {
        const char* name;
        link_fixtures::Links links;
    } shapes[] = {
        {"links of their own, chained", {false, true}},
        {"links in place, chained", {true, true}},
    };
    // Every page of the first file, then every page of its copy and the
    // copy's first page again.
    const std::vector<Shown> shown{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 1}};
    for (const auto& shape : shapes) {
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(std::string(shape.name) + (packed ? ", in object streams" : ", written plainly"));
            TempFolder tmp;
            const QString first = tmp.file("first.pdf"), copy = tmp.file("copy.pdf"),
                          out = tmp.file("out.pdf");
            ASSERT_TRUE(link_fixtures::makeLinkedPages(first, packed, 0, link_fixtures::Names::AsLinked,
                                                       shape.links));
            ASSERT_TRUE(QFile::copy(first, copy));
            PdfEngine e;
            ASSERT_GE(e.CreateNewPDF(out), 0);
            ASSERT_GE(e.OpenImportFile(first), 0);
            for (int page = 1; page <= 4; ++page) ASSERT_GT(e.ImportPDFPage(page, 1.0, 1.0), 0);
            ASSERT_GE(e.OpenImportFile(copy), 0);
            for (const int page : {1, 2, 3, 4, 1}) ASSERT_GT(e.ImportPDFPage(page, 1.0, 1.0), 0);
            ASSERT_GE(e.CloseFile(), 0);
            QString log;
            EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
            EXPECT_EQ(link_fixtures::linkTargets(out),
                      link_fixtures::expectedTargets(shown, {}, shape.links));
        }
    }
}

}  // namespace
