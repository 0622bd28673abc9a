/*
 * Turns canvas positions on a page viewer into readouts in the preferred unit. A click goes
 * through distances_at, which maps the canvas point onto the visible region and then onto its four
 * edge distances in picture pixels. measure_click keeps the two distances that face the anchor
 * corner and formats them with position_readout. compute_result then derives the result row from
 * the row texts alone, so a row typed or kept from earlier counts the same as a clicked one. In
 * margins mode, rubber_band follows the drag in window coordinates (press, then drags, then
 * release), and box_margins reads the box's outer distances.
 */
#include "shared/page_view/page_measure.h"

#include "shared/units.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace page_measure {

namespace {

// Module1::pref_units converts the pixel count as though it were points; the factor 72 /
// resolution then corrects for pixels not being points, so a picture rendered at 144 dpi reads
// half of what the same count of points would.
double in_unit(double pixels, double resolution) { return Module1::pref_units(pixels) * 72 / resolution; }

// The x of a point from the anchor corner, then its y.
QString x_from(int anchor, const page_distances& d, double r) {
    const bool right = anchor == kTopRight || anchor == kBottomRight;
    return position_readout(right ? d.right : d.left, r);
}

QString y_from(int anchor, const page_distances& d, double r) {
    const bool bottom = anchor == kBottomLeft || anchor == kBottomRight;
    return position_readout(bottom ? d.bottom : d.top, r);
}

}  // namespace

QString length_readout(double pixels, double resolution) {
    // The negated test also catches NaN, so a zero, negative or NaN resolution yields an empty
    // text instead of dividing by it.
    if (!(resolution > 0)) return QString();
    return Module1::format_mask(std::fabs(in_unit(pixels, resolution)));
}

QString position_readout(double pixels, double resolution) {
    if (!(resolution > 0)) return QString();
    return Module1::format_mask(in_unit(pixels, resolution));
}

page_distances distances_at(const page_view& view, QPointF at, QSize canvas_size) {
    const double cw = canvas_size.width();
    const double ch = canvas_size.height();
    page_distances d;
    // An empty canvas leaves all four distances at 0 rather than dividing by a zero size.
    if (cw <= 0 || ch <= 0) return d;
    // The canvas fraction is stretched over the visible region, then shifted by its corner: at x
    // 100 on a 400-wide canvas with pw_width 800 and p_x 200, dx is 200 and left is 400; on a
    // 1000-wide picture right is 1000 - 200 - 200 = 600.
    const double dx = at.x() / cw * view.pw_width;
    const double dy = at.y() / ch * view.pw_height;
    d.left = dx + view.p_x;
    d.top = dy + view.p_y;
    // Right and bottom are measured from the far edges of the whole picture, so left plus right
    // always equals its width.
    d.right = view.pdf_page.width() - view.p_x - dx;
    d.bottom = view.pdf_page.height() - view.p_y - dy;
    return d;
}

void compute_result(point_rows& rows, int mode) {
    using Module1::val;
    switch (mode) {
        // One-point mode shows point 1's text unchanged as the result.
        case kOnePoint:
            rows.px_3 = rows.px_1;
            rows.py_3 = rows.py_1;
            break;
        case kDistance:
            // The absolute difference makes the order of the two points irrelevant: rows reading
            // 1.50 and 4.25 give 2.75 either way.
            rows.px_3 = Module1::format_mask(std::fabs(val(rows.px_1) - val(rows.px_2)));
            rows.py_3 = Module1::format_mask(std::fabs(val(rows.py_1) - val(rows.py_2)));
            break;
        case kCentre:
            // The midpoint of the two rows, per axis: 1.50 and 4.25 give 2.875 before formatting.
            rows.px_3 = Module1::format_mask((val(rows.px_2) + val(rows.px_1)) / 2);
            rows.py_3 = Module1::format_mask((val(rows.py_2) + val(rows.py_1)) / 2);
            break;
        // Margins mode and any unknown mode leave the result row as it was.
        default:
            break;
    }
}

