// Checks that hold for every window the program opens: the module windows of
// the main menu's table, their help windows, the main window itself and the
// small dialogs.
#include "controls/cmyk_values.h"
#include "controls/get_input.h"
#include "controls/message.h"
#include "controls/module_window.h"
#include "help/help_forms.h"
#include "help/help_window.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "shell_fixture.h"
#include "support/clipped_captions.h"
#include "support/key_events.h"
#include "support/qt_print.h"
#include "support/widget_layout.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <vector>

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

// What one window shows: every control's place and size, the font it draws
// in, the pairs of controls that overlap and the captions that are cut.
struct window_look {
    QString window;
    QStringList layout;
    QStringList fonts;
    QStringList overlaps;
    QStringList clipped;
};

window_look look_of(QWidget& window) {
    window.show();
    return {window.objectName(), widget_layout(window), widget_fonts(window), overlapping_controls(window),
            clipped_captions(window)};
}

// Every window the program opens, measured under the application font as it
// stands: the main window, the module windows opened from it, the help
// windows and the small dialogs.
std::vector<window_look> every_look() {
    std::vector<window_look> looks;
    main_menu menu;
    if (!menu.started()) return looks;
    looks.push_back(look_of(menu));
    for (const module_button& button : module_buttons()) {
        const QPointer<module_window> window = open_module(button.window_key);
        if (!window) continue;
        looks.push_back(look_of(*window));
        close_module(window);
    }
    for (const help_form& form : help_forms()) {
        help_window help(form);
        help.Event_Open();
        looks.push_back(look_of(help));
    }
    cmyk_values colour_values;
    looks.push_back(look_of(colour_values));
    get_input text_input;
    looks.push_back(look_of(text_input));
    message index_name;
    looks.push_back(look_of(index_name));
    return looks;
}

// The lines of `lines` that `reference` does not hold.
QStringList new_lines(const QStringList& lines, const QStringList& reference) {
    QStringList added;
    for (const QString& line : lines) {
        if (!reference.contains(line)) added << line;
    }
    return added;
}

// The desktop's font is the application font the platform hands over; a
// larger one, or another family, changes nothing in any window: every
// control keeps its place, its size and its font, no two controls overlap
// that do not at the size the forms were laid out for, and no caption is cut.
TEST_F(EveryWindow, LooksTheSameWhateverTheDesktopFont) {
    const QFont desktop = QApplication::font();
    const std::vector<window_look> reference = every_look();
    ASSERT_FALSE(reference.empty());

    struct desktop_font {
        const char* name;
        QString family;
        int points;
    };
    const desktop_font fonts[] = {
        {"9 points", desktop.family(), 9},
        {"10 points", desktop.family(), 10},
        {"11 points", desktop.family(), 11},
        {"another family at 11 points", QStringLiteral("Liberation Serif"), 11},
        {"another family at 10 points", QStringLiteral("Open Sans"), 10},
    };
    for (const desktop_font& font : fonts) {
        SCOPED_TRACE(font.name);
        QApplication::setFont(QFont(font.family, font.points));
        const std::vector<window_look> looks = every_look();
        QApplication::setFont(desktop);
        ASSERT_EQ(looks.size(), reference.size());
        for (size_t i = 0; i < looks.size(); ++i) {
            const window_look& look = looks[i];
            SCOPED_TRACE(look.window.toStdString());
            EXPECT_EQ(new_lines(look.layout, reference[i].layout), QStringList());
            EXPECT_EQ(new_lines(look.fonts, reference[i].fonts), QStringList());
            EXPECT_EQ(new_lines(look.overlaps, reference[i].overlaps), QStringList());
            EXPECT_EQ(look.clipped, QStringList());
        }
    }
}

}  // namespace
