#pragma once

#include <QString>

class PdfEngine;

// Naming the file a run writes beside its input, and replacing an earlier
// output only once the new one is complete.
//
// A run asks replace_refusal() before it does anything else, makes its
// document in the engine, and ends it with write_output() or drop_output().
// Nothing in between touches an earlier output: the engine writes the new
// file under a temporary name beside it and renames it into place only when
// every byte is on disk. So a refused, declined or failed run leaves
// yesterday's output exactly as it was, and no temporary file behind.
namespace output_files {

// The input's file name up to its first ".pdf", letter case ignored (the
// whole name when it holds none): "Scan.PDF" gives "Scan", "a.pdf.old.pdf"
// gives "a".
QString name_stem(const QString& input);

// The output beside `input`: its name stem followed by `suffix`, such as
// "_ups.pdf". So Job.pdf and Job.PDF give Job_ups.pdf and scan gives
// scan_ups.pdf.
QString output_path(const QString& input, const QString& suffix);

// "Unable to delete existing <name of path>", a carriage return and
// "I/O Error Code : <code>": the run's message for an earlier output that
// cannot be replaced.
QString delete_refusal(const QString& path, int code);

// Whether a run may go on to write `path`; nothing is touched. "" when
// nothing is there, or when an earlier file there can be replaced. Otherwise
// the delete_refusal() message: a folder stands there (a folder is never
// removed in place of an output file), or the folder that holds an earlier
// output does not let it be replaced.
QString replace_refusal(const QString& path);

// Removes an earlier output at `path` at once (a link to nowhere included):
// "" when nothing of that name is left, otherwise the delete_refusal()
// message, and whatever is there stays. A run that can still stop after this
// would lose yesterday's output; new runs use replace_refusal() and
// write_output() instead.
QString remove_existing_output(const QString& path);

// Ends the engine's output document: writes it to `path` (given to
// CreateNewPDF), replacing an earlier file there only once the new one is
// complete, and frees the engine. "" when written; otherwise the
// file_messages::output_refused() message, and whatever was at `path` stays as
// it was.
QString write_output(PdfEngine& engine, const QString& path);

// Ends a run that stops early: the engine's document is dropped unwritten,
// and whatever is at its path stays as it was.
void drop_output(PdfEngine& engine);

}  // namespace output_files
