#include "shared/input_page_size.h"

#include "engine/pdf_engine.h"

bool size_in_input_units(PdfEngine& engine, int page, double width, double height) {
    const double unit = engine.GetInPageUserUnit(page);
    // The unit first: the size is checked in it.
    if (unit > 0 && unit != 1 && engine.SetPageUserUnit(unit) < 0) return false;
    return engine.SetPageWidth(width) >= 0 && engine.SetPageHeight(height) >= 0;
}
