#pragma once

#include <QMainWindow>
#include <QMap>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The main window: one button per module, the preferred-unit menu and QUIT.
// Creating it builds the form and runs its opening (Event_Open), which sets up
// the program-wide state every module relies on. A module button opens its
// window once and modally; the unit can change only while no module window is
// open; quitting asks before it closes open module windows.
class main_menu : public QMainWindow {
    Q_OBJECT

public:
    explicit main_menu(QWidget* parent = nullptr);
    ~main_menu() override;

    // False when the opening could not set up the data folder; the window has
    // then closed itself and the program should end.
    bool started() const { return started_; }
    // True once the window has closed.
    bool has_closed() const { return closed_; }

    // The start PDF in the data folder, opened in the engine at start-up.
    QString start_pdf_folder;

    // Opens the module of the button `index` (the button's press).
    void menu_Action(int index);
    // The unit menu's selection changed, by the operator or by code.
    void unit_menu_Change();
    // QUIT.
    void PushButton1_Action();
    // Asks before quitting while module windows are open and closes them, the
    // last opened first. True cancels the quit.
    bool close_app();

    // The form's controls, named as in the form.
    QTabWidget* menu_panel = nullptr;
    QMap<int, QPushButton*> menu;
    QLabel* Canvas1 = nullptr;
    QComboBox* unit_menu = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* view_imposed_pdf = nullptr;
    QCheckBox* ignore_bookmarks = nullptr;
    QLabel* build_date = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* copyright_label = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_form();
    void connect_handlers();
    bool Event_Open();
    void read_preferences();
    void fill_unit_menu();
    void fill_fonts();
    void Thread1_Run();
    void Event_Close();

    bool started_ = false;
    bool closed_ = false;
    // Set while QUIT closes the window after close_app agreed, so the close
    // box's check does not ask a second time.
    bool quit_agreed_ = false;
};
