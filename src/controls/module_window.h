#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;

// The frame every module window shares: a 900 x 600 dialog shown modally,
// filled by the tab panel `TabPanel1` whose first tab names the module, a
// "HELP" button, the 50 x 50 corner canvas `Canvas1` with the logo on the
// first tab, and `copyright_label` with the maker's notice.
//
// Closing runs in this order: the module may refuse (Event_CancelClose, e.g.
// while unsaved changes would be lost); then its own close work (Event_Close);
// then the frame takes the window key out of Module1::openwindows and closes
// the help window, if one was shown. A closed window is gone: the accessor
// (single_instance.h) makes a new one on the next call.
class module_window : public QDialog {
    Q_OBJECT

public:
    struct frame {
        // The key in Module1::openwindows, the name of the window class.
        QString window_key;
        // The window's title.
        QString title;
        // The caption of the first tab.
        QString tab_caption;
        // The photo window has no HELP button and can be resized.
        bool has_help = true;
        bool resizable = false;
        // Where the tab panel lies on the window; most module windows keep
        // this place, a few sit theirs a little higher or further left.
        QRect tab_panel{50, 29, 800, 525};
        // The buttons of the title bar. Every module window can be closed and
        // minimised and none maximised; the frame alone sets them.
        Qt::WindowFlags title_buttons = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    };

    explicit module_window(const frame& form, QWidget* parent = nullptr);
    ~module_window() override;

    const QString& window_key() const { return window_key_; }

    QTabWidget* TabPanel1() const { return tab_panel_; }
    // The page of the first tab, on which most controls lie.
    QWidget* first_tab() const { return first_tab_; }
    // Null when the frame has no HELP button.
    QPushButton* help_button() const { return help_button_; }
    QLabel* Canvas1() const { return canvas_; }
    QLabel* copyright_label() const { return copyright_label_; }

    // Fills the frame (notice text, logo) and then the module's form through
    // Event_Open. The accessor calls it once, right after creating the window.
    void open();

    // Shows the window and returns once it has closed.
    int show_modal();

    // True once the window has closed; it is then about to be deleted.
    bool has_closed() const { return closed_; }

    // Puts a control at its place given in window coordinates, also when it
    // lies on a tab page.
    void place(QWidget* control, int left, int top, int width, int height);

    // A rejection by code closes through the same close handlers as the close
    // box. Escape is no way out: the window closes by its close box only.
    void reject() override;

    // The module's help window, closed together with this window.
    void set_help_window(QWidget* help_window) { help_window_ = help_window; }

protected:
    // The module's own opening: fills its form afresh.
    virtual void Event_Open() {}
    // Returns true to keep the window open (the close is refused).
    virtual bool Event_CancelClose(bool app_quitting);
    // The module's own close work, before the frame releases the window key.
    virtual void Event_Close() {}
    // What the HELP button does; the help helper shows the module's help here.
    virtual void help_button_Action() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString window_key_;
    QTabWidget* tab_panel_ = nullptr;
    QWidget* first_tab_ = nullptr;
    QPushButton* help_button_ = nullptr;
    QLabel* canvas_ = nullptr;
    QLabel* copyright_label_ = nullptr;
    QPointer<QWidget> help_window_;
    bool closed_ = false;
};
