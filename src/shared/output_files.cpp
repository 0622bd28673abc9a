#include "shared/output_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace output_files {

QString name_stem(const QString& input) {
    const QString name = QFileInfo(input).fileName();
    const qsizetype at = name.indexOf(QLatin1String(".pdf"), 0, Qt::CaseInsensitive);
    return at < 0 ? name : name.left(at);
}

QString output_path(const QString& input, const QString& suffix) {
    return QFileInfo(input).dir().filePath(name_stem(input) + suffix);
}

QString remove_existing_output(const QString& path) {
    const QFileInfo old(path);
    if (!old.exists() && !old.isSymLink()) return QString();
    errno = 0;
    if (std::remove(QFile::encodeName(path).constData()) == 0) return QString();
    const int code = errno != 0 ? errno : -1;
    return QStringLiteral("Unable to delete existing ") + old.fileName() + QLatin1Char('\r') +
           QStringLiteral("I/O Error Code : ") + QString::number(code);
}

}  // namespace output_files
