#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>

// The arithmetic of framing a photo: which rectangle of it the preview shows
// and a save writes, the preview's shape for a print size, and the pixel size
// of a print at a resolution. Every cut to a whole number goes toward zero.
namespace framing {

// The rule that sizes the frame: it spans the photo's width, its height, or
// the height when the print is relatively taller than the photo (Auto).
enum class Fit { Width, Height, Auto };

struct FrameSettings {
    qint64 print_width = 20;  // whole millimetres, as last applied to the preview
    qint64 print_height = 25;
    int canvas_width = 200;
    int canvas_height = 250;
    Fit fit = Fit::Width;
    int row = 2;     // anchor row: 1 top, 2 centre, 3 bottom
    int column = 2;  // anchor column: 1 left, 2 centre, 3 right
    int zoom = 0;    // above -100
    int pan_x = 0;   // subtracted from the left edge
    int pan_y = 0;   // added to the top edge
};

// Left, top, width and height in pixels of the photo; left and top may be
// negative and the frame may reach beyond the photo.
struct Frame {
    qint64 left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Frame&) const = default;
};

// The frame for a photo of `photo` size; nullopt when the settings leave it
// undefined (a zoom of -100 or below, an empty canvas or photo).
std::optional<Frame> crop_frame(QSize photo, const FrameSettings& settings);

// The preview canvas for a print size in whole millimetres: 200 pixels wide
// when the print is wider than 4 : 5, else 250 high; nullopt when a side
// would be under 1 pixel or the print size is under 1 mm.
std::optional<QSize> preview_size(qint64 print_width, qint64 print_height);

// The whole number a field's text begins with, its fraction dropped (0 when
// it begins with none).
qint64 whole_number(const QString& text);

// A print's size in pixels: whole numbers, cut toward zero. Held as doubles
// so that an absurd print size or resolution is still named truly instead of
// overflowing; whether a picture can have that size is the saver's question.
struct PixelSize {
    double width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The pixel size of a print of `width_mm` x `height_mm` at `resolution`
// pixels per inch (each side divided by 25.4 first, then multiplied).
PixelSize print_pixels(double width_mm, double height_mm, qint64 resolution);

// The resolution a field's text gives: the whole number it begins with,
// however large (held within 64 bits).
qint64 resolution(const QString& text);

// A print-size text with a trailing "in", "mm" or "cm" (any case) turned
// into millimetres with two decimals; the unit alone gives ""; every other
// text comes back unchanged.
QString millimetre_text(const QString& text);

}  // namespace framing
