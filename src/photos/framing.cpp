/*
 * Works out which rectangle of a photo the preview shows and a save writes, the preview canvas
 * shape for a print size, and a print's size in pixels, and reads numbers and unit texts from
 * fields. crop_frame sizes the frame through fits_height and the zoom, places it from the anchor
 * column and row plus the pan, and then pulls its edges back toward the photo. Each function works
 * only from its arguments and keeps no state between calls.
 */
#include "photos/framing.h"

#include "shared/bounded_number.h"
#include "shared/units.h"

#include <cmath>

namespace framing {

namespace {

qint64 cut(double x) { return Module1::bounded_whole(x); }

// Under Auto the print's height-to-width ratio is compared with the photo's. For example, a 20 x
// 25 print (1.25) and a 4000 x 3000 photo (0.75) give true, so the frame spans the photo's height.
// Width gives false, and so does Auto with a print width of 0, which would otherwise be divided
// by.
bool fits_height(QSize photo, const FrameSettings& s) {
    if (s.fit == Fit::Height) return true;
    if (s.fit != Fit::Auto || s.print_width == 0) return false;
    return static_cast<double>(s.print_height) / static_cast<double>(s.print_width) >=
           static_cast<double>(photo.height()) / static_cast<double>(photo.width());
}

}  // namespace

std::optional<Frame> crop_frame(QSize photo, const FrameSettings& s) {
    if (photo.width() < 1 || photo.height() < 1 || s.canvas_width < 1 || s.canvas_height < 1 ||
        s.zoom <= -100) {
        return std::nullopt;
    }
    const qint64 w = photo.width();
    const qint64 h = photo.height();
    // The zoom divides both sides of the frame. A zoom of 100 gives z = 2 and halves the frame;
    // -50 gives 0.5 and doubles it past the photo. Zooms of -100 and below are refused above,
    // which keeps z positive.
    const double z = 1.0 + s.zoom / 100.0;
    Frame f;
    if (fits_height(photo, s)) {
        // The height fills the photo and the width keeps the canvas shape. For a 4000 x 3000 photo
        // on a 200 x 250 canvas at zoom 0, the height is 3000 and the width is 200 x (3000 / 250)
        // = 2400.
        f.height = cut(h / z);
        f.width = cut(s.canvas_width * (static_cast<double>(h) / s.canvas_height) / z);
    } else {
        f.width = cut(w / z);
        // With the width filling a 4000-wide photo on a 200 x 250 canvas, the height is 250 x
        // (4000 / 200) = 5000, which can be taller than the photo.
        f.height = cut(s.canvas_height * (static_cast<double>(w) / s.canvas_width) / z);
    }

    // Column 1 anchors left and 2 centres; 3 and any other value anchor right. pan_x is subtracted
    // in every case.
    switch (s.column) {
        case 1:
            f.left = -s.pan_x;
            break;
        case 2:
            f.left = cut(static_cast<double>(w - f.width) / 2.0 - s.pan_x);
            break;
        default:
            f.left = w - f.width - s.pan_x;
            break;
    }
    // The right edge is pulled in before the left is raised to 0. A frame 5000 wide in a 4000-wide
    // photo first gets left -1000 and then 0, so it reaches past the right edge.
    if (f.left + f.width > w) f.left = w - f.width;
    if (f.left < 0) f.left = 0;

    // Row 1 anchors the top and 2 centres; 3 and any other value anchor the bottom. pan_y is added
    // in every case.
    switch (s.row) {
        case 1:
            f.top = s.pan_y;
            break;
        case 2:
            f.top = cut(s.pan_y + static_cast<double>(h - f.height) / 2.0);
            break;
        default:
            f.top = s.pan_y + h - f.height;
            break;
    }
    // The order here is the reverse of the column's: top is raised to 0 first and then pulled up
    // to fit. A frame 5000 high in a 3000-high photo ends with top -2000.
    if (f.top < 0) f.top = 0;
    if (f.top + f.height > h) f.top = h - f.height;
    return f;
}

std::optional<QSize> preview_size(qint64 print_width, qint64 print_height) {
    if (print_width < 1 || print_height < 1) return std::nullopt;
    qint64 width = 0;
    qint64 height = 0;
    // A 20 x 25 print has ratio 0.8, which is not above 0.8, so the canvas is 250 high and 250 /
    // 25 x 20 = 200 wide. A 30 x 20 print gets 200 wide and 200 / 30 x 20 = 133.3, cut to 133
    // high.
    if (static_cast<double>(print_width) / static_cast<double>(print_height) > 0.8) {
        width = 200;
        height = cut(200.0 / print_width * print_height);
    } else {
        height = 250;
        width = cut(250.0 / print_height * print_width);
    }
    // A very thin print such as 1000 x 1 gives a height of 0.2, cut to 0, and so no size.
    if (width < 1 || height < 1) return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

qint64 whole_number(const QString& text) {
    const double v = Module1::leading_number(text);
    // NaN, infinities and magnitudes past 1e15 give 0 before any cut is made.
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    return cut(v);
}

PixelSize print_pixels(double width_mm, double height_mm, qint64 resolution) {
    const auto side = [resolution](double mm) {
        // For 210 mm at 300 pixels per inch, 210 / 25.4 x 300 = 2480.3, which becomes 2480.
        return std::trunc(mm / 25.4 * static_cast<double>(resolution));
    };
    return {side(width_mm), side(height_mm)};
}

qint64 resolution(const QString& text) { return Module1::bounded_whole(text); }

QString millimetre_text(const QString& text) {
    const QString trimmed = text.trimmed();
    // A bare unit, in any case and with surrounding spaces, gives an empty text.
    for (const char* unit : {"in", "mm", "cm"}) {
        if (trimmed.compare(QLatin1String(unit), Qt::CaseInsensitive) == 0) return QString();
    }
    // The unit is read from the last two characters. When they name no unit, name "pt", or include
    // whitespace, or when the text is shorter than 2 characters, the text is returned as typed.
    const QString suffix = text.right(2);
    const QString unit = Module1::unit_name(suffix);
    if (text.size() < 2 || unit.isEmpty() || unit == QLatin1String("pt") || suffix.trimmed().size() < 2)
        return text;
    // The number before the unit is converted to millimetres; "2in" gives 50.8.
    const double v = Module1::leading_number(text.left(text.size() - 2).trimmed());
    return Module1::format_mask(Module1::convert_length(v, unit, QStringLiteral("mm")));
}

}  // namespace framing
