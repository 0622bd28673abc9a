#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class PdfEngine;

// The document a page viewer keeps open in the engine between events: a
// document held in memory that shows the chosen PDF's pages as they stand,
// rendered one page at a time from the file. One engine holds one document,
// so the viewer closes it before another file and when its window closes.
namespace viewer_document {

struct load_result {
    bool ok = false;
    int page_count = 0;
    // What to tell the operator when the file cannot be viewed.
    QString message;
};

// Opens `path` as a new memory document of its pages. Nothing of a page is
// read beyond its size until it is shown. A file the engine cannot open, or
// one without pages, leaves no document behind.
load_result load(PdfEngine& engine, const QString& path);

// Finishes and releases the viewer document.
void close(PdfEngine& engine);

// The select button's caption for a loaded document.
QString loaded_caption(int page_count);

// The picture size of a page of w x h points at `resolution` dots per inch:
// trunc(r / 72 x w) by trunc(r / 72 x h), the two swapped for a page turned
// by 90 or 270 degrees. Empty when that gives no pixel or more than the
// engine renders.
QSize picture_size(double width, double height, int orientation, double resolution);

// The largest picture, in pixels, the engine renders.
inline constexpr double kMaxPicturePixels = 400e6;

struct render_result {
    QImage picture;
    // Empty when the picture was rendered.
    QString message;
};

// Page `page` of the viewer document of `path` at its own size and
// `resolution`. A resolution that gives no pixel or too many is refused
// without rendering; a page without size, or whose content cannot be read,
// is refused with the page's message. `on_show`, when given, is the picture the new one
// replaces: it is let go just before the page is drawn, never for a page
// refused, so that the two are not held at once.
render_result render_page(PdfEngine& engine, const QString& path, int page, double resolution,
                          QImage* on_show = nullptr);

}  // namespace viewer_document
