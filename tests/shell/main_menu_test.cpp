/*
 * Tests the main window through the shared fixture, which records the fixture's `messages` and
 * `questions` and answers every question with its `answer`. Start-up is checked first: it makes
 * the data folder and start PDF, reads the preferences line, fills the shared `Module1` state and
 * opens the engine. A failing start-up is checked as well. Module windows come from accessors that
 * `fake_modules` supplies through `scoped_module_accessor`. A module button's click returns only
 * once its window has closed, so anything to do while a window is shown is queued with
 * `QTimer::singleShot(0)` before the click.
 */
#include "shell/main_menu.h"
#include "engine/font_locator.h"
#include "engine/pdf_engine.h"
#include "fake_module.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

using MainMenu = ShellTest;

// Item texts of the combo box in row order.
QStringList rows(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

TEST_F(MainMenu, FirstStartPreparesTheDataFolderAndTheSharedState) {
    main_menu window;
    ASSERT_TRUE(window.started());
    // The first start puts up no message.
    EXPECT_TRUE(messages.isEmpty());

    EXPECT_TRUE(QFileInfo(data_folder()).isDir());
    const QString start_pdf = QDir(data_folder()).filePath("start_pdfo.pdf");
    EXPECT_EQ(window.start_pdf_folder, start_pdf);
    EXPECT_EQ(QFileInfo(start_pdf).size(), 334);
    EXPECT_EQ(Module1::defaults_folder, QDir(data_folder()).filePath("defaults.txt"));
    EXPECT_EQ(Module1::pref_folder, QDir(data_folder()).filePath("pref.txt"));
    EXPECT_TRUE(Module1::default_group_name.isEmpty());

    EXPECT_EQ(Module1::pref_unit, "mm");
    EXPECT_FALSE(Module1::view_imposed);
    EXPECT_EQ(Module1::unit_array, QStringList({"mm", "in", "cm", "pt"}));
    // With no preferences the unit menu lists `unit_array` in order, with "mm" chosen.
    EXPECT_EQ(rows(window.unit_menu), Module1::unit_array);
    EXPECT_EQ(window.unit_menu->currentText(), "mm");

    // The families the engine embeds, and a default font among them.
    EXPECT_EQ(Module1::fonts, embeddableFamilies());
    EXPECT_TRUE(Module1::fonts.contains("C059"));
    EXPECT_TRUE(Module1::fonts.contains(Module1::default_font)) << Module1::default_font.toStdString();
    EXPECT_EQ(Module1::font_types, QStringList({"Normal", "Bold", "Italic", "BoldItalic"}));

    EXPECT_EQ(Module1::actual_product_name, "Orvane Vantrix");
    EXPECT_EQ(Module1::actual_product_version, "2.0.7");
    // The title is built from the product name and version, and the first tab repeats it.
    EXPECT_EQ(window.windowTitle(), "Orvane Vantrix Utilities - Version : 2.0.7 - 64 Bit");
    EXPECT_EQ(window.menu_panel->tabText(0), window.windowTitle());
    EXPECT_FALSE(Module1::copyright.isEmpty());
    EXPECT_EQ(window.copyright_label->text(), Module1::copyright);

    // The engine exists before the window takes input, with the start PDF open.
    ASSERT_NE(Module1::pdfo, nullptr);
    // The start PDF made at start-up is open in the engine with one page.
    EXPECT_EQ(Module1::pdfo->GetInPageCount(), 1);
}

TEST_F(MainMenu, FormHasTheModuleButtonsTheEditBarAndHiddenBoxes) {
    main_menu window;
    ASSERT_EQ(window.menu.size(), 11);
    // "&&" in a Qt button text shows one ampersand, because a single '&' would mark a shortcut.
    EXPECT_EQ(window.menu.value(102)->text(), "IMPOSE FOLD && FUSE");
    EXPECT_EQ(window.menu.value(129)->text(), "IMPOSE");
    EXPECT_EQ(window.menu.value(130)->text(), "PDF VIEW");
    for (QPushButton* button : window.menu) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->size(), QSize(150, 50));
    }
    EXPECT_TRUE(window.view_imposed_pdf->isHidden());
    EXPECT_TRUE(window.ignore_bookmarks->isHidden());
    ASSERT_NE(window.menuBar(), nullptr);
    EXPECT_EQ(window.menuBar()->objectName(), "MenuBar1");
    EXPECT_EQ(window.PushButton1->text(), "QUIT");

    // Controls on the tab page stand at their window places once shown.
    window.show();
    // Places are checked only after `show()`, when the tab page has been laid out inside the
    // central widget.
    EXPECT_EQ(window.Canvas1->mapTo(window.centralWidget(), QPoint(0, 0)), QPoint(425, 85));
    EXPECT_EQ(window.menu.value(101)->mapTo(window.centralWidget(), QPoint(0, 0)), QPoint(375, 375));
    window.hide();
}

