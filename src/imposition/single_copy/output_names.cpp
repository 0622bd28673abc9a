/*
 * Derives the paths a single-copy run writes: one _single.pdf beside the input, or, when the job
 * is split into stacks, a folder beside it holding one numbered file per stack. run_output picks
 * between them by stack_size.
 */
#include "imposition/single_copy/output_names.h"

#include "imposition/single_copy/single_copy_job.h"
#include "shared/bounded_number.h"
#include "shared/output_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace single_copy_writer {

QString single_output_path(const QString& pdf_in) {
    return output_files::output_path(pdf_in, QStringLiteral("_single.pdf"));
}

QString stack_folder_path(const QString& pdf_in) {
    const QFileInfo in(pdf_in);
    return in.dir().filePath(QStringLiteral("Variable Pages from ") + in.completeBaseName());
}

QString stack_file_path(const QString& folder, const QString& pdf_in, int number) {
    return QDir(folder).filePath(output_files::name_stem(pdf_in) + QLatin1Char('_') +
                                 QString::number(number) + QStringLiteral(".pdf"));
}

std::optional<int> stack_size(const std::optional<double>& typed) {
    // The negated test also treats a value that is not a number as an empty field; 0.5 gives no
    // split, and 2.7 gives stacks of 2.
    if (!typed || !(*typed >= 1)) return std::nullopt;
    return Module1::bounded_int(*typed, 1);
}

QString run_output(const SingleCopyJob& job, const QString& pdf_in) {
    return stack_size(job.pages_per_stack) ? stack_folder_path(pdf_in) : single_output_path(pdf_in);
}

}  // namespace single_copy_writer
