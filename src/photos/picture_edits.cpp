/*
 * Changes the pixels of 32-bit RGB pictures: 256-entry lookup tables for tone changes, a round
 * dab, flattening of read pictures, and turning. Tables are built once per setting and used by
 * apply, which first converts any other format through editable_picture, so every channel index is
 * 0..255. editable_picture and turned copy the picture's dots per metre, so a later save keeps its
 * density.
 */
#include "photos/picture_edits.h"

#include "shared/bounded_number.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace picture_edits {

namespace {

int clamp_component(double v) { return Module1::bounded_int(v, 0, 255); }

}  // namespace

ToneTable offset_table(int offset) {
    ToneTable table{};
    // An offset of 40 maps 10 to 50 and 230 to 255.
    for (int v = 0; v < 256; ++v) table[v] = clamp_component(static_cast<double>(v) + offset);
    return table;
}

ToneTable contrast_table(int c) {
    // A c of 0 gives factor 1, which leaves every tone unchanged. A c of 128 gives 259 x 383 /
    // (255 x 131) = 2.97, so 200 becomes 2.97 x 72 + 128 = 341.8, kept at 255. A c of -255 gives
    // factor 0, which sends every tone to 128. A c of 259 would divide by zero, and the sliders
    // stop at ±255.
    const double factor = (259.0 * (c + 255.0)) / (255.0 * (259.0 - c));
    ToneTable table{};
    for (int v = 0; v < 256; ++v) table[v] = clamp_component(std::trunc(factor * (v - 128.0) + 128.0));
    return table;
}

ToneTable invert_table() {
    ToneTable table{};
    for (int v = 0; v < 256; ++v) table[v] = 255 - v;
    return table;
}

void apply(QImage& picture, const ToneTable& red, const ToneTable& green, const ToneTable& blue) {
    // Any other format is replaced by a converted copy before scanLine is read as QRgb values.
    if (picture.format() != QImage::Format_RGB32) picture = editable_picture(picture);
    for (int y = 0; y < picture.height(); ++y) {
        // In RGB32 each pixel is one QRgb. The non-const scanLine detaches shared image data, so
        // other copies of the picture are not changed.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x];
            // qRgb sets alpha to 255, so every pixel stays opaque.
            line[x] = qRgb(red[qRed(p)], green[qGreen(p)], blue[qBlue(p)]);
        }
    }
}

int paint_dab(QImage& picture, QPoint centre, qint64 radius, QColor colour) {
    const QRect inside = picture.rect();
    const QRgb rgb = colour.rgb();
    if (radius <= 0) {
        if (!inside.contains(centre)) return 0;
        picture.setPixel(centre, rgb);
        return 1;
    }
    int painted = 0;
    // Only the part of the disc that can meet the picture is walked.
    // Beyond this radius the whole picture is covered already.
    const qint64 reach = 2LL * (std::max(picture.width(), picture.height()) +
                                std::max(std::abs(centre.x()), std::abs(centre.y()))) +
                         2;
    const qint64 r = std::min<qint64>(radius, reach);
    for (qint64 i = -r; i <= r; ++i) {
        const qint64 x = centre.x() + i;
        if (x < 0 || x >= picture.width()) continue;
        // s is the disc's half-height in column i. With r = 5 and i = 3, sqrt(25 - 9) = 4, so rows
        // -4..4 are painted.
        const qint64 s = Module1::bounded_whole(std::sqrt(static_cast<double>(r * r - i * i)), 0, r);
        // j starts no lower than -centre.y(), so rows above the picture are not walked. The loop
        // stops at the first row past the bottom.
        for (qint64 j = std::max<qint64>(-s, -centre.y()); j <= s; ++j) {
            const qint64 y = centre.y() + j;
            if (y >= picture.height()) break;
            if (y < 0) continue;
            picture.setPixel(static_cast<int>(x), static_cast<int>(y), rgb);
            ++painted;
        }
    }
    return painted;
}

QImage editable_picture(const QImage& read) {
    if (read.isNull()) return {};
    // Without alpha, a format conversion is enough. With alpha, the picture is painted over white,
    // so transparent parts become white rather than their hidden colour.
    if (!read.hasAlphaChannel()) return read.convertToFormat(QImage::Format_RGB32);
    QImage flat(read.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    flat.setDotsPerMeterX(read.dotsPerMeterX());
    flat.setDotsPerMeterY(read.dotsPerMeterY());
    QPainter painter(&flat);
    painter.drawImage(0, 0, read);
    return flat;
}

QImage turned(const QImage& picture, double degrees) {
    if (picture.isNull() || !std::isfinite(degrees)) return picture;
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
        // Right angles: QTransform keeps them exact, and QImage moves pixels without resampling.
        const int quarter = Module1::bounded_int(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0), 0, 3);
        QImage result = quarter == 0 ? picture : picture.transformed(QTransform().rotate(90.0 * quarter));
        result.setDotsPerMeterX(picture.dotsPerMeterX());
        result.setDotsPerMeterY(picture.dotsPerMeterY());
        // The conversion makes the result RGB32 whatever format transformed returned.
        return result.convertToFormat(QImage::Format_RGB32);
    }
    QTransform turn;
    turn.rotate(degrees);
    // The box is the bounding rectangle of the turned picture. A 100 x 100 picture at 45 degrees
    // gives about 141.42, which becomes 142.
    const QRectF box = turn.mapRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
    // Subtracting 1e-6 stops rounding noise such as 100.0000001 from adding a pixel; each side is
    // at least 1.
    const QSize size(Module1::bounded_int(std::ceil(box.width() - 1e-6), 1),
                     Module1::bounded_int(std::ceil(box.height() - 1e-6), 1));
    QImage result(size, QImage::Format_RGB32);
    result.fill(Qt::white);
    result.setDotsPerMeterX(picture.dotsPerMeterX());
    result.setDotsPerMeterY(picture.dotsPerMeterY());
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter moves to the output's centre and turns there, and the picture is drawn centred
    // on that point, so it turns about its own centre.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-picture.width() / 2.0, -picture.height() / 2.0), picture);
    return result;
}

}  // namespace picture_edits
