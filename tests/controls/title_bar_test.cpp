// What the small dialogs' title bars offer, and what becomes of a dialog that
// a window manager minimises although its form has no minimise button.
#include "controls/cmyk_values.h"
#include "controls/get_input.h"
#include "controls/message.h"
#include "controls/message_box.h"
#include "shared/module1_state.h"
#include "widget_events.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TitleBarTest : public ::testing::Test {
protected:
    void SetUp() override { Module1::reset_state(); }
    void TearDown() override { Module1::reset_state(); }
};

struct dialog_case {
    const char* name;
    std::function<QDialog*(QWidget* owner)> make;
    bool close_box;
    bool minimise_box;
};

void PrintTo(const dialog_case& c, std::ostream* out) { *out << c.name; }

const dialog_case dialog_cases[] = {
    {"get_input", [](QWidget* owner) { return new get_input(owner); }, true, false},
    {"cmyk_values", [](QWidget* owner) { return new cmyk_values(owner); }, false, false},
    {"message", [](QWidget* owner) { return new message(owner); }, true, true},
};

// The buttons the forms give, and no other (a customised title bar). Some
// window managers draw a minimise button on every dialog all the same; one
// whose form has none is minimised there only for a moment: it comes back at
// once, with the window it stands on, so the operator is never left with
// blocked windows and nothing to click.
TEST_F(TitleBarTest, DialogsOfferTheirFormsButtonsAndComeBackWhenMinimisedWithoutOne) {
    for (const dialog_case& c : dialog_cases) {
        SCOPED_TRACE(c.name);
        QDialog owner;
        owner.show();
        std::unique_ptr<QDialog> dialog(c.make(&owner));
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close_box);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise_box);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

        dialog->show();
        // The window manager hides the dialog together with its owner.
        owner.setWindowState(Qt::WindowMinimized);
        dialog->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->isMinimized(), c.minimise_box);
        EXPECT_EQ(owner.isMinimized(), c.minimise_box);
        dialog->close();
    }
}

// A message box or a question minimised by the window manager comes back
// too, and Escape still answers it as before.
TEST_F(TitleBarTest, MessageBoxesComeBackWhenMinimisedAndStillTakeEscape) {
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "question" : "message");
        bool came_back = false;
        bool is_box = false;
        widget_events::when_modal_shows([&](QWidget* modal) {
            is_box = qobject_cast<QMessageBox*>(modal) != nullptr;
            modal->setWindowState(Qt::WindowMinimized);
            QCoreApplication::processEvents();
            came_back = !modal->isMinimized();
            widget_events::press_key(modal, Qt::Key_Escape);
        });
        if (question) {
            EXPECT_FALSE(message_box::ask_yes_no("Go on?"));
        } else {
            message_box::show("Done.");
        }
        EXPECT_TRUE(is_box);
        EXPECT_TRUE(came_back);
    }
}

}  // namespace
