#include "controls/page_view_paint.h"

#include "shared/bounded_number.h"
#include "shared/page_view/page_view.h"

#include <QPainter>

#include <cmath>

namespace {

int whole(double v) { return Module1::bounded_int(v); }

}  // namespace

void pdf_canvas_Paint(QPainter& g, page_view& view) {
    g.eraseRect(0, 0, whole(view.cmax_w), whole(view.cmax_h));
    const int w = whole(view.img_width);
    const int h = whole(view.img_height);
    if (w > 0 && h > 0) {
        g.fillRect(0, 0, w, h, Qt::white);
        g.setPen(Qt::black);
        g.drawRect(0, 0, w - 1, h - 1);
    }
    if (!view.has_page() || w <= 0 || h <= 0) return;

    update_visible_region(view);
    const QRectF source(whole(view.p_x), whole(view.p_y), whole(view.pw_width), whole(view.pw_height));
    if (source.isEmpty()) return;
    // A region that reaches past the picture (a scroll bar off centre after a
    // page change) draws only the part on the picture, where it would lie;
    // the rest stays white.
    const QRectF on_picture = source.intersected(QRectF(view.pdf_page.rect()));
    if (on_picture.isEmpty()) return;
    const double sx = w / source.width();
    const double sy = h / source.height();
    const QRectF target((on_picture.left() - source.left()) * sx, (on_picture.top() - source.top()) * sy,
                        on_picture.width() * sx, on_picture.height() * sy);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(target, view.pdf_page, on_picture);
}
