#pragma once

// A long file of small pages, as a run of tickets or forms comes from a
// press room's own tools: every page a dictionary and a content stream of a
// line of text, written plainly in one flat page tree, some 130 bytes a page.
// Every hundredth page links to the next, by a named destination on odd
// hundreds and by the page itself on even ones, so an output that drops or
// misdirects the file's annotations and names shows it.

#include "plain_pdf.h"

#include <QString>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The pages that hold a link: every `kLinkEvery`-th.
constexpr int kLinkEvery = 100;

inline bool write_long_input(const QString& path, int pages) {
    // 1 catalog, 2 page tree, 3 resources, 4 font, 5 the names' tree; then
    // per page its dictionary and content, and a link after linked pages.
    std::vector<std::string> objects(5);
    std::string kids;
    std::vector<std::pair<std::string, std::string>> names;  // name -> destination, as PDF text
    kids.reserve(size_t(pages) * 9);
    for (int page = 1; page <= pages; ++page) {
        const int self = int(objects.size()) + 1;
        const bool linked = page % kLinkEvery == 0 && page < pages;
        kids += std::to_string(self) + " 0 R ";
        std::string dict = "<</Type/Page/Parent 2 0 R/Contents " + std::to_string(self + 1) + " 0 R";
        if (linked) dict += "/Annots[" + std::to_string(self + 2) + " 0 R]";
        objects.push_back(dict + ">>");
        objects.push_back(stream("BT/F1 9 Tf 20 20 Td(" + std::to_string(page) + ")Tj ET"));
        if (!linked) continue;
        // The next page's number is known: two objects a page, three on this one.
        const int next = self + 3;
        std::string link =
            "<</Type/Annot/Subtype/Link/Rect[10 10 60 30]/Border[0 0 0]/P " + std::to_string(self) + " 0 R";
        if (page / kLinkEvery % 2) {
            const std::string name = "(p" + std::to_string(page + 1) + ")";
            link += "/Dest" + name;
            names.emplace_back(name, '[' + std::to_string(next) + " 0 R/Fit]");
        } else {
            link += "/Dest[" + std::to_string(next) + " 0 R/Fit]";
        }
        objects.push_back(link + ">>");
    }
    objects[0] = "<</Type/Catalog/Pages 2 0 R/Names<</Dests 5 0 R>>>>";
    objects[1] = "<</Type/Pages/MediaBox[0 0 283 425]/Resources 3 0 R/Count " + std::to_string(pages) +
                 "/Kids[" + kids + "]>>";
    objects[2] = "<</Font<</F1 4 0 R>>>>";
    objects[3] = "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>";
    // The names sort as their pages do only within one count of digits:
    // one leaf, its names in order.
    std::sort(names.begin(), names.end());
    std::string leaf;
    for (const auto& [name, dest] : names) leaf += name + dest;
    objects[4] = "<</Names[" + leaf + "]>>";
    return write_objects(path, objects);
}

}  // namespace bench
