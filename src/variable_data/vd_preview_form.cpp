// The PDF VIEW tab's form: its controls as data, their starting values, and
// the connections from their events to the tab's handlers.
#include "controls/canvas.h"
#include "controls/page_view_paint.h"
#include "controls/pdf_drop_button.h"
#include "variable_data/variable_data_window.h"
#include "variable_data/vd_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

using namespace form_table;

namespace {

// clang-format off
const std::vector<Control>& table() {
    // Each row gives a control's name, its index within a named set (-1 for a lone control), its
    // kind, caption, alignment, x, y, width, height, when it shows, and its flags. The static
    // vector is built on the first call and reused after that.
    static const std::vector<Control> controls{
        {"pdf_canvas", -1, Kind::Canvas, "", Align::Default, 60, 67, 320, 460, Shown::Yes, kNone},
        {"hor", -1, Kind::ScrollBar, "", Align::Default, 60, 529, 320, 15, Shown::Yes, kNone},
        {"ver", -1, Kind::ScrollBar, "", Align::Default, 385, 67, 15, 460, Shown::Yes, kNone},
        {"pdf_view_button", -1, Kind::RunButton, "Select PDF", Align::Default, 434, 143, 396, 78, Shown::Yes, kNone},
        {"Label28", -1, Kind::Label, "Drop pdf files into the above button or Click the button to select pdf files",
         Align::Centre, 434, 225, 396, 20, Shown::Yes, kFont11},
        {"Label2", -1, Kind::Label, "PDF Filename", Align::Right, 477, 119, 100, 20, Shown::Yes, kNone},
        {"pdf_file1", -1, Kind::TextField, "", Align::Left, 589, 118, 170, 22, Shown::Yes, kDisabled},
        {"first_button", -1, Kind::PushButton, "<<", Align::Default, 593, 256, 40, 20, Shown::Yes, kNone},
        {"Prev_button", -1, Kind::PushButton, "<", Align::Default, 639, 256, 40, 20, Shown::Yes, kNone},
        {"page_field", -1, Kind::TextField, "1", Align::Right, 691, 257, 40, 22, Shown::Yes, kNone},
        {"next_button", -1, Kind::PushButton, ">", Align::Default, 737, 258, 40, 20, Shown::Yes, kNone},
        {"last_button", -1, Kind::PushButton, ">>", Align::Default, 782, 256, 40, 20, Shown::Yes, kNone},
        {"go_button", -1, Kind::PushButton, "GO", Align::Default, 687, 285, 40, 20, Shown::Yes, kNone},
        {"zoom", -1, Kind::Slider, "", Align::Default, 410, 330, 171, 23, Shown::Yes, kNone},
        {"live", -1, Kind::CheckBox, "LIve Zoom", Align::Default, 453, 301, 100, 20, Shown::Yes, kTicked},
        {"Label13", -1, Kind::Label, "Resolution", Align::Left, 453, 259, 68, 20, Shown::Yes, kNone},
        {"view_res", -1, Kind::TextField, "150", Align::Right, 525, 257, 38, 22, Shown::Yes, kNone},
        {"unit_label", -1, Kind::Label, "Units : mm", Align::Centre, 669, 317, 134, 20, Shown::Yes, kNone},
        {"measure_mode", -1, Kind::PopupMenu, "", Align::Default, 410, 450, 171, 20, Shown::Yes, kNone},
        {"anchor", -1, Kind::PopupMenu, "", Align::Default, 410, 360, 171, 20, Shown::Yes, kNone},
        {"successive", -1, Kind::CheckBox, "Successive", Align::Default, 410, 472, 100, 20, Shown::Yes, kNone},
        {"clear_button", -1, Kind::PushButton, "C", Align::Default, 807, 450, 35, 20, Shown::Yes, kNone},
        {"Label38", -1, Kind::Label, "X", Align::Centre, 665, 338, 60, 20, Shown::Yes, kNone},
        {"Label39", -1, Kind::Label, "Y", Align::Centre, 737, 338, 60, 20, Shown::Yes, kNone},
        {"Label7", -1, Kind::Label, "Paper Size", Align::Right, 590, 360, 67, 20, Shown::Yes, kNone},
        {"px_0", -1, Kind::TextField, "", Align::Right, 665, 360, 60, 22, Shown::Yes, kReadOnly},
        {"py_0", -1, Kind::TextField, "", Align::Right, 740, 360, 60, 22, Shown::Yes, kReadOnly},
        {"p1_label", -1, Kind::Label, "Point 1", Align::Right, 561, 390, 96, 20, Shown::Yes, kNone},
        {"px_1", -1, Kind::TextField, "", Align::Right, 665, 390, 60, 22, Shown::Yes, kReadOnly},
        {"py_1", -1, Kind::TextField, "", Align::Right, 740, 390, 60, 22, Shown::Yes, kReadOnly},
        {"p2_label", -1, Kind::Label, "Point 2", Align::Right, 561, 420, 96, 20, Shown::Yes, kNone},
        {"px_2", -1, Kind::TextField, "", Align::Right, 665, 420, 60, 22, Shown::Yes, kReadOnly},
        {"py_2", -1, Kind::TextField, "", Align::Right, 740, 420, 60, 22, Shown::Yes, kReadOnly},
        {"Label6", -1, Kind::Label, "Distance", Align::Right, 591, 450, 67, 20, Shown::Yes, kNone},
        {"px_3", -1, Kind::TextField, "", Align::Right, 665, 450, 60, 22, Shown::Yes, kReadOnly},
        {"py_3", -1, Kind::TextField, "", Align::Right, 740, 450, 60, 22, Shown::Yes, kReadOnly},
        // The box and frame lines lie over the canvas; their places are set before they show.
        {"box_line", 3, Kind::Line, "", Align::Default, 728, 57, 60, 1, Shown::Later, kNone},
        {"box_line", 2, Kind::Line, "", Align::Default, 743, 57, 60, 1, Shown::Later, kNone},
        {"box_line", 1, Kind::Line, "", Align::Default, 756, 57, 60, 1, Shown::Later, kNone},
        {"box_line", 0, Kind::Line, "", Align::Default, 771, 57, 60, 1, Shown::Later, kNone},
        {"frame", 0, Kind::Line, "", Align::Default, 656, 484, 60, 1, Shown::Later, kNone},
        {"frame", 1, Kind::Line, "", Align::Default, 691, 484, 60, 1, Shown::Later, kNone},
        {"frame", 2, Kind::Line, "", Align::Default, 728, 484, 60, 1, Shown::Later, kNone},
        {"frame", 3, Kind::Line, "", Align::Default, 771, 484, 60, 1, Shown::Later, kNone},
    };
    // The box_line and frame rows carry indexes 0 to 3, which form_.members and form_.member use
    // to reach the four sides of each set.
    return controls;
}
// clang-format on

}  // namespace

