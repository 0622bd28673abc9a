// The named destinations of the pages an output imports whole. A link that
// names its destination (a /Dest, or a GoTo action's /D, given as a name or
// a string) leads wherever the catalog's names say: without them it leads
// nowhere. The output keeps every file's destinations that lead to a page it
// holds, in one name tree; where two files (or a file imported twice) use
// one name, the later is renamed as form fields are ("name+1"), and its
// links follow. A link keeps leading where it led in its file: one whose
// name the file does not keep (or never had) leads nowhere, even where
// another file's destination takes that name. The new names are noted by
// object number (OutDoc::SourceChanges::links): a carrying output writes
// such a link anew under its number, any other way of writing changes its
// copy (copied_links.cpp). Names and links are read straight from the files
// where they are written plainly (destination_records.h).
#include "engine/destination_records.h"  // first: it sets up the qpdf headers
#include "engine/free_name.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Past this many destinations the name tree is split into leaves of
// kLeafSize each, so that a reader looks a name up without reading them all.
constexpr size_t kFlatTree = 1024;
constexpr size_t kLeafSize = 512;

// One file's destinations and what became of them.
struct FileNames {
    std::shared_ptr<ImportSource> src;
    std::vector<engine::NamedDestination> named;
    // The first of each name, the one that stands: by PDF name and by
    // string, the names' bytes -> its place in `named`.
    engine::NameTable byName, byString;
    // Each destination's place among the output's, as named; -1 where it is
    // left out.
    std::vector<int> given;
    // What was read of it as its pages were imported (none: nothing).
    std::shared_ptr<engine::DestinationReads> reads;

    // The destination the file names `bytes` by name (or by string), the first of them.
    const engine::NamedDestination* find(bool name, std::string_view bytes) const {
        const uint32_t* at = (name ? byName : byString).find(bytes);
        return at ? &named[*at] : nullptr;
    }
    int givenTo(const engine::NamedDestination* d) const { return given[size_t(d - named.data())]; }
};

// A file read for its destinations: its object streams read through those
// it keeps decoded for all its readers, and the bytes read let go
// afterwards (a book's may be tens of megabytes), with the file itself
// where it was closed before.
struct FileReads {
    explicit FileReads(ImportSource& s) : src(s), wasOpen(s.bytes && s.bytes->isOpen()) {}
    ~FileReads() {
        if (!src.bytes) return;
        if (wasOpen)
            src.bytes->dropBytes();
        else
            src.bytes->release();
    }
    FileReads(const FileReads&) = delete;
    FileReads& operator=(const FileReads&) = delete;
    ImportSource& src;
    const bool wasOpen;
    engine::ObjectStreams& streams = src.objectStreams;
};

// A destination the output keeps, as named.
struct Kept {
    std::string_view name;  // kept by the names taken (engine::TakenNames)
    QPDFObjGen page;
    std::string rest;
    QPDFObjectHandle array;
};

// Whether the output names a destination `name`.
bool hasName(const OutDoc::Destinations& dests, std::string_view name) {
    size_t low = 0, high = dests.entries.size();
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (dests.name(mid) < name)
            low = mid + 1;
        else
            high = mid;
    }
    return low < dests.entries.size() && dests.name(low) == name;
}

// The new destination of a link of `file` that names `link`: nothing where
// the link stays as it is.
std::optional<OutDoc::LinkChange> renamed(const FileNames& file, const OutDoc::Destinations& dests,
                                          const engine::LinkPlace& link) {
    const engine::NamedDestination* own = file.find(link.byName, link.bytes);
    // Readers look a name up in the other place too where it is not in its own.
    if (!own) own = file.find(!link.byName, link.bytes);
    const int given = own ? file.givenTo(own) : -1;
    OutDoc::LinkChange change;
    if (given < 0) {
        // Left out of the output, or never the file's (the link leads
        // nowhere in it): the name may now be another file's, which the
        // link must not reach.
        if (!hasName(dests, link.bytes)) return std::nullopt;
    } else {
        if (!link.byName && dests.name(size_t(given)) == link.bytes) return std::nullopt;
        change.destination = given;
    }
    change.path = link.path;
    return change;
}

