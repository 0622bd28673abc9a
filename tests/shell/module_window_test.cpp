/*
 * Checks the frame that every module window shares, and the rules for closing one, using
 * `fake_module` and a local counting subclass. The windows are made with `new` and closed. After a
 * close they are deleted only when deferred deletes are flushed, which the tests here do
 * themselves or leave to the fixture's TearDown. `single_instance` hands out one live window per
 * class and makes a fresh one once that window has closed.
 */
#include "controls/module_window.h"
#include "controls/single_instance.h"
#include "fake_module.h"
#include "shell_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

using ModuleWindow = ShellTest;

// A module class for the accessor: counts the windows made and opened.
class counted_module : public module_window {
public:
    // Each construction bumps the static `made`, so the accessor test can tell a reused window
    // from a newly made one.
    counted_module() : module_window({"shapes", "Add Shapes", "ADD SHAPES"}) { ++made; }
    static inline int made = 0;
    int openings = 0;

protected:
    // Counts calls so the tests can show that opening, whether by `open()` or by the accessor,
    // runs this hook exactly once.
    void Event_Open() override { ++openings; }
};

TEST_F(ModuleWindow, FrameFollowsTheModuleWindowShape) {
    Module1::copyright = "notice";
    auto* window = new fake_module("ups");
    // Opening runs `Event_Open` once, which the `openings` check below relies on.
    window->open();

    EXPECT_EQ(window->windowTitle(), "FAKE ups");
    EXPECT_EQ(window->minimumSize(), QSize(900, 600));
    EXPECT_EQ(window->maximumSize(), QSize(900, 600));
    EXPECT_TRUE(window->isModal());
    ASSERT_EQ(window->TabPanel1()->count(), 1);
    EXPECT_EQ(window->TabPanel1()->tabText(0), "UPS");
    ASSERT_NE(window->help_button(), nullptr);
    EXPECT_EQ(window->help_button()->text(), "HELP");
    EXPECT_EQ(window->Canvas1()->size(), QSize(50, 50));
    EXPECT_EQ(window->Canvas1()->parentWidget(), window->first_tab());
    EXPECT_EQ(window->copyright_label()->text(), "notice");
    EXPECT_EQ(window->openings, 1);

    // The corner canvas sits at its window place once the panel is laid out.
    window->show();
    // Only valid after `show()`, because the tab panel has no final layout before then. The canvas
    // and the help button share the left edge x = 785, and the button spans y 19 to 39 above the
    // canvas.
    EXPECT_EQ(window->Canvas1()->mapTo(window, QPoint(0, 0)), QPoint(785, 60));
    EXPECT_EQ(window->help_button()->geometry(), QRect(785, 19, 50, 20));
    window->close();
}

TEST_F(ModuleWindow, PhotoStyleFrameHasNoHelpAndResizes) {
    // With the last two descriptor fields false and true, no help button is made and the size is
    // not fixed, although the window still starts at 900 by 600.
    auto* window = new module_window({"resize_photos", "RESIZE PHOTOS", "RESIZE PHOTOS", false, true});
    EXPECT_EQ(window->help_button(), nullptr);
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), QSize(900, 600));
    window->close();
}

TEST_F(ModuleWindow, ClosingRemovesItsKeyWhereverItStandsAndClosesItsHelp) {
    // "Pdf_View" is stored with a different case from the module's "pdf_view" and sits mid-list.
    // Its removal shows the match ignores case and position.
    Module1::openwindows = {"ups", "Pdf_View", "combine"};
    auto* window = new fake_module("pdf_view");
    window->open();
    auto* help = new QWidget();
    // Closing the module closes this window, and the close then queues its deletion. The QPointer
    // sees that deletion once deferred deletes are flushed.
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->show();
    const QPointer<QWidget> help_alive(help);
    window->set_help_window(help);

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->has_closed());
    EXPECT_EQ(Module1::openwindows, QStringList({"ups", "combine"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help_alive.isNull());
}

TEST_F(ModuleWindow, RefusedCloseKeepsTheWindowAndItsKey) {
    Module1::openwindows = {"defaults"};
    auto* window = new fake_module("defaults");
    window->open();
    // While this is set, `close()` returns false and the window and its key stay.
    window->refuse_close = true;
    EXPECT_FALSE(window->close());
    window->reject();  // a rejection by code goes through the same check
    EXPECT_FALSE(window->has_closed());
    EXPECT_EQ(Module1::openwindows, QStringList({"defaults"}));

    window->refuse_close = false;
    window->reject();
    EXPECT_TRUE(window->has_closed());
    EXPECT_TRUE(Module1::openwindows.isEmpty());
}

TEST_F(ModuleWindow, AccessorKeepsOneInstanceUntilItCloses) {
    counted_module::made = 0;
    // The first call makes and opens the window. The second call returns the same pointer without
    // making another.
    counted_module* first = single_instance<counted_module>();
    EXPECT_EQ(single_instance<counted_module>(), first);
    EXPECT_EQ(counted_module::made, 1);
    EXPECT_EQ(first->openings, 1);

    const QPointer<counted_module> closed(first);
    // The closed window still exists until deferred delete, yet the accessor makes a second one
    // rather than handing back the closed one.
    first->close();
    counted_module* second = single_instance<counted_module>();
    EXPECT_EQ(counted_module::made, 2);
    EXPECT_EQ(second->openings, 1);
    EXPECT_FALSE(second->has_closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    second->close();
}

TEST_F(ModuleWindow, ModalShowReturnsWhenTheWindowCloses) {
    auto* window = new fake_module("blank_pdf");
    window->open();
    const QPointer<fake_module> alive(window);
    // The zero-delay timer fires inside the loop that `show_modal` runs, so the close is what lets
    // `show_modal` return. The check then accepts either an already deleted window or a closed
    // one.
    QTimer::singleShot(0, window, [window] { window->close(); });
    window->show_modal();
    EXPECT_TRUE(!alive || alive->has_closed());
}

}  // namespace
