/*
 * Lists photo files in a folder, shows folders as short text, and names a saved photo from the
 * output-type choice. Every extension test goes through name_extension, which looks only at the
 * text after the last dot. output_name relies on writes_jpeg, so a saved name and its encoding
 * always agree.
 */
#include "photos/photo_files.h"

#include <QDir>
#include <QFileInfo>

namespace photo_files {

QString name_extension(const QString& name) {
    // Only the last dot counts: "a.tar.gz" gives "gz", and ".png" gives "png".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString name_without_extension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QStringList list_photos(const QString& folder) {
    static const QStringList listed{QStringLiteral("jpg"), QStringLiteral("tif"), QStringLiteral("png")};
    const QDir dir(folder);
    QStringList photos;
    // Hidden and system entries are included, "." and ".." are left out, and the order is left to
    // the file system.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& entry : entries) {
        if (listed.contains(name_extension(entry), Qt::CaseInsensitive)) photos << dir.filePath(entry);
    }
    return photos;
}

QString folder_display_text(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(folder));
    const QString name = info.fileName();
    const QDir parent = info.dir();
    const QString parent_name = QFileInfo(parent.absolutePath()).fileName();
    // A root such as "/" has an empty name and is shown as its absolute path. A folder whose
    // parent has an empty name is shown by its own name alone.
    if (name.isEmpty() || parent_name.isEmpty()) return name.isEmpty() ? info.absoluteFilePath() : name;
    return name + QStringLiteral(" on ") + parent_name;
}

// Items -1 and 2, and any other value, give false and so PNG.
bool writes_jpeg(int selected_item, const QString& photo_name) {
    if (selected_item == 1) return true;
    if (selected_item != 0) return false;
    const QString extension = name_extension(photo_name);
    return extension.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String("tif"), Qt::CaseInsensitive) == 0;
}

QString output_name(int selected_item, const QString& photo_name) {
    return name_without_extension(photo_name) +
           (writes_jpeg(selected_item, photo_name) ? QStringLiteral(".jpg") : QStringLiteral(".png"));
}

}  // namespace photo_files
