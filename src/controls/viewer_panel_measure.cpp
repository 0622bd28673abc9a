// Measuring on the viewer's page: clicks fill the point rows from the chosen
// corner, the measure mode derives the result row, and in margins mode a box
// dragged over the page gives its distances from the four edges.
#include "controls/canvas.h"
#include "controls/line_control.h"
#include "controls/module_window.h"
#include "controls/viewer_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

using namespace page_measure;

namespace {

// The order matches the point_rows members that rows() and show_rows() list, pair by pair.
const char* const kRowFields[] = {"px_1", "py_1", "px_2", "py_2", "px_3", "py_3"};

// WindowText is the palette role a QLabel draws its text in.
void set_text_color(QLabel* label, const QColor& color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

}  // namespace

// The rows are read fresh from the fields on every call, so whatever the fields show is the state.
point_rows viewer_panel::rows() const {
    auto text = [this](const char* name) { return field(name)->text(); };
    return {text("px_1"), text("py_1"), text("px_2"), text("py_2"), text("px_3"), text("py_3")};
}

// texts and kRowFields line up by position: entry i of one goes to field i of the other.
void viewer_panel::show_rows(const point_rows& r) {
    const QString* texts[] = {&r.px_1, &r.py_1, &r.px_2, &r.py_2, &r.px_3, &r.py_3};
    for (size_t i = 0; i < std::size(kRowFields); ++i) field(kRowFields[i])->setText(*texts[i]);
}

void viewer_panel::clear_points() {
    for (const char* name : kRowFields) field(name)->clear();
}

// Point 1 is drawn black only when it is active. Any other c_point_ value marks point 2 as active.
void viewer_panel::set_point_color() {
    static const QColor kActive(0x00, 0x00, 0x00);
    static const QColor kOther(0xA0, 0xA0, 0xA0);
    set_text_color(p1_label(), c_point_ == 1 ? kActive : kOther);
    set_text_color(p2_label(), c_point_ == 1 ? kOther : kActive);
}

void viewer_panel::set_active_point(int point) {
    c_point_ = point;
    set_point_color();
}

void viewer_panel::pdf_canvas_MouseDown(QPoint at) {
    // Without a page there is nothing to measure from.
    if (!view_.has_page()) return;
    // measure_click updates r in place from the click's distances, using the mode, corner and
    // successive settings. It returns the point the next click fills.
    point_rows r = rows();
    const int before = c_point_;
    c_point_ = measure_click(r, c_point_, measure_mode()->currentIndex(), anchor()->currentIndex(),
                             successive()->isChecked(), distances_at(view_, at, pdf_canvas()->size()),
                             view_.page_res);
    show_rows(r);
    // The label colours are redrawn only when the active point changed. The measured hook runs
    // after the rows are on show.
    if (c_point_ != before) set_point_color();
    if (hooks_.measured) hooks_.measured();
}

void viewer_panel::p1_label_MouseDown() {
    clear_points();
    // With successive ticked, every row is zeroed and point 2 is made active, so the next click
    // measures from the origin.
    if (successive()->isChecked()) {
        for (const char* name : kRowFields) field(name)->setText("0");
        set_active_point(2);
    } else {
        set_active_point(1);
    }
}

void viewer_panel::p2_label_MouseDown() {
    // Point 2 can be chosen only in the modes after 1 Point. In 1 Point mode the press does
    // nothing.
    if (measure_mode()->currentIndex() > kOnePoint) set_active_point(2);
}

void viewer_panel::clear_button_Action() { clear_points(); }

void viewer_panel::successive_Action() {
    // Ticking it zeroes only point 1 and keeps the other rows. Unticking it clears them all.
    if (successive()->isChecked()) {
        field("px_1")->setText("0");
        field("py_1")->setText("0");
        set_active_point(2);
    } else {
        clear_points();
        set_active_point(1);
    }
}

void viewer_panel::measure_mode_Change() {
    // Everything goes back to the defaults first. Unticking successive here also runs
    // successive_Action when the box was ticked.
    clear_points();
    set_active_point(1);
    successive()->setChecked(false);
    successive()->setEnabled(false);
    p1_label()->setText("Point 1");
    p2_label()->setText("Point 2");
    anchor()->setEnabled(true);
    // When the index changes, anchor_Change runs.
    anchor()->setCurrentIndex(kBottomLeft);
    switch (measure_mode()->currentIndex()) {
        case kDistance:
        case kCentre:
            successive()->setEnabled(true);
            break;
        // Margins are always measured from the top left. The labels become the box corners that
        // row 1 (left, top) and row 2 (right, bottom) receive on release.
        case kMargins:
            p1_label()->setText("Left Top");
            p2_label()->setText("Right Bottom");
            anchor()->setCurrentIndex(kTopLeft);
            anchor()->setEnabled(false);
            break;
        default:
            break;
    }
    if (hooks_.mode_changed) hooks_.mode_changed();
}

void viewer_panel::anchor_Change() {
    // Rows measured from the old corner no longer hold, so they are cleared.
    clear_points();
    set_active_point(1);
}

// ----------------------------------------------------------- the margins box

bool viewer_panel::Event_MouseDown(QPoint at) {
    // A box starts only in margins mode, with a page on show, and on a press inside the canvas.
    if (measure_mode()->currentIndex() != kMargins) return false;
    // No page, no margins: the box is not started.
    if (!view_.has_page()) return false;
    if (!rubber_band::inside(at, canvas_rect())) return false;
    // The lines are placed before they are shown, because their table places are only placeholders
    // (Shown::Later).
    band_.press(at);
    draw_box();
    for (QWidget* line : form_.members("box_line")) line->show();
    // Point 1 is active while dragging; release switches to point 2.
    set_active_point(1);
    return true;
}

void viewer_panel::Event_MouseDrag(QPoint at) {
    band_.drag(at, canvas_rect());
    draw_box();
}

void viewer_panel::Event_MouseUp(QPoint at) {
    const QRect canvas = canvas_rect();
    // The band works out the final box from the release point and the canvas rectangle. The box's
    // corners then give the page margins, which are written to rows 1 and 2. Row 3 and the
    // measured hook are left untouched.
    const QRect box = band_.release(at, canvas);
    for (QWidget* line : form_.members("box_line")) line->hide();
    set_active_point(2);
    const margins m = box_margins(view_, canvas, box.topLeft(), box.bottomRight());
    field("px_1")->setText(m.left);
    field("py_1")->setText(m.top);
    field("px_2")->setText(m.right);
    field("py_2")->setText(m.bottom);
}

bool viewer_panel::box_press(QPoint at) {
    // Every press sets the flag. A press that does not start a box clears any earlier one, so that
    // press's drag and release are ignored.
    box_pressed_ = Event_MouseDown(at);
    return box_pressed_;
}

void viewer_panel::box_drag(QPoint at) {
    if (box_pressed_) Event_MouseDrag(at);
}

void viewer_panel::box_release(QPoint at) {
    if (!box_pressed_) return;
    // The flag is cleared before the box is finished, so a second release does nothing.
    box_pressed_ = false;
    Event_MouseUp(at);
}

void viewer_panel::draw_box() {
    const auto lines = band_.lines();
    // band_ gives four lines, and each is laid on the box_line member with the same index.
    for (int i = 0; i < 4; ++i) lay_line(window_, form_.member("box_line", i), lines[size_t(i)]);
}
