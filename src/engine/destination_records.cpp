#include "engine/destination_records.h"  // first: it sets up the qpdf headers

#include "engine/field_records.h"

#include <functional>
#include <optional>
#include <set>

namespace engine {

namespace {

// Deeper than this a name tree is taken to be damaged.
constexpr int kTreeDepth = 64;
// A destination that refers to another, which refers to another...: past
// this many it is read by the parser.
constexpr int kIndirections = 4;

// What the parser makes of the destination `value`: its page, and the rest
// as text where no item of it is a reference or holds one.
void parsedDestination(QPDFObjectHandle value, NamedDestination& out) {
    if (value.isDictionary()) value = value.getKey("/D");
    if (!value.isArray() || value.getArrayNItems() == 0) return;
    QPDFObjectHandle page = value.getArrayItem(0);
    if (!page.isIndirect()) return;
    out.page = page.getObjGen();
    std::string rest;
    for (int i = 1; i < value.getArrayNItems(); ++i) {
        QPDFObjectHandle item = value.getArrayItem(i);
        if (item.isIndirect() || item.isArray() || item.isDictionary()) {
            out.array = value;
            out.rest.clear();
            return;
        }
        if (!rest.empty()) rest += ' ';
        rest += item.unparse();
    }
    out.rest = std::move(rest);
}

void parsedNameTree(QPDFObjectHandle node, std::vector<NamedDestination>& out, std::set<QPDFObjGen>& seen,
                    int depth) {
    if (!node.isDictionary() || depth > kTreeDepth) return;
    if (node.isIndirect() && !seen.insert(node.getObjGen()).second) return;
    QPDFObjectHandle names = node.getKey("/Names");
    if (names.isArray()) {
        const int n = names.getArrayNItems();
        for (int i = 0; i + 1 < n; i += 2) {
            QPDFObjectHandle key = names.getArrayItem(i);
            if (!key.isString()) continue;
            NamedDestination& named = out.emplace_back();
            named.bytes = key.getStringValue();
            parsedDestination(names.getArrayItem(i + 1), named);
        }
    }
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (kids.isArray())
        for (auto& kid : kids.aitems()) parsedNameTree(kid, out, seen, depth + 1);
}

std::vector<NamedDestination> parsedDestinations(ImportSource& src) {
    std::vector<NamedDestination> found;
    QPDFObjectHandle names = src.catalogValue("/Names");
    if (names.isDictionary()) {
        std::set<QPDFObjGen> seen;
        parsedNameTree(names.getKey("/Dests"), found, seen, 0);
    }
    QPDFObjectHandle dests = src.catalogValue("/Dests");
    if (dests.isDictionary()) {
        for (auto& [key, value] : dests.getDictAsMap()) {
            NamedDestination& named = found.emplace_back();
            named.byName = true;
            named.bytes = key.substr(1);
            parsedDestination(value, named);
        }
    }
    return found;
}

// The items of an explicit destination after its page, at the start of
// `text`, up to its "]", where they are names and numbers alone (no
// reference, string, array, dictionary or comment among them), white space
// around them left out; nothing otherwise.
std::optional<std::string_view> plainRest(std::string_view text) {
    size_t end = 0;
    for (; end < text.size() && text[end] != ']'; ++end) {
        const char c = text[end];
        if (c == '[' || c == '(' || c == '<' || c == '{' || c == '%' || c == '>' || c == ')' || c == '}')
            return std::nullopt;
        // "R" alone is a reference's.
        if (c == 'R' && end > 0 && isPdfSpace(text[end - 1]) &&
            (end + 1 == text.size() || !(scanner_bytes::kindOf(text[end + 1]) == scanner_bytes::kOther)))
            return std::nullopt;
    }
    if (end == text.size()) return std::nullopt;
    size_t begin = 0;
    while (begin < end && isPdfSpace(text[begin])) ++begin;
    while (end > begin && isPdfSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The file's destinations read from its bytes. Each read returns false
// where something is not written plainly: the file's destinations are
// then read by the parser. A list of names is read where it stands, in one
// pass: the destinations it refers to (seldom) are read after it, as
// another read may move what the list's text stands in.
class PlainDestinations {
public:
    PlainDestinations(ImportSource& src, ObjectStreams& streams)
        : src_(src), file_(src.bytes->window()), layout_(*src.layout), streams_(streams) {}

    // The objects of the tree read: its nodes and their lists.
    std::vector<QPDFObjGen> treeObjects() const {
        std::vector<QPDFObjGen> objects(seen_.begin(), seen_.end());
        objects.insert(objects.end(), lists_.begin(), lists_.end());
        objects.insert(objects.end(), parsed_.begin(), parsed_.end());
        return objects;
    }

    bool read(std::vector<NamedDestination>& out) {
        const std::string_view names = src_.catalog->value("/Names");
        if (!names.empty() && names != "null") {
            std::string tree;
            const bool read = withValue(names, [&](std::string_view text) {
                std::string_view dests;
                if (!dictValues(text, {"/Dests"}, &dests)) return false;
                tree.assign(dests);
                return true;
            });
            if (!read || (!tree.empty() && tree != "null" && !node(tree, out, 0))) return false;
        }
        const std::string_view dests = src_.catalog->value("/Dests");
        if (dests.empty() || dests == "null") return true;
        // The older dictionary of names is left out of a copy as a tree is.
        PdfScanner head(dests);
        head.skipFill();
        if (const std::optional<ObjectRef> ref = head.reference())
            lists_.push_back(QPDFObjGen(ref->number, ref->generation));
        Pending pending;
        const bool read = withValue(dests, [&](std::string_view text) {
            PdfScanner s(text);
            s.skipFill();
            if (!s.take("<<")) return false;
            for (;;) {
                s.skipFill();
                if (s.take(">>")) return true;
                const std::optional<std::string_view> key = s.name();
                if (!key) return false;
                s.skipFill();
                const size_t from = s.at();
                if (!s.skipValue()) return false;
                const std::string_view value = text.substr(from, s.at() - from);
                if (value == "null") continue;  // no entry at all
                NamedDestination& named = out.emplace_back();
                named.byName = true;
                named.bytes = std::string(key->substr(1));
                if (!inPlace(value, out, pending)) return false;
            }
        });
        return read && readPending(pending, out);
    }

private:
    // Destinations to read after the text they stand in: their place in
    // the list being made, and the value (a reference, or a dictionary).
    using Pending = std::vector<std::pair<size_t, std::string>>;

    // `take` given the text of the value `text` is, or of the object it
    // refers to.
    bool withValue(std::string_view text, const std::function<bool(std::string_view)>& take) {
        PdfScanner s(text);
        s.skipFill();
        if (const std::optional<ObjectRef> ref = s.reference())
            return readObjectText(file_, layout_, streams_, *ref, take);
        return take(text);
    }

    // The name tree node `text` is or refers to. A node given by reference
    // that is not written plainly is read by the parser, with the nodes
    // below it: that part of the tree alone, not the whole of it.
    bool node(std::string_view text, std::vector<NamedDestination>& out, int depth) {
        PdfScanner head(text);
        head.skipFill();
        const std::optional<ObjectRef> ref = head.reference();
        if (ref && !seen_.insert(QPDFObjGen(ref->number, ref->generation)).second) return true;
        if (depth > kTreeDepth) return true;
        const size_t before = out.size();
        if (plainNode(text, out, depth)) return true;
        if (!ref) return false;
        out.resize(before);
        parsedNameTree(src_.pdf->getObject(ref->number, ref->generation), out, parsed_, depth);
        return true;
    }

    // The same, read from the bytes alone: false where something in it is
    // not written plainly.
    bool plainNode(std::string_view text, std::vector<NamedDestination>& out, int depth) {
        Pending pending;
        // The node's list and kids, where they are objects of their own:
        // read after the node.
        std::string namesElsewhere, kidsElsewhere;
        std::vector<ObjectRef> kids;
        const bool read = withValue(text, [&](std::string_view t) {
            std::string_view v[2];
            if (!dictValues(t, {"/Names", "/Kids"}, v)) return false;
            if (!v[0].empty() && v[0] != "null") {
                if (v[0].front() != '[')
                    namesElsewhere.assign(v[0]);
                else if (!pairs(v[0], out, pending))
                    return false;
            }
            if (v[1].empty() || v[1] == "null") return true;
            if (v[1].front() != '[') {
                kidsElsewhere.assign(v[1]);
                return true;
            }
            PdfScanner list(v[1]);
            return list.refArray(kids);
        });
        if (!read) return false;
        if (!namesElsewhere.empty() &&
            !withValue(namesElsewhere, [&](std::string_view list) { return pairs(list, out, pending); }))
            return false;
        if (!kidsElsewhere.empty() && !readRefs(file_, layout_, streams_, kidsElsewhere, kids)) return false;
        for (const std::string& list : {namesElsewhere, kidsElsewhere}) {
            PdfScanner s(list);
            s.skipFill();
            if (const std::optional<ObjectRef> ref = s.reference())
                lists_.push_back(QPDFObjGen(ref->number, ref->generation));
        }
        if (!readPending(pending, out)) return false;
        for (const ObjectRef& kid : kids) {
            const std::string ref = std::to_string(kid.number) + ' ' + std::to_string(kid.generation) + " R";
            if (!node(ref, out, depth + 1)) return false;
        }
        return true;
    }

    // A leaf's /Names array, at the start of `list`: its names, each with
    // its destination.
    bool pairs(std::string_view list, std::vector<NamedDestination>& out, Pending& pending) {
        PdfScanner s(list);
        s.skipFill();
        if (!s.take("[")) return false;
        for (;;) {
            s.skipFill();
            if (s.take("]")) return true;
            size_t from = s.at();
            std::optional<std::string> key;
            if (const size_t end = plainString(list, from)) {
                key.emplace(list.substr(from + 1, end - from - 2));
                s.seek(end);
            } else {
                if (!s.skipValue()) return false;
                key = stringBytes(list.substr(from, s.at() - from));
                if (!key && list[from] >= '0' && list[from] <= '9') return false;  // a reference: read it
            }
            s.skipFill();
            from = s.at();
            if (s.take("]")) return true;  // a name without a value, as the parser passes it over
            if (key) {
                // Mostly a page and numbers: read as the list is passed.
                NamedDestination named;
                if (const size_t end = plainArray(list.substr(from), named)) {
                    named.bytes = std::move(*key);
                    out.push_back(std::move(named));
                    s.seek(from + end);
                    continue;
                }
            }
            if (!s.skipExtent()) return false;
            if (!key) continue;  // no name: the parser passes it over
            NamedDestination& named = out.emplace_back();
            named.bytes = std::move(*key);
            if (!inPlace(list.substr(from, s.at() - from), out, pending)) return false;
        }
    }

    // Where the literal string at `at` of `text` ends, where it is plain text
    // (no escape, parenthesis or line end in it): its bytes as they stand. 0
    // otherwise.
    static size_t plainString(std::string_view text, size_t at) {
        if (at >= text.size() || text[at] != '(') return 0;
        for (size_t i = at + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ')') return i + 1;
            if (c == '\\' || c == '(' || c == '\r') return 0;
        }
        return 0;
    }

    // The explicit destination at the start of `value` into `out`, where it
    // names its page by reference and the rest is plain (plainRest): where
    // it ends. 0, and nothing read, otherwise.
    static size_t plainArray(std::string_view value, NamedDestination& out) {
        PdfScanner s(value);
        if (!s.take("[")) return 0;
        s.skipFill();
        const std::optional<ObjectRef> page = s.reference();
        if (!page) return 0;
        const std::optional<std::string_view> plain = plainRest(value.substr(s.at()));
        if (!plain) return 0;
        out.page = QPDFObjGen(page->number, page->generation);
        out.rest = std::string(*plain);
        return value.find(']', s.at()) + 1;
    }

    // The destination `value` of the list's last entry, read now where it
    // is an array, noted to be read after the list otherwise.
    bool inPlace(std::string_view value, std::vector<NamedDestination>& out, Pending& pending) {
        if (value.front() == '[') return array(value, out.back());
        pending.emplace_back(out.size() - 1, std::string(value));
        return true;
    }

    bool readPending(const Pending& pending, std::vector<NamedDestination>& out) {
        for (const auto& [at, value] : pending)
            if (!destination(value, out[at], 0)) return false;
        return true;
    }

    // The destination `value` is or refers to, into `out`: its page and the
    // rest (nothing where it is no explicit destination of a page).
    bool destination(std::string_view value, NamedDestination& out, int depth) {
        if (depth > kIndirections) return false;
        PdfScanner s(value);
        s.skipFill();
        if (s.reference()) {
            std::string text;
            return readValueText(file_, layout_, streams_, value, text) && destination(text, out, depth + 1);
        }
        if (s.take("<<")) {
            std::string_view d;
            if (!dictValues(value, {"/D"}, &d)) return false;
            return d.empty() || destination(std::string(d), out, depth + 1);
        }
        if (s.done() || value[s.at()] != '[') return true;  // a string, a number or null: no destination
        return array(value.substr(s.at()), out);
    }

    // The explicit destination at the start of `value` into `out`: the page
    // it names by reference (none: another file's, or no page) and the rest.
    bool array(std::string_view value, NamedDestination& out) {
        // Mostly a fit and numbers, up to the "]": taken as they stand.
        if (plainArray(value, out)) return true;
        PdfScanner s(value);
        if (!s.take("[")) return false;
        s.skipFill();
        const std::optional<ObjectRef> page = s.reference();
        if (!page) return true;
        out.page = QPDFObjGen(page->number, page->generation);
        // The items after the page as they stand, without the comments or
        // line ends between them.
        std::string rest;
        bool referring = false, commented = false;
        std::vector<ObjectRef> refs;
        for (;;) {
            s.skipFill();
            if (s.done()) return false;
            if (value[s.at()] == ']') break;
            const size_t from = s.at();
            if (!s.skipValue(&refs)) return false;
            const std::string_view item = value.substr(from, s.at() - from);
            commented = commented || item.find('%') != std::string_view::npos;
            if (!rest.empty()) rest += ' ';
            rest += item;
        }
        referring = !refs.empty();
        if (referring || commented) {
            // Rare: the parser reads it, references and all.
            out.array = src_.parseValue(std::string(value.substr(0, s.at() + 1)), "named destination");
            if (!out.array.isArray()) out.page = QPDFObjGen();
            return true;
        }
        out.rest = std::move(rest);
        return true;
    }

    ImportSource& src_;
    FileWindow& file_;
    const FileLayout& layout_;
    ObjectStreams& streams_;
    std::set<QPDFObjGen> seen_;      // the tree's nodes read
    std::vector<QPDFObjGen> lists_;  // ... their lists that are objects of their own, and /Dests
    std::set<QPDFObjGen> parsed_;    // the nodes the parser read
};

}  // namespace

// Whether `value` is a name or a string, into `bytes` and `byName`: 1 where
// it is, 0 where it is something else (an explicit destination, null), -1
// where it cannot be told here (a reference).
int nameIn(std::string_view value, bool& byName, std::string& bytes) {
    PdfScanner s(value, PdfScanner::Ends::withValue);
    s.skipFill();
    if (s.done()) return 0;
    const char c = value[s.at()];
    if (c == '/') {
        const std::optional<std::string_view> name = s.name();
        if (!name) return -1;
        byName = true;
        bytes = std::string(name->substr(1));
        return 1;
    }
    if (c == '(' || (c == '<' && !s.take("<<"))) {
        std::optional<std::string> string = stringBytes(value.substr(s.at()));
        if (!string) return -1;
        byName = false;
        bytes = std::move(*string);
        return 1;
    }
    return c >= '0' && c <= '9' ? -1 : 0;
}

std::vector<NamedDestination> namedDestinations(ImportSource& src, ObjectStreams& streams,
                                                std::vector<QPDFObjGen>* tree) {
    if (tree) tree->clear();
    if (src.layout && src.bytes && src.catalog) {
        std::vector<NamedDestination> found;
        PlainDestinations plain(src, streams);
        if (plain.read(found)) {
            if (tree) *tree = plain.treeObjects();
            // Kept until the output is finished: a book's are tens of
            // thousands, not with the room the last doubling left.
            found.shrink_to_fit();
            return found;
        }
    }
    return parsedDestinations(src);
}

void readAsImported(ImportSource& src, int index, const std::vector<ObjectRef>& annots) {
    if (!src.layout || !src.bytes || !src.catalog) return;  // read by the parser when the output is finished
    if (!src.destinationReads) src.destinationReads = std::make_shared<DestinationReads>();
    DestinationReads& reads = *src.destinationReads;
    try {
        if (!reads.named) reads.named = namedDestinations(src, src.objectStreams, &reads.tree);
        if (reads.named->empty() || reads.links.count(index)) return;
        std::vector<LinkRoot> roots;
        roots.reserve(annots.size());
        for (const ObjectRef& ref : annots) roots.push_back({QPDFObjGen(ref.number, ref.generation)});
        std::vector<LinkPlace> names;
        linkPlaces(src, src.objectStreams, roots, names, false);
        names.shrink_to_fit();  // kept until the output is finished
        reads.links.emplace(index, std::move(names));
    } catch (const std::exception&) {
        src.destinationReads.reset();  // read again, and refused again, when the output is finished
    }
}

}  // namespace engine
