/*
 * Packs the job's cut-mark fields and the writer's bleed, tick length and offset into one style,
 * parsing the colour text once so each cell's drawing reuses the numbers.
 */
#include "imposition/common/cut_mark_style.h"

#include "imposition/common/imposition_job.h"

namespace imposition {

CutMarkStyle cut_mark_style(const ImpositionJob& job, double bl, double bll, double blo) {
    return {.ink = cmyk_from_text(job.cut_mark_color),
            .fold_h = job.fold_h,
            .fold_v = job.fold_v,
            .inner = job.inner,
            .bl = bl,
            .bll = bll,
            .blo = blo};
}

}  // namespace imposition
