// The named destinations of the pages an output imports whole. A link that
// names its destination (a /Dest, or a GoTo action's /D, given as a name or
// a string) leads wherever the catalog's names say: without them it leads
// nowhere. The output keeps every file's destinations that lead to a page it
// holds, in one name tree; where two files (or a file imported twice) use
// one name, the later is renamed as form fields are ("name+1"), and its
// links follow. Their new names are noted by object number
// (OutDoc::SourceChanges::links): a carrying output writes such a link anew
// under its number, any other way of writing changes its copy
// (copied_links.cpp).
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/free_name.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Past this many destinations the name tree is split into leaves of
// kLeafSize each, so that a reader looks a name up without reading them all.
constexpr size_t kFlatTree = 1024;
constexpr size_t kLeafSize = 512;
// Deeper than this a name tree is taken to be damaged.
constexpr int kTreeDepth = 64;

// A destination a file names: the old catalog /Dests dictionary names it by
// a PDF name, the /Names /Dests tree by a string.
struct Named {
    bool byName = false;
    std::string bytes;
    QPDFObjectHandle value;
};

void readNameTree(QPDFObjectHandle node, std::vector<Named>& out, std::set<QPDFObjGen>& seen, int depth) {
    if (!node.isDictionary() || depth > kTreeDepth) return;
    if (node.isIndirect() && !seen.insert(node.getObjGen()).second) return;
    QPDFObjectHandle names = node.getKey("/Names");
    if (names.isArray()) {
        const int n = names.getArrayNItems();
        for (int i = 0; i + 1 < n; i += 2) {
            QPDFObjectHandle key = names.getArrayItem(i);
            if (key.isString()) out.push_back({false, key.getStringValue(), names.getArrayItem(i + 1)});
        }
    }
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (kids.isArray())
        for (auto& kid : kids.aitems()) readNameTree(kid, out, seen, depth + 1);
}

// The file's named destinations, those of its name tree first.
std::vector<Named> namedDestinations(ImportSource& src) {
    std::vector<Named> found;
    QPDFObjectHandle names = src.catalogValue("/Names");
    if (names.isDictionary()) {
        std::set<QPDFObjGen> seen;
        readNameTree(names.getKey("/Dests"), found, seen, 0);
    }
    QPDFObjectHandle dests = src.catalogValue("/Dests");
    if (dests.isDictionary())
        for (auto& [key, value] : dests.getDictAsMap()) found.push_back({true, key.substr(1), value});
    return found;
}

// The explicit destination a named one stands for: an array, or a
// dictionary's /D; an empty handle otherwise.
QPDFObjectHandle explicitDestination(QPDFObjectHandle value) {
    if (value.isDictionary()) value = value.getKey("/D");
    return value.isArray() && value.getArrayNItems() > 0 ? value : QPDFObjectHandle();
}

// What became of one file's destinations: (by name, the name's bytes) ->
// the name in the output; none where the destination is left out.
using Given = std::map<std::pair<bool, std::string>, std::optional<std::string>>;

// The new destination of a link that names `name` in a file whose
// destinations became `given`: nothing where the link stays as it is.
std::optional<OutDoc::LinkChange> renamed(const Given& given,
                                          const std::map<std::string, QPDFObjectHandle>& tree,
                                          QPDFObjectHandle name) {
    std::pair<bool, std::string> key;
    if (name.isName())
        key = {true, name.getName().substr(1)};
    else if (name.isString())
        key = {false, name.getStringValue()};
    else
        return std::nullopt;
    auto it = given.find(key);
    // Readers look a name up in the other place too where it is not in its own.
    if (it == given.end()) it = given.find({!key.first, key.second});
    if (it == given.end()) return std::nullopt;  // not the file's: it leads nowhere here either
    OutDoc::LinkChange change;
    if (!it->second) {
        // Left out: the name may now be another file's.
        if (!tree.count(key.second)) return std::nullopt;
    } else if (!key.first && *it->second == key.second) {
        return std::nullopt;
    } else {
        change.name = *it->second;
    }
    return change;
}

