// The default font chosen at start-up is one the font popups list, and the
// windows that show it leave it, and the defaults file, as they found them.
#include "controls/module_window.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "shell_fixture.h"

#include <QFile>
#include <QPointer>

namespace {

using DefaultFont = ShellTest;

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Opens the module window of `key` as the main menu does and closes it
// untouched.
void open_and_close(const char* key) {
    const window_accessor accessor = module_accessor(QString::fromLatin1(key));
    ASSERT_TRUE(accessor) << key;
    Module1::openwindows.append(QString::fromLatin1(key));
    QPointer<module_window> window = accessor();
    ASSERT_FALSE(window.isNull()) << key;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << key;
}

TEST_F(DefaultFont, IsListedAndSurvivesOpeningAndClosingItsWindows) {
    main_menu menu;
    ASSERT_TRUE(menu.started());
    const QString chosen = Module1::default_font;
    EXPECT_TRUE(Module1::fonts.contains(chosen)) << chosen.toStdString();

    // Without a defaults file, and with one that stores the same font.
    for (const bool with_file : {false, true}) {
        SCOPED_TRACE(with_file ? "with a defaults file" : "without a defaults file");
        if (with_file) {
            QFile file(Module1::defaults_folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("default_font~" + chosen.toUtf8() + ",Normal,10\r\n");
        }
        const QByteArray before = read_all(Module1::defaults_folder);
        for (const char* key : {"defaults", "variable_data"}) {
            open_and_close(key);
            EXPECT_EQ(Module1::default_font, chosen) << key;
            EXPECT_EQ(read_all(Module1::defaults_folder), before) << key;
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_TRUE(questions.isEmpty()) << questions.join("; ").toStdString();
}

}  // namespace
