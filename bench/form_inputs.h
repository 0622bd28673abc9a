#pragma once

// Inputs whose forms poppler cannot build in good time, written byte by
// byte: a file of ordinary text pages with one page of 40,000 text fields in
// the middle (poppler refuses that page, and builds the form while drawing
// any page, retrying the page once per field), and a one-page file whose one
// widget its form reaches in 2^30 ways (poppler builds it once per way).

#include "plain_pdf.h"

#include <QString>

#include <string>
#include <vector>

namespace bench {

namespace form_inputs_detail {

inline std::string ref(size_t n) { return std::to_string(n) + " 0 R"; }

}  // namespace form_inputs_detail

// `pages` A4 text pages, page `crowded` (from 1) carrying `fields` text
// fields, each listed in the form.
inline bool make_crowded_form_input(const QString& path, int pages, int crowded, int fields) {
    using namespace form_inputs_detail;
    // 1 catalog, 2 page tree, 3 font, then each page and its content; the
    // fields last.
    std::vector<std::string> objects(3);
    objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    std::string kids, annots;
    const size_t firstField = 4 + size_t(pages) * 2;
    for (int p = 1; p <= pages; ++p) {
        const size_t page = objects.size() + 1;
        kids += ref(page) + " ";
        std::string content = "BT /F1 11 Tf 72 770 Td 14 TL";
        for (int line = 0; line < 50; ++line)
            content +=
                " (Page " + std::to_string(p) + ", line " + std::to_string(line) + ": the quick brown fox) '";
        content += " ET";
        std::string dict =
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> "
            ">> /Contents " +
            ref(page + 1);
        if (p == crowded) dict += " /Annots [";
        if (p == crowded)
            for (int i = 0; i < fields; ++i) dict += ref(firstField + size_t(i)) + " ";
        if (p == crowded) dict += "]";
        objects.push_back(dict + " >>");
        objects.push_back(stream(content));
        if (p == crowded) annots = ref(page);
    }
    std::string list;
    for (int i = 0; i < fields; ++i) {
        const int x = 40 + i % 50 * 10, y = 40 + i / 50 % 70 * 10;
        objects.push_back("<< /Type /Annot /Subtype /Widget /FT /Tx /T (f" + std::to_string(i) + ") /Rect [" +
                          std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 8) + " " +
                          std::to_string(y + 8) + "] /P " + annots + " >>");
        list += ref(firstField + size_t(i)) + " ";
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + list + "] >> >>";
    objects[1] = "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [" + kids + "] >>";
    return write_objects(path, objects);
}

// One A4 page whose one widget the form reaches in 2^depth ways: a chain of
// unnamed fields, each listing the next twice as its kids.
inline bool make_tangled_form_input(const QString& path, int depth) {
    using namespace form_inputs_detail;
    // 1 catalog, 2 page tree, 3 page, 4 content, 5 the widget, then the
    // fields from the top one down.
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] >> >>",
        "<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Annots [5 0 R] /Contents 4 0 R >>",
        stream("0 0 1 rg 72 72 451 698 re f"),
        "<< /Type /Annot /Subtype /Widget /FT /Tx /Rect [100 100 300 300] /P 3 0 R /Parent " +
            ref(5 + size_t(depth)) + " >>"};
    for (int level = 0; level < depth; ++level) {
        const size_t self = 6 + size_t(level);
        const size_t below = level + 1 < depth ? self + 1 : 5;
        const std::string parent = level == 0 ? "" : "/Parent " + ref(self - 1) + " ";
        objects.push_back("<< " + parent + "/Kids [" + ref(below) + " " + ref(below) + "] >>");
    }
    return write_objects(path, objects);
}

}  // namespace bench
