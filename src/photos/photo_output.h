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

// Writes the photo; "" on success, else the message to show. A file
// already there is replaced only once the new one is complete.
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
