// Opens a module window and, through its HELP button, the module's help on
// the display at hand, prints the two windows' ids ("module 0x..." and
// "help 0x..."), and ends at a line on its input or after a minute. The
// window-manager test reads the windows' properties meanwhile.
#include "controls/message_box.h"
#include "controls/module_window.h"
#include "help/help_window.h"
#include "help/show_help.h"
#include "shared/module1_state.h"
#include "shell/module_table.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>
#include <cstdio>

int main(int argc, char** argv) {
    QTemporaryDir data_home;
    if (!data_home.isValid()) return 2;
    qputenv("XDG_DATA_HOME", data_home.path().toUtf8());

    QApplication app(argc, argv);
    Module1::reset_state();
    const message_box::ScopedInterceptor no_boxes(
        message_box::Interceptor{[](const QString&) {}, [](const QString&) { return false; }});
    QPointer<help_window> help;
    const scoped_help_interceptor catch_help([&](help_window& window) { help = &window; });

    const QString key = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("combine");
    const window_accessor accessor = module_accessor(key);
    if (!accessor) return 3;
    Module1::openwindows.append(key);
    module_window* module = accessor();
    module->show();
    if (!module->help_button()) return 4;
    module->help_button()->click();
    if (!help) return 5;

    std::printf("module 0x%llx\nhelp 0x%llx\n", static_cast<unsigned long long>(module->winId()),
                static_cast<unsigned long long>(help->winId()));
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, &QApplication::quit);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
