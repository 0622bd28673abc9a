#pragma once

#include "imposition/common/imposition_job.h"

#include <QString>

// Everything the n-up writers need from the "MULTIPLE COPIES" form, read once
// when the run starts: the fields every imposition window shares, and the
// layout boxes of this window. The window fills it; tests and benchmarks
// build it directly.
struct NupJob : ImpositionJob {
    // The form opens with automatic rotation and duplex ticked.
    NupJob() {
        auto_rotate = true;
        duplex = true;
    }

    // Layout boxes: `head` ("Head-Head"), `mixed` ("Mixed Layout").
    bool head = false;
    bool mixed = false;
    // `fill_blanks` ("Fill Blanks", shown while Work & Turn or Work & Tumble
    // is ticked): the work-and-turn and work-and-tumble writers fill the last
    // sheet's leftover cells by repeating the document from its first page
    // instead of leaving them empty. The sheetwise writer does not read it.
    bool fill_blanks = false;

    // The numeric value of `job_desc_size`, the height of the job text. The
    // font is Module1::default_font.
    double job_desc_size = 10;
};

// What the writer hands back to the window.
struct NupResult {
    bool ok = false;
    // The message to show when `ok` is false; empty on success.
    QString message;
    // The output file (set as soon as it is known, also on failure).
    QString pdf_out;
    // Grid of the last sheet side, for the closing message: columns and rows,
    // and the cards per sheet side (main block plus the mixed layout's block).
    int ocol = 0;
    int orow = 0;
    int total = 0;
};
