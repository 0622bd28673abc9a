#pragma once

// A one-page form of tens of thousands of text fields, the kind of file that
// costs a combine the most per byte: the page's /Annots lists every widget,
// the catalog's /AcroForm /Fields lists them again, and all of them stand in
// object streams behind a cross-reference stream. Written plainly here, then
// packed into object streams by qpdf (run through the launcher).

#include "child_process.h"
#include "plain_pdf.h"

#include <QString>

#include <string>
#include <vector>

namespace bench {

// The one-page form of `fields` widgets, written plainly (no object
// streams) at `out`; `one_name`: every field named "f", as a form whose
// fields stand for one value may have them.
inline bool write_plain_form(const QString& out, int fields, bool one_name) {
    std::vector<std::string> objects(size_t(fields) + 7);  // object n is objects[n - 1]
    std::string refs;
    refs.reserve(size_t(fields) * 9);
    for (int i = 0; i < fields; ++i) refs += std::to_string(8 + i) + " 0 R ";
    const std::string content = "BT /Helv 12 Tf 72 760 Td (Form of many fields) Tj ET";
    objects[0] =
        "<</Type/Catalog/Pages 2 0 R/AcroForm<</Fields 7 0 R/DA(/Helv 0 Tf 0 g)"
        "/DR<</Font<</Helv 5 0 R>>>>>>>>";
    objects[1] = "<</Type/Pages/Kids[3 0 R]/Count 1>>";
    objects[2] =
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents 4 0 R"
        "/Resources<</Font<</Helv 5 0 R>>>>/Annots 6 0 R>>";
    objects[3] = stream(content);
    objects[4] = "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>";
    objects[5] = "[" + refs + "]";
    objects[6] = "[" + refs + "]";
    for (int i = 0; i < fields; ++i) {
        const int x = (i % 50) * 12, y = (i / 50) % 60 * 13;
        objects[size_t(7 + i)] = "<</Type/Annot/Subtype/Widget/FT/Tx/T(f" +
                                 (one_name ? std::string() : std::to_string(i)) + ")/Rect[" +
                                 std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(x + 10) +
                                 ' ' + std::to_string(y + 10) + "]/P 3 0 R/F 4>>";
    }
    return write_objects(out, objects);
}

// The form of `fields` widgets in object streams at `out`; `plain` is where
// its plainly written source is left.
inline bool make_form_heavy_input(ChildLauncher& launcher, const QString& plain, const QString& out,
                                  int fields, bool one_name = false) {
    if (!write_plain_form(plain, fields, one_name)) return false;
    const std::optional<ChildRun> r =
        launcher.run({"qpdf", "--object-streams=generate", plain.toStdString(), out.toStdString()}, "");
    return r && WIFEXITED(r->status) && (WEXITSTATUS(r->status) == 0 || WEXITSTATUS(r->status) == 3);
}

}  // namespace bench
