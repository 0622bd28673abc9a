#pragma once

#include "shared/run_progress.h"

// The combine writers' progress: besides the run button's caption and the
// progress bar, the list row of the file in work is marked (bold in the
// window's file list).
class CombineProgress : public RunProgress {
public:
    // `row` counts from 0, top of the list first.
    virtual void mark_row(int row) { (void)row; }
};
