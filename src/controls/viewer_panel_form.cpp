// The page viewer's form: the controls every viewer has, as data, with each
// window's own places, rows and keyboard order laid over them; their
// starting values; and the connections from their events to the handlers.
#include "controls/canvas.h"
#include "controls/module_window.h"
#include "controls/page_view_paint.h"
#include "controls/pdf_drop_button.h"
#include "controls/viewer_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <cstring>

using namespace form_table;

namespace {

// The name the panel's table gives the frame's line set; each window names
// the set itself.
constexpr const char* kFrameSet = "frame";

// clang-format off
const std::vector<Control>& panel_rows() {
    // Built once and shared by every panel. Rows with index -1 are single controls found by name;
    // rows with an index of 0 or more are members of a line set such as the box lines or the frame
    // lines.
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
        // The box and frame lines lie over the canvas; their places are set
        // before they show.
        {"box_line", 3, Kind::Line, "", Align::Default, 425, 67, 60, 1, Shown::Later, kNone},
        {"box_line", 2, Kind::Line, "", Align::Default, 418, 67, 60, 1, Shown::Later, kNone},
        {"box_line", 1, Kind::Line, "", Align::Default, 410, 67, 60, 1, Shown::Later, kNone},
        {"box_line", 0, Kind::Line, "", Align::Default, 405, 67, 60, 1, Shown::Later, kNone},
        {"successive", -1, Kind::CheckBox, "Successive", Align::Default, 405, 472, 100, 20, Shown::Yes, kNone},
        {"measure_mode", -1, Kind::PopupMenu, "", Align::Default, 405, 450, 171, 20, Shown::Yes, kNone},
        {"anchor", -1, Kind::PopupMenu, "", Align::Default, 405, 360, 171, 20, Shown::Yes, kNone},
        // The frame lines take the window's name for their set.
        {kFrameSet, 0, Kind::Line, "", Align::Default, 549, 484, 60, 1, Shown::Later, kNone},
        {kFrameSet, 1, Kind::Line, "", Align::Default, 537, 484, 60, 1, Shown::Later, kNone},
        {kFrameSet, 2, Kind::Line, "", Align::Default, 525, 484, 60, 1, Shown::Later, kNone},
        {kFrameSet, 3, Kind::Line, "", Align::Default, 515, 484, 60, 1, Shown::Later, kNone},
    };
    // The caller gets a reference to the shared table, so form_rows copies it before changing
    // anything.
    return controls;
}
// clang-format on

bool named(const Control& row, const char* name) { return std::strcmp(row.name, name) == 0; }

// The panel's rows with the window's places, frame name and own rows.
std::vector<Control> form_rows(const viewer_panel_form& form) {
    // A copy, so one window's places and frame name never reach the shared table or another
    // window's panel.
    std::vector<Control> rows = panel_rows();
    for (Control& row : rows) {
        // Only line-set members whose name matches kFrameSet take the window's frame_set. The
        // pointer is stored as it is, so the window's name must outlive the built form.
        if (row.index >= 0 && named(row, kFrameSet)) row.name = form.frame_set;
        // Each place is checked against each single row. Set members are skipped, so line sets
        // cannot be moved this way. When two places share a name, the later one wins because it is
        // applied last.
        for (const viewer_panel_form::place& moved : form.moved) {
            if (row.index >= 0 || !named(row, moved.name)) continue;
            row.left = moved.left;
            row.top = moved.top;
            row.width = moved.width;
            row.height = moved.height;
        }
    }
    // The window's own rows go after the panel's rows and are used as given. Neither the moves nor
    // the frame renaming touches them.
    rows.insert(rows.end(), form.own_rows.begin(), form.own_rows.end());
    return rows;
}

// Returns the first single row with the name, so a panel row comes before an own row of the same
// name. An unknown name gives an empty QRect.
QRect form_place(const std::vector<Control>& rows, const char* name) {
    for (const Control& row : rows)
        if (row.index < 0 && named(row, name)) return QRect(row.left, row.top, row.width, row.height);
    return QRect();
}

}  // namespace

// The window is the QObject parent, so the panel goes when the window goes. host_ falls back to
// the window when no tab page is given. desc_ is set before the body runs, and build_form reads it
// there.
viewer_panel::viewer_panel(module_window& window, viewer_panel_form form, QWidget* page)
    : QObject(&window), window_(window), host_(page ? page : &window), desc_(std::move(form)) {
    // build_form must come first: connect_form looks each control up by name and needs the
    // controls to exist.
    build_form(page);
    connect_form();
}

