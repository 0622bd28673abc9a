#pragma once

#include <QApplication>
#include <QString>

// The application object: its version and its quit flag. The program ends
// once its last window has closed, but only after the quit flag is set (by the
// main window when it closes, or when start-up cannot go on).
class App : public QApplication {
    Q_OBJECT

public:
    static constexpr int major_version = 2;
    static constexpr int minor_version = 0;
    static constexpr int bug_version = 7;
    static constexpr int non_release_version = 0;
    // The release stage; 3 is "final".
    static constexpr int stage_code = 3;

    App(int& argc, char** argv);

    // Major, minor and bug-fix numbers joined by ".": "2.0.7".
    static QString version_text();

    // The quit flag. It acts on whichever application object is running, so
    // windows built in tests (on a plain QApplication) set it alike.
    static void set_auto_quit(bool quit);
    static bool auto_quit();

private:
    void Constructor() {}
};
