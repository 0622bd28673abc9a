// The PDF view window's form: its controls as data, their starting values,
// and the connections from their events to the window's handlers.
#include "controls/canvas.h"
#include "controls/page_view_paint.h"
#include "controls/pdf_drop_button.h"
#include "pdf_viewer/pdf_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

using namespace form_table;

namespace {

// clang-format off
const std::vector<Control>& table() {
    // Built once, on the first call, and shared by every later call. Each row gives a control's
    // name and its member number within a set: -1 for a control that stands alone, 0 to 3 for the
    // box_line and Frame lines. Then come its kind, caption and alignment, its left, top, width
    // and height, when it shows, and starting flags such as read-only, ticked or disabled.
    static const std::vector<Control> controls{
        {"zoom", -1, Kind::Slider, "", Align::Default, 410, 330, 171, 23, Shown::Yes, kNone},
        {"live", -1, Kind::CheckBox, "LIve Zoom", Align::Default, 453, 301, 100, 20, Shown::Yes, kTicked},
        {"px_1", -1, Kind::TextField, "", Align::Right, 665, 390, 60, 22, Shown::Yes, kReadOnly},
        {"py_1", -1, Kind::TextField, "", Align::Right, 740, 390, 60, 22, Shown::Yes, kReadOnly},
        {"px_2", -1, Kind::TextField, "", Align::Right, 665, 420, 60, 22, Shown::Yes, kReadOnly},
        {"py_2", -1, Kind::TextField, "", Align::Right, 740, 420, 60, 22, Shown::Yes, kReadOnly},
        {"px_3", -1, Kind::TextField, "", Align::Right, 665, 450, 60, 22, Shown::Yes, kReadOnly},
        {"py_3", -1, Kind::TextField, "", Align::Right, 740, 450, 60, 22, Shown::Yes, kReadOnly},
        {"p1_label", -1, Kind::Label, "Point 1", Align::Right, 553, 390, 96, 20, Shown::Yes, kNone},
        {"p2_label", -1, Kind::Label, "Point 2", Align::Right, 553, 420, 96, 20, Shown::Yes, kNone},
        {"Label6", -1, Kind::Label, "Distance", Align::Right, 582, 450, 67, 20, Shown::Yes, kNone},
        {"px_0", -1, Kind::TextField, "", Align::Right, 665, 360, 60, 22, Shown::Yes, kReadOnly},
        {"py_0", -1, Kind::TextField, "", Align::Right, 740, 360, 60, 22, Shown::Yes, kReadOnly},
        {"Label7", -1, Kind::Label, "Paper Size", Align::Right, 582, 360, 67, 20, Shown::Yes, kNone},
        {"clear_button", -1, Kind::PushButton, "C", Align::Default, 807, 450, 35, 20, Shown::Yes, kNone},
        {"hor", -1, Kind::ScrollBar, "", Align::Default, 60, 529, 321, 15, Shown::Yes, kNone},
        {"ver", -1, Kind::ScrollBar, "", Align::Default, 382, 67, 15, 460, Shown::Yes, kNone},
        {"view_res", -1, Kind::TextField, "150", Align::Right, 525, 257, 38, 22, Shown::Yes, kNone},
        {"Label13", -1, Kind::Label, "Resolution", Align::Left, 453, 259, 68, 20, Shown::Yes, kNone},
        {"pdf_file1", -1, Kind::TextField, "", Align::Left, 589, 118, 170, 22, Shown::Yes, kDisabled},
        {"Label2", -1, Kind::Label, "PDF Filename", Align::Right, 477, 119, 100, 20, Shown::Yes, kNone},
        {"page_field", -1, Kind::TextField, "1", Align::Right, 691, 257, 40, 22, Shown::Yes, kNone},
        {"Prev_button", -1, Kind::PushButton, "<", Align::Default, 639, 256, 40, 20, Shown::Yes, kNone},
        {"first_button", -1, Kind::PushButton, "<<", Align::Default, 593, 256, 40, 20, Shown::Yes, kNone},
        {"next_button", -1, Kind::PushButton, ">", Align::Default, 737, 258, 40, 20, Shown::Yes, kNone},
        {"last_button", -1, Kind::PushButton, ">>", Align::Default, 782, 256, 40, 20, Shown::Yes, kNone},
        {"go_button", -1, Kind::PushButton, "GO", Align::Default, 687, 285, 40, 20, Shown::Yes, kNone},
        {"unit_label", -1, Kind::Label, "Units : mm", Align::Centre, 669, 317, 134, 20, Shown::Yes, kNone},
        {"pdf_canvas", -1, Kind::Canvas, "", Align::Default, 60, 68, 320, 460, Shown::Yes, kNone},
        {"Label28", -1, Kind::Label, "Drop pdf files into the above button or Click the button to select pdf files",
         Align::Centre, 434, 225, 396, 20, Shown::Yes, kFont11},
        {"pdf_view_button", -1, Kind::RunButton, "Select PDF", Align::Default, 435, 142, 396, 78, Shown::Yes, kNone},
        // The box lines lie over the canvas; their places are set before they show.
        {"box_line", 3, Kind::Line, "", Align::Default, 425, 67, 60, 1, Shown::Later, kNone},
        {"box_line", 2, Kind::Line, "", Align::Default, 418, 67, 60, 1, Shown::Later, kNone},
        {"box_line", 1, Kind::Line, "", Align::Default, 410, 67, 60, 1, Shown::Later, kNone},
        {"box_line", 0, Kind::Line, "", Align::Default, 405, 67, 60, 1, Shown::Later, kNone},
        {"Label1", -1, Kind::Label, "X", Align::Centre, 665, 338, 60, 20, Shown::Yes, kNone},
        {"Label14", -1, Kind::Label, "Y", Align::Centre, 740, 338, 60, 20, Shown::Yes, kNone},
        {"successive", -1, Kind::CheckBox, "Successive", Align::Default, 405, 472, 100, 20, Shown::Yes, kNone},
        {"measure_mode", -1, Kind::PopupMenu, "", Align::Default, 405, 450, 171, 20, Shown::Yes, kNone},
        {"anchor", -1, Kind::PopupMenu, "", Align::Default, 405, 360, 171, 20, Shown::Yes, kNone},
        {"Frame", 0, Kind::Line, "", Align::Default, 549, 484, 60, 1, Shown::Later, kNone},
        {"Frame", 1, Kind::Line, "", Align::Default, 537, 484, 60, 1, Shown::Later, kNone},
        {"Frame", 3, Kind::Line, "", Align::Default, 515, 484, 60, 1, Shown::Later, kNone},
        {"Frame", 2, Kind::Line, "", Align::Default, 525, 484, 60, 1, Shown::Later, kNone},
        {"save_margins", -1, Kind::PushButton, "Save Margins", Align::Default, 665, 484, 135, 20, Shown::Yes, kDisabled},
        {"script_button", -1, Kind::PushButton, "SCRIPT", Align::Default, 50, 10, 80, 20, Shown::Never, kOffPanel},
    };
    // The function returns a reference to the static table, so each caller gets the same vector
    // without a copy.
    return controls;
}
// clang-format on

}  // namespace

