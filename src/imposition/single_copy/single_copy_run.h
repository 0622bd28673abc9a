#pragma once

#include "imposition/single_copy/single_copy_job.h"

#include <QString>
#include <QStringList>

#include <functional>

class PdfEngine;
class RunProgress;

namespace single_copy_writer {

// What a run leaves for the window.
struct RunOutcome {
    int written = 0;  // inputs whose output was written
    QString pdf_out;  // the output named last (to open when "View Imposed PDF" is set)
    // Whether the writer call that named `pdf_out` succeeded, so that only a
    // file this run really wrote is opened (false while no call named one,
    // and after an entry naming no file ended the run).
    bool last_ok = false;
};

// The per-file loop of a single-copy run, without any window: for each path
// of `files`, in order, the job runs on it (its name shown through
// `progress.set_file_name`); the writer's own messages go to `show` as they
// come; after each file the run button's caption is "Impose Single Copy" again
// and the progress bar at 0. When the last file was written, `show` gets the
// one result message ("Imposed PDF <name> created.", "<n> files imposed for
// single copy." or "Folder <name> created with <n> PDFs."). A failed file
// ends the work on that file only; an empty path ends the run.
//
// The window checks the sheet size and print area before it calls this.
RunOutcome run_files(SingleCopyJob job, const QStringList& files, PdfEngine& engine, RunProgress& progress,
                     const std::function<void(const QString&)>& show);

}  // namespace single_copy_writer
