#pragma once

#include <optional>

class PdfEngine;

// A page of the current import file as a template turned by its own /Rotate,
// so that it is placed the way a viewer shows it, with the size it shows at.
struct UprightPage {
    int templ = -1;
    double width = 0;
    double height = 0;
};

// Nothing when the engine cannot make the page a template.
std::optional<UprightPage> upright_page(PdfEngine& engine, int page);
