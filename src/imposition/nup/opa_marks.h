#pragma once

#include "imposition/common/corner_marks.h"
#include "imposition/nup/nup_job.h"

// The corner marks (OPA targets and L marks) of an n-up sheet side, as the
// form asks for them.
namespace nup {

// `sh_wd`, `sh_ht`, `s_margin`, `t_margin`, half of `opa_dia`, `w_margin`
// and the two check boxes, in points.
imposition::CornerMarkSettings opa_style(const NupJob& job);

}  // namespace nup
