#include "controls/module_window.h"
#include "help/help_forms.h"
#include "help/help_window.h"
#include "help/show_help.h"
#include "shell/module_table.h"
#include "shell_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

struct help_button_case {
    const char* window_key;
    const char* help_name;
    const char* help_title;
};

void PrintTo(const help_button_case& c, std::ostream* out) { *out << c.window_key; }

class HelpButton : public ShellTest, public ::testing::WithParamInterface<help_button_case> {};

// HELP of a module window opened as the main menu opens it shows the help of
// that module, with the program's notice, and the help goes with the module.
TEST_P(HelpButton, ShowsTheModulesHelpWhichClosesWithTheModule) {
    const help_button_case& c = GetParam();
    const window_accessor accessor = module_accessor(c.window_key);
    if (!accessor) GTEST_SKIP() << c.window_key << " is not built yet";

    Module1::copyright = QStringLiteral("(c) 2026 notice under test");
    QList<QPointer<help_window>> shown;
    const scoped_help_interceptor catch_help([&](help_window& window) { shown.append(&window); });
    Module1::openwindows.append(c.window_key);
    QPointer<module_window> module = accessor();
    ASSERT_NE(module->help_button(), nullptr);

    module->help_button()->click();
    ASSERT_EQ(shown.size(), 1) << "HELP shows one help window";
    help_window* help = shown.first();
    EXPECT_EQ(help->windowTitle(), c.help_title);
    const help_form* form = find_help_form(c.help_name);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(help->TextArea1()->toPlainText(), QString(form->text()).replace("\r\n", "\n"));
    EXPECT_EQ(help->copyright_label()->text(), Module1::copyright);

    module->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.first().isNull()) << "closing the module leaves no help window";
}

using HelpWindow = ShellTest;

// The help window's title bar has a close box only, but some window managers
// draw a minimise button on it all the same and hide the module window with
// it. While help is shown every other window of the program is blocked, so
// both come straight back rather than leave nothing on screen to click.
TEST_F(HelpWindow, MinimisedComesBackWithItsModule) {
    QPointer<help_window> help;
    const scoped_help_interceptor catch_help([&](help_window& window) { help = &window; });
    Module1::openwindows.append("combine");
    QPointer<module_window> module = module_accessor("combine")();
    ASSERT_NE(module, nullptr);
    module->show();
    module->help_button()->click();
    ASSERT_NE(help, nullptr);

    module->setWindowState(Qt::WindowMinimized);
    help->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    ASSERT_FALSE(help.isNull());
    EXPECT_FALSE(help->isMinimized());
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(module->isMinimized());

    // The module window's own minimise box is its form's: it stays minimised.
    help->close();
    module->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(module->isMinimized());
    module->close();
}

// Modules not built yet are skipped; once one registers its window it must
// show its help.
INSTANTIATE_TEST_SUITE_P(
    EveryModule, HelpButton,
    ::testing::Values(help_button_case{"ups", "help_ups", "MULTIPLE COPIES - Help"},
                      help_button_case{"single_copy", "help_single_copy", "SINGLE COPY - Help"},
                      help_button_case{"blank_page", "help_blank_page", "BLANK PAGE - Help"},
                      help_button_case{"combine", "help_combine", "COMBINE - Help"},
                      help_button_case{"pdf_info", "help_pdf_info", "HELP PDF INFO - Help"},
                      help_button_case{"defaults", "help_defaults", "DEFAULTS - Help"},
                      help_button_case{"shapes", "help_shapes", "SHAPES - Help"},
                      help_button_case{"variable_data", "help_variable_data", "VARIABLE DATA - Help"},
                      help_button_case{"pdf_view", "help_variable_data", "VARIABLE DATA - Help"},
                      help_button_case{"blank_pdf", "help_blank_pdf", "BLANK PDF - Help"}),
    [](const auto& info) { return std::string(info.param.window_key); });

}  // namespace
