// The uninstaller: one window that, once the operator agrees, deletes the
// main program's defaults and preferences files and then its data folder
// when nothing else is left in it.
#include "uninstaller/uninstall.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane Vantrix Uninstall"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.0"));
    QApplication::setQuitOnLastWindowClosed(true);

    uninstall window;
    window.show();
    return app.exec();
}