// The QObject parent is the window, so the tab is destroyed with it.
vd_preview::vd_preview(variable_data& window, QWidget* page) : QObject(&window), window_(window) {
    // build_form must run before connect_form, because connect_form finds every control by name
    // through form_, and those controls exist only once the form is built.
    build_form(page);
    connect_form();
}

void vd_preview::build_form(QWidget* page) {
    // The name list is the focus order that vd_preview.cpp's tab_form also calls focus_order. The
    // named controls take focus in this order.
    form_.build(window_, table(),
                {"anchor",      "zoom",        "live",      "px_1",       "py_1",        "px_2",
                 "py_2",        "px_3",        "py_3",      "px_0",       "py_0",        "clear_button",
                 "hor",         "ver",         "view_res",  "page_field", "Prev_button", "first_button",
                 "next_button", "last_button", "go_button", "successive", "measure_mode"},
                page);

    // The zoom runs from 100 to 1000, with a tick at every 100, so ten ticks in all.
    zoom()->setRange(100, 1000);
    zoom()->setValue(100);
    zoom()->setSingleStep(1);
    zoom()->setPageStep(50);
    zoom()->setTickPosition(QSlider::TicksBelow);
    zoom()->setTickInterval(100);
    // With tracking off, valueChanged fires only when the slider is released. zoom_ValueChanged
    // therefore runs once per drag, not at each step of it.
    zoom()->setTracking(false);
    // Both scroll bars run from 0 to 100. With tracking on, they report each value during a drag,
    // so the view scrolls as the bar moves.
    for (QScrollBar* bar : {hor(), ver()}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(5);
        bar->setTracking(true);
    }
    // The horizontal and vertical page steps differ: 1 against 20.
    hor()->setPageStep(1);
    ver()->setPageStep(20);

    // The measuring code compares these indexes with page_measure's kTopLeft, kTopRight,
    // kBottomLeft and kBottomRight. The item order must stay in step with those constants.
    anchor()->addItems({"Top Left", "Top Right", "Bottom Left", "Bottom Right"});
    anchor()->setCurrentIndex(0);
    // The mode indexes are compared with kOnePoint, kDistance, kCentre and kMargins, so this order
    // is tied to those constants as well.
    measure_mode()->addItems({"1 Point", "Distance - 2 Points", "Centre - 2 Points", "margins"});
    measure_mode()->setCurrentIndex(0);

    pdf_canvas()->setFocusPolicy(Qt::NoFocus);
    // Every repaint draws the canvas from view_, the tab's current page state.
    pdf_canvas()->on_paint = [this](QPainter& g) { pdf_canvas_Paint(g, view_); };
    // The box and frame lines lie over the canvas. Letting mouse events pass through them keeps a
    // press or drag on a line reaching the canvas, so measuring and the margins box still work
    // under them.
    for (const char* set : {"box_line", "frame"})
        for (QWidget* line : form_.members(set)) line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void vd_preview::connect_form() {
    // The handler is a pointer to a member function. The lambda captures it and calls it on this
    // tab when the named button's clicked signal fires.
    auto button = [this](const char* name, void (vd_preview::*handler)()) {
        connect(form_.control_as<QPushButton>(name), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    button("first_button", &vd_preview::first_button_Action);
    button("Prev_button", &vd_preview::Prev_button_Action);
    button("next_button", &vd_preview::next_button_Action);
    button("last_button", &vd_preview::last_button_Action);
    button("go_button", &vd_preview::go_button_Action);
    button("clear_button", &vd_preview::clear_button_Action);
    button("pdf_view_button", &vd_preview::pdf_view_button_Action);

    // A drop on the select button and a drop on the canvas are handled by the same method.
    connect(pdf_view_button(), &pdf_drop_button::files_dropped, this,
            [this](const QStringList& paths) { pdf_canvas_DropObject(paths); });
    connect(pdf_canvas(), &canvas::files_dropped, this,
            [this](const QStringList& paths) { pdf_canvas_DropObject(paths); });

    connect(zoom(), &QSlider::valueChanged, this, [this] { zoom_ValueChanged(); });
    connect(form_.control_as<QCheckBox>("live"), &QCheckBox::toggled, this, [this] { live_Action(); });
    connect(hor(), &QScrollBar::valueChanged, this, [this] { hor_ValueChanged(); });
    connect(ver(), &QScrollBar::valueChanged, this, [this] { ver_ValueChanged(); });
    connect(successive(), &QCheckBox::toggled, this, [this] { successive_Action(); });
    // currentIndexChanged fires only when the index actually changes. So measure_mode_Change,
    // which sets the anchor's index itself, also runs anchor_Change whenever that index differs.
    connect(measure_mode(), &QComboBox::currentIndexChanged, this, [this] { measure_mode_Change(); });
    connect(anchor(), &QComboBox::currentIndexChanged, this, [this] { anchor_Change(); });

    // A press on the canvas measures there first; then, in margins mode, it
    // starts a box whose drag and release follow.
    connect(pdf_canvas(), &canvas::mouse_down, this, [this](QPoint at) {
        // The canvas reports points in its own coordinates. Adding the canvas's top-left corner
        // turns them into the coordinates that canvas_rect and the rubber band use.
        pdf_canvas_MouseDown(at);
        box_pressed_ = Event_MouseDown(at + canvas_rect().topLeft());
    });
    connect(pdf_canvas(), &canvas::mouse_drag, this, [this](QPoint at) {
        // box_pressed_ is set only when Event_MouseDown accepted the press. A drag or release that
        // began outside margins mode, or off the page, leaves the box alone.
        if (box_pressed_) Event_MouseDrag(at + canvas_rect().topLeft());
    });
    connect(pdf_canvas(), &canvas::mouse_up, this, [this](QPoint at) {
        if (!box_pressed_) return;
        // The flag is cleared before the release is handled, so a second mouse_up without a press
        // does nothing.
        box_pressed_ = false;
        Event_MouseUp(at + canvas_rect().topLeft());
    });

    // Key releases in the page field and presses on the two point labels are caught by eventFilter
    // below, because these widgets have no signals for them.
    page_field()->installEventFilter(this);
    p1_label()->installEventFilter(this);
    p2_label()->installEventFilter(this);
}

bool vd_preview::eventFilter(QObject* watched, QEvent* event) {
    // Matched by name: the filter also sees the events of widgets being torn
    // down with the window, after the form's lookups have gone stale.
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyRelease && name == QLatin1String("page_field")) {
        // The key code of the released key is passed on to the handler.
        page_field_KeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (name == QLatin1String("p1_label")) p1_label_MouseDown();
        if (name == QLatin1String("p2_label")) p2_label_MouseDown();
    }
    // The base filter returns false, so every event still reaches its widget after the handler has
    // run.
    return QObject::eventFilter(watched, event);
}

// Each accessor looks its control up by name on every call. None of them keeps a pointer.
pdf_drop_button* vd_preview::pdf_view_button() const {
    return form_.control_as<pdf_drop_button>("pdf_view_button");
}
canvas* vd_preview::pdf_canvas() const { return form_.control_as<canvas>("pdf_canvas"); }
QLineEdit* vd_preview::page_field() const { return field("page_field"); }
QLineEdit* vd_preview::view_res() const { return field("view_res"); }
QLineEdit* vd_preview::field(const char* name) const { return form_.control_as<QLineEdit>(name); }
QSlider* vd_preview::zoom() const { return form_.control_as<QSlider>("zoom"); }
QScrollBar* vd_preview::hor() const { return form_.control_as<QScrollBar>("hor"); }
QScrollBar* vd_preview::ver() const { return form_.control_as<QScrollBar>("ver"); }
QComboBox* vd_preview::measure_mode() const { return form_.control_as<QComboBox>("measure_mode"); }
QComboBox* vd_preview::anchor() const { return form_.control_as<QComboBox>("anchor"); }
QCheckBox* vd_preview::successive() const { return form_.control_as<QCheckBox>("successive"); }
QLabel* vd_preview::p1_label() const { return form_.control_as<QLabel>("p1_label"); }
QLabel* vd_preview::p2_label() const { return form_.control_as<QLabel>("p2_label"); }
