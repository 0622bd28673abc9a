#pragma once

// Checks import pages' content ahead of their import, so that a writer
// placing pages in order never waits for one to be decoded.
//
// Pages are checked in runs of a few dozen. When a page is imported, its run
// has been decoding on the checker's threads since the run before it was
// taken: its results are taken (seldom a wait), and the next run is handed
// out to decode while these pages are placed. A page not looked at yet
// (pages taken out of order, another file) is checked at once with the pages
// after it, and the run after them is handed out. Each file keeps its own
// runs, so pages taken from several files in turn are decoded ahead too.

#include <map>
#include <memory>
#include <vector>

#include "engine/flate_check.h"

struct ImportSource;

namespace engine {

class PageCheckAhead {
public:
    explicit PageCheckAhead(FlateChecker& checker);
    ~PageCheckAhead();  // waits for the runs in flight
    PageCheckAhead(const PageCheckAhead&) = delete;
    PageCheckAhead& operator=(const PageCheckAhead&) = delete;

    // Makes sure page `index` of `src` (0-based) was checked where it can be
    // checked ahead: afterwards its result stands in src->flateChecked, or
    // the page is left to its own check when it is imported.
    void reach(const std::shared_ptr<ImportSource>& src, int index);

    // Drops the runs in flight and what was looked at of every file (the
    // files are going): their pages are left to their own checks.
    void forget();

private:
    // What was looked at of one file: the pages from `scanFrom` to `scanTo`,
    // one run after another, the last of them from `first` to `end`, and
    // that run while it is in flight: its pages handed to the checker, in
    // order, and their batch. Kept for every file a job takes pages from, so
    // a job going from file to file (interleaving) keeps each file's runs
    // whole and decoding ahead.
    struct Window {
        std::weak_ptr<ImportSource> source;  // not kept alive by this
        int scanFrom = 0, scanTo = 0;
        int first = 0, end = 0;
        std::vector<int> pages;
        std::unique_ptr<FlateChecker::Batch> batch;
    };

    Window& window(const std::shared_ptr<ImportSource>& src);
    void start(const std::shared_ptr<ImportSource>& src, Window& w, int first);
    void collect(Window& w);

    FlateChecker& checker_;
    std::map<const ImportSource*, Window> windows_;
    // The files whose runs are in flight, the oldest first: a few at most,
    // so the bytes handed out stay few whatever the number of files.
    std::vector<const ImportSource*> inFlight_;
};

}  // namespace engine
