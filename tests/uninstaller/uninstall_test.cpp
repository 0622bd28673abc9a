#include "uninstaller/uninstall.h"
#include "support/clipped_captions.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"
#include "support/widget_layout.h"
#include "uninstaller/installation_files.h"
#include "uninstaller/uninstall_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {

// Each test has its own per-user data location and catches the messages.
class Uninstaller : public ::testing::Test {
protected:
    void SetUp() override {
        saved_data_home_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data_home_.path().toUtf8());
    }
    void TearDown() override {
        delete window.data();
        qputenv("XDG_DATA_HOME", saved_data_home_);
    }

    QString data_folder() const { return QDir(data_home_.path()).filePath("Orvane Vantrix"); }
    QString in_folder(const QString& name) const { return QDir(data_folder()).filePath(name); }

    // Puts `names` into the data folder: a name ending in "/" becomes a
    // folder (with a file in it), any other a small file.
    void install(const QStringList& names) {
        ASSERT_TRUE(QDir().mkpath(data_folder()));
        for (const QString& name : names) {
            if (name.endsWith('/')) {
                ASSERT_TRUE(QDir().mkpath(in_folder(name)));
                write(in_folder(name + "inside.txt"));
            } else {
                write(in_folder(name));
            }
        }
    }
    static void write(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mm\n");
    }

    QStringList left_in_folder() const {
        return QDir(data_folder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Opens the window as the program does and presses one of its buttons.
    void press(const char* button_name) {
        if (!window) {
            window = new uninstall();
            window->show();
        }
        auto* button = window->findChild<QPushButton*>(button_name);
        ASSERT_NE(button, nullptr);
        button->click();
    }

    QPointer<uninstall> window;
    QStringList messages;
    uninstall_messages::scoped_interceptor catch_messages{[this](const QString& text) { messages << text; }};

private:
    TempFolder data_home_;
    QByteArray saved_data_home_;
};

TEST_F(Uninstaller, WindowAsksAboutTheInstallationFiles) {
    uninstall shown;
    EXPECT_EQ(shown.windowTitle(), "Orvane Vantrix Unistaller 64 Bit");
    EXPECT_EQ(shown.actual_product_name(), "Orvane Vantrix");
    EXPECT_EQ(shown.size(), QSize(600, 400));
    EXPECT_EQ(shown.minimumSize(), QSize(64, 64));
    EXPECT_TRUE(shown.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(shown.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(shown.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    const QList<std::pair<QLabel*, QString>> labels{{shown.Label1(), "Are you sure you wish to delete"},
                                                    {shown.Label2(), "Orvane Vantrix installation files ?"}};
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font().pointSize(), 20);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    }
    // Each label keeps its form's place, widened equally both ways where its
    // caption at 20 points needs more than the form's 440 pixels: no letter
    // of either caption is cut.
    for (const auto& [label, top] : {std::pair{shown.Label1(), 119}, std::pair{shown.Label2(), 164}}) {
        EXPECT_GE(label->width(), 440);
        EXPECT_NEAR(label->geometry().left() + label->width() / 2.0, 300, 1);
        EXPECT_EQ(label->y(), top);
        EXPECT_EQ(label->height(), 33);
    }
    shown.show();
    EXPECT_EQ(clipped_captions(shown), QStringList());
    EXPECT_EQ(shown.Canvas1()->geometry(), QRect(275, 22, 50, 50));

    EXPECT_EQ(shown.PushButton1()->text(), "YES");
    EXPECT_EQ(shown.PushButton1()->geometry(), QRect(314, 221, 80, 44));
    EXPECT_EQ(shown.PushButton2()->text(), "QUIT");
    EXPECT_EQ(shown.PushButton2()->geometry(), QRect(207, 221, 80, 44));
    for (QPushButton* button : {shown.PushButton1(), shown.PushButton2()}) {
        EXPECT_TRUE(button->font().bold());
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    // YES first in the focus order, though QUIT stands to its left.
    EXPECT_EQ(shown.PushButton1()->nextInFocusChain(), shown.PushButton2());
}

TEST_F(Uninstaller, DataFolderIsTheProductsChildOfThePerUserDataFolder) {
    EXPECT_EQ(installation_files::data_folder("Orvane Vantrix"), data_folder());
}

struct yes_case {
    const char* name;
    // Null: no data folder at all.
    std::optional<QStringList> installed;
    // Null: the folder is gone afterwards.
    std::optional<QStringList> left;
    // The message, with "%1" for the data folder.
    QString message;
};

void PrintTo(const yes_case& c, std::ostream* out) { *out << c.name; }

class UninstallerYes : public Uninstaller, public ::testing::WithParamInterface<yes_case> {};

TEST_P(UninstallerYes, DeletesTheTwoFilesAndThenAnEmptyFolderAndSaysSo) {
    const yes_case& c = GetParam();
    if (c.installed) install(*c.installed);

    press("PushButton1");

    EXPECT_EQ(messages, QStringList(QString(c.message).arg(QDir::toNativeSeparators(data_folder()))));
    if (c.left) {
        ASSERT_TRUE(QFileInfo(data_folder()).isDir());
        EXPECT_EQ(left_in_folder(), *c.left);
    } else {
        EXPECT_FALSE(QFileInfo::exists(data_folder()));
    }
    EXPECT_FALSE(window->isVisible()) << "every outcome closes the window";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallerYes,
    ::testing::Values(
        yes_case{"NoDataFolder", std::nullopt, std::nullopt, "Orvane Vantrix installation files not found."},
        yes_case{"OnlyTheTwoFiles", QStringList{"defaults.txt", "pref.txt"}, std::nullopt,
                 "Orvane Vantrix Uninstalled."},
        yes_case{"StartPdfKeepsTheFolder", QStringList{"defaults.txt", "pref.txt", "start_pdfo.pdf"},
                 QStringList{"start_pdfo.pdf"}, "Orvane Vantrix Uninstalled."},
        yes_case{"OnlyTheDefaults", QStringList{"defaults.txt"}, std::nullopt, "Orvane Vantrix Uninstalled."},
        yes_case{"OnlyThePreferencesBesideTheStartPdf", QStringList{"pref.txt", "start_pdfo.pdf"},
                 QStringList{"start_pdfo.pdf"}, "Orvane Vantrix Uninstalled."},
        yes_case{"EmptyFolder", QStringList{}, std::nullopt, "Orvane Vantrix Uninstalled."},
        // A folder of that name cannot be deleted as a file, even by root:
        // the operator learns which, not that all went well.
        yes_case{"PreferencesThatCannotBeDeleted", QStringList{"defaults.txt", "pref.txt/"},
                 QStringList{"pref.txt"}, "Unable to delete %1/pref.txt."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Uninstaller, BothFilesStuckAreNamedTogether) {
    install({"defaults.txt/", "pref.txt/"});
    const installation_files::outcome result = installation_files::remove(data_folder());
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.kept, QStringList({QDir::toNativeSeparators(in_folder("defaults.txt")),
                                        QDir::toNativeSeparators(in_folder("pref.txt"))}));
}

TEST_F(Uninstaller, SecondRunFindsTheFolderKeptByTheStartPdfAndSaysTheSame) {
    install({"defaults.txt", "pref.txt", "start_pdfo.pdf"});
    press("PushButton1");
    delete window.data();
    press("PushButton1");
    EXPECT_EQ(messages, QStringList({"Orvane Vantrix Uninstalled.", "Orvane Vantrix Uninstalled."}));
    EXPECT_EQ(left_in_folder(), QStringList{"start_pdfo.pdf"});
}

TEST_F(Uninstaller, RunAfterTheFolderWentFindsNothing) {
    install({"pref.txt"});
    press("PushButton1");
    delete window.data();
    press("PushButton1");
    EXPECT_EQ(messages,
              QStringList({"Orvane Vantrix Uninstalled.", "Orvane Vantrix installation files not found."}));
}

TEST_F(Uninstaller, QuitAndTheCloseBoxDeleteNothing) {
    install({"defaults.txt", "pref.txt"});
    press("PushButton2");
    EXPECT_FALSE(window->isVisible());
    delete window.data();

    window = new uninstall();
    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());

    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(left_in_folder(), QStringList({"defaults.txt", "pref.txt"}));
}

// The desktop's font, however large, leaves the window as it was laid out,
// and a box with a short text is still wide enough for the window manager to
// show the program's name in its title bar beside the bar's buttons.
TEST(UninstallerDesktopFont, WindowKeepsItsLookAndBoxesShowTheirTitle) {
    const QFont desktop = QApplication::font();
    const QString saved_name = QApplication::applicationName();
    QApplication::setApplicationName("Orvane Vantrix Uninstall");
    QStringList layout;
    QStringList fonts;
    {
        uninstall shown;
        shown.show();
        layout = widget_layout(shown);
        fonts = widget_fonts(shown);
    }
    QApplication::setFont(QFont(desktop.family(), 11));
    {
        uninstall shown;
        shown.show();
        EXPECT_EQ(widget_layout(shown), layout);
        EXPECT_EQ(widget_fonts(shown), fonts);
        EXPECT_EQ(clipped_captions(shown), QStringList());
    }

    int box_width = 0;
    QTimer::singleShot(0, [&box_width] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box_width = box->width();
            box->close();
        }
    });
    uninstall_messages::show("Done.");
    QFont title_font = QApplication::font();
    title_font.setBold(true);
    // Room for the window's icon and three buttons in most title bars.
    EXPECT_GE(box_width, QFontMetrics(title_font).horizontalAdvance("Orvane Vantrix Uninstall") + 4 * 24);

    QApplication::setFont(desktop);
    QApplication::setApplicationName(saved_name);
}

}  // namespace
