#pragma once

#include "photos/framing.h"

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

// Writing a framed photo at its print size, and the index of saved photos.
namespace photo_output {

// What a saved picture can be. The JPEG and PNG encoders refuse sides past
// their libraries' limits (libjpeg's 65500, libpng's default 1,000,000 on
// writing); and the output picture is made whole in memory at 4 bytes a
// pixel, so its pixels are held to a ceiling an ordinary desktop can give:
// 1 GiB, 268,435,456 pixels, room for A0 at 300 pixels per inch. A size
// past any of these is refused before a file is begun or a picture made.
inline constexpr double max_jpeg_side = 65500;
inline constexpr double max_png_side = 1000000;
inline constexpr qint64 max_picture_bytes = qint64(1) << 30;
inline constexpr qint64 bytes_per_pixel = 4;
inline constexpr qint64 max_picture_pixels = max_picture_bytes / bytes_per_pixel;

// Why a picture of `size` cannot be saved as JPEG (`jpeg`) or PNG: the
// message to show, naming the size, or "" when it can be.
QString size_refusal(framing::PixelSize size, bool jpeg);

// One photo to write: the frame of `picture` stretched onto `size` pixels,
// stored at `resolution` pixels per inch, as JPEG (quality 100) or PNG.
struct PhotoJob {
    QImage picture;
    framing::Frame frame;
    QSize size;
    qint64 resolution = 300;
    bool jpeg = true;
    QString path;
};

// The output picture: white where the frame reaches beyond the photo.
QImage framed_picture(const PhotoJob& job);

// Writes the photo; "" on success, else the message to show (a size that
// size_refusal refuses among them). A file already there is replaced only
// once the new one is complete.
QString write_photo(const PhotoJob& job);

// True when `path` names one of `protected_paths` (letter case ignored, so
// that no file system can make them the same file).
bool is_protected(const QString& path, const QStringList& protected_paths);

// An index name is a plain file name: not empty, no folder separator, not
// "." or "..".
bool is_plain_file_name(const QString& name);

}  // namespace photo_output

// The index file: one line per saved photo, the photo file's own name.
class index_file {
public:
    // Adds to the file at `path`, creating it when there is none: an index
    // name used again, in this run of the program or an earlier one, never
    // loses the lines written before. False when the file cannot be opened.
    bool open(const QString& path);
    bool is_open() const { return file_ && file_->isOpen(); }
    const QString& path() const { return path_; }
    // Adds one line and hands it to the disk; false when it cannot be written.
    bool add_line(const QString& line);
    void close();

private:
    std::unique_ptr<QFile> file_;
    QString path_;
};
