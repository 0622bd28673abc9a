#pragma once

#include "combine/combine_job.h"
#include "combine/combine_progress.h"

#include <QString>

class PdfEngine;

// The frame of one combine writer's run: it ends, however it ends, by
// releasing the engine's document, import files and templates, so that a
// failed run leaves no half-built document or open input behind.
class WriterRun {
public:
    WriterRun(PdfEngine& engine, CombineProgress& progress);
    ~WriterRun();
    WriterRun(const WriterRun&) = delete;
    WriterRun& operator=(const WriterRun&) = delete;

    PdfEngine& engine;
    CombineProgress& progress;
    CombineResult result;

    // The run stops with `message`; outputs written before stay listed.
    CombineResult fail(const QString& message);
    // Every output is written: the run button reads "Combine PDF" again and
    // the progress bar is hidden.
    CombineResult succeed();
    // Writes the open document to `path` and lists it as written; the
    // message naming it when it cannot be written.
    QString close_output(const QString& path);
};