int measure_click(point_rows& rows, int c_point, int mode, int anchor, bool successive,
                  const page_distances& at, double resolution) {
    // Only a first click in a two-point mode moves the active point on; from then on every click
    // refills point 2, since nothing here sets it back to 1.
    if (c_point == 1) {
        rows.px_1 = x_from(anchor, at, resolution);
        rows.py_1 = y_from(anchor, at, resolution);
        if (mode != kOnePoint) c_point = 2;
    } else {
        // Successive measuring chains clicks: the previous point 2 becomes point 1, so each result
        // runs from the last click to the new one.
        if (successive) {
            rows.px_1 = rows.px_2;
            rows.py_1 = rows.py_2;
        }
        // In margins mode point 2 holds the right and bottom margins.
        const int corner = mode == kMargins && anchor == kTopLeft ? kBottomRight : anchor;
        rows.px_2 = x_from(corner, at, resolution);
        rows.py_2 = y_from(corner, at, resolution);
    }
    compute_result(rows, mode);
    return c_point;
}

bool rubber_band::inside(QPoint at, const QRect& canvas) {
    // Both far edges count, so this accepts one more column and row than QRect::contains, whose
    // right() is left + width - 1.
    return canvas.left() <= at.x() && at.x() <= canvas.left() + canvas.width() && canvas.top() <= at.y() &&
           at.y() <= canvas.top() + canvas.height();
}

QPoint rubber_band::clamp(QPoint at, const QRect& canvas) {
    // std::clamp needs a lower bound no greater than the upper, which holds while the canvas width
    // and height are not negative.
    return {std::clamp(at.x(), canvas.left(), canvas.left() + canvas.width()),
            std::clamp(at.y(), canvas.top(), canvas.top() + canvas.height())};
}

void rubber_band::press(QPoint at) {
    // Origin and last position both start at the press point, so the first drag's change is
    // measured from it.
    o_x = prev_x = at.x();
    o_y = prev_y = at.y();
    drect_width = drect_height = 0;
}

void rubber_band::drag(QPoint at, const QRect& canvas) {
    const QPoint p = clamp(at, canvas);
    // Adding the change since the last clamped position keeps drect_width equal to the clamped x
    // minus o_x; it turns negative when the pointer is left of the press point.
    drect_width += p.x() - prev_x;
    drect_height += p.y() - prev_y;
    prev_x = p.x();
    prev_y = p.y();
}

QRect rubber_band::release(QPoint at, const QRect& canvas) {
    QPoint p = clamp(at, canvas);
    // Swapping moves the smaller coordinate into the origin, so a box dragged up or left still
    // gives a normalised QRect; this also rewrites o_x and o_y themselves.
    if (p.x() < o_x) std::swap(o_x, p.rx());
    if (p.y() < o_y) std::swap(o_y, p.ry());
    return QRect(QPoint(o_x, o_y), p);
}

std::array<QLine, 4> rubber_band::lines() const {
    // With a negative width or height the four lines run back past the origin and still close the
    // box.
    const int x = o_x, y = o_y, w = drect_width, h = drect_height;
    return {QLine(x, y, x + w, y), QLine(x + w, y, x + w, y + h), QLine(x + w, y + h, x, y + h),
            QLine(x, y, x, y + h)};
}

margins box_margins(const page_view& view, const QRect& canvas, QPoint top_left, QPoint bottom_right) {
    const QSize size = canvas.size();
    // Subtracting the canvas corner turns window points into canvas points; left and top come from
    // the box's top-left corner, right and bottom from its bottom-right, all at the page's own
    // page_res.
    const page_distances near = distances_at(view, top_left - canvas.topLeft(), size);
    const page_distances far = distances_at(view, bottom_right - canvas.topLeft(), size);
    const double r = view.page_res;
    return {position_readout(near.left, r), position_readout(near.top, r), position_readout(far.right, r),
            position_readout(far.bottom, r)};
}

}  // namespace page_measure
