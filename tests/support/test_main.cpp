// Entry point of every test executable: a real QApplication on the offscreen
// platform, and a throw-away per-user data folder so no test ever touches the
// operator's own "Orvane Vantrix" folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data_home;
    if (!data_home.isValid()) return 2;
    qputenv("XDG_DATA_HOME", data_home.path().toUtf8());
    qputenv("HOME", data_home.path().toUtf8());

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
