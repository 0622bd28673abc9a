#pragma once

#include <QString>

#include <optional>

struct SingleCopyJob;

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

// The stack size, when the job is split: the whole part of the typed
// `pages_per_stack`, at least 1. Anything below 1 counts as an empty field.
std::optional<int> stack_size(const std::optional<double>& typed);

// What a run of `job` on `pdf_in` writes: the stack folder when the job is
// split, else `<stem>_single.pdf`.
QString run_output(const SingleCopyJob& job, const QString& pdf_in);

}  // namespace single_copy_writer
