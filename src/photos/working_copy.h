#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The private copy of the current photo that turns and adjustments work on,
// so that the operator's own photo file is only ever read. It lives in a
// temporary folder of its own, is renewed from the photo whenever a photo
// becomes current or is restored, and goes with the folder when discarded.
class working_copy {
public:
    // Copies `source` byte for byte into the private folder, replacing the
    // previous copy; false (the previous copy kept) when the folder or the
    // copy cannot be made.
    bool take(const QString& source);
    // True while a copy is held.
    bool held() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }

    // The picture in the copy, read by its content whatever its name says;
    // null when it cannot be read.
    QImage read() const;
    // Puts `picture` into the copy, losslessly; false when it cannot be written.
    bool replace(const QImage& picture);

    // Removes the copy and the private folder.
    void discard();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

// Reads a picture file by its content, in 32-bit RGB with its resolution;
// null when the file is no readable picture. `source_depth` receives the
// bit depth the file gave.
QImage read_picture(const QString& path, int* source_depth = nullptr);
