#pragma once

#include "imposition/common/imposition_job.h"

#include <QString>
#include <QStringList>

#include <optional>

// Everything the single-copy writer needs from the "Impose Single Copy" form,
// read once when a run starts: the fields every imposition window shares, and
// the page order and filling of this window. The window fills it from its
// controls (`pdf_in` is set by the run for each file); tests and benchmarks
// build it directly.
struct SingleCopyJob : ImpositionJob {
    // Order and filling: `repeat`, `page_wise`, `cut_stack`.
    bool repeat = false;
    bool page_wise = false;
    bool cut_stack = false;
    // `pages_per_stack`: sheet sides per stack file. A value below 1 counts
    // as an empty field (one file, no stack folder).
    std::optional<double> pages_per_stack;

    // The font of the job text, written 10 points high: Module1::default_font
    // when the run starts.
    QString font;
};

// What one call of the writer hands back to the run.
struct SingleCopyResult {
    // True when the output is complete: the one file, or every stack file.
    bool ok = false;
    // The messages to show, in order (empty on success).
    QStringList messages;
    // The output file written last (or that was being written), absolute path.
    QString pdf_out;
    // The stack folder; empty when the job was not split.
    QString nf;
    // Number of stack files started in `nf`.
    int file_count = 0;
};
