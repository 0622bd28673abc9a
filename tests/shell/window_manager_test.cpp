// The windows under a real X server and window manager: what the title bars
// ask the window manager for, and a help window minimised from a title bar
// that shows a minimise button all the same. Skipped where Xvfb, openbox,
// xprop or xdotool is missing; the probe program opens the windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <functional>
#include <optional>

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr unsigned kFuncMinimize = 1u << 3;
constexpr unsigned kFuncMaximize = 1u << 4;
constexpr unsigned kFuncClose = 1u << 5;
constexpr unsigned kDecorMinimize = 1u << 5;
constexpr unsigned kDecorMaximize = 1u << 6;

bool wait_until(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

class WindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
        }
        probe_path_ = QDir(QCoreApplication::applicationDirPath()).filePath("wm_probe");
        if (!QFile::exists(probe_path_)) GTEST_SKIP() << "wm_probe is not built";

        // A display nobody uses: no socket and no lock file.
        for (int n = 90; n < 200 && display_.isEmpty(); ++n) {
            if (!QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) &&
                !QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                display_ = QString(":%1").arg(n);
        }
        ASSERT_FALSE(display_.isEmpty());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("DISPLAY", display_);
        env_.insert("QT_QPA_PLATFORM", "xcb");

        for (QProcess* process : {&server_, &manager_}) {
            process->setStandardOutputFile(QProcess::nullDevice());
            process->setStandardErrorFile(QProcess::nullDevice());
        }
        server_.start("Xvfb", {display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(server_.waitForStarted());
        ASSERT_TRUE(wait_until(
            [&] {
                return xprop({"-root", "_NET_ACTIVE_WINDOW"}).has_value();
            },
            10000))
            << "Xvfb did not start on " << display_.toStdString();
        manager_.setProcessEnvironment(env_);
        manager_.start("openbox", {});
        ASSERT_TRUE(manager_.waitForStarted());
        ASSERT_TRUE(wait_until(
            [&] {
                return xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).value_or("").contains("window id");
            },
            10000))
            << "openbox did not start";
    }

    void TearDown() override {
        if (probe_.state() != QProcess::NotRunning) {
            probe_.write("\n");
            if (!probe_.waitForFinished(5000)) probe_.kill();
        }
        for (QProcess* process : {&manager_, &server_}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(2000);
            }
        }
    }

    // The output of xprop with `args` on the test's display; none when it fails.
    std::optional<QString> xprop(const QStringList& args) {
        QProcess run;
        run.setProcessEnvironment(env_);
        run.start("xprop", args);
        if (!run.waitForFinished(5000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(run.readAllStandardOutput());
    }

    QString property(const QString& window, const char* name) {
        return xprop({"-id", window, name}).value_or("");
    }

    // The numbers of _MOTIF_WM_HINTS: flags, functions, decorations.
    QList<unsigned> motif_hints(const QString& window) {
        const QString text = property(window, "_MOTIF_WM_HINTS");
        QList<unsigned> values;
        for (const QString& part : text.section('=', 1).split(',', Qt::SkipEmptyParts))
            values << part.trimmed().toUInt(nullptr, 16);
        return values;
    }

    bool iconic(const QString& window) { return property(window, "WM_STATE").contains("Iconic"); }

    // Starts the probe and returns the ids of its module and help windows.
    // A probe that ends before it shows them (a display still settling on a
    // loaded machine) is started again, twice at most; what it said is kept
    // for the failure's message.
    std::pair<QString, QString> open_module_and_help() {
        QString module, help;
        for (int attempt = 0; attempt < 3 && help.isEmpty(); ++attempt) {
            if (probe_.state() != QProcess::NotRunning) {
                probe_.kill();
                probe_.waitForFinished(2000);
            }
            probe_.setProcessEnvironment(env_);
            probe_.start(probe_path_, {"combine"});
            wait_until(
                [&] {
                    probe_.waitForReadyRead(100);
                    while (probe_.canReadLine()) {
                        const QString line = QString::fromLocal8Bit(probe_.readLine()).trimmed();
                        if (line.startsWith("module ")) module = line.mid(7);
                        if (line.startsWith("help ")) help = line.mid(5);
                    }
                    return !help.isEmpty() || probe_.state() == QProcess::NotRunning;
                },
                20000);
            if (help.isEmpty())
                probe_said_ += QString("attempt %1: exit %2: %3\n")
                                   .arg(attempt + 1)
                                   .arg(probe_.exitCode())
                                   .arg(QString::fromLocal8Bit(probe_.readAllStandardError()).right(2000));
        }
        // Managed once the window manager has said what the window allows.
        for (const QString& window : {module, help}) {
            if (!window.isEmpty())
                wait_until([&] { return property(window, "_NET_WM_ALLOWED_ACTIONS").contains("CLOSE"); },
                           10000);
        }
        return {module, help};
    }

    QString probe_path_;
    QString probe_said_;  // what each probe that showed no windows said
    QString display_;
    QProcessEnvironment env_;
    QProcess server_;
    QProcess manager_;
    QProcess probe_;
};

// A module window asks for a close box and a minimise box, its help window for
// a close box only, and neither for a maximise box. This window manager draws
// a minimise button on every dialog whatever it asks for; minimising the help
// window there hides its module window too, and both come straight back.
TEST_F(WindowManager, HelpWindowAsksForACloseBoxOnlyAndComesBackWhenMinimised) {
    const auto [module, help] = open_module_and_help();
    ASSERT_FALSE(module.isEmpty()) << probe_said_.toStdString();
    ASSERT_FALSE(help.isEmpty()) << probe_said_.toStdString();

    const QList<unsigned> module_hints = motif_hints(module);
    ASSERT_EQ(module_hints.size(), 5) << property(module, "_MOTIF_WM_HINTS").toStdString();
    EXPECT_TRUE(module_hints[1] & kFuncMinimize);
    EXPECT_TRUE(module_hints[1] & kFuncClose);
    EXPECT_FALSE(module_hints[1] & kFuncMaximize);
    EXPECT_TRUE(module_hints[2] & kDecorMinimize);
    EXPECT_FALSE(module_hints[2] & kDecorMaximize);
    const QList<unsigned> help_hints = motif_hints(help);
    ASSERT_EQ(help_hints.size(), 5) << property(help, "_MOTIF_WM_HINTS").toStdString();
    EXPECT_TRUE(help_hints[1] & kFuncClose);
    EXPECT_FALSE(help_hints[1] & kFuncMinimize);
    EXPECT_FALSE(help_hints[1] & kFuncMaximize);
    EXPECT_FALSE(help_hints[2] & kDecorMinimize);
    EXPECT_FALSE(help_hints[2] & kDecorMaximize);

    const QString module_actions = property(module, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(module_actions.contains("_NET_WM_ACTION_MINIMIZE")) << module_actions.toStdString();
    EXPECT_TRUE(module_actions.contains("_NET_WM_ACTION_CLOSE"));
    EXPECT_FALSE(module_actions.contains("_NET_WM_ACTION_MAXIMIZE"));
    const QString help_actions = property(help, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(help_actions.contains("_NET_WM_ACTION_CLOSE")) << help_actions.toStdString();
    EXPECT_FALSE(help_actions.contains("_NET_WM_ACTION_MAXIMIZE"));

    QProcess minimise;
    minimise.setProcessEnvironment(env_);
    minimise.start("xdotool", {"windowminimize", help});
    ASSERT_TRUE(minimise.waitForFinished(5000));
    // Time for the window manager to hide both, and for the help to return.
    QThread::msleep(500);
    EXPECT_TRUE(wait_until([&] { return !iconic(help) && !iconic(module); }, 5000))
        << "help " << property(help, "WM_STATE").simplified().toStdString() << ", module "
        << property(module, "WM_STATE").simplified().toStdString();
}

}  // namespace