// The output's destinations, sorted by name, from those `kept` as named,
// each file's in a run of its own (`runs`: where each ends); `kept` is let
// go. Returns each one's place among them.
std::vector<int> sortDestinations(std::vector<Kept>& kept, const std::vector<size_t>& runs,
                                  OutDoc::Destinations& dests) {
    std::vector<size_t> order(kept.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // A file lists its names sorted, as a name tree holds them, mostly: each
    // run sorted where it is not, then the runs merged.
    const auto byName = [&](size_t a, size_t b) { return kept[a].name < kept[b].name; };
    size_t begin = 0;
    for (const size_t end : runs) {
        const auto first = order.begin() + std::ptrdiff_t(begin), last = order.begin() + std::ptrdiff_t(end);
        if (!std::is_sorted(first, last, byName)) std::sort(first, last, byName);
        std::inplace_merge(order.begin(), first, last, byName);
        begin = end;
    }
    std::vector<int> place(kept.size());
    size_t bytes = 0;
    for (const Kept& k : kept) bytes += k.name.size() + k.rest.size();
    if (bytes > std::numeric_limits<uint32_t>::max()) throw EngineError("too many named destinations");
    dests.text.reserve(bytes);
    dests.entries.reserve(kept.size());
    for (const size_t i : order) {
        Kept& k = kept[i];
        place[i] = int(dests.entries.size());
        OutDoc::Destinations::Entry& e = dests.entries.emplace_back();
        e.page = k.page;
        e.name = uint32_t(dests.text.size());
        e.nameSize = uint32_t(k.name.size());
        dests.text += k.name;
        e.rest = uint32_t(dests.text.size());
        e.restSize = uint32_t(k.rest.size());
        dests.text += k.rest;
        if (k.array.isInitialized()) dests.arrays.emplace(size_t(place[i]), k.array);
    }
    kept = {};
    return place;
}

// The items of a destination after its page (names and numbers, as its
// file has them), as an array. A token qpdf reads only with a warning (a
// number written 1.5E-05, "nan", a name with a stray '#') is read as qpdf
// reads it in the file, where a carried output keeps its bytes as they
// stand: the file was judged when it was opened, not here. Null where it
// cannot be read even so.
QPDFObjectHandle destinationItems(QPDF& pdf, std::string_view rest) {
    const std::string text = "[" + std::string(rest) + "]";
    try {
        return QPDFObjectHandle::parse(text, "named destination");
    } catch (const std::exception&) {
    }
    // Read in the output's own document, whose warnings, of no use to
    // anyone, are let go of at once.
    QPDFObjectHandle items = QPDFObjectHandle::newNull();
    pdf.setSuppressWarnings(true);
    try {
        items = QPDFObjectHandle::parse(&pdf, text, "named destination");
    } catch (const std::exception&) {
    }
    pdf.getWarnings();
    pdf.setSuppressWarnings(false);
    if (!items.isArray()) return QPDFObjectHandle::newNull();
    for (QPDFObjectHandle item : items.aitems())
        if (item.isIndirect()) return QPDFObjectHandle::newNull();
    return items;
}

// A leaf of the tree, its destinations made into its /Names. One whose
// items cannot be read is left out.
void makeLeaf(OutDoc& d, QPDFObjectHandle leaf, size_t begin, size_t end) {
    const OutDoc::Destinations& dests = d.destinations;
    auto names = QPDFObjectHandle::newArray();
    for (size_t i = begin; i < end; ++i) {
        QPDFObjectHandle array;
        if (auto made = dests.arrays.find(i); made != dests.arrays.end()) {
            array = made->second;
        } else {
            array = destinationItems(*d.pdf, dests.rest(i));
            if (array.isNull()) continue;
            array.insertItem(0, d.pdf->getObject(dests.entries[i].page));
        }
        names.appendItem(QPDFObjectHandle::newString(std::string(dests.name(i))));
        names.appendItem(array);
    }
    leaf.replaceKey("/Names", names);
}

// The document's destinations as its name tree: its leaves listed unmade,
// but those holding an array made already.
QPDFObjectHandle nameTree(OutDoc& d) {
    OutDoc::Destinations& dests = d.destinations;
    const auto leaf = [&](size_t begin, size_t end) {
        QPDFObjectHandle node = d.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        auto made = dests.arrays.lower_bound(begin);
        if (made != dests.arrays.end() && made->first < end)
            makeLeaf(d, node, begin, end);
        else
            dests.leaves.emplace(node.getObjGen(), std::make_pair(begin, end));
        return node;
    };
    const size_t n = dests.entries.size();
    if (n <= kFlatTree) return leaf(0, n);
    auto kids = QPDFObjectHandle::newArray();
    for (size_t begin = 0; begin < n; begin += kLeafSize) {
        const size_t end = std::min(n, begin + kLeafSize);
        QPDFObjectHandle node = leaf(begin, end);
        node.replaceKey("/Limits", QPDFObjectHandle::newArray(
                                       {QPDFObjectHandle::newString(std::string(dests.name(begin))),
                                        QPDFObjectHandle::newString(std::string(dests.name(end - 1)))}));
        kids.appendItem(node);
    }
    auto root = QPDFObjectHandle::newDictionary();
    root.replaceKey("/Kids", kids);
    return d.pdf->makeIndirectObject(root);
}

}  // namespace

