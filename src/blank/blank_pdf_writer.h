#pragma once

#include "blank/blank_pdf_job.h"

#include <QString>

#include <functional>

class PdfEngine;

// Why the form's numbers cannot make a PDF (no page, or a page with no
// width or height), or the empty text when they can. The window asks before
// it shows the save dialog; the writer asks again.
QString blank_pdf_problem(const BlankPdfJob& job);

// Writes a new PDF of the job's number of blank pages, all of the job's size,
// to the job's output path, replacing any file there once the new one is
// complete. `tick` is called at every page, for the window to keep painted.
BlankPdfResult write_blank_pdf(const BlankPdfJob& job, PdfEngine& engine,
                               const std::function<void()>& tick = {});
