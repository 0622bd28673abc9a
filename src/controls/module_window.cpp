/*
 * Builds the shared module frame in its constructor, fills it in open, and tears it down in
 * closeEvent. Every way of closing reaches closeEvent, because reject calls close. The virtual
 * Event_ hooks let a module add its own opening, refusal and close work. closed_ marks a finished
 * window, so a later close event is simply accepted while the window awaits deletion from the
 * event loop.
 */
#include "controls/module_window.h"

#include "controls/escape_key.h"
#include "controls/form_font.h"
#include "controls/orvane_vantrix_small.h"
#include "controls/window_coordinates.h"
#include "shared/module1_state.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

module_window::module_window(const frame& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | form.title_buttons),
      window_key_(form.window_key) {
    setObjectName(form.window_key);
    use_form_font(*this);
    setWindowTitle(form.title);
    setModal(true);
    if (form.resizable) {
        resize(900, 600);
    } else {
        setFixedSize(900, 600);
    }

    tab_panel_ = new QTabWidget(this);
    tab_panel_->setObjectName("TabPanel1");
    tab_panel_->setGeometry(form.tab_panel);
    // Created without a parent; addTab makes the tab panel its owner.
    first_tab_ = new QWidget();
    first_tab_->setObjectName("first_tab");
    tab_panel_->addTab(first_tab_, form.tab_caption);

    canvas_ = new QLabel(first_tab_);
    canvas_->setObjectName("Canvas1");
    canvas_->setFocusPolicy(Qt::NoFocus);
    canvas_->setAttribute(Qt::WA_TranslucentBackground);
    // The canvas lies on the tab page, but place takes window coordinates.
    place(canvas_, 785, 60, 50, 50);

    copyright_label_ = new QLabel(this);
    copyright_label_->setObjectName("copyright_label");
    copyright_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(copyright_label_, 705, 560, 141, 20);

    if (form.has_help) {
        // Created after the panel so it stands above the panel's tab row.
        help_button_ = new QPushButton("HELP", this);
        help_button_->setObjectName("help_button");
        help_button_->setAutoDefault(false);
        place(help_button_, 785, 19, 50, 20);
        help_button_->raise();
        connect(help_button_, &QPushButton::clicked, this, [this] { help_button_Action(); });
    }
}

module_window::~module_window() = default;

void module_window::open() {
    copyright_label_->setText(Module1::copyright);
    canvas_->setPixmap(OrvaneVantrixSmall());
    // The frame is filled before Event_Open, so the module's opening already finds the logo and
    // notice in place.
    Event_Open();
}

int module_window::show_modal() { return exec(); }

void module_window::place(QWidget* control, int left, int top, int width, int height) {
    place_in_window(control, this, QRect(left, top, width, height));
}

bool module_window::Event_CancelClose(bool /*app_quitting*/) { return false; }

void module_window::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // A refusal leaves closed_ false, so the next close attempt asks again.
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    Event_Close();

    // The key goes wherever it stands: windows opened later may already have
    // closed, or may still be open above this one.
    for (qsizetype i = 0; i < Module1::openwindows.size(); ++i) {
        if (Module1::openwindows.at(i).compare(window_key_, Qt::CaseInsensitive) == 0) {
            Module1::openwindows.removeAt(i);
            break;
        }
    }
    // The QPointer is null once the help window has been deleted, so a help window that is already
    // gone is skipped.
    if (help_window_) help_window_->close();

    closed_ = true;
    // A window ended by closing always reports Rejected to show_modal.
    setResult(QDialog::Rejected);
    event->accept();
    // Deleted once control is back in an outer event loop, so the modal show
    // that is returning still finds its window (QDialog::exec guards this too).
    deleteLater();
}

void module_window::reject() { close(); }

void module_window::keyPressEvent(QKeyEvent* event) {
    if (!drop_escape(event)) QDialog::keyPressEvent(event);
}
