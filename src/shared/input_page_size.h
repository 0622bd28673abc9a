#pragma once

class PdfEngine;

// Gives the engine's open page the size `width` x `height` (points), a size
// the run makes anew from page `page` of the current import file (two pages
// joined), in that page's units (its /UserUnit): written in the same units,
// it is as large in every reader, those that read the unit and those that
// do not. Being new, it keeps to the largest side a page of those units can
// have: false where the engine refuses it. A page that only takes an input
// page's own size takes it from the page's template instead
// (PdfEngine::SetPageSizeOfTemplate), whatever that size is.
bool size_in_input_units(PdfEngine& engine, int page, double width, double height);