// Notes the new destination of the annotation `og` of `src`, where it
// names one that the output names otherwise.
void noteLink(ImportSource& src, QPDFObjGen og, const Given& given,
              const std::map<std::string, QPDFObjectHandle>& tree, OutDoc::SourceChanges& changes) {
    // Read straight from the file first where it is written plainly: the
    // widgets of a form of tens of thousands of fields, parsed one by one,
    // cost seconds, and they seldom name a destination.
    engine::PlainDict plain;
    if (src.layout && src.bytes &&
        engine::readPlainDict(src.bytes->window(), *src.layout, src.objectStreams, {og.getObj(), og.getGen()},
                              plain) &&
        plain.value("/Dest").empty() && plain.value("/A").empty())
        return;
    QPDFObjectHandle annot = src.pdf->getObject(og);
    if (!annot.isDictionary()) return;
    if (std::optional<OutDoc::LinkChange> change = renamed(given, tree, annot.getKey("/Dest"))) {
        change->generation = og.getGen();
        changes.links[og.getObj()] = std::move(*change);
        return;
    }
    QPDFObjectHandle action = annot.getKey("/A");
    if (!action.isDictionary()) return;
    QPDFObjectHandle kind = action.getKey("/S");
    if (!kind.isName() || kind.getName() != "/GoTo") return;
    std::optional<OutDoc::LinkChange> change = renamed(given, tree, action.getKey("/D"));
    if (!change) return;
    const QPDFObjGen at = action.isIndirect() ? action.getObjGen() : og;
    change->at = action.isIndirect() ? OutDoc::LinkChange::At::Action : OutDoc::LinkChange::At::InAction;
    change->generation = at.getGen();
    changes.links[at.getObj()] = std::move(*change);
}

// The destinations as a name tree of the document, sorted by name.
QPDFObjectHandle nameTree(QPDF& pdf, const std::map<std::string, QPDFObjectHandle>& tree) {
    const auto leaf = [&](auto begin, auto end) {
        auto names = QPDFObjectHandle::newArray();
        for (auto it = begin; it != end; ++it) {
            names.appendItem(QPDFObjectHandle::newString(it->first));
            names.appendItem(it->second);
        }
        auto node = QPDFObjectHandle::newDictionary();
        node.replaceKey("/Names", names);
        return node;
    };
    if (tree.size() <= kFlatTree) return pdf.makeIndirectObject(leaf(tree.begin(), tree.end()));
    auto kids = QPDFObjectHandle::newArray();
    for (auto it = tree.begin(); it != tree.end();) {
        auto end = it;
        for (size_t n = 0; n < kLeafSize && end != tree.end(); ++n) ++end;
        QPDFObjectHandle node = leaf(it, end);
        node.replaceKey("/Limits",
                        QPDFObjectHandle::newArray({QPDFObjectHandle::newString(it->first),
                                                    QPDFObjectHandle::newString(std::prev(end)->first)}));
        kids.appendItem(pdf.makeIndirectObject(node));
        it = end;
    }
    auto root = QPDFObjectHandle::newDictionary();
    root.replaceKey("/Kids", kids);
    return pdf.makeIndirectObject(root);
}

}  // namespace

std::string OutDoc::LinkChange::value() const {
    return name ? QPDFObjectHandle::newString(*name).unparse() : std::string("null");
}

std::map<std::pair<const ImportSource*, int>, QPDFObjGen> engine::outputPages(const OutDoc& d) {
    std::set<QPDFObjGen> shown;  // the document's pages: another page made is no part of it
    for (const QPDFObjectHandle& page : d.pages) shown.insert(page.getObjGen());
    std::map<std::pair<const ImportSource*, int>, QPDFObjGen> pages;
    for (const auto& [page, from] : d.importedFrom)
        if (shown.count(page)) pages.try_emplace(from, page);
    return pages;
}

