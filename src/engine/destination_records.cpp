#include "engine/destination_records.h"  // first: it sets up the qpdf headers

#include "engine/field_records.h"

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

// The file's destinations read from its bytes. Each read returns false
// where something is not written plainly: the file's destinations are
// then read by the parser.
class PlainDestinations {
public:
    PlainDestinations(ImportSource& src, ObjectStreams& streams)
        : src_(src), file_(src.bytes->window()), layout_(*src.layout), streams_(streams) {}

    bool read(std::vector<NamedDestination>& out) {
        const std::string_view names = src_.catalog->value("/Names");
        if (!names.empty() && names != "null") {
            PlainDict dict;
            if (!readPlainDictValue(file_, layout_, streams_, names, dict)) return false;
            const std::string_view tree = dict.value("/Dests");
            if (!tree.empty() && tree != "null" && !node(tree, out, 0)) return false;
        }
        const std::string_view dests = src_.catalog->value("/Dests");
        if (dests.empty() || dests == "null") return true;
        PlainDict dict;
        if (!readPlainDictValue(file_, layout_, streams_, dests, dict)) return false;
        for (const auto& [key, value] : dict.entries) {
            if (value == "null") continue;  // no entry at all
            NamedDestination named;
            named.byName = true;
            named.bytes = std::string(key.substr(1));
            if (!destination(value, named, 0)) return false;
            out.push_back(std::move(named));
        }
        return true;
    }

private:
    // The name tree node `text` is or refers to.
    bool node(std::string_view text, std::vector<NamedDestination>& out, int depth) {
        PdfScanner s(text);
        s.skipFill();
        if (const std::optional<ObjectRef> ref = s.reference())
            if (!seen_.insert(QPDFObjGen(ref->number, ref->generation)).second) return true;
        if (depth > kTreeDepth) return true;
        PlainDict dict;
        if (!readPlainDictValue(file_, layout_, streams_, text, dict)) return false;
        const std::string_view names = dict.value("/Names");
        if (!names.empty() && names != "null") {
            std::string list;
            if (!readValueText(file_, layout_, streams_, names, list) || !pairs(list, out)) return false;
        }
        const std::string_view kids = dict.value("/Kids");
        if (kids.empty() || kids == "null") return true;
        std::vector<ObjectRef> refs;
        if (!readRefs(file_, layout_, streams_, kids, refs)) return false;
        for (const ObjectRef& kid : refs) {
            const std::string ref = std::to_string(kid.number) + ' ' + std::to_string(kid.generation) + " R";
            if (!node(ref, out, depth + 1)) return false;
        }
        return true;
    }

