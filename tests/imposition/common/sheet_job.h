#pragma once

// An imposition job for the tests of either writer: `input` on a 1000 x 700
// sheet whose print area is the whole sheet, without cut marks, so any small
// page fits and nothing but the pages is drawn.
#include <QString>

template <typename Job>
Job sheet_job(const QString& input) {
    Job job;
    job.pdf_in = input;
    job.sh_wd = job.prt_wd = 1000;
    job.sh_ht = job.prt_ht = 700;
    job.cut_marks = false;
    return job;
}