// Creates the controls of table() on this window, with the name list as their focus order. It then
// sets the ranges, steps and menu items that a table row does not hold.
void pdf_view::build_form() {
    form_.build(
        *this, table(),
        {"zoom", "live", "view_res", "page_field", "hor", "ver", "first_button", "Prev_button", "next_button",
         "last_button", "go_button", "anchor", "measure_mode", "successive", "clear_button", "save_margins"});

    zoom()->setRange(100, 1000);
    zoom()->setValue(100);
    zoom()->setSingleStep(1);
    zoom()->setPageStep(50);
    zoom()->setTickPosition(QSlider::TicksBelow);
    zoom()->setTickInterval(100);
    // Without tracking, dragging the zoom handle sends valueChanged only on release, so
    // zoom_ValueChanged() runs once per drag rather than for every position passed.
    zoom()->setTracking(false);
    for (QScrollBar* bar : {hor(), ver()}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(5);
        // The scroll bars do track, so hor_ValueChanged() and ver_ValueChanged() run for every
        // position during a drag.
        bar->setTracking(true);
    }
    // Both bars run from 0 to 100, but a page step moves the horizontal one by 1 and the vertical
    // one by 20.
    hor()->setPageStep(1);
    ver()->setPageStep(20);

    // currentIndex() follows this order: 0 is Top Left and 3 is Bottom Right.
    anchor()->addItems({"Top Left", "Top Right", "Bottom Left", "Bottom Right"});
    anchor()->setCurrentIndex(0);
    // Index 0, "1 Point", is the mode the menu starts in.
    measure_mode()->addItems({"1 Point", "Distance - 2 Points", "Centre - 2 Points", "margins"});
    measure_mode()->setCurrentIndex(0);

    // Clicks on the canvas leave keyboard focus where it was.
    pdf_canvas()->setFocusPolicy(Qt::NoFocus);
    // Each paint of the canvas goes to pdf_canvas_Paint() with the painter and the current view_.
    pdf_canvas()->on_paint = [this](QPainter& g) { pdf_canvas_Paint(g, view_); };
    // The canvas is drawn over by the page frame and the box; both let
    // presses through to it.
    for (const char* set : {"box_line", "Frame"})
        for (QWidget* line : form_.members(set)) line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void pdf_view::connect_form() {
    // Connects a button's clicked signal to a member handler through a pointer to member, so each
    // line below only names the control and its handler.
    auto button = [this](const char* name, void (pdf_view::*handler)()) {
        connect(form_.control_as<QPushButton>(name), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    button("first_button", &pdf_view::first_button_Action);
    button("Prev_button", &pdf_view::Prev_button_Action);
    button("next_button", &pdf_view::next_button_Action);
    button("last_button", &pdf_view::last_button_Action);
    button("go_button", &pdf_view::go_button_Action);
    button("clear_button", &pdf_view::clear_button_Action);
    button("save_margins", &pdf_view::save_margins_Action);
    button("pdf_view_button", &pdf_view::pdf_view_button_Action);

    // A drop on the Select PDF button and a drop on the canvas take the same path,
    // pdf_canvas_DropObject(); a click on the button goes to pdf_view_button_Action() instead.
    connect(pdf_view_button(), &pdf_drop_button::files_dropped, this,
            [this](const QStringList& paths) { pdf_canvas_DropObject(paths); });
    connect(pdf_canvas(), &canvas::files_dropped, this,
            [this](const QStringList& paths) { pdf_canvas_DropObject(paths); });

    connect(zoom(), &QSlider::valueChanged, this, [this] { zoom_ValueChanged(); });
    // The Live Zoom box has no accessor of its own, so it is looked up here by its name.
    connect(form_.control_as<QCheckBox>("live"), &QCheckBox::toggled, this, [this] { live_Action(); });
    connect(hor(), &QScrollBar::valueChanged, this, [this] { hor_ValueChanged(); });
    connect(ver(), &QScrollBar::valueChanged, this, [this] { ver_ValueChanged(); });
    connect(successive(), &QCheckBox::toggled, this, [this] { successive_Action(); });
    connect(measure_mode(), &QComboBox::currentIndexChanged, this, [this] { measure_mode_Change(); });
    connect(anchor(), &QComboBox::currentIndexChanged, this, [this] { anchor_Change(); });

    // A press on the canvas measures there first; the window's own handler
    // then decides whether it starts a box, whose drag and release follow.
    connect(pdf_canvas(), &canvas::mouse_down, this, [this](QPoint at) {
        pdf_canvas_MouseDown(at);
        // Canvas positions become window positions by adding the top-left corner of canvas_rect().
        // If the canvas sits at 60, 68 as in table(), a press at 10, 20 reaches Event_MouseDown as
        // 70, 88. Its result, kept in box_pressed_, decides whether the drag and release that
        // follow are passed on.
        box_pressed_ = Event_MouseDown(at + canvas_rect().topLeft());
    });
    connect(pdf_canvas(), &canvas::mouse_drag, this, [this](QPoint at) {
        // Drags reach Event_MouseDrag only while a box press is in progress, in the same shifted
        // coordinates.
        if (box_pressed_) Event_MouseDrag(at + canvas_rect().topLeft());
    });
    connect(pdf_canvas(), &canvas::mouse_up, this, [this](QPoint at) {
        if (!box_pressed_) return;
        // box_pressed_ is cleared before Event_MouseUp, so a release is passed on at most once for
        // each press that started a box.
        box_pressed_ = false;
        Event_MouseUp(at + canvas_rect().topLeft());
    });

    // Events for the page field and the two point labels pass through this window's eventFilter()
    // before they reach those controls.
    page_field()->installEventFilter(this);
    p1_label()->installEventFilter(this);
    p2_label()->installEventFilter(this);
}

// Each accessor looks its control up by its table() name on every call, typed as the class that
// the row's kind creates.
pdf_drop_button* pdf_view::pdf_view_button() const {
    return form_.control_as<pdf_drop_button>("pdf_view_button");
}
canvas* pdf_view::pdf_canvas() const { return form_.control_as<canvas>("pdf_canvas"); }
QLineEdit* pdf_view::page_field() const { return form_.control_as<QLineEdit>("page_field"); }
QLineEdit* pdf_view::view_res() const { return form_.control_as<QLineEdit>("view_res"); }
QSlider* pdf_view::zoom() const { return form_.control_as<QSlider>("zoom"); }
QScrollBar* pdf_view::hor() const { return form_.control_as<QScrollBar>("hor"); }
QScrollBar* pdf_view::ver() const { return form_.control_as<QScrollBar>("ver"); }
QComboBox* pdf_view::measure_mode() const { return form_.control_as<QComboBox>("measure_mode"); }
QComboBox* pdf_view::anchor() const { return form_.control_as<QComboBox>("anchor"); }
QCheckBox* pdf_view::successive() const { return form_.control_as<QCheckBox>("successive"); }
QLabel* pdf_view::p1_label() const { return form_.control_as<QLabel>("p1_label"); }
QLabel* pdf_view::p2_label() const { return form_.control_as<QLabel>("p2_label"); }
