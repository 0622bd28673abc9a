/*
 * Feeds the main block's columns, cell width, gap and corner to imposition::job_text_origin.
 */
#include "imposition/nup/sheet_furniture.h"

#include "imposition/common/job_text.h"

namespace nup {

QPointF job_text_origin(const PageLayout& L) {
    return imposition::job_text_origin(L.ocol, L.cw, L.ogx, L.plm, L.pbm);
}

}  // namespace nup
