#include "uninstaller/installation_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace installation_files {

QString data_folder(const QString& product_name) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    return QDir(base).filePath(product_name);
}

const QStringList& removed_files() {
    static const QStringList names{QStringLiteral("defaults.txt"), QStringLiteral("pref.txt")};
    return names;
}

outcome remove(const QString& folder) {
    outcome result;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return result;
    result.found = true;

    const QDir dir(folder);
    for (const QString& name : removed_files()) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // A dangling link counts as present: it is deleted like a file.
        if (!info.exists() && !info.isSymLink()) continue;
        // Checked afterwards rather than by the call's result, so that what
        // is reported is what is left on disk.
        QFile::remove(path);
        const QFileInfo after(path);
        if (after.exists() || after.isSymLink()) result.kept.append(QDir::toNativeSeparators(path));
    }
    // Removes only an empty folder; the start PDF keeps it, as intended.
    QDir().rmdir(folder);
    return result;
}

}  // namespace installation_files
