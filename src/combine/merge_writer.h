#pragma once

#include "combine/combine_job.h"
#include "combine/combine_progress.h"

class PdfEngine;

namespace combine_writers {

// Beside every listed file but the last, `<stem>_Merged.pdf`: each of its
// pages with a page of the last file (the overlay) drawn into the page's box,
// under the page (Background) or over it (Foreground). A two-page overlay
// gives its page 1 to odd pages and its page 2 to even pages; any other
// overlay gives its page 1 to every page. Every page is placed upright, as a
// viewer shows it.
CombineResult do_bg(const CombineJob& job, PdfEngine& engine, CombineProgress& progress);

}  // namespace combine_writers
