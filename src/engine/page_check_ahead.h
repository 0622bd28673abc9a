#pragma once

// Checks import pages' content ahead of their import, so that a writer
// placing pages in order never waits for one to be decoded.
//
// Pages are checked in runs of a few dozen. When a page is imported, its run
// has been decoding on the checker's threads since the run before it was
// taken: its results are taken (seldom a wait), and the next run is handed
// out to decode while these pages are placed. A page not looked at yet
// (pages taken out of order, another file) is checked at once with the pages
// after it, and the run after them is handed out.

#include <memory>
#include <vector>

#include "engine/flate_check.h"

struct ImportSource;

namespace engine {

class PageCheckAhead {
public:
    explicit PageCheckAhead(FlateChecker& checker);
    ~PageCheckAhead();  // waits for the run in flight
    PageCheckAhead(const PageCheckAhead&) = delete;
    PageCheckAhead& operator=(const PageCheckAhead&) = delete;

    // Makes sure page `index` of `src` (0-based) was checked where it can be
    // checked ahead: afterwards its result stands in src->flateChecked, or
    // the page is left to its own check when it is imported.
    void reach(const std::shared_ptr<ImportSource>& src, int index);

    // Drops the run in flight (its file is going): its pages are left to
    // their own checks.
    void drop();

private:
    void start(const std::shared_ptr<ImportSource>& src, int first);
    void collect();

    FlateChecker& checker_;
    // The file looked at (not kept alive by this), the pages of it looked
    // at, one run after another, and the last run: its pages, those handed
    // to the checker, in order, and their batch while it is in flight.
    std::weak_ptr<ImportSource> source_;
    int scanFrom_ = 0, scanTo_ = 0;
    int first_ = 0, end_ = 0;
    std::vector<int> pages_;
    std::unique_ptr<FlateChecker::Batch> batch_;
};

}  // namespace engine
