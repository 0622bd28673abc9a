#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <array>

// What the photo window does to the pixels of a picture: tone tables for
// brightness, contrast, colour balance and inversion, the round touch-up dab,
// and turning. Pictures are 32-bit RGB (editable_picture makes them so).
namespace picture_edits {

using ToneTable = std::array<int, 256>;

// v + offset, kept within 0..255 (brightness and each colour balance).
ToneTable offset_table(int offset);
// (259 (c + 255)) / (255 (259 - c)) x (v - 128) + 128, cut toward zero,
// kept within 0..255; c from -255 to 255.
ToneTable contrast_table(int c);
// 255 - v.
ToneTable invert_table();

// Puts the red, green and blue of every pixel through their tables.
void apply(QImage& picture, const ToneTable& red, const ToneTable& green, const ToneTable& blue);
inline void apply(QImage& picture, const ToneTable& all) { apply(picture, all, all, all); }

// Paints the pixels within `radius` of `centre` (i^2 + j^2 <= r^2) in
// `colour`; a radius of 0 or less paints the one pixel. Pixels outside the
// picture are left alone. Answers the number of pixels painted.
int paint_dab(QImage& picture, QPoint centre, qint64 radius, QColor colour);

// The picture in 32-bit RGB with its resolution kept; transparent parts lie
// on white.
QImage editable_picture(const QImage& read);

// The picture turned clockwise by `degrees` about its centre into the box
// that holds the whole turned picture: 90 gives H x W, 180 keeps W x H.
// Turns by multiples of 90 move pixels exactly; other angles leave the
// corners the picture does not cover white.
QImage turned(const QImage& picture, double degrees);

}  // namespace picture_edits
