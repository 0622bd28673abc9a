#pragma once

#include <QString>

#include "variable_data/vd_job.h"

// The running numbers of a run: Start on the first output page and Skip more
// on each further one, every sum cut toward zero. They are counted in whole
// numbers, read digit for digit from Start and Skip, so every number a run
// writes is the one it counts; a run whose numbers would pass the largest one
// is refused before it begins.

// The largest running number of either sign: every whole number up to it is
// also a double, so a number keeps all its digits wherever it is read as one.
constexpr long long kMaxRunningNumber = 9'007'199'254'740'992;

// The leading number of a text split into its whole part, read exactly, and
// its fraction, both of the number's sign. A whole part past
// kMaxRunningNumber is held one past it, so that it stays out of range.
struct RunningValue {
    long long whole = 0;
    double fraction = 0;
};
RunningValue running_value(const QString& text);

// The running numbers of one run, page by page.
class RunningNumbers {
public:
    explicit RunningNumbers(const VdNumbering& numbering);
    // The running number of the next output page.
    long long next();

private:
    RunningValue skip_;
    long long number_ = 0;
};

// Why a run of `pages` output pages cannot number them as `numbering` says
// ("" when it can): a number past kMaxRunningNumber of either sign on some
// page, or, when `block_ends` (a field writes "[$eauto]"), the last number of
// some page's block.
QString running_numbers_refusal(const VdNumbering& numbering, int pages, bool block_ends);
