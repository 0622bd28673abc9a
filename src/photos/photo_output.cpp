/*
 * Checks whether a pixel size can be encoded, paints a photo's frame onto a white picture of that
 * size, and writes it as JPEG or PNG; it also checks paths and index names and appends to the
 * index file. write_photo runs size_refusal before framed_picture, so an oversized picture is
 * never allocated. It then writes through QSaveFile, so a file already there changes only on
 * commit. index_file keeps at most one open QFile, and open closes any earlier one first.
 */
#include "photos/photo_output.h"

#include "photos/resize_photos_messages.h"
#include "shared/bounded_number.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace photo_output {

QString size_refusal(framing::PixelSize size, bool jpeg) {
    // Written so that a NaN side counts as too small.
    if (!(size.width >= 1 && size.height >= 1))
        return photo_messages::output_too_small(size.width, size.height);
    // A 2480 x 3508 PNG passes both side limits, and its 8,699,840 pixels are under 268,435,456,
    // so the answer is "". A JPEG 70000 pixels wide is refused here by its side.
    const double side = jpeg ? max_jpeg_side : max_png_side;
    if (size.width > side || size.height > side) {
        return photo_messages::output_too_large_for_type(
            size.width, size.height, jpeg ? QStringLiteral("JPEG") : QStringLiteral("PNG"), side);
    }
    // Both sides are at most a million here, so the product is exact.
    if (size.width * size.height > static_cast<double>(max_picture_pixels)) {
        return photo_messages::output_too_large(size.width, size.height, max_picture_pixels);
    }
    return QString();
}

QImage framed_picture(const PhotoJob& job) {
    // A failed allocation leaves a null picture, which write_photo reports as a lack of memory.
    QImage out(job.size, QImage::Format_RGB32);
    if (out.isNull()) return out;
    out.fill(Qt::white);
    // The encoder writes the density from these: r / 0.0254 dots per metre
    // round back to exactly r dots per inch.
    const int dots_per_metre = Module1::bounded_int(std::round(static_cast<double>(job.resolution) / 0.0254));
    // At 300 pixels per inch, 300 / 0.0254 = 11811.02 rounds to 11811.
    out.setDotsPerMeterX(dots_per_metre);
    out.setDotsPerMeterY(dots_per_metre);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame rectangle, in photo pixels, is scaled onto the whole output. The output's shape
    // comes from job.size, not from the frame.
    painter.drawImage(QRectF(0, 0, job.size.width(), job.size.height()), job.picture,
                      QRectF(job.frame.left, job.frame.top, job.frame.width, job.frame.height));
    return out;
}

QString write_photo(const PhotoJob& job) {
    const QString name = QFileInfo(job.path).fileName();
    const QString refusal = size_refusal({double(job.size.width()), double(job.size.height())}, job.jpeg);
    if (!refusal.isEmpty()) return refusal;
    const QImage out = framed_picture(job);
    if (out.isNull()) return QStringLiteral("Not enough memory to make ") + name + QStringLiteral(".");
    QSaveFile file(job.path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Unable to write ") + name + QStringLiteral("\n") + file.errorString();
    }
    QImageWriter writer(&file, job.jpeg ? "jpeg" : "png");
    if (job.jpeg) writer.setQuality(100);
    if (!writer.write(out)) {
        // Cancelling drops the partly written temporary file, so any file already at the path
        // stays as it was.
        file.cancelWriting();
        return QStringLiteral("Unable to write ") + name + QStringLiteral("\n") + writer.errorString();
    }
    // The new file replaces the path only here; a failed commit leaves the old file.
    if (!file.commit()) {
        return QStringLiteral("Unable to write ") + name + QStringLiteral("\n") + file.errorString();
    }
    return QString();
}

// Two tests are made: absolute paths compared with case ignored, and canonical paths, which
// resolve links. The canonical test is skipped when `path` does not exist, because its canonical
// path is then empty.
bool is_protected(const QString& path, const QStringList& protected_paths) {
    const QString target = QFileInfo(path).absoluteFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const QString& p : protected_paths) {
        const QFileInfo info(p);
        if (info.absoluteFilePath().compare(target, Qt::CaseInsensitive) == 0) return true;
        if (!canonical.isEmpty() && info.canonicalFilePath() == canonical) return true;
    }
    return false;
}

bool is_plain_file_name(const QString& name) {
    // Names made only of whitespace are rejected, as are names holding a NUL character.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace photo_output

// Any open file is closed first. On failure file_ is reset, so is_open answers false.
bool index_file::open(const QString& path) {
    close();
    file_ = std::make_unique<QFile>(path);
    // Append keeps the lines already in the file, and Text mode lets the platform write its own
    // line ending.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Append)) {
        file_.reset();
        return false;
    }
    path_ = path;
    return true;
}

bool index_file::add_line(const QString& line) {
    if (!is_open()) return false;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // A short write or a failed flush gives false. The flush hands each line on at once, so lines
    // written before a crash are kept.
    return file_->write(bytes) == bytes.size() && file_->flush();
}

// path_ is left as it was, so path() still names the last file opened.
void index_file::close() {
    if (file_) file_->close();
    file_.reset();
}
