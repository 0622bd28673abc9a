#pragma once

// How many objects an output of the engine holds, for a module to reckon
// before it begins a long run (shared/pdf_object_limit.h): what the calls
// that make objects make, and what each drawn page adds. A long output is
// written page by page, each page sharing its box, its resources and its
// content stream with the page drawn before it where they are alike; these
// counts follow that writer, and only it. What an import file brings is the
// engine's to say (PdfEngine::GetInObjectCount).

#include <cstdint>

namespace output_objects {

// Every output: its catalog and page tree, and the box, resources and
// content stream of its first drawn page.
inline constexpr std::int64_t kDocument = 5;

// Made once for all the pages that use them:
// a face that WriteText sets text in (the font, its descendant, its
// descriptor, its program and its ToUnicode map);
inline constexpr std::int64_t kFont = 5;
// a colour space of CreateSeparationCS or CreateDeviceNColorSpace, and its
// tint function;
inline constexpr std::int64_t kColorSpace = 2;
// an opacity record of CreateExtGState;
inline constexpr std::int64_t kExtGState = 1;
// a file that InsertImageEx places (the picture and its soft mask).
inline constexpr std::int64_t kPicture = 2;
// Made anew by every call: a shading of CreateAxialShading or
// CreateRadialShading.
inline constexpr std::int64_t kShading = 1;

// What may set a drawn page (Append ... EndPage) apart from the page drawn
// before it. Each is an upper bound: a page that turns out alike costs less.
struct DrawnPage {
    bool ownContent = true;        // it may draw something the page before did not
    bool ownResources = false;     // it may use fonts, inks or states the page before did not
    bool ownBox = false;           // its size may differ
    std::int64_t madeObjects = 0;  // objects made for it alone: its shadings, pictures no page placed before
};

// The objects such a page adds to the output: its dictionary, and its
// content, box and resources where they may be its own. A page that makes
// objects of its own names them in resources of its own.
std::int64_t perPage(const DrawnPage& page);

}  // namespace output_objects
