#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "variable_data/vd_job.h"

class PdfEngine;

// Shows a message during the run (a field that cannot be drawn) and lets the
// run go on. Without a sink the messages are only collected in the result.
using VdMessageSink = std::function<void(const QString&)>;

struct VdRunResult {
    bool ok = false;
    // Why no file was written ("Please select Data file.", an input that
    // cannot be opened, ...); empty when the run wrote its output.
    QString message;
    QString output_path;
    // Pages of the input: the window shows it in Qty after an Odd, Even or
    // All Pages run. 0 when the input was not read.
    int input_pages = 0;
    // Messages of fields that could not be drawn, in the order shown.
    QStringList field_messages;
};

// Name of the output of a run: "<input stem>_<data stem>_variable.pdf" in the
// data file's folder, else "<input stem>_variable.pdf" beside the input.
QString vd_output_path(const VdJob& job);

// Writes the variable-data output of `job` through `engine`. The caller has
// closed any preview document the engine held. Refusals leave no file and
// keep an earlier output of the same name.
// `tick` is called at every page, for the window to keep painted.
VdRunResult run_variable_data(const VdJob& job, PdfEngine& engine, const VdMessageSink& sink = {},
                              const std::function<void()>& tick = {});
