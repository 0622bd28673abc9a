#pragma once

#include "imposition/nup/nup_layout.h"

#include <QPointF>

// Where the job text of an n-up sheet side goes.
namespace nup {

// 5 mm right of the main block's right edge and 5 mm above its bottom edge.
QPointF job_text_origin(const PageLayout& layout);

}  // namespace nup
