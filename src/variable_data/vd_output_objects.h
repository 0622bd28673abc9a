#pragma once

#include "variable_data/vd_job.h"

#include <cstdint>

// The objects the output of a run holds, reckoned from its field rows
// before it is begun (engine/output_objects.h), so that a Qty no output
// could hold is refused.

// What the output of `job` holds whatever its page count, beside what its
// input brings: the document's own objects, the inks every page defines,
// and for each row the face, the opacity state and the picture that stays
// the same from page to page that it may use.
std::int64_t vd_fixed_objects(const VdJob& job);

// The most objects a page of `job` adds: its dictionary and content, its
// resources where they may differ from the page before, and what its rows
// make for it alone (a shading per gradient band of each line, a picture
// whose name differs from page to page).
std::int64_t vd_page_objects(const VdJob& job);

// The most pages a Selected run of `job` may write on an input that brings
// `input_objects` objects (PdfEngine::GetInObjectCount).
std::int64_t vd_largest_selected_pages(const VdJob& job, std::int64_t input_objects);
