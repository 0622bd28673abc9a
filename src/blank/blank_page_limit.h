#pragma once

#include "blank/blank_page_order.h"

#include <QString>

#include <cstdint>

// The most blank pages a run may make: past it the output would hold more
// objects than PDF readers take (shared/pdf_object_limit.h), and the run is
// refused before any file is begun. Blank pages are all alike: each adds
// one object to the output, its dictionary (engine/output_objects.h).
namespace blank_limit {

// The most pages BLANK PDF writes.
std::int64_t largest_blank_pdf_pages();

// Why the blank-pages form's counts would make too many pages for an input
// of `page_count` pages that brings `input_objects` objects to its output
// (PdfEngine::GetInObjectCount), naming the field and the largest count it
// takes with the others as they are; empty when they would not.
// `expanded_after` is as for blank_order::plan.
QString add_blanks_refusal(const blank_order::Counts& counts, int page_count, const QString& expanded_after,
                           std::int64_t input_objects);

}  // namespace blank_limit
