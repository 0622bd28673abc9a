#include "combine/upright_page.h"

#include "engine/pdf_engine.h"

std::optional<UprightPage> upright_page(PdfEngine& engine, int page) {
    UprightPage upright;
    upright.templ = engine.ImportPage(page);
    if (upright.templ < 0) return std::nullopt;
    const int orientation = engine.GetInOrientation(page);
    if (orientation > 0) {
        // Placed unturned into its swapped box, a landscape page stored as a
        // turned portrait would come out squashed and on its side.
        upright.templ = engine.RotateTemplate(upright.templ, orientation, false);
        if (upright.templ < 0) return std::nullopt;
    }
    upright.width = engine.GetTemplWidth(upright.templ);
    upright.height = engine.GetTemplHeight(upright.templ);
    if (!(upright.width > 0) || !(upright.height > 0)) return std::nullopt;
    return upright;
}
