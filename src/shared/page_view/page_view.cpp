/*
 * Keeps a page viewer's fit, zoom and scroll state as plain numbers in page_view. scale_pic runs
 * first for each rendered page: it stores the picture and its resolution, fits the display size
 * into the box and centres the view. zoom_to, scroll_hor and scroll_ver then move the view centre,
 * and each ends in update_visible_region, which derives the visible rectangle that picture_point
 * and the paint read. layout_page places the canvas, its bars and its frame around the new canvas
 * size.
 */
#include "shared/page_view/page_view.h"

#include "shared/bounded_number.h"

#include <cmath>

page_view make_page_view(double cmax_w, double cmax_h) {
    page_view view;
    view.cmax_w = cmax_w;
    view.cmax_h = cmax_h;
    return view;
}

QSize scale_pic(page_view& view, const QImage& picture, double resolution) {
    view.pdf_page = picture;
    view.page_res = resolution;
    const double w = picture.width();
    const double h = picture.height();
    view.pdf_width = w;
    view.pdf_height = h;
    // An empty picture gets an empty canvas size; the picture and resolution are stored, but zoom
    // and visible region keep their old values.
    if (w <= 0 || h <= 0) return {};

    // Width-bound while the page's height at the full box width still fits;
    // an exact fit counts as height-bound.
    const double a = h / w * view.cmax_w;
    // A 600 by 800 picture in a 400 by 400 box: a is 800 / 600 x 400, about 533, not under 400, so
    // the page is height-bound at 400 high and 300 wide.
    if (view.cmax_h > a) {
        view.img_width = view.cmax_w;
        view.img_height = a;
    } else {
        view.img_height = view.cmax_h;
        view.img_width = w / h * view.cmax_h;
    }
    view.z_value = 1;
    view.pc_x = w / 2;
    view.pc_y = h / 2;
    view.pic_x = view.pc_x;
    view.pic_y = view.pc_y;
    update_visible_region(view);
    return QSize(Module1::bounded_int(view.img_width), Module1::bounded_int(view.img_height));
}

scroll_ranges zoom_to(page_view& view, int slider_value) {
    if (!view.has_page()) return {};
    // A slider value of 250 gives factor 2.5; a zero or negative value changes nothing and returns
    // zero ranges.
    const double z = slider_value / 100.0;
    if (!(z > 0)) return {};
    view.z_value = z;
    // Every zoom change brings the view back to the middle of the page.
    view.pc_x = view.pic_x;
    view.pc_y = view.pic_y;
    update_visible_region(view);
    const double w = view.pdf_page.width();
    const double h = view.pdf_page.height();
    // Half the hidden part: at factor 2 on a 1000-wide picture 500 pixels show, so the range is
    // plus or minus 250 and the view centre stays between 250 and 750, keeping the region on the
    // picture.
    return {Module1::bounded_int((w - w / z) / 2), Module1::bounded_int((h - h / z) / 2)};
}

void scroll_hor(page_view& view, int value) {
    // The bar value is an offset from the picture centre, so a bar at 0 always centres the page on
    // that axis.
    view.pc_x = view.pic_x + value;
    update_visible_region(view);
}

void scroll_ver(page_view& view, int value) {
    view.pc_y = view.pic_y + value;
    update_visible_region(view);
}

void update_visible_region(page_view& view) {
    if (!view.has_page() || !(view.z_value > 0)) return;
    const double w = view.pdf_page.width();
    const double h = view.pdf_page.height();
    // The region is centred on the view centre: a 1000-wide picture at factor 2 with pc_x 600
    // gives p_x 350 and pw_width 500.
    view.p_x = view.pc_x - w / view.z_value / 2;
    view.p_y = view.pc_y - h / view.z_value / 2;
    view.pw_width = w / view.z_value;
    view.pw_height = h / view.z_value;
}

QPointF picture_point(const page_view& view, QPointF at, QSize canvas_size) {
    const double cw = canvas_size.width();
    const double ch = canvas_size.height();
    // An empty canvas maps every point to the region's top-left corner rather than dividing by
    // zero.
    if (cw <= 0 || ch <= 0) return {view.p_x, view.p_y};
    return {at.x() / cw * view.pw_width + view.p_x, at.y() / ch * view.pw_height + view.p_y};
}

page_layout layout_page(QPoint canvas_corner, QSize canvas_size, QRect hor, QRect ver) {
    const int l = canvas_corner.x();
    const int t = canvas_corner.y();
    const int w = canvas_size.width();
    const int h = canvas_size.height();
    page_layout layout;
    layout.canvas = QRect(l, t, w, h);
    // Both bars sit 5 pixels past the canvas's far edge and stretch to its width or height.
    layout.hor = QRect(hor.left(), t + h + 5, w, hor.height());
    layout.ver = QRect(l + w + 5, ver.top(), ver.width(), h);
    layout.frame = {QLine(l, t, l, t + h), QLine(l, t + h, l + w, t + h), QLine(l + w, t + h, l + w, t),
                    QLine(l + w, t, l, t)};
    return layout;
}
