/*
 * Copies the job's sheet size, margins, OPA radius and mark switches into the settings the shared
 * corner-mark painter takes.
 */
#include "imposition/nup/opa_marks.h"

namespace nup {

imposition::CornerMarkSettings opa_style(const NupJob& job) {
    imposition::CornerMarkSettings s;
    s.sheet_w = job.sh_wd;
    s.sheet_h = job.sh_ht;
    s.side_m = job.s_margin;
    s.top_m = job.t_margin;
    s.opa_r = job.opa_radius;
    s.white_m = job.w_margin;
    s.opa = job.opa;
    s.lmark = job.lmark;
    return s;
}

}  // namespace nup