void viewer_panel::build_form(QWidget* page) {
    const std::vector<Control> rows = form_rows(desc_);
    form_.build(window_, rows, desc_.focus_order, page);
    // These are the places after the window's moves were applied. They are the form places the
    // canvas and scroll bars keep while the page resizes them.
    canvas_corner_ = form_place(rows, "pdf_canvas").topLeft();
    hor_form_ = form_place(rows, "hor");
    ver_form_ = form_place(rows, "ver");

    // Zoom runs from 100 to 1000. With tracking off, a drag changes the value, and so runs
    // zoom_ValueChanged, only when the handle is let go.
    zoom()->setRange(100, 1000);
    zoom()->setValue(100);
    zoom()->setSingleStep(1);
    zoom()->setPageStep(50);
    zoom()->setTickPosition(QSlider::TicksBelow);
    zoom()->setTickInterval(100);
    zoom()->setTracking(false);
    // Both bars track, so the page scrolls while a bar is dragged. The two bars then get different
    // page steps.
    for (QScrollBar* bar : {hor(), ver()}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(5);
        bar->setTracking(true);
    }
    hor()->setPageStep(1);
    ver()->setPageStep(20);

    // The item order must agree with the page_measure corner constants. measure_mode_Change
    // compares and sets the anchor by index against kTopLeft and kBottomLeft.
    anchor()->addItems({"Top Left", "Top Right", "Bottom Left", "Bottom Right"});
    // This runs before connect_form, so setting these starting indexes never calls the change
    // handlers.
    anchor()->setCurrentIndex(0);
    // The order must agree with kOnePoint, kDistance, kCentre and kMargins, which the measuring
    // code compares against currentIndex.
    measure_mode()->addItems({"1 Point", "Distance - 2 Points", "Centre - 2 Points", "margins"});
    measure_mode()->setCurrentIndex(0);

    // The canvas never takes keyboard focus, so it stays out of the keyboard order.
    pdf_canvas()->setFocusPolicy(Qt::NoFocus);
    // Each repaint draws the current view_. The callback captures this, so it relies on the panel
    // outliving the canvas, which both parenting to the window gives.
    pdf_canvas()->on_paint = [this](QPainter& g) { pdf_canvas_Paint(g, view_); };
    // The canvas is drawn over by the page frame and the box; both let
    // presses through to it.
    for (const char* set : {"box_line", desc_.frame_set})
        for (QWidget* line : form_.members(set)) line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Binds a named push button's clicked signal to a no-argument handler through a member-function
// pointer.
void viewer_panel::connect_form() {
    auto button = [this](const char* name, void (viewer_panel::*handler)()) {
        connect(form_.control_as<QPushButton>(name), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    button("first_button", &viewer_panel::first_button_Action);
    button("Prev_button", &viewer_panel::Prev_button_Action);
    button("next_button", &viewer_panel::next_button_Action);
    button("last_button", &viewer_panel::last_button_Action);
    button("go_button", &viewer_panel::go_button_Action);
    button("clear_button", &viewer_panel::clear_button_Action);
    // pdf_view_button is a RunButton row, yet it is looked up here as a QPushButton.
    button("pdf_view_button", &viewer_panel::pdf_view_button_Action);

    // A drop on the select button and a drop on the canvas both go to the same handler.
    connect(pdf_view_button(), &pdf_drop_button::files_dropped, this,
            [this](const QStringList& paths) { pdf_canvas_DropObject(paths); });
    connect(pdf_canvas(), &canvas::files_dropped, this,
            [this](const QStringList& paths) { pdf_canvas_DropObject(paths); });

    // Because tracking is off, this fires on release and on any setValue call.
    connect(zoom(), &QSlider::valueChanged, this, [this] { zoom_ValueChanged(); });
    connect(form_.control_as<QCheckBox>("live"), &QCheckBox::toggled, this, [this] { live_Action(); });
    connect(hor(), &QScrollBar::valueChanged, this, [this] { hor_ValueChanged(); });
    connect(ver(), &QScrollBar::valueChanged, this, [this] { ver_ValueChanged(); });
    connect(successive(), &QCheckBox::toggled, this, [this] { successive_Action(); });
    // Note that measure_mode_Change sets the anchor's index. When that index actually changes,
    // anchor_Change runs as well and clears the rows again.
    connect(measure_mode(), &QComboBox::currentIndexChanged, this, [this] { measure_mode_Change(); });
    connect(anchor(), &QComboBox::currentIndexChanged, this, [this] { anchor_Change(); });

    // A press on the canvas measures there first; then, in margins mode, it
    // starts a box whose drag and release follow.
    connect(pdf_canvas(), &canvas::mouse_down, this, [this](QPoint at) {
        // The measurement runs first, using the active point before a margins press resets it. The
        // canvas position is then offset by the canvas corner into the window coordinates the box
        // works in.
        pdf_canvas_MouseDown(at);
        box_press(at + canvas_rect().topLeft());
    });
    // Drags and releases are passed on every time; box_drag and box_release ignore them unless the
    // press started a box.
    connect(pdf_canvas(), &canvas::mouse_drag, this,
            [this](QPoint at) { box_drag(at + canvas_rect().topLeft()); });
    connect(pdf_canvas(), &canvas::mouse_up, this,
            [this](QPoint at) { box_release(at + canvas_rect().topLeft()); });

    // page_field, p1_label and p2_label are watched for key releases and presses. host_ is watched
    // so that presses off the canvas can still drive the margins box.
    page_field()->installEventFilter(this);
    p1_label()->installEventFilter(this);
    p2_label()->installEventFilter(this);
    host_->installEventFilter(this);
}

bool viewer_panel::eventFilter(QObject* watched, QEvent* event) {
    // Presses on the window or tab page outside the controls reach the
    // margins box: the canvas's last column and row lie on it.
    const QEvent::Type type = event->type();
    // Only mouse events delivered to the host itself take this branch.
    if (watched == host_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                             type == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseButtonPress) {
            // The press is consumed only when it starts a box. Otherwise it goes on to the host as
            // usual.
            if (box_press(at)) return true;
        } else if (type == QEvent::MouseMove) {
            // Moves with no button held are ignored, so hovering never drags the box.
            if (mouse->buttons() != Qt::NoButton) box_drag(at);
        } else {
            // Every release is passed on; box_release does nothing unless a box was started.
            box_release(at);
        }
        // Returns the base class's answer, so the event still reaches the host.
        return QObject::eventFilter(watched, event);
    }
    // Matched by name: the filter also sees the events of widgets being torn
    // down with the window, after the form's lookups have gone stale.
    const QString name = watched->objectName();
    // Key release is used, so the field's text already includes the key just typed.
    if (event->type() == QEvent::KeyRelease && name == QLatin1String("page_field")) {
        page_field_KeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::MouseButtonPress) {
        // This depends on each control's object name being its row name.
        if (name == QLatin1String("p1_label")) p1_label_MouseDown();
        if (name == QLatin1String("p2_label")) p2_label_MouseDown();
    }
    return QObject::eventFilter(watched, event);
}

// Each accessor looks its control up by name on every call and casts it to the control's kind.
pdf_drop_button* viewer_panel::pdf_view_button() const {
    return form_.control_as<pdf_drop_button>("pdf_view_button");
}
canvas* viewer_panel::pdf_canvas() const { return form_.control_as<canvas>("pdf_canvas"); }
QLineEdit* viewer_panel::page_field() const { return field("page_field"); }
QLineEdit* viewer_panel::view_res() const { return field("view_res"); }
// Also serves the read-only point rows px_0 to py_3.
QLineEdit* viewer_panel::field(const char* name) const { return form_.control_as<QLineEdit>(name); }
QSlider* viewer_panel::zoom() const { return form_.control_as<QSlider>("zoom"); }
QScrollBar* viewer_panel::hor() const { return form_.control_as<QScrollBar>("hor"); }
QScrollBar* viewer_panel::ver() const { return form_.control_as<QScrollBar>("ver"); }
QComboBox* viewer_panel::measure_mode() const { return form_.control_as<QComboBox>("measure_mode"); }
QComboBox* viewer_panel::anchor() const { return form_.control_as<QComboBox>("anchor"); }
QCheckBox* viewer_panel::successive() const { return form_.control_as<QCheckBox>("successive"); }
QLabel* viewer_panel::p1_label() const { return form_.control_as<QLabel>("p1_label"); }
QLabel* viewer_panel::p2_label() const { return form_.control_as<QLabel>("p2_label"); }
