// Measuring on the PDF VIEW tab's page: clicks fill the point rows from the
// chosen corner, the measure mode derives the result row, which also places
// the field being edited, and in margins mode a box dragged over the page
// gives its distances from the four edges.
#include "controls/canvas.h"
#include "controls/line_control.h"
#include "variable_data/variable_data_window.h"
#include "variable_data/vd_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>

using namespace page_measure;

namespace {

// These six names are in the same order as the members of point_rows read by rows() and written by
// show_rows(), so one index pairs each field with its member.
const char* const kRowFields[] = {"px_1", "py_1", "px_2", "py_2", "px_3", "py_3"};

// The palette is copied, changed and set back, because a label's palette can only be replaced
// whole.
void set_text_color(QLabel* label, const QColor& color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// The writers read a position with a leading "-" as counted from the
// page's right or top edge.
QString from_far_edge(const QString& text, bool far) {
    if (!far || text.startsWith('-')) return text;
    return "-" + text;
}

void set_cell(QTableWidget* list, int row, int column, const QString& text) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        list->setItem(row, column, new QTableWidgetItem(text));
    } else {
        item->setText(text);
    }
}

}  // namespace

point_rows vd_preview::rows() const {
    auto text = [this](const char* name) { return field(name)->text(); };
    return {text("px_1"), text("py_1"), text("px_2"), text("py_2"), text("px_3"), text("py_3")};
}

void vd_preview::show_rows(const point_rows& r) {
    const QString* texts[] = {&r.px_1, &r.py_1, &r.px_2, &r.py_2, &r.px_3, &r.py_3};
    for (size_t i = 0; i < std::size(kRowFields); ++i) field(kRowFields[i])->setText(*texts[i]);
}

void vd_preview::clear_points() {
    for (const char* name : kRowFields) field(name)->clear();
}

// When c_point_ is 1, Point 1 is drawn black and Point 2 grey. Any other value reverses this.
void vd_preview::set_point_color() {
    static const QColor kActive(0x00, 0x00, 0x00);
    static const QColor kOther(0xA0, 0xA0, 0xA0);
    set_text_color(p1_label(), c_point_ == 1 ? kActive : kOther);
    set_text_color(p2_label(), c_point_ == 1 ? kOther : kActive);
}

void vd_preview::set_active_point(int point) {
    c_point_ = point;
    set_point_color();
}

// measure_click updates the rows in place and returns the point that the next click fills. The
// colours are redrawn only when that point changes. Each click then copies the result row into the
// field list.
void vd_preview::pdf_canvas_MouseDown(QPoint at) {
    // Without a page there is nothing to measure from, and nothing to copy.
    if (!view_.has_page()) return;
    point_rows r = rows();
    const int before = c_point_;
    c_point_ = measure_click(r, c_point_, measure_mode()->currentIndex(), anchor()->currentIndex(),
                             successive()->isChecked(), distances_at(view_, at, pdf_canvas()->size()),
                             view_.page_res);
    show_rows(r);
    if (c_point_ != before) set_point_color();
    copy_to_field_list();
}

// Example: in 1 Point mode, with the corner set to Top Right, a result of "12.5" and "30" is
// written as "-12.5" and "-30". In Distance mode neither is marked. Text that already starts with
// "-" is kept as it is.
void vd_preview::copy_to_field_list() {
    const int mode = measure_mode()->currentIndex();
    if (mode == kMargins) return;
    QTableWidget* list = window_.variable_box;
    const int row = window_.crow;
    if (row < 0 || row >= list->rowCount()) return;
    const int corner = anchor()->currentIndex();
    // A distance has no edge; a position keeps the corner it was measured from.
    const bool positions = mode != kDistance;
    const bool from_right = positions && (corner == kTopRight || corner == kBottomRight);
    const bool from_top = positions && (corner == kTopLeft || corner == kTopRight);
    set_cell(list, row, vd_col::X, from_far_edge(field("px_3")->text(), from_right));
    set_cell(list, row, vd_col::Y, from_far_edge(field("py_3")->text(), from_top));
}

void vd_preview::p1_label_MouseDown() {
    clear_points();
    if (successive()->isChecked()) {
        // In successive mode all six fields restart at "0", and the next click fills Point 2,
        // measured from that origin.
        for (const char* name : kRowFields) field(name)->setText("0");
        set_active_point(2);
    } else {
        set_active_point(1);
    }
}

void vd_preview::p2_label_MouseDown() {
    // In 1 Point mode there is no second point to choose.
    if (measure_mode()->currentIndex() > kOnePoint) set_active_point(2);
}

void vd_preview::clear_button_Action() { clear_points(); }

void vd_preview::successive_Action() {
    if (successive()->isChecked()) {
        field("px_1")->setText("0");
        field("py_1")->setText("0");
        set_active_point(2);
    } else {
        clear_points();
        set_active_point(1);
    }
}

void vd_preview::measure_mode_Change() {
    // setChecked(false) emits toggled only when the box was ticked, which runs successive_Action.
    // setCurrentIndex runs anchor_Change when the index changes. Both clear the points again; they
    // do no harm.
    clear_points();
    set_active_point(1);
    successive()->setChecked(false);
    successive()->setEnabled(false);
    p1_label()->setText("Point 1");
    p2_label()->setText("Point 2");
    anchor()->setEnabled(true);
    anchor()->setCurrentIndex(kBottomLeft);
    switch (measure_mode()->currentIndex()) {
        case kDistance:
        case kCentre:
            successive()->setEnabled(true);
            break;
        case kMargins:
            p1_label()->setText("Left Top");
            p2_label()->setText("Right Bottom");
            anchor()->setCurrentIndex(kTopLeft);
            anchor()->setEnabled(false);
            break;
        default:
            break;
    }
}

void vd_preview::anchor_Change() {
    clear_points();
    set_active_point(1);
}

// ----------------------------------------------------------- the margins box

bool vd_preview::Event_MouseDown(QPoint at) {
    // A press is taken as the start of a box only in margins mode, with a page shown, and inside
    // the canvas. Returning false makes the caller ignore the drag and release that follow.
    if (measure_mode()->currentIndex() != kMargins) return false;
    if (!view_.has_page()) return false;
    if (!rubber_band::inside(at, canvas_rect())) return false;
    band_.press(at);
    draw_box();
    // The box lines are hidden until a press and are drawn in place before they are shown.
    for (QWidget* line : form_.members("box_line")) line->show();
    set_active_point(1);
    return true;
}

void vd_preview::Event_MouseDrag(QPoint at) {
    // The drag passes the canvas rectangle to the band, which uses it in placing the box corner.
    band_.drag(at, canvas_rect());
    draw_box();
}

void vd_preview::Event_MouseUp(QPoint at) {
    const QRect canvas = canvas_rect();
    const QRect box = band_.release(at, canvas);
    // The release hides the box lines and fills the point rows with the margins: px_1 left, py_1
    // top, px_2 right and py_2 bottom. Point 2 is marked as active.
    for (QWidget* line : form_.members("box_line")) line->hide();
    set_active_point(2);
    const margins m = box_margins(view_, canvas, box.topLeft(), box.bottomRight());
    field("px_1")->setText(m.left);
    field("py_1")->setText(m.top);
    field("px_2")->setText(m.right);
    field("py_2")->setText(m.bottom);
}

void vd_preview::draw_box() {
    const auto lines = band_.lines();
    // The band gives four lines, and each is laid on the box_line member with the same index.
    for (int i = 0; i < 4; ++i) lay_line(window_, form_.member("box_line", i), lines[size_t(i)]);
}
