#pragma once

#include "shared/page_view/page_view.h"

#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

// Measuring on a page viewer's picture: lengths read off the picture in the
// preferred unit, the click that fills the point rows, and the dragged box
// that gives the page's margins. No widgets: the window hands in positions and
// shows the texts.
namespace page_measure {

// The rows of the measure-mode popup and of the anchor popup.
enum mode_row { kOnePoint = 0, kDistance = 1, kCentre = 2, kMargins = 3 };
enum anchor_row { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };

// A picture-pixel length in the preferred unit at `resolution` dots per inch:
// converted as if it were points (and rounded there), then scaled by
// 72 / resolution, two decimals. `length_readout` shows the magnitude (sizes,
// distances); `position_readout` keeps a minus sign, so a point or a box edge
// beyond the page edge reads negative.
QString length_readout(double pixels, double resolution);
QString position_readout(double pixels, double resolution);

// The distances, in picture pixels, of the picture point under canvas point
// `at` from the four edges of the page (the whole picture, also the parts not
// on show).
struct page_distances {
    double left = 0, top = 0, right = 0, bottom = 0;
};
page_distances distances_at(const page_view& view, QPointF at, QSize canvas_size);

// The six texts of the point rows and the result row.
struct point_rows {
    QString px_1, py_1, px_2, py_2, px_3, py_3;
};

// A click on the page: fills the active point's row with the point's distances
// from the anchor corner (point 2 in margins mode from the bottom-right
// corner), moves point 2 up first when measuring successively, and computes
// the result row from the row texts. Returns the active point afterwards.
int measure_click(point_rows& rows, int c_point, int mode, int anchor, bool successive,
                  const page_distances& at, double resolution);

// The result row from the point rows' texts, by mode; margins mode leaves it.
void compute_result(point_rows& rows, int mode);

// The four margins of a box on the page, in the order left, top, right, bottom.
struct margins {
    QString left, top, right, bottom;
};

// The rubber-band box of margins mode, in window coordinates. The canvas
// rectangle counts its far column and row (left + width, top + height) as
// inside, one pixel past the canvas's last pixel.
class rubber_band {
public:
    // True when `at` lies in `canvas` with both far edges included.
    static bool inside(QPoint at, const QRect& canvas);
    // `at` held inside `canvas`.
    static QPoint clamp(QPoint at, const QRect& canvas);

    // Starts a box of size 0 at `at`.
    void press(QPoint at);
    // Follows the pointer, held inside `canvas`.
    void drag(QPoint at, const QRect& canvas);
    // Ends the box at `at` (held inside `canvas`) and returns it with its
    // corners in order: the press corner moves to the top-left one.
    QRect release(QPoint at, const QRect& canvas);

    // The four lines of the box so far: top, right, bottom, left for a box
    // dragged down and to the right.
    std::array<QLine, 4> lines() const;

    int o_x = 0, o_y = 0;
    int prev_x = 0, prev_y = 0;
    int drect_width = 0, drect_height = 0;
};

// The margins outside a box given by its top-left and bottom-right corners in
// window coordinates, on the canvas at `canvas`.
margins box_margins(const page_view& view, const QRect& canvas, QPoint top_left, QPoint bottom_right);

}  // namespace page_measure
