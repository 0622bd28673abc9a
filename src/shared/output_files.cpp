#include "shared/output_files.h"

#include "engine/pdf_engine.h"
#include "shared/file_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

namespace output_files {

QString name_stem(const QString& input) {
    const QString name = QFileInfo(input).fileName();
    const qsizetype at = name.indexOf(QLatin1String(".pdf"), 0, Qt::CaseInsensitive);
    return at < 0 ? name : name.left(at);
}

QString output_path(const QString& input, const QString& suffix) {
    return QFileInfo(input).dir().filePath(name_stem(input) + suffix);
}

QString delete_refusal(const QString& path, int code) {
    return QStringLiteral("Unable to delete existing ") + QFileInfo(path).fileName() + QLatin1Char('\r') +
           QStringLiteral("I/O Error Code : ") + QString::number(code);
}

QString replace_refusal(const QString& path) {
    const QFileInfo old(path);
    // A link is replaced itself, never written through, so only what the name
    // holds counts; a link to a folder is no folder here.
    if (!old.exists() && !old.isSymLink()) return QString();
    if (old.isDir() && !old.isSymLink()) return delete_refusal(path, EISDIR);
    // The new file is renamed over the old one, which takes a folder that
    // may be written to, whatever the old file's own permissions.
    const QByteArray folder = QFile::encodeName(old.absolutePath());
    errno = 0;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return delete_refusal(path, errno != 0 ? errno : EACCES);
    return QString();
}

QString remove_existing_output(const QString& path) {
    const QFileInfo old(path);
    if (!old.exists() && !old.isSymLink()) return QString();
    // A folder is never removed in place of an output file.
    if (old.isDir() && !old.isSymLink()) return delete_refusal(path, EISDIR);
    errno = 0;
    if (::unlink(QFile::encodeName(path).constData()) == 0) return QString();
    return delete_refusal(path, errno != 0 ? errno : EIO);
}

QString write_output(PdfEngine& engine, const QString& path) {
    const QString refused = engine.CloseFile() >= 0
                                ? QString()
                                : file_messages::output_refused(engine, QFileInfo(path).fileName());
    engine.FreePDF();
    return refused;
}

void drop_output(PdfEngine& engine) { engine.FreePDF(); }

}  // namespace output_files
