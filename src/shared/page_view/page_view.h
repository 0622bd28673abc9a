#pragma once

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>

// The display geometry of a page viewer: one page rendered to a picture,
// fitted into a fixed box on the window, magnified 1 to 10 times and scrolled.
// Zooming and scrolling never render again; they only choose which part of the
// picture (the visible region) is stretched over the page canvas. Both page
// viewers of the program (the PDF view window and the variable-data preview)
// keep one of these; only the fit box differs between them.
//
// Picture pixels: the unit of the rendered picture, 72 / resolution points.
// Canvas pixels: the unit of the page canvas, from its top-left corner.
struct page_view {
    // The fit box, in canvas pixels: the largest the page may be shown.
    double cmax_w = 0, cmax_h = 0;
    // The displayed page in canvas pixels (the fit, not truncated).
    double img_width = 0, img_height = 0;
    // The picture's size in picture pixels, as the last fit saw it.
    double pdf_width = 0, pdf_height = 0;
    // The zoom factor: 1 shows the whole page; 0 until the first page.
    double z_value = 0;
    // The picture centre, the origin of the scroll bars.
    double pic_x = 0, pic_y = 0;
    // The view centre: the picture point shown at the middle of the canvas.
    double pc_x = 0, pc_y = 0;
    // The visible region's top-left corner and size, in picture pixels.
    double p_x = 0, p_y = 0;
    double pw_width = 0, pw_height = 0;

    // The page on show, and the resolution (dots per inch) it was rendered
    // at: every length read off the picture is scaled by this resolution, not
    // by whatever the resolution field holds by the time of the click.
    QImage pdf_page;
    double page_res = 0;

    bool has_page() const { return !pdf_page.isNull() && page_res > 0; }
};

// A fresh view with its fit box.
page_view make_page_view(double cmax_w, double cmax_h);

// Takes a newly rendered page: keeps the picture and its resolution, fits it
// into the fit box, resets the zoom factor to 1, centres the view and sets the
// visible region to the whole picture. Returns the canvas size the page now
// needs (the fit truncated to whole pixels).
QSize scale_pic(page_view& view, const QImage& picture, double resolution);

// The ranges of the two scroll bars at a zoom factor: each runs from -max to
// max picture pixels around the picture centre, so the view can move by half
// of the hidden part of the picture.
struct scroll_ranges {
    int hor_max = 0;
    int ver_max = 0;
};
// Applies a zoom slider value (100 to 1000 percent): sets the factor and the
// visible region around the picture centre, and returns the scroll ranges
// for it. The caller puts both scroll bars back to 0 before it applies them.
scroll_ranges zoom_to(page_view& view, int slider_value);

// A scroll bar's value as an offset of the view centre from the picture centre.
void scroll_hor(page_view& view, int value);
void scroll_ver(page_view& view, int value);

// Recomputes the visible region from the view centre and the zoom factor; the
// paint does this before it draws, and so does every change of the view. Does
// nothing while there is no page.
void update_visible_region(page_view& view);

// The picture point that canvas point `at` shows, on a canvas of `canvas_size`
// whole pixels.
QPointF picture_point(const page_view& view, QPointF at, QSize canvas_size);

// Where the page canvas, its scroll bars and its frame lie on the window once
// the canvas has its new size. The canvas keeps its top-left corner; the
// horizontal bar keeps its left and height, the vertical bar its top and
// width. Frame lines run left, bottom, right, top.
struct page_layout {
    QRect canvas;
    QRect hor;
    QRect ver;
    std::array<QLine, 4> frame;
};
page_layout layout_page(QPoint canvas_corner, QSize canvas_size, QRect hor, QRect ver);
