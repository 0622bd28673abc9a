#pragma once

#include "blank/blank_pages_job.h"

#include <QString>

#include <functional>

class PdfEngine;

// The output name of an input: its name stem and "_blank.pdf", in its folder.
QString blank_output_path(const QString& input);

// Writes `<stem>_blank.pdf` beside every input of the job, in order, through
// `engine`: the blank pages at the beginning, after listed pages or after
// every group of pages, and at the end, each the size of the input's page 1.
// An existing output is replaced. The run stops at the first input that
// cannot be done (unreadable, no pages, pages not a multiple of the interval,
// output not writable) with its message, leaving no output for that input;
// the outputs of earlier inputs stay. Inputs are only read.
// `tick` is called at every blank page, for the window to keep painted.
BlankPagesResult write_blank_pages(const BlankPagesJob& job, PdfEngine& engine,
                                   const std::function<void()>& tick = {});
