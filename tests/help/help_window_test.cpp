#include "help/help_window.h"
#include "controls/module_window.h"
#include "help/help_forms.h"
#include "help/show_help.h"
#include "shared/module1_state.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

// Parameterised tests name a help form by its name.
void PrintTo(const help_form& form, std::ostream* out) { *out << form.name.toStdString(); }

namespace {

// A module window to show help from, and every help window it shows caught
// instead of run modally.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared state is reset before and after each test, so a notice or setting from one test
        // never reaches another.
        Module1::reset_state();
        Module1::copyright = QStringLiteral("(c) 2026 Orvane test");
        // Created with new and watched through a QPointer, so TearDown can tell whether the test
        // has already closed and deleted it.
        module = new module_window({"shapes", "Add Shapes", "ADD SHAPES"});
        module->open();
    }
    void TearDown() override {
        // The module is already null when a test closed it itself.
        if (module) module->close();
        flush_deletes();
        Module1::reset_state();
    }

    // A null receiver delivers the pending DeferredDelete events of every object without starting
    // an event loop, so closed windows are actually deleted.
    static void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QPointer<module_window> module;
    QList<QPointer<help_window>> shown;
    // Declared after `shown`, so it is built after the list and destroyed before it; its callback
    // never appends to a destroyed list.
    scoped_help_interceptor catch_help{[this](help_window& window) { shown.append(&window); }};
};

// Joins the fixture with a help_form parameter, so each form runs against a fresh module window.
class EveryHelpForm : public HelpWindow, public ::testing::WithParamInterface<help_form> {};

TEST_P(EveryHelpForm, IsAFixedWindowWithItsTitleTextAndTheProgramsNotice) {
    const help_form& form = GetParam();
    show_help(*module, form.name);
    ASSERT_EQ(shown.size(), 1);
    help_window* window = shown.first();
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->objectName(), form.name);
    EXPECT_EQ(window->windowTitle(), form.title);
    // Fixed at 600 x 400, since the minimum size equals the maximum.
    EXPECT_EQ(window->size(), QSize(600, 400));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(window->parentWidget(), module.data());

    QPlainTextEdit* text = window->TextArea1();
    EXPECT_EQ(text->objectName(), "TextArea1");
    // The text area's top is 20 for help_ups and 14 for every other form.
    EXPECT_EQ(text->geometry(), QRect(20, form.name == "help_ups" ? 20 : 14, 560, 366));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The hard CR LF breaks become the area's own line breaks, nothing else.
    EXPECT_EQ(text->toPlainText(), QString(form.text()).replace("\r\n", "\n"));
    EXPECT_TRUE(text->toPlainText().startsWith("USES :\n"));

    EXPECT_EQ(window->copyright_label()->objectName(), "copyright_label");
    EXPECT_EQ(window->copyright_label()->geometry(), QRect(439, 380, 141, 20));
    EXPECT_TRUE(window->copyright_label()->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(window->copyright_label()->text(), Module1::copyright);
}

// One instance per entry of help_forms(), each named after its form.
INSTANTIATE_TEST_SUITE_P(Nine, EveryHelpForm, ::testing::ValuesIn(help_forms()),
                         [](const auto& info) { return info.param.name.toStdString(); });

TEST_F(HelpWindow, EachShowingIsANewWindowWithItsTextAtTheTop) {
    show_help(*module, "help_variable_data");
    ASSERT_EQ(shown.size(), 1);
    QPlainTextEdit* text = shown[0]->TextArea1();
    QScrollBar* bar = text->verticalScrollBar();
    // If the text fitted the area, the maximum would be 0 and the later check for a value of 0
    // would prove nothing.
    ASSERT_GT(bar->maximum(), 0) << "the text is longer than the area";
    // Scrolls to the end and selects everything in the first window, so a reused window would show
    // that scroll position and selection.
    bar->setValue(bar->maximum());
    text->selectAll();
    shown[0]->close();
    flush_deletes();
    // Closing deletes the window once deferred deletions run, so the next showing must build a new
    // one.
    EXPECT_TRUE(shown[0].isNull()) << "closing ends the instance";

    show_help(*module, "help_variable_data");
    ASSERT_EQ(shown.size(), 2);
    ASSERT_FALSE(shown[1].isNull());
    // The new window starts at the top with nothing selected.
    EXPECT_EQ(shown[1]->TextArea1()->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(shown[1]->TextArea1()->textCursor().hasSelection());
}

TEST_F(HelpWindow, ClosingTheModuleClosesItsHelp) {
    show_help(*module, "help_shapes");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->isVisible());
    module->close();
    flush_deletes();
    // Closing the module, followed by a flush, must also delete the help window it showed.
    EXPECT_TRUE(shown[0].isNull());
    EXPECT_TRUE(module.isNull());
}

TEST_F(HelpWindow, ClosingAModuleThatShowedNoHelpShowsNothing) {
    module->close();
    flush_deletes();
    EXPECT_TRUE(shown.isEmpty());
    // Checks every top-level widget, so no help window was made outside the interceptor either.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<help_window*>(widget), nullptr);
}

TEST_F(HelpWindow, AnUnknownNameShowsNothing) {
    // A name not in the help table reaches neither the interceptor nor the module's children.
    show_help(*module, "help_resize_photos");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(module->findChildren<help_window*>().isEmpty());
}

TEST_F(HelpWindow, TheNoticeComesFromTheProgramAtEachOpening) {
    show_help(*module, "help_combine");
    // Changed after the first showing; the second showing must display the new notice, so the
    // notice is read at each opening.
    Module1::copyright = QStringLiteral("(c) later notice");
    shown[0]->close();
    show_help(*module, "help_combine");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1]->copyright_label()->text(), "(c) later notice");
}

// Without a test in the way the help window runs its own modal loop: the
// whole program waits, and show_help returns once the operator has closed it.
TEST(HelpWindowModal, HoldsTheProgramUntilClosedAndIsThenGone) {
    // There is no fixture and so no interceptor here, so show_help runs its own modal loop.
    Module1::reset_state();
    Module1::copyright = QStringLiteral("(c) modal");
    QPointer<module_window> module = new module_window({"pdf_info", "PDF Information", "PDF INFO"});
    module->open();
    module->show();

    QPointer<help_window> seen;
    QString name;
    QString notice;
    Qt::WindowModality modality = Qt::NonModal;
    // show_help does not return until the window closes, so this zero-delay timer fires inside its
    // modal loop. It records the window's name, notice and modality, then closes the window to end
    // the loop.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<help_window*>(QApplication::activeModalWidget());
        if (seen) {
            name = seen->objectName();
            notice = seen->copyright_label()->text();
            modality = seen->windowModality();
            seen->close();
        }
    });
    // Should the window not come up as the modal one, this ends the loop so
    // the test fails instead of hanging.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    // After five seconds this closes whatever modal widget is up, so show_help returns and the
    // expectations below fail instead of hanging.
    QObject::connect(&failsafe, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    failsafe.start(5000);
    show_help(*module, "help_pdf_info");

    EXPECT_EQ(name, "help_pdf_info") << "the help window was the active modal window";
    EXPECT_EQ(notice, "(c) modal");
    EXPECT_EQ(modality, Qt::ApplicationModal);
    // Delivers the deferred deletion, so `seen` turns null once the closed window is deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()) << "closing deleted it";

    module->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::reset_state();
}

}  // namespace
