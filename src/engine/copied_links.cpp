// The links the output holds as copies: those of the pages it imports whole
// from a file it copies rather than carries, and those a page holds in place
// (annotations written inside its /Annots, its own /AA), which every page
// made of it copies. The copier copies no page, and leaves every reference
// to one null: a link to another page of the file would then lead nowhere,
// though the page is in the output. Here each such link, as copied, is
// pointed at the page as the output has it, and given the destination name
// the output gives it (named_destinations.cpp).
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <map>

namespace {

// The file's pages the output holds -> the output's pages.
using PagesHeld = std::map<QPDFObjGen, QPDFObjGen>;

PagesHeld pagesHeld(const engine::OutputPages& made, const ImportSource& src) {
    PagesHeld pages;
    for (const auto& [from, page] : made)
        if (from.first == &src) pages.emplace(src.pages[size_t(from.second)].getObjGen(), page);
    return pages;
}

// The explicit destination at `place` of `local`, a copy, leading to the
// output's page where it leads to a page of the file that the output holds;
// to none otherwise.
void pointAtPage(const engine::LinkPlace& place, QPDFObjectHandle local, const PagesHeld& pages, QPDF& out) {
    QPDFObjectHandle dest = engine::valueAt(local, place.path);
    if (!dest.isArray() || dest.getArrayNItems() == 0) return;
    auto it = pages.find(place.page);
    dest.setArrayItem(0, it == pages.end() ? QPDFObjectHandle::newNull() : out.getObject(it->second));
}

}  // namespace

void engine::pointHeldLinks(OutDoc& d) {
    if (d.heldLinks.empty()) return;
    const OutputPages made = outputPages(d);
    std::map<const ImportSource*, PagesHeld> files;
    for (const auto& [page, held] : d.heldLinks) {
        auto from = d.importedFrom.find(page);
        if (from == d.importedFrom.end()) continue;
        const ImportSource& src = *from->second.first;
        auto file = files.find(&src);
        if (file == files.end()) file = files.emplace(&src, pagesHeld(made, src)).first;
        QPDFObjectHandle local = d.pdf->getObject(page);
        for (const LinkPlace& place : held.places)
            if (place.page.isIndirect()) pointAtPage(place, local, file->second, *d.pdf);
    }
}

void engine::pointCopiedLinks(OutDoc& d, ImportSource& src) {
    std::vector<int> whole;
    for (const auto& [source, page] : d.wholePages)
        if (source == &src) whole.push_back(page);
    if (whole.empty()) return;
    const OutputPages made = outputPages(d);
    const PagesHeld pages = pagesHeld(made, src);
    const OutDoc::SourceChanges* changes = nullptr;
    if (auto it = d.changes.find(&src); it != d.changes.end()) changes = &it->second;
    std::set<QPDFObjGen> filePages;
    for (const QPDFObjectHandle& page : src.pages) filePages.insert(page.getObjGen());
    // Each object of the file its links reach, with its copy: the pages'
    // annotations, and what the pages hold in place refers to.
    std::vector<std::pair<LinkRoot, QPDFObjectHandle>> todo;
    const auto reach = [&](LinkRoot root, QPDFObjectHandle local) {
        if (local.isIndirect() && (local.isDictionary() || local.isArray()) && !filePages.count(root.object))
            todo.emplace_back(std::move(root), local);
    };
    std::set<QPDFObjGen> seen;
    try {
        for (const int index : whole) {
            for (const QPDFObjGen& og : pageAnnotations(d, made, src, index)) {
                auto copy = d.copied.find({src.pdf.get(), og});
                if (copy != d.copied.end()) reach({og}, copy->second);
            }
        }
        for (const auto& [page, held] : d.heldLinks) {
            auto from = d.importedFrom.find(page);
            if (from == d.importedFrom.end() || from->second.first != &src) continue;
            for (const LinkRoot& root : held.roots) reach(root, valueAt(d.pdf->getObject(page), root.from));
        }
        while (!todo.empty()) {
            auto [root, local] = std::move(todo.back());
            todo.pop_back();
            if (!seen.insert(root.object).second) continue;
            const OutDoc::LinkChanges* change = changes ? changes->link(root.object.getObj()) : nullptr;
            if (change && change->generation == root.object.getGen())
                for (const OutDoc::LinkChange& place : change->places)
                    replaceAt(local, place.path, QPDFObjectHandle::parse(place.value(d.destinations)));
            std::vector<LinkPlace> found;
            std::vector<LinkRoot> more;
            parsedLinkPlaces(src, root, found, more);
            for (const LinkPlace& place : found)
                if (place.page.isIndirect()) pointAtPage(place, local, pages, *d.pdf);
            for (LinkRoot& next : more) {
                QPDFObjectHandle copy = valueAt(local, next.from);
                reach(std::move(next), copy);
            }
        }
    } catch (const std::exception&) {
        // A link that cannot be read stays as copied.
    }
}
