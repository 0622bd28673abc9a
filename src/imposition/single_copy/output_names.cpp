#include "imposition/single_copy/output_names.h"

#include "shared/output_files.h"

#include <QDir>
#include <QFileInfo>

namespace single_copy_writer {

QString single_output_path(const QString& pdf_in) {
    return output_files::output_path(pdf_in, QStringLiteral("_single.pdf"));
}

QString stack_folder_path(const QString& pdf_in) {
    const QFileInfo in(pdf_in);
    return in.dir().filePath(QStringLiteral("Variable Pages from ") + in.completeBaseName());
}

QString stack_file_path(const QString& folder, const QString& pdf_in, int number) {
    return QDir(folder).filePath(output_files::name_stem(pdf_in) + QLatin1Char('_') + QString::number(number) +
                                 QStringLiteral(".pdf"));
}

}  // namespace single_copy_writer
