#pragma once

#include "blank/blank_page_order.h"

#include <QString>

#include <cstdint>

// The most blank pages a run may make: past it the output would hold more
// objects than PDF readers take (shared/pdf_object_limit.h), and the run is
// refused before any file is begun.
//
// A long output of blank pages writes each blank page as one object, its
// dictionary: alike pages share one MediaBox, one resources dictionary and
// one content stream. With the catalog and the page tree those make five
// objects for the whole file.
namespace blank_limit {

// The most pages BLANK PDF writes.
std::int64_t largest_blank_pdf_pages();

// Why the blank-pages form's counts would make too many pages for an input
// of `page_count` pages, naming the field and the largest count it takes with
// the others as they are; empty when they would not. Each input page, imported
// whole, takes at least its own dictionary too. `expanded_after` is as for
// blank_order::plan.
QString add_blanks_refusal(const blank_order::Counts& counts, int page_count, const QString& expanded_after);

}  // namespace blank_limit
