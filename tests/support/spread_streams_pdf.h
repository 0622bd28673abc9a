#pragma once

// A book whose small objects stand in many large object streams, each
// page's objects spread over several of them, as some writers pack a long
// document. Every page has many links, each with a GoTo action of its own
// (an object) naming a destination on the next page; the names stand in
// the catalog's /Names /Dests tree, one leaf a page, and each destination is
// an object of its own. A link, its action and its destination stand in one
// stream, and the links of a page in runs, each run in the next stream: a
// reader that follows a page's links, their actions, the names and where
// they lead moves through several streams a page, and through every stream
// of the file over a few pages. Each link carries a text (/Contents) that
// makes the streams as large as asked. Header-only (Qt Core and zlib
// alone), so the benchmarks build the same files as the tests.

#include "plain_pdf.h"

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace spread_streams {

struct Shape {
    int pages = 40;
    int streams = 24;
    int linksPerPage = 1200;
    int linksPerRun = 100;  // the links of a page in one stream, before the next
    int textBytes = 1400;   // each link's /Contents
    int level = 1;          // zlib's, for the streams
    // Texts of letters at random in place of words: they pack about as
    // loosely as a book's pictures and fonts make a real file's streams.
    bool noise = false;
};

// The name of page `page`'s link `link` (both from 0).
inline std::string nameOf(int page, int link) {
    char name[32];
    std::snprintf(name, sizeof name, "p%04d-l%05d", page, link);
    return name;
}

// The object numbers: 1 catalog, 2 page tree, 3 name tree; then for each
// page its page, content and name leaf, and each link's annotation, action
// and destination.
struct Numbers {
    Shape shape;
    int perPage() const { return 3 + 3 * shape.linksPerPage; }
    int page(int p) const { return 4 + p * perPage(); }
    int content(int p) const { return page(p) + 1; }
    int leaf(int p) const { return page(p) + 2; }
    int link(int p, int l) const { return page(p) + 3 + 3 * l; }
    int action(int p, int l) const { return link(p, l) + 1; }
    int destination(int p, int l) const { return link(p, l) + 2; }
    int count() const { return page(shape.pages) - 1; }
    // The object stream (from 0) object `number` stands in; -1: none (a
    // page's content).
    int streamOf(int number) const {
        if (number < page(0)) return 0;
        const int p = (number - page(0)) / perPage(), at = (number - page(0)) % perPage();
        if (at == 1) return -1;
        if (at < 3) return p % shape.streams;
        const int run = (p * shape.linksPerPage + (at - 3) / 3) / shape.linksPerRun;
        return run % shape.streams;
    }
};

inline bool write(const QString& path, const Shape& shape = {}) {
    const Numbers n{shape};
    const auto ref = [](int number) { return std::to_string(number) + " 0 R"; };
    std::vector<std::string> objects(static_cast<size_t>(n.count()));
    const auto at = [&](int number) -> std::string& { return objects[size_t(number - 1)]; };
    std::string kids, leaves;
    for (int p = 0; p < shape.pages; ++p) {
        kids += ref(n.page(p)) + ' ';
        leaves += ref(n.leaf(p)) + ' ';
    }
    at(1) = "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 3 0 R >> >>";
    at(2) = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(shape.pages) + " >>";
    at(3) = "<< /Kids [" + leaves + "] >>";
    // Words picked at random, as text packs about as tightly as real text.
    static const char* const kWords[] = {"press",  "sheet", "proof", "plate", "ink",   "cyan",  "magenta",
                                         "yellow", "black", "paper", "fold",  "trim",  "bleed", "page",
                                         "run",    "job",   "spot",  "tint",  "gloss", "matte", "coat"};
    unsigned seed = 12345;
    const auto textOf = [&] {
        std::string text;
        while (int(text.size()) < shape.textBytes) {
            seed = seed * 1103515245u + 12345u;
            if (shape.noise) {
                text += char('a' + (seed >> 16) % 26);
                continue;
            }
            text += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
            text += ' ';
        }
        text.resize(size_t(shape.textBytes));
        return text;
    };
    for (int p = 0; p < shape.pages; ++p) {
        const int next = (p + 1) % shape.pages;
        std::string annots, names;
        for (int l = 0; l < shape.linksPerPage; ++l) {
            annots += ref(n.link(p, l)) + ' ';
            const int x = 20 + (l % 40) * 14, y = 20 + (l / 40) % 55 * 14;
            at(n.link(p, l)) = "<< /Type /Annot /Subtype /Link /Rect [" + std::to_string(x) + ' ' +
                               std::to_string(y) + ' ' + std::to_string(x + 12) + ' ' +
                               std::to_string(y + 12) + "] /Border [0 0 0] /Contents (" + textOf() + ") /A " +
                               ref(n.action(p, l)) + " >>";
            at(n.action(p, l)) = "<< /S /GoTo /D (" + nameOf(p, l) + ") >>";
            at(n.destination(p, l)) =
                "[" + ref(n.page(next)) + " /XYZ " + std::to_string(x) + ' ' + std::to_string(y) + " 0]";
            names += "(" + nameOf(p, l) + ") " + ref(n.destination(p, l)) + ' ';
        }
        at(n.page(p)) = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                        ref(n.content(p)) + " /Annots [" + annots + "] >>";
        at(n.content(p)) = plain_pdf::stream("0 0 1 rg 20 20 572 752 re S % page " + std::to_string(p + 1));
        at(n.leaf(p)) = "<< /Names [" + names + "] /Limits [(" + nameOf(p, 0) + ") (" +
                        nameOf(p, shape.linksPerPage - 1) + ")] >>";
    }
    std::vector<std::vector<int>> groups(size_t(shape.streams));
    for (int number = 1; number <= n.count(); ++number)
        if (const int stream = n.streamOf(number); stream >= 0) groups[size_t(stream)].push_back(number);
    return plain_pdf::write_packed_groups(path, objects, groups, true, shape.level);
}

}  // namespace spread_streams
