#include "shell/app.h"

#include <QGuiApplication>

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    Constructor();
    setApplicationName("Orvane Vantrix");
    setApplicationVersion(version_text());
    // Closing the last window does not end the program until the main window
    // has agreed to quit.
    set_auto_quit(false);
}

QString App::version_text() {
    return QString::number(major_version) + "." + QString::number(minor_version) + "." +
           QString::number(bug_version);
}

void App::set_auto_quit(bool quit) { QGuiApplication::setQuitOnLastWindowClosed(quit); }

bool App::auto_quit() { return QGuiApplication::quitOnLastWindowClosed(); }
