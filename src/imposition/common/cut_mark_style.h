#pragma once

#include "imposition/common/mark_colour.h"

struct ImpositionJob;

namespace imposition {

// What the form asks of the cut, inner and fold marks: the same for every
// cell of a job, whichever writer draws them.
struct CutMarkStyle {
    CmykValues ink{0, 0, 0, 1};  // `cut_mark_color`, read once for the job
    double fold_h = 0;           // `fold_h`: ticks along the page's own width
    double fold_v = 0;           // `fold_v`: ticks along the page's own height
    bool inner = false;          // `inner`: marks on every edge of every cell
    double bl = 0;               // bleed: cell edge to trim line
    double bll = 0;              // tick length
    double blo = 0;              // cell edge to tick start, signed
};

// The style of a job, with bleed, tick length and offset in points as the
// writer's sheet lengths have them (0 when cut marks are off).
CutMarkStyle cut_mark_style(const ImpositionJob& job, double bl, double bll, double blo);

}  // namespace imposition
