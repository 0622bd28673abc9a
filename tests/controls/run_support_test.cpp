// The pieces module windows share around a run and their frame: which dropped
// items reach a run, the test seams, and where the tab panel lies.
#include "controls/module_window.h"
#include "controls/pdf_run_support.h"
#include "support/qt_print.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// dropped_pdfs keeps the items ending in .pdf in any case, in their order, and drops empty entries
// and a bare name "pdf".
TEST(RunSupport, DropKeepsOnlyPdfsInDropOrder) {
    EXPECT_EQ(pdf_run::dropped_pdfs({"/a/one.pdf", "/a/photo.jpg", "", "/a/TWO.PDF", "/a/notes.txt"}),
              QStringList({"/a/one.pdf", "/a/TWO.PDF"}));
    EXPECT_TRUE(pdf_run::dropped_pdfs({"/a/photo.jpg", "/a/pdf"}).isEmpty());
}

// set installs a function and returns the one it replaced. Setting an empty function brings back
// the one given at construction, and *seam calls whichever is current.
TEST(RunSupport, SeamReturnsThePreviousFunctionAndEmptyRestoresTheReal) {
    pdf_run::seam<std::function<int()>> seam([] { return 1; });
    EXPECT_EQ((*seam)(), 1);
    const auto real = seam.set([] { return 2; });
    EXPECT_EQ(real(), 1);
    EXPECT_EQ((*seam)(), 2);
    const auto replaced = seam.set({});
    EXPECT_EQ(replaced(), 2);
    EXPECT_EQ((*seam)(), 1);
}

// busy_flag sets the referenced bool when constructed and clears it when it goes out of scope.
TEST(RunSupport, BusyFlagIsClearedWhenTheRunEnds) {
    bool running = false;
    {
        const pdf_run::busy_flag run(running);
        EXPECT_TRUE(running);
    }
    EXPECT_FALSE(running);
}

// A frame without tab_panel set puts the panel at 50,29, 800 by 525; setting tab_panel moves the
// panel there.
TEST(ModuleWindowFrame, TabPanelLiesWhereTheWindowSays) {
    module_window::frame usual{"usual", "USUAL", "USUAL"};
    module_window plain(usual);
    EXPECT_EQ(plain.TabPanel1()->geometry(), QRect(50, 29, 800, 525));

    module_window::frame moved{"moved", "MOVED", "MOVED"};
    moved.tab_panel = QRect(46, 23, 800, 525);
    module_window shifted(moved);
    EXPECT_EQ(shifted.TabPanel1()->geometry(), QRect(46, 23, 800, 525));
}

}  // namespace
