#include "imposition/nup/opa_marks.h"

namespace nup {

imposition::CornerMarkSettings opa_style(const NupJob& job) {
    imposition::CornerMarkSettings s;
    s.sheet_w = job.sheet_width;
    s.sheet_h = job.sheet_height;
    s.side_m = job.side_margin;
    s.top_m = job.top_margin;
    s.opa_r = job.opa_radius;
    s.white_m = job.white_margin;
    s.opa = job.opa;
    s.lmark = job.lmark;
    return s;
}

}  // namespace nup
