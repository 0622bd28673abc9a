/*
 * Keeps a private copy of the current photo, named "photo", in a temporary folder made on first
 * use. take() copies a source in, read() decodes the copy, and replace() writes a picture over it
 * as PNG. discard() forgets the path and drops the QTemporaryDir, which removes its folder by
 * default.
 */
#include "photos/working_copy.h"

#include "photos/picture_edits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

QImage read_picture(const QString& path, int* source_depth) {
    QImageReader reader(path);
    // The format is taken from the content, so the extensionless copy can be read. The stored
    // orientation is not applied.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QImage read = reader.read();
    if (source_depth) *source_depth = read.isNull() ? 0 : read.depth();
    return picture_edits::editable_picture(read);
}

bool working_copy::take(const QString& source) {
    if (!folder_ || !folder_->isValid()) {
        folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/photo-work-XXXXXX"));
        if (!folder_->isValid()) {
            folder_.reset();
            return false;
        }
    }
    // A copy that fails halfway leaves the copy held before in place.
    const QString copy = folder_->filePath(QStringLiteral("photo"));
    const QString fresh = folder_->filePath(QStringLiteral("photo.new"));
    QFile::remove(fresh);
    // A stale "photo.new" from an earlier failed attempt is removed before copying.
    if (!QFileInfo(source).isFile() || !QFile::copy(source, fresh)) return false;
    // The copy is ours to rewrite, whatever the source's permissions were.
    QFile::setPermissions(fresh, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(copy);
    if (!QFile::rename(fresh, copy)) {
        // The old copy is already removed at this point, so the path is cleared.
        path_.clear();
        return false;
    }
    path_ = copy;
    return true;
}

QImage working_copy::read() const { return held() ? read_picture(path_) : QImage(); }

bool working_copy::replace(const QImage& picture) {
    if (!held() || picture.isNull()) return false;
    // QSaveFile writes aside and only replaces the copy on commit(), so a failed write keeps the
    // copy held before.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void working_copy::discard() {
    path_.clear();
    folder_.reset();
}