    // A leaf's /Names array: its names, each with its destination.
    bool pairs(std::string_view list, std::vector<NamedDestination>& out) {
        PdfScanner s(list);
        s.skipFill();
        if (!s.take("[")) return false;
        for (;;) {
            s.skipFill();
            if (s.take("]")) return true;
            size_t from = s.at();
            if (!s.skipValue()) return false;
            std::optional<std::string> key = stringBytes(list.substr(from, s.at() - from));
            if (!key && list[from] >= '0' && list[from] <= '9') return false;  // a reference: read it
            s.skipFill();
            from = s.at();
            if (s.take("]")) return true;  // a name without a value, as the parser passes it over
            if (!s.skipValue()) return false;
            const std::string_view value = list.substr(from, s.at() - from);
            if (!key) continue;  // no name: the parser passes it over
            NamedDestination named;
            named.bytes = std::move(*key);
            if (!destination(value, named, 0)) return false;
            out.push_back(std::move(named));
        }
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
            PlainDict dict;
            if (!scanPlainDict(value, dict)) return false;
            const std::string_view d = dict.value("/D");
            return d.empty() || destination(std::string(d), out, depth + 1);
        }
        const size_t begin = s.at();
        if (!s.take("[")) return true;  // a string, a number or null: no destination
        s.skipFill();
        const std::optional<ObjectRef> page = s.reference();
        if (!page) return true;  // the page of another file, or none
        // The items after the page as they stand, without the comments or
        // line ends between them.
        std::string rest;
        bool referring = false, commented = false;
        for (;;) {
            s.skipFill();
            if (s.done()) return false;
            if (value[s.at()] == ']') break;
            const size_t from = s.at();
            std::vector<ObjectRef> refs;
            if (!s.skipValue(&refs)) return false;
            const std::string_view item = value.substr(from, s.at() - from);
            referring = referring || !refs.empty();
            commented = commented || item.find('%') != std::string_view::npos;
            if (!rest.empty()) rest += ' ';
            rest += item;
        }
        out.page = QPDFObjGen(page->number, page->generation);
        if (referring || commented) {
            // Rare: the parser reads it, references and all.
            out.array =
                src_.parseValue(std::string(value.substr(begin, s.at() + 1 - begin)), "named destination");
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
    std::set<QPDFObjGen> seen_;  // the tree's nodes read
};

// Whether `value` is a name or a string, into `bytes` and `byName`: 1 where
// it is, 0 where it is something else (an explicit destination, null), -1
// where it cannot be told here (a reference).
int nameIn(std::string_view value, bool& byName, std::string& bytes) {
    PdfScanner s(value);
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

// The names the annotation leads to, as the parser reads it.
std::vector<LinkName> parsedLinkNames(ImportSource& src, QPDFObjGen og) {
    std::vector<LinkName> found;
    QPDFObjectHandle annot = src.pdf->getObject(og);
    if (!annot.isDictionary()) return found;
    const auto add = [&](QPDFObjectHandle name, OutDoc::LinkChange::At at, QPDFObjGen object) {
        if (name.isName())
            found.push_back({at, og, object, true, name.getName().substr(1)});
        else if (name.isString())
            found.push_back({at, og, object, false, name.getStringValue()});
    };
    add(annot.getKey("/Dest"), OutDoc::LinkChange::At::Dest, og);
    QPDFObjectHandle action = annot.getKey("/A");
    if (!action.isDictionary()) return found;
    QPDFObjectHandle kind = action.getKey("/S");
    if (!kind.isName() || kind.getName() != "/GoTo") return found;
    if (action.isIndirect())
        add(action.getKey("/D"), OutDoc::LinkChange::At::Action, action.getObjGen());
    else
        add(action.getKey("/D"), OutDoc::LinkChange::At::InAction, og);
    return found;
}

}  // namespace

std::vector<NamedDestination> namedDestinations(ImportSource& src, ObjectStreams& streams) {
    if (src.layout && src.bytes && src.catalog) {
        std::vector<NamedDestination> found;
        if (PlainDestinations(src, streams).read(found)) return found;
    }
    return parsedDestinations(src);
}

std::vector<LinkName> linkNames(ImportSource& src, ObjectStreams& streams, QPDFObjGen og) {
    // Read straight from the file first where it is written plainly: the
    // widgets of a form of tens of thousands of fields, or a book's links,
    // parsed one by one, cost seconds.
    PlainDict plain;
    if (!src.layout || !src.bytes ||
        !readPlainDict(src.bytes->window(), *src.layout, streams, {og.getObj(), og.getGen()}, plain))
        return parsedLinkNames(src, og);
    std::vector<LinkName> found;
    LinkName name;
    name.annotation = og;
    const std::string_view dest = plain.value("/Dest");
    if (!dest.empty()) {
        const int is = nameIn(dest, name.byName, name.bytes);
        if (is < 0) return parsedLinkNames(src, og);
        if (is > 0) {
            name.object = og;
            found.push_back(name);
        }
    }
    const std::string_view actionText = plain.value("/A");
    if (actionText.empty() || actionText == "null") return found;
    PlainDict action;
    PdfScanner s(actionText);
    s.skipFill();
    name.at = OutDoc::LinkChange::At::InAction;
    name.object = og;
    if (const std::optional<ObjectRef> ref = s.reference()) {
        name.at = OutDoc::LinkChange::At::Action;
        name.object = QPDFObjGen(ref->number, ref->generation);
    }
    if (!readPlainDictValue(src.bytes->window(), *src.layout, streams, actionText, action))
        return parsedLinkNames(src, og);
    const std::string_view kind = action.value("/S");
    if (kind != "/GoTo") {
        // A reference, or a name written with escapes: read by the parser.
        if (!kind.empty() && (kind[0] != '/' || kind.find('#') != std::string_view::npos))
            return parsedLinkNames(src, og);
        return found;
    }
    const int is = nameIn(action.value("/D"), name.byName, name.bytes);
    if (is < 0) return parsedLinkNames(src, og);
    if (is > 0) found.push_back(name);
    return found;
}

}  // namespace engine