void OutDoc::Destinations::putName(std::string& out, size_t i) const {
    const std::string_view n = name(i);
    // Most names are plain text: written as they stand, without an object
    // made for each.
    bool plain = true;
    for (const char c : n) plain = plain && c >= ' ' && c <= '~' && c != '(' && c != ')' && c != '\\';
    if (!plain) {
        out += QPDFObjectHandle::newString(std::string(n)).unparse();
        return;
    }
    out += '(';
    out += n;
    out += ')';
}

std::string OutDoc::LinkChange::value(const Destinations& destinations) const {
    std::string text;
    if (destination < 0)
        text = "null";
    else
        destinations.putName(text, size_t(destination));
    return text;
}

engine::OutputPages engine::outputPages(const OutDoc& d) {
    std::set<QPDFObjGen> shown;  // the document's pages: another page made is no part of it
    for (const QPDFObjectHandle& page : d.pages) shown.insert(page.getObjGen());
    OutputPages pages;
    for (const auto& [page, from] : d.importedFrom)
        if (shown.count(page)) pages.try_emplace(from, page);
    return pages;
}

std::vector<QPDFObjGen> engine::pageAnnotations(const OutDoc& d, const OutputPages& pages, ImportSource& src,
                                                int index) {
    std::vector<QPDFObjGen> found;
    const auto add = [&](const std::vector<engine::ObjectRef>& refs) {
        for (const engine::ObjectRef& ref : refs) found.emplace_back(ref.number, ref.generation);
    };
    // The list the page made of it keeps holds them read already: read
    // again, a book's page would read its file's object streams anew.
    if (auto page = pages.find({&src, index}); page != pages.end()) {
        QPDFObjectHandle annots = d.pdf->getObject(page->second).getKey("/Annots");
        auto list = annots.isIndirect() ? d.lists.find(annots.getObjGen()) : d.lists.end();
        if (list != d.lists.end() && list->second.parts.size() == 1 &&
            list->second.parts[0].source.get() == &src) {
            add(list->second.parts[0].refs);
            return found;
        }
    }
    if (std::optional<std::vector<engine::ObjectRef>> refs = src.annotRefs(index)) {
        add(*refs);
        return found;
    }
    QPDFObjectHandle annots = src.pageAsWritten(index).getKey("/Annots");
    if (annots.isArray())
        for (auto& annot : annots.aitems())
            if (annot.isIndirect()) found.push_back(annot.getObjGen());
    return found;
}

