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

    // The start every writer shares: "Reading PDF" on the run button, then
    // the checks that the list holds at least `needed` files, that none of
    // `outputs` is one of them and that each can replace whatever stands at
    // its name. False when the run must stop; `result` then says why.
    bool begin(const QStringList& inputs, int needed, const QStringList& outputs);

    // The run stops with `message`; outputs written before stay listed.
    CombineResult fail(const QString& message);
    // Every output is written: the run button reads "Combine PDF" again and
    // the progress bar is hidden.
    CombineResult succeed();
    // Begins the output written for list row `row`: the row is marked, the
    // output named as the run's latest and its document created.
    void start_output(int row, const QString& path);
    // Writes the open document to `path` and lists it as written; the
    // message naming it when it cannot be written.
    QString close_output(const QString& path);
};
