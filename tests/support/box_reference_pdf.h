#pragma once

// A two-page file whose second page gives its MediaBox not written in place
// but by reference, as qpdf's page merge writes a box a page inherited
// (`/MediaBox 10 0 R`, the array an object of its own), or as an array of
// references to four numbers, as some other writers do. Its first page is
// heavy: a form of many text fields and many links on it, all listed in its
// /Annots, the fields in the catalog's /AcroForm too. The same file with
// the box written in place is its twin: a reader that reads the box where it
// stands costs the same on both. Header-only (Qt Core alone), so the
// benchmarks build the same files as the tests.

#include "plain_pdf.h"

#include <QString>

#include <string>
#include <vector>

namespace box_reference {

// How page 2 gives its MediaBox.
enum class Box { InPlace, ByReference, ArrayOfReferences };

struct Shape {
    Box box = Box::InPlace;
    int fields = 20000;
    int links = 10000;
    // Every object but the streams packed in one object stream behind a
    // cross-reference stream, the box's objects among them.
    bool packed = false;
};

// Page 2's MediaBox.
inline constexpr double kSecondBox[4] = {0, 0, 420, 595};

// Writes the file at `path`. Objects: 1 catalog, 2 page tree, 3 page 1, 4
// its content, 5 the font, 6 the form's /Fields, 7 page 2, 8 page 1's
// /Annots, 9 page 2's content, 10 the box array, 11 to 14 its numbers, then
// the widgets, then the links (each leading to page 2).
inline bool write(const QString& path, const Shape& shape) {
    const int firstWidget = 15, firstLink = firstWidget + shape.fields;
    const int last = firstLink + shape.links - 1;
    std::vector<std::string> objects(static_cast<size_t>(last));
    const auto at = [&](int n) -> std::string& { return objects[size_t(n - 1)]; };
    const auto ref = [](int n) { return std::to_string(n) + " 0 R"; };
    std::string fields, annots;
    for (int i = 0; i < shape.fields; ++i) fields += ref(firstWidget + i) + ' ';
    annots = fields;
    for (int i = 0; i < shape.links; ++i) annots += ref(firstLink + i) + ' ';
    std::string box;
    const std::string numbers = "0 0 420 595";
    switch (shape.box) {
        case Box::InPlace:
            box = "[" + numbers + "]";
            break;
        case Box::ByReference:
            box = ref(10);
            break;
        case Box::ArrayOfReferences:
            box = "[" + ref(11) + ' ' + ref(12) + ' ' + ref(13) + ' ' + ref(14) + "]";
            break;
    }
    at(1) =
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields 6 0 R /DA (/Helv 0 Tf 0 g)"
        " /DR << /Font << /Helv 5 0 R >> >> >> >>";
    at(2) = "<< /Type /Pages /Kids [3 0 R 7 0 R] /Count 2 >>";
    at(3) =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        " /Resources << /Font << /Helv 5 0 R >> >> /Annots 8 0 R >>";
    at(4) = plain_pdf::stream("BT /Helv 12 Tf 72 760 Td (A form of many fields and links) Tj ET");
    at(5) = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    at(6) = "[" + fields + "]";
    at(7) = "<< /Type /Page /Parent 2 0 R /MediaBox " + box +
            " /Contents 9 0 R /Resources << /Font << /Helv 5 0 R >> >> >>";
    at(8) = "[" + annots + "]";
    at(9) = plain_pdf::stream("BT /Helv 24 Tf 72 500 Td (The page of the box) Tj ET");
    at(10) = "[" + numbers + "]";
    at(11) = "0";
    at(12) = "0";
    at(13) = "420";
    at(14) = "595";
    for (int i = 0; i < shape.fields; ++i) {
        const int x = (i % 50) * 12, y = (i / 50) % 60 * 13;
        at(firstWidget + i) = "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f" + std::to_string(i) +
                              ") /Rect [" + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
                              std::to_string(x + 10) + ' ' + std::to_string(y + 10) + "] /P 3 0 R /F 4 >>";
    }
    for (int i = 0; i < shape.links; ++i) {
        const int x = (i % 50) * 12, y = 20 + (i / 50) % 60 * 13;
        at(firstLink + i) = "<< /Type /Annot /Subtype /Link /Rect [" + std::to_string(x) + ' ' +
                            std::to_string(y) + ' ' + std::to_string(x + 10) + ' ' + std::to_string(y + 8) +
                            "] /Border [0 0 0] /Dest [7 0 R /XYZ 0 595 0] >>";
    }
    if (!shape.packed) return plain_pdf::write_objects(path, objects);
    std::vector<int> packed;
    for (int n = 1; n <= last; ++n)
        if (n != 4 && n != 9) packed.push_back(n);
    return plain_pdf::write_packed(path, objects, packed);
}

}  // namespace box_reference