void engine::makeDestinationLeaves(OutDoc& d) {
    for (const auto& [og, range] : d.destinations.leaves)
        makeLeaf(d, d.pdf->getObject(og), range.first, range.second);
    d.destinations.leaves.clear();
}

std::int64_t engine::destinationTreeObjects(ImportSource& src) {
    size_t names = 0;
    try {
        if (src.destinationReads && src.destinationReads->named)
            names = src.destinationReads->named->size();
        else
            names = namedDestinations(src, src.objectStreams).size();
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
    d.destinations = {};
    for (auto& [source, changes] : d.changes) {
        changes.links.clear();
        changes.destinationTree.clear();
    }
    if (d.wholePages.empty()) return;
    const auto pages = engine::outputPages(d);
    std::vector<Kept> kept;    // the output's destinations, as named
    std::vector<size_t> runs;  // ... each file's ending where this says
    engine::TakenNames taken;  // ... and their names
    std::vector<FileNames> files;
    // Each file's destinations that the output keeps, as the file lists
    // them, and where it lists them: named once all are read.
    std::vector<std::pair<std::vector<Kept>, std::vector<size_t>>> owned;
    for (const auto& src : engine::pageSources(d)) {
        bool whole = false;
        for (const auto& [source, page] : d.wholePages) whole = whole || source == src.get();
        if (!whole) continue;
        // A file whose names cannot be read gives none: its links by name
        // lead nowhere, as they would in a reader.
        FileNames file{src, {}, {}, {}, {}, std::exchange(src->destinationReads, nullptr)};
        std::vector<Kept> own;  // named as they come
        std::vector<size_t> ownFrom;
        std::vector<QPDFObjGen> tree;
        try {
            if (file.reads && file.reads->named) {
                file.named = std::move(*file.reads->named);
                tree = std::move(file.reads->tree);
            } else {
                FileReads reads(*src);
                file.named = engine::namedDestinations(*src, reads.streams, &tree);
            }
            std::vector<engine::NamedDestination>& named = file.named;
            if (named.size() > std::numeric_limits<uint32_t>::max()) throw EngineError("too many names");
            // The first of a name stands, as in the file.
            std::vector<bool> first(named.size(), false);
            size_t byName = 0;
            for (const engine::NamedDestination& n : named) byName += n.byName ? 1 : 0;
            file.byName.reserve(byName);
            file.byString.reserve(named.size() - byName);
            for (size_t i = 0; i < named.size(); ++i) {
                auto& firsts = named[i].byName ? file.byName : file.byString;
                first[i] = firsts.insert(named[i].bytes, uint32_t(i)).second;
            }
            own.reserve(named.size());
            ownFrom.reserve(named.size());
            std::map<QPDFObjGen, int> index;  // the file's pages
            for (size_t i = 0; i < src->pages.size(); ++i) index.emplace(src->pages[i].getObjGen(), int(i));
            for (size_t i = 0; i < named.size(); ++i) {
                if (!first[i] || !named[i].page.isIndirect()) continue;
                auto at = index.find(named[i].page);
                auto out = at == index.end() ? pages.end() : pages.find({src.get(), at->second});
                if (out == pages.end()) continue;  // not a page of the output
                Kept dest{{}, out->second, std::move(named[i].rest), {}};
                if (named[i].array.isInitialized()) {
                    QPDFObjectHandle array = named[i].array;
                    dest.array = QPDFObjectHandle::newArray({d.pdf->getObject(out->second)});
                    for (int item = 1; item < array.getArrayNItems(); ++item)
                        dest.array.appendItem(importValue(src, array.getArrayItem(item)));
                }
                own.push_back(std::move(dest));
                ownFrom.push_back(i);
            }
        } catch (const std::exception&) {
            file = FileNames{src, {}, {}, {}, {}, nullptr};
            own.clear();
            ownFrom.clear();
            tree.clear();
        }
        if (!tree.empty()) d.changes[src.get()].destinationTree = std::move(tree);
        file.given.assign(file.named.size(), -1);
        files.push_back(std::move(file));
        owned.emplace_back(std::move(own), std::move(ownFrom));
    }
    size_t total = 0;
    for (const auto& [own, from] : owned) total += own.size();
    if (total == 0) return;
    kept.reserve(total);
    taken.reserve(total);
    for (size_t f = 0; f < files.size(); ++f) {
        auto& [own, from] = owned[f];
        for (size_t k = 0; k < own.size(); ++k) {
            own[k].name = taken.take(files[f].named[from[k]].bytes);
            files[f].given[from[k]] = int(kept.size());
            kept.push_back(std::move(own[k]));
        }
        runs.push_back(kept.size());
    }
    owned = {};
    const std::vector<int> place = sortDestinations(kept, runs, d.destinations);
    for (FileNames& file : files)
        for (int& given : file.given)
            if (given >= 0) given = place[size_t(given)];
    // The links of the pages imported whole follow their destinations,
    // wherever they give one. Those not read as the pages were imported are
    // read now.
    std::set<QPDFObjGen> shown;
    for (const QPDFObjectHandle& page : d.pages)
        if (page.isInitialized()) shown.insert(page.getObjGen());
    for (const FileNames& file : files) {
        OutDoc::SourceChanges& changes = d.changes[file.src.get()];
        std::optional<FileReads> reads;
        const auto follow = [&](const engine::LinkPlace& link) {
            if (!link.named) return;
            std::optional<OutDoc::LinkChange> change = renamed(file, d.destinations, link);
            if (!change) return;
            OutDoc::LinkChanges& object = changes.links[link.object.getObj()];
            object.generation = link.object.getGen();
            for (const OutDoc::LinkChange& made : object.places)
                if (made.path == change->path) return;  // reached twice
            object.places.push_back(std::move(*change));
        };
        const auto readLinks = [&](const std::vector<engine::LinkRoot>& roots) {
            if (roots.empty()) return;
            if (!reads) reads.emplace(*file.src);
            std::vector<engine::LinkPlace> links;
            engine::linkPlaces(*file.src, reads->streams, roots, links, false);
            for (const engine::LinkPlace& link : links) follow(link);
        };
        try {
            for (const auto& [source, page] : d.wholePages) {
                if (source != file.src.get()) continue;
                if (file.reads && file.reads->links.count(page)) {
                    for (const engine::LinkPlace& link : file.reads->links.at(page)) follow(link);
                    continue;
                }
                std::vector<engine::LinkRoot> roots;
                for (const QPDFObjGen& og : engine::pageAnnotations(d, pages, *file.src, page))
                    roots.push_back({og});
                readLinks(roots);
            }
            // What each page holds in place is its own: changed in it.
            for (const auto& [page, held] : d.heldLinks) {
                auto from = d.importedFrom.find(page);
                if (from == d.importedFrom.end() || from->second.first != file.src.get() ||
                    !shown.count(page))
                    continue;
                QPDFObjectHandle made = d.pdf->getObject(page);
                for (const engine::LinkPlace& link : held.places) {
                    if (!link.named) continue;
                    if (std::optional<OutDoc::LinkChange> change = renamed(file, d.destinations, link))
                        engine::replaceAt(made, link.path,
                                          QPDFObjectHandle::parse(change->value(d.destinations)));
                }
                readLinks(held.roots);
            }
        } catch (const std::exception&) {
            // A link that cannot be read is left as it is.
        }
    }
    auto names = QPDFObjectHandle::newDictionary();
    names.replaceKey("/Dests", nameTree(d));
    root.replaceKey("/Names", names);
}
