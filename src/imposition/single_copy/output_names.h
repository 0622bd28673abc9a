#pragma once

#include <QString>

namespace single_copy_writer {

// `<stem>_single.pdf` beside the input, the stem being the input's name up
// to its first ".pdf" (output_files::name_stem).
QString single_output_path(const QString& pdf_in);

// The stack folder beside the input: "Variable Pages from " + the input's
// name without its last extension ("Report.final.pdf" gives "Variable Pages
// from Report.final").
QString stack_folder_path(const QString& pdf_in);

// Stack file `number` (from 1) in `folder`: `<stem>_<number>.pdf`.
QString stack_file_path(const QString& folder, const QString& pdf_in, int number);

}  // namespace single_copy_writer