std::vector<QPDFObjGen> engine::pageAnnotations(ImportSource& src, int index) {
    std::vector<QPDFObjGen> found;
    if (std::optional<std::vector<engine::ObjectRef>> refs = src.annotRefs(index)) {
        for (const engine::ObjectRef& ref : *refs) found.emplace_back(ref.number, ref.generation);
        return found;
    }
    QPDFObjectHandle annots = src.pageAsWritten(index).getKey("/Annots");
    if (annots.isArray())
        for (auto& annot : annots.aitems())
            if (annot.isIndirect()) found.push_back(annot.getObjGen());
    return found;
}

std::int64_t engine::destinationTreeObjects(ImportSource& src) {
    size_t names = 0;
    try {
        names = namedDestinations(src).size();
    } catch (const std::exception&) {
        return 0;  // the file gives none (carryDestinations)
    }
    if (names == 0) return 0;
    if (names <= kFlatTree) return 1;
    return std::int64_t((names + kLeafSize - 1) / kLeafSize) + 1;  // the leaves and their root
}

void PdfEngine::Impl::carryDestinations() {
    OutDoc& d = *doc;
    QPDFObjectHandle root = d.pdf->getRoot();
    root.removeKey("/Names");
    for (auto& [source, changes] : d.changes) changes.links.clear();
    if (d.wholePages.empty()) return;
    const auto pages = engine::outputPages(d);
    std::map<std::string, QPDFObjectHandle> tree;  // the output's names -> their destinations
    std::unordered_map<std::string, int> taken;    // the same names (engine::freeName)
    std::vector<std::pair<std::shared_ptr<ImportSource>, Given>> files;
    for (const auto& src : engine::pageSources(d)) {
        bool whole = false;
        for (const auto& [source, page] : d.wholePages) whole = whole || source == src.get();
        if (!whole) continue;
        // A file whose names cannot be read gives none: its links lead
        // nowhere, as they would in a reader.
        Given given;
        std::vector<std::pair<Given::iterator, QPDFObjectHandle>> kept;  // named as they come
        try {
            std::map<QPDFObjGen, int> index;  // the file's pages
            for (size_t i = 0; i < src->pages.size(); ++i) index.emplace(src->pages[i].getObjGen(), int(i));
            for (const Named& named : namedDestinations(*src)) {
                // The first of a name stands, as in the file.
                auto [it, fresh] = given.try_emplace({named.byName, named.bytes});
                if (!fresh) continue;
                QPDFObjectHandle dest = explicitDestination(named.value);
                if (!dest.isInitialized()) continue;
                QPDFObjectHandle page = dest.getArrayItem(0);
                auto at = page.isIndirect() ? index.find(page.getObjGen()) : index.end();
                auto out = at == index.end() ? pages.end() : pages.find({src.get(), at->second});
                if (out == pages.end()) continue;  // not a page of the output
                auto array = QPDFObjectHandle::newArray({d.pdf->getObject(out->second)});
                for (int i = 1; i < dest.getArrayNItems(); ++i)
                    array.appendItem(importValue(src, dest.getArrayItem(i)));
                kept.emplace_back(it, array);
            }
        } catch (const std::exception&) {
            continue;
        }
        for (auto& [entry, array] : kept) {
            std::string name = engine::freeName(entry->first.second, taken);
            tree.emplace(name, array);
            entry->second = std::move(name);
        }
        files.emplace_back(src, std::move(given));
    }
    if (tree.empty()) return;
    // The links of the pages imported whole follow their destinations.
    for (auto& [src, given] : files) {
        OutDoc::SourceChanges& changes = d.changes[src.get()];
        try {
            for (const auto& [source, page] : d.wholePages) {
                if (source != src.get()) continue;
                for (const QPDFObjGen& og : engine::pageAnnotations(*src, page))
                    noteLink(*src, og, given, tree, changes);
            }
        } catch (const std::exception&) {
            // A link that cannot be read is left as it is.
        }
    }
    auto names = QPDFObjectHandle::newDictionary();
    names.replaceKey("/Dests", nameTree(*d.pdf, tree));
    root.replaceKey("/Names", names);
}
