// Checks that hold for every window the program opens: the module windows of
// the main menu's table, their help windows and the main window itself.
#include "controls/module_window.h"
#include "help/help_forms.h"
#include "help/help_window.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "shell_fixture.h"
#include "support/clipped_captions.h"
#include "support/qt_print.h"

#include <QPointer>

namespace {

using EveryWindow = ShellTest;

// Opens the module window of `key` as the main menu does.
QPointer<module_window> open_module(const char* key) {
    const window_accessor accessor = module_accessor(QString::fromLatin1(key));
    if (!accessor) return nullptr;
    Module1::openwindows.append(QString::fromLatin1(key));
    return accessor();
}

void close_module(const QPointer<module_window>& window) {
    if (window) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every module window can be closed and minimised but not maximised, as its
// form says; a help window has a close box only. The window manager adds no
// button of its own choosing (a customised title bar).
TEST_F(EveryWindow, TitleBarButtonsFollowTheForms) {
    for (const module_button& button : module_buttons()) {
        SCOPED_TRACE(button.window_key);
        const QPointer<module_window> window = open_module(button.window_key);
        ASSERT_NE(window, nullptr) << "no window registered";
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        close_module(window);
    }
    for (const help_form& form : help_forms()) {
        SCOPED_TRACE(form.name.toStdString());
        help_window help(form);
        const Qt::WindowFlags flags = help.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}

// No caption of any window is cut: with this platform's fonts a control
// whose form width is too small for its caption takes the width it needs.
// The windows open after the main window has started, with the program's
// own notice, fonts and engine, and are measured once shown.
TEST_F(EveryWindow, NoCaptionIsCut) {
    main_menu menu;
    ASSERT_TRUE(menu.started());
    menu.show();
    EXPECT_EQ(clipped_captions(menu), QStringList());

    for (const module_button& button : module_buttons()) {
        SCOPED_TRACE(button.window_key);
        const QPointer<module_window> window = open_module(button.window_key);
        ASSERT_NE(window, nullptr) << "no window registered";
        window->show();
        EXPECT_EQ(clipped_captions(*window), QStringList());
        close_module(window);
    }
    for (const help_form& form : help_forms()) {
        SCOPED_TRACE(form.name.toStdString());
        help_window help(form);
        help.Event_Open();
        help.show();
        EXPECT_EQ(clipped_captions(help), QStringList());
    }
}

}  // namespace