TEST_F(MainMenu, ExistingStartPdfIsLeftAlone) {
    QDir().mkpath(data_folder());
    const QString start_pdf = QDir(data_folder()).filePath("start_pdfo.pdf");
    QFile file(start_pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("damaged");
    file.close();

    // A start PDF that already exists is not rewritten, even when it holds no PDF. The engine then
    // opens it with 0 pages and no message is shown.
    main_menu window;
    EXPECT_TRUE(window.started());
    EXPECT_TRUE(messages.isEmpty());
    QFile again(start_pdf);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "damaged");
    // Its opening in the engine fails without a word.
    ASSERT_NE(Module1::pdfo, nullptr);
    EXPECT_EQ(Module1::pdfo->GetInPageCount(), 0);
}

TEST_F(MainMenu, DataFolderThatIsAFileStopsStartUp) {
    // A plain file at the data folder's path makes creating the folder fail.
    QFile blocker(data_folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    main_menu window;
    EXPECT_FALSE(window.started());
    EXPECT_EQ(messages, QStringList({"Unable to install application."}));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(window.has_closed());
    // The failed start closes the window and sets the application to quit on its own. The later
    // start-up steps never run, so the preferences, fonts and engine stay empty.
    EXPECT_TRUE(App::auto_quit());
    // Only the title steps ran.
    EXPECT_EQ(window.windowTitle(), "Orvane Vantrix Utilities - Version : 2.0.7 - 64 Bit");
    EXPECT_TRUE(Module1::pref_folder.isEmpty());
    EXPECT_TRUE(Module1::pref_unit.isEmpty());
    EXPECT_TRUE(Module1::fonts.isEmpty());
    EXPECT_EQ(Module1::pdfo, nullptr);
}

TEST_F(MainMenu, PreferencesLine) {
    struct Case {
        QByteArray pref;
        QString unit;
        bool view_imposed;
    };
    // Items are "key~value" joined by '|'. Keys match in any letter case, and a unit is stored
    // spelled in lower case, so "CM" becomes "cm". An empty or absent value keeps "mm", and text
    // after a second '~' is dropped. A later valid unit replaces an earlier one: "in|pt" gives
    // "pt", while "in|px" keeps "in". Only the first line is read, whether it ends in "\r\n" or
    // "\r", so "cm\r\npt" gives "cm".
    const Case cases[] = {
        {"pref_unit~in|view_imposed~1", "in", true},
        {"PREF_UNIT~cm", "cm", false},
        {"pref_unit~CM", "cm", false},  // spelled as the unit menu spells it
        {"pref_unit~", "mm", false},
        {"pref_unit", "mm", false},
        {"pref_unit~in|pref_unit~pt", "pt", false},
        {"pref_unit~in~x", "in", false},
        // Texts that are no unit are not taken: they would make every length 0.
        {"pref_unit~ in", "mm", false},
        {"pref_unit~inch", "mm", false},
        {"pref_unit~in|pref_unit~px", "in", false},
        {"view_imposed~yes", "mm", false},
        {"ignore_bookmarks~1", "mm", true},
        {"ignore_bookmarks~1|view_imposed~0", "mm", false},
        {"view_imposed~0|ignore_bookmarks~1", "mm", true},
        // The box is already on, so the second item changes nothing.
        {"ignore_bookmarks~1|view_imposed~0|ignore_bookmarks~1", "mm", false},
        {"colour~red|pref_unit~pt", "pt", false},
        {"pref_unit~cm\r\npref_unit~pt|view_imposed~1", "cm", false},
        {"pref_unit~in\rview_imposed~1", "in", false},
        {"", "mm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pref.toStdString());
        // `Module1` is shared state, so it is reset before each case; otherwise the previous
        // case's unit or flag would carry over.
        Module1::reset_state();
        // The preferences file is written before the window is built, because start-up reads it.
        write_pref(c.pref);
        main_menu window;
        ASSERT_TRUE(window.started());
        EXPECT_EQ(Module1::pref_unit, c.unit);
        EXPECT_EQ(window.unit_menu->currentText(), c.unit);
        EXPECT_EQ(Module1::view_imposed, c.view_imposed);
        EXPECT_EQ(rows(window.unit_menu), QStringList({"mm", "in", "cm", "pt"}));
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(MainMenu, UnitChangeIsRefusedWhileAModuleWindowIsOpen) {
    main_menu window;
    // Any key in `openwindows` counts as an open module window.
    Module1::openwindows = {"ups"};

    window.unit_menu->setCurrentIndex(1);  // "in"
    EXPECT_EQ(messages, QStringList({"Please close all open windows before changing units."}));
    // After the refusal the menu goes back to the unit in force.
    EXPECT_EQ(window.unit_menu->currentText(), "mm");
    EXPECT_EQ(Module1::pref_unit, "mm");

    // Picking the unit in force says nothing.
    messages.clear();
    window.unit_menu->setCurrentIndex(1);
    // Clears the refusal that the line above repeats, so the check below sees only what picking
    // "mm" says.
    messages.clear();
    Module1::pref_unit = "mm";
    window.unit_menu->setCurrentIndex(0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Module1::pref_unit, "mm");
}

TEST_F(MainMenu, UnitChangesAtOnceWithNoModuleWindowOpen) {
    main_menu window;
    // Rows follow `unit_array`, so index 3 is "pt" and index 2 is "cm".
    window.unit_menu->setCurrentIndex(3);
    EXPECT_EQ(Module1::pref_unit, "pt");
    window.unit_menu->setCurrentIndex(2);
    EXPECT_EQ(Module1::pref_unit, "cm");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainMenu, ModuleWindowOpensOnceAndFreshAfterClosing) {
    fake_modules fakes;
    const scoped_module_accessor ups("ups", fakes.accessor("ups"));
    const scoped_module_accessor single("single_copy", fakes.accessor("single_copy"));
    main_menu window;

    QStringList keys_while_open;
    // This runs while the first click is waiting on the shown window.
    QTimer::singleShot(0, [&] {
        // A second press while the window is shown makes no second window.
        window.menu.value(102)->click();
        keys_while_open = Module1::openwindows;
        // Closing the window lets the pending click return.
        fakes.live("ups")->close();
    });
    window.menu.value(102)->click();
    EXPECT_EQ(keys_while_open, QStringList({"ups"}));
    EXPECT_EQ(fakes.created("ups"), 1);
    // Closing a window takes its key out of `openwindows`.
    EXPECT_TRUE(Module1::openwindows.isEmpty());

    QTimer::singleShot(0, [&] { fakes.live("ups")->close(); });
    window.menu.value(102)->click();
    // The accessor makes a new window once the old one has closed, so the count is now 2.
    EXPECT_EQ(fakes.created("ups"), 2);
    EXPECT_TRUE(Module1::openwindows.isEmpty());

    // A key already listed (in any letter case) opens nothing and says nothing.
    Module1::openwindows = {"SINGLE_COPY"};
    window.menu.value(129)->click();
    EXPECT_EQ(fakes.created("single_copy"), 0);
    EXPECT_EQ(Module1::openwindows, QStringList({"SINGLE_COPY"}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainMenu, ModuleNotBuiltYetOpensNothing) {
    // An empty accessor stands for a module with no window; clicking its button does nothing and
    // says nothing.
    const scoped_module_accessor not_built("combine", window_accessor());
    main_menu window;
    window.menu.value(106)->click();  // COMBINE
    EXPECT_TRUE(Module1::openwindows.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Opens "ups" and, inside it, "pdf_view"; runs `inside` while both are shown.
void open_two_and_then(main_menu& window, const std::function<void()>& inside) {
    // The outer callback runs once "ups" is shown. It queues `inside` and then clicks PDF VIEW,
    // whose click also waits, so `inside` runs while both windows are open.
    QTimer::singleShot(0, [&window, inside] {
        QTimer::singleShot(0, inside);
        window.menu.value(130)->click();
    });
    window.menu.value(102)->click();
}

TEST_F(MainMenu, QuitWithNoModuleWindowClosesWithoutAQuestion) {
    main_menu window;
    window.PushButton1->click();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(window.has_closed());
    // With no module open, QUIT closes the window at once without a question and sets the
    // application to quit.
    EXPECT_TRUE(App::auto_quit());
}

TEST_F(MainMenu, QuitAnsweredYesClosesModuleWindowsLastToFirst) {
    fake_modules fakes;
    const scoped_module_accessor ups("ups", fakes.accessor("ups"));
    const scoped_module_accessor view("pdf_view", fakes.accessor("pdf_view"));
    fake_module::closed_keys.clear();
    main_menu window;
    answer = true;

    QStringList keys_before_quit;
    open_two_and_then(window, [&] {
        keys_before_quit = Module1::openwindows;
        window.PushButton1->click();
    });
    EXPECT_EQ(keys_before_quit, QStringList({"ups", "pdf_view"}));
    EXPECT_EQ(questions, QStringList({"There are Open Windows. Do you wish to close them and logout?"}));
    // Windows close in the reverse of their order in `openwindows`, so "pdf_view" closes before
    // "ups".
    EXPECT_EQ(fake_module::closed_keys, QStringList({"pdf_view", "ups"}));
    EXPECT_TRUE(Module1::openwindows.isEmpty());
    EXPECT_TRUE(window.has_closed());
}

TEST_F(MainMenu, QuitAnsweredNoLeavesEveryWindowOpen) {
    fake_modules fakes;
    const scoped_module_accessor ups("ups", fakes.accessor("ups"));
    const scoped_module_accessor view("pdf_view", fakes.accessor("pdf_view"));
    fake_module::closed_keys.clear();
    main_menu window;
    answer = false;

    QStringList closed_after_no;
    bool main_closed_after_no = true;
    open_two_and_then(window, [&] {
        // The close box asks the same question.
        window.close();
        window.PushButton1->click();
        closed_after_no = fake_module::closed_keys;
        main_closed_after_no = window.has_closed();
        // These closes come after the checks; they end both waiting clicks so that the test can
        // finish.
        fakes.live("pdf_view")->close();
        fakes.live("ups")->close();
    });
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(closed_after_no.isEmpty());
    EXPECT_FALSE(main_closed_after_no);
    EXPECT_FALSE(window.has_closed());
}

TEST_F(MainMenu, AWindowThatRefusesToCloseCancelsTheQuit) {
    fake_modules fakes;
    const scoped_module_accessor ups("ups", fakes.accessor("ups"));
    const scoped_module_accessor view("pdf_view", fakes.accessor("pdf_view"));
    fake_module::closed_keys.clear();
    main_menu window;
    answer = true;

    QStringList keys_after_quit;
    bool main_closed_after_quit = true;
    open_two_and_then(window, [&] {
        fakes.live("ups")->refuse_close = true;
        window.PushButton1->click();
        // "pdf_view" has already closed by the time "ups" refuses. The refusal stops the quit,
        // leaving "ups" listed and the main window open.
        keys_after_quit = Module1::openwindows;
        main_closed_after_quit = window.has_closed();
        fakes.live("ups")->refuse_close = false;
        fakes.live("ups")->close();
    });
    EXPECT_EQ(keys_after_quit, QStringList({"ups"}));
    EXPECT_FALSE(main_closed_after_quit);
    // "ups" is recorded here only because of the close at the end of `inside`, after it stops
    // refusing.
    EXPECT_EQ(fake_module::closed_keys, QStringList({"pdf_view", "ups"}));
    EXPECT_FALSE(window.has_closed());
}

}  // namespace
