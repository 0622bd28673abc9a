#pragma once

#include <QString>

// Naming and clearing the file a run writes beside its input.
namespace output_files {

// The input's file name up to its first ".pdf", letter case ignored (the
// whole name when it holds none): "Scan.PDF" gives "Scan", "a.pdf.old.pdf"
// gives "a".
QString name_stem(const QString& input);

// The output beside `input`: its name stem followed by `suffix`, such as
// "_ups.pdf". So Job.pdf and Job.PDF give Job_ups.pdf and scan gives
// scan_ups.pdf.
QString output_path(const QString& input, const QString& suffix);

// Removes an earlier output at `path` (a link to nowhere included, so that
// the new file is never written through it). "" when nothing of that name is
// left; otherwise the run's message "Unable to delete existing <name>", a
// carriage return and "I/O Error Code : <the platform's error code>", and
// whatever is there stays untouched.
QString remove_existing_output(const QString& path);

}  // namespace output_files
