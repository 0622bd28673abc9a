#pragma once

#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <cstdio>

namespace engine {

// Writes `d`, whose finished pages stand in its spill (page_spill.h), to
// `out`: the spilled pages streamed from the spill in their order (pages
// alike to the one before sharing its box, resources and content objects),
// the document's own objects, the page tree and a cross-reference table. Every
// object of an import file must have been copied into the document first
// (resolveForWholeWrite). Nothing but the page tree's list of numbers is
// held per page.
void writeSpilledDocument(OutDoc& d, FILE* out);

}  // namespace engine
