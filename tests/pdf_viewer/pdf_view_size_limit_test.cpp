// The PDF view window under a file-size limit smaller than what the engine
// would set aside of a book's decoded object streams: the book loads and
// shows its pages, as the viewer writes nothing of its own; the limit
// never ends the program.
#include "pdf_viewer/pdf_view_fixture.h"
#include "support/file_size_limit.h"
#include "support/spread_streams_pdf.h"

#include <optional>

namespace {

using PdfViewSizeLimit = PdfViewTest;

TEST_F(PdfViewSizeLimit, ABookPastTheDecodingBudgetLoadsAndShowsItsPages) {
    // About 27 MB of object streams decoded, a page in each of them: the
    // viewer's load reads through every one.
    const QString book = folder.file("book.pdf");
    ASSERT_TRUE(spread_streams::write(
        book, {.pages = 24, .streams = 24, .linksPerPage = 300, .linksPerRun = 50, .textBytes = 3600}));
    // The limit's signal left as the program sets it.
    std::optional<FileSizeLimit> limit(std::in_place, 1 << 20, FileSizeLimit::keepSignal);
    drop(book);
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 24 pages");
    press_button("last_button");
    limit.reset();
    EXPECT_EQ(text("page_field"), "24");
    EXPECT_FALSE(picture().isEmpty());
}

}  // namespace
