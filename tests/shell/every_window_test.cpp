// Checks that hold for every window the program opens: the module windows of
// the main menu's table, their help windows and the main window itself.
#include "controls/module_window.h"
#include "help/help_forms.h"
#include "help/help_window.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "shell_fixture.h"
#include "support/clipped_captions.h"
#include "support/key_events.h"
#include "support/qt_print.h"

#include <QLineEdit>
#include <QPlainTextEdit>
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

// The first field the operator can type into, or null when the form has none.
QLineEdit* first_field(QWidget& window) {
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (field->isVisibleTo(&window) && field->isEnabled() && !field->isReadOnly()) return field;
    }
    return nullptr;
}

// Escape, which a dialog takes for a rejection, closes no window the program
// opens: a module window closes by its close box only, and what the operator
// has typed stays. The close box itself still closes it.
TEST_F(EveryWindow, EscapeClosesNoWindow) {
    for (const module_button& button : module_buttons()) {
        SCOPED_TRACE(button.window_key);
        const QPointer<module_window> window = open_module(button.window_key);
        ASSERT_NE(window, nullptr) << "no window registered";
        window->show();
        window->activateWindow();
        QLineEdit* field = first_field(*window);
        QWidget* target = window;
        QString typed;
        if (field) {
            field->setFocus();
            type_text(field, "7");
            typed = field->text();
            target = field;
        }

        send_key(target, Qt::Key_Escape);
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->has_closed());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Module1::openwindows.contains(QString::fromLatin1(button.window_key)));
        if (field) {
            EXPECT_EQ(field->text(), typed);
        }

        EXPECT_TRUE(window->close());
        EXPECT_TRUE(window->has_closed());
        EXPECT_FALSE(Module1::openwindows.contains(QString::fromLatin1(button.window_key)));
        close_module(window);
    }

    for (const help_form& form : help_forms()) {
        SCOPED_TRACE(form.name.toStdString());
        const QPointer<help_window> help = new help_window(form);
        help->show();
        send_key(help->TextArea1(), Qt::Key_Escape);
        ASSERT_FALSE(help.isNull());
        EXPECT_TRUE(help->isVisible());
        help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(help.isNull()) << "the close box still closes it";
    }

    main_menu menu;
    ASSERT_TRUE(menu.started());
    menu.show();
    send_key(&menu, Qt::Key_Escape);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(menu.has_closed());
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
