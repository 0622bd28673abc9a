#include "engine/destination_records.h"  // first: it sets up the qpdf headers

#include "engine/link_places.h"

#include <functional>
#include <set>

namespace engine {

namespace {

// Actions nested deeper than this in one object are taken to be damaged:
// not followed.
constexpr int kDepth = 32;

// One step of a path: a key as written, or an array's item.
struct Step {
    std::string_view key;  // empty: an item
    size_t item = 0;
};

// The first step of `path`, taken off it; nothing where it is malformed.
std::optional<Step> takeStep(std::string_view& path) {
    Step step;
    if (path.front() == '/') {
        size_t end = 1;
        while (end < path.size() && path[end] != '/' && path[end] != '[') ++end;
        step.key = path.substr(0, end);
        path.remove_prefix(end);
        return step;
    }
    const size_t close = path.find(']');
    if (path.front() != '[' || close == std::string_view::npos || close == 1) return std::nullopt;
    for (size_t i = 1; i < close; ++i) {
        if (path[i] < '0' || path[i] > '9' || step.item > 1'000'000'000) return std::nullopt;
        step.item = step.item * 10 + size_t(path[i] - '0');
    }
    path.remove_prefix(close + 1);
    return step;
}

// Whether a key the parser read is written as it reads (no byte escaped):
// a path keeps keys as written, which the bytes are searched for.
bool plainKey(const std::string& key) { return pdfNameOfValue(key) == key; }

// A value of an object read from the file's bytes: its text, as written.
// An object is walked where it stands, as it is read: nothing else is read
// meanwhile, which would move what its text stands in.
class TextReader {
public:
    using Value = std::string_view;
    TextReader(ImportSource& src, ObjectStreams& streams) : src_(src), streams_(streams) {}

    // `take` given the text from object `og`'s value on; false where it
    // cannot be read so, or `take` finds nothing it takes there.
    bool read(QPDFObjGen og, const std::function<bool(std::string_view)>& take) {
        return readObjectText(src_.bytes->window(), *src_.layout, streams_, {og.getObj(), og.getGen()}, take);
    }

    static std::optional<QPDFObjGen> reference(Value v) {
        PdfScanner s(v);
        const std::optional<ObjectRef> ref = s.reference();
        if (!ref) return std::nullopt;
        s.skipFill();
        if (!s.done()) return std::nullopt;
        return QPDFObjGen(ref->number, ref->generation);
    }
    static bool none(Value v) { return v.empty() || v == "null"; }
    static bool isDictionary(Value v) { return v.substr(0, 2) == "<<"; }
    static bool isArray(Value v) { return !v.empty() && v.front() == '['; }
    static bool values(Value v, std::initializer_list<std::string_view> keys, Value* out) {
        return dictValues(v, keys, out);
    }
    // Whether `v` is the name `name`; nothing where that cannot be told
    // here (a reference, a name written with escapes).
    static std::optional<bool> isName(Value v, std::string_view name) {
        if (v.empty() || v.front() != '/') return reference(v) ? std::nullopt : std::optional(false);
        if (v.find('#') != std::string_view::npos) return std::nullopt;
        return v == name;
    }
    static bool entries(Value v, const std::function<bool(std::string_view, Value)>& take) {
        PlainDict dict;
        if (!scanPlainDict(v, dict)) return false;
        for (const auto& [key, value] : dict.entries)
            if (!take(key, value)) return false;
        return true;
    }
    static bool items(Value v, const std::function<bool(size_t, Value)>& take) {
        PdfScanner s(v);
        if (!s.take("[")) return false;
        for (size_t i = 0;; ++i) {
            s.skipFill();
            if (s.take("]")) return true;
            const size_t from = s.at();
            if (!s.skipValue() || !take(i, v.substr(from, s.at() - from))) return false;
        }
    }
    // The destination `v` into `place`: 1 where it is one by name or names a
    // page by reference, 0 where it is neither, -1 where it cannot be read
    // so (rare: an object of its own, read by the parser).
    static int destination(Value v, LinkPlace& place) {
        const int is = nameIn(v, place.byName, place.bytes);
        if (is > 0) place.named = true;
        if (is != 0) return is;
        PdfScanner s(v);
        if (!s.take("[")) return 0;
        const std::optional<ObjectRef> page = s.reference();
        if (!page) return 0;
        place.page = QPDFObjGen(page->number, page->generation);
        return 1;
    }

private:
    ImportSource& src_;
    ObjectStreams& streams_;
};

// A value as the parser reads it.
class ParsedReader {
public:
    using Value = QPDFObjectHandle;

    static std::optional<QPDFObjGen> reference(Value v) {
        return v.isIndirect() ? std::optional(v.getObjGen()) : std::nullopt;
    }
    // A reference is left unread: it is an object of its own.
    static bool none(Value v) { return !v.isInitialized() || (!v.isIndirect() && v.isNull()); }
    static bool isDictionary(Value v) { return v.isDictionary(); }
    static bool isArray(Value v) { return v.isArray(); }
    static bool values(Value v, std::initializer_list<std::string_view> keys, Value* out) {
        for (const std::string_view key : keys) *out++ = v.getKey(std::string(key));
        return true;
    }
    static std::optional<bool> isName(Value v, std::string_view name) {
        return v.isName() && v.getName() == name;
    }
    static bool entries(Value v, const std::function<bool(std::string_view, Value)>& take) {
        for (const auto& [key, item] : v.getDictAsMap())
            if (plainKey(key) && !take(key, item)) return false;
        return true;
    }
    static bool items(Value v, const std::function<bool(size_t, Value)>& take) {
        size_t i = 0;
        for (const auto& item : v.aitems())
            if (!take(i++, item)) return false;
        return true;
    }
    static int destination(Value v, LinkPlace& place) {
        if (v.isName() || v.isString()) {
            place.named = true;
            place.byName = v.isName();
            place.bytes = place.byName ? v.getName().substr(1) : v.getStringValue();
            return 1;
        }
        if (!v.isArray() || v.getArrayNItems() == 0) return 0;
        const QPDFObjectHandle page = v.getArrayItem(0);
        if (!page.isIndirect()) return 0;
        place.page = page.getObjGen();
        return 1;
    }
};

// The destinations in one object, read by `R`: each added to `found`, each
// object it refers to that may hold more to `more`. Every function returns
// false where the reader cannot read what it meets.
template <class R>
class Walk {
public:
    using Value = typename R::Value;
    // `pages`: explicit destinations are noted too.
    Walk(R& reader, QPDFObjGen object, std::vector<LinkPlace>& found, std::vector<LinkRoot>& more,
         bool pages = true)
        : r_(reader), object_(object), found_(found), more_(more), pages_(pages) {}

    // `v`, holding what `holds` says, at `path` of the object: where it
    // refers to another object, that object is noted.
    bool value(const Value& v, LinkHolder holds, const std::string& path, int depth) {
        if (depth > kDepth) return true;
        if (std::optional<QPDFObjGen> ref = r_.reference(v)) {
            more_.push_back({*ref, holds, path});
            return true;
        }
        return contents(v, holds, path, depth);
    }

    // What `v` holds, as value() reads it, also where `v` is the object.
    bool contents(const Value& v, LinkHolder holds, const std::string& path, int depth) {
        if (r_.none(v)) return true;
        if (holds == LinkHolder::Next && r_.isArray(v))
            return r_.items(v, [&](size_t i, const Value& item) {
                return value(item, LinkHolder::Action, path + '[' + std::to_string(i) + ']', depth + 1);
            });
        if (!r_.isDictionary(v)) return true;
        switch (holds) {
            case LinkHolder::Annotation: {
                Value e[4];
                return r_.values(v, {"/Dest", "/A", "/AA", "/Parent"}, e) &&
                       destination(e[0], path, "/Dest") &&
                       value(e[1], LinkHolder::Action, path, "/A", depth) &&
                       value(e[2], LinkHolder::Actions, path, "/AA", depth) &&
                       value(e[3], LinkHolder::Field, path, "/Parent", depth);
            }
            case LinkHolder::Field: {
                Value e[2];
                return r_.values(v, {"/AA", "/Parent"}, e) &&
                       value(e[0], LinkHolder::Actions, path, "/AA", depth) &&
                       value(e[1], LinkHolder::Field, path, "/Parent", depth);
            }
            case LinkHolder::Action:
            case LinkHolder::Next: {
                Value e[3];
                if (!r_.values(v, {"/S", "/D", "/Next"}, e)) return false;
                const std::optional<bool> goTo = r_.isName(e[0], "/GoTo");
                return goTo && (!*goTo || destination(e[1], path, "/D")) &&
                       value(e[2], LinkHolder::Next, path, "/Next", depth);
            }
            case LinkHolder::Actions:
                return r_.entries(v, [&](std::string_view key, const Value& action) {
                    return value(action, LinkHolder::Action, path + std::string(key), depth + 1);
                });
        }
        return true;
    }

    // The entry `key` of the dictionary at `path`, `v`, as value() reads it;
    // the path is made only where there is such an entry.
    bool value(const Value& v, LinkHolder holds, const std::string& path, std::string_view key, int depth) {
        return r_.none(v) || value(v, holds, path + std::string(key), depth + 1);
    }

    // The destination `v`, the entry `key` of the dictionary at `path`.
    bool destination(const Value& v, const std::string& path, std::string_view key) {
        if (r_.none(v)) return true;
        LinkPlace place;
        const int is = r_.destination(v, place);
        if (is <= 0) return is == 0;
        if (!place.named && !pages_) return true;
        place.object = object_;
        place.path = path + std::string(key);
        found_.push_back(std::move(place));
        return true;
    }

private:
    R& r_;
    const QPDFObjGen object_;
    std::vector<LinkPlace>& found_;
    std::vector<LinkRoot>& more_;
    const bool pages_;
};

// The same for the root `root`, read from the file's bytes.
bool plainLinkPlaces(TextReader& reader, const LinkRoot& root, std::vector<LinkPlace>& found,
                     std::vector<LinkRoot>& more, bool pages) {
    Walk<TextReader> walk(reader, root.object, found, more, pages);
    return reader.read(root.object, [&](std::string_view text) {
        PdfScanner s(text);
        s.skipFill();
        return walk.contents(text.substr(s.at()), root.holds, {}, 0);
    });
}

}  // namespace

void parsedLinkPlaces(ImportSource& src, const LinkRoot& root, std::vector<LinkPlace>& found,
                      std::vector<LinkRoot>& more, bool pages) {
    ParsedReader reader;
    Walk<ParsedReader> walk(reader, root.object, found, more, pages);
    walk.contents(src.pdf->getObject(root.object), root.holds, {}, 0);
}

void linkPlaces(ImportSource& src, ObjectStreams& streams, const std::vector<LinkRoot>& roots,
                std::vector<LinkPlace>& found, bool pages) {
    std::set<QPDFObjGen> filePages;
    if (!src.layout)
        for (const QPDFObjectHandle& page : src.pages) filePages.insert(page.getObjGen());
    std::optional<TextReader> text;
    if (src.layout && src.bytes) text.emplace(src, streams);
    std::vector<LinkRoot> more;  // the objects the roots refer to
    const auto walk = [&](const LinkRoot& root) {
        const bool page = src.layout ? src.layout->isPage(root.object) : filePages.count(root.object) > 0;
        if (page) return;
        const size_t placesBefore = found.size(), moreBefore = more.size();
        if (text && plainLinkPlaces(*text, root, found, more, pages)) return;
        found.resize(placesBefore);
        more.resize(moreBefore);
        parsedLinkPlaces(src, root, found, more, pages);
    };
    for (const LinkRoot& root : roots) walk(root);
    // Each read once: actions may run each other in a circle.
    std::set<QPDFObjGen> seen;
    while (!more.empty()) {
        const LinkRoot root = std::move(more.back());
        more.pop_back();
        if (seen.insert(root.object).second) walk(root);
    }
}

void heldLinkPlaces(QPDFObjectHandle page, QPDFObjGen object, std::vector<LinkPlace>& found,
                    std::vector<LinkRoot>& more) {
    ParsedReader reader;
    Walk<ParsedReader> walk(reader, object, found, more);
    // The output copies the items of an /Annots that refers to an array into
    // its page as well.
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (annots.isArray()) {
        const int n = annots.getArrayNItems();
        for (int i = 0; i < n; ++i) {
            QPDFObjectHandle annot = annots.getArrayItem(i);
            if (!annot.isIndirect())
                walk.value(annot, LinkHolder::Annotation, "/Annots[" + std::to_string(i) + ']', 0);
        }
    }
    walk.value(page.getKey("/AA"), LinkHolder::Actions, "/AA", 0);
}

QPDFObjectHandle valueAt(QPDFObjectHandle root, std::string_view path) {
    QPDFObjectHandle at = root;
    while (!path.empty()) {
        const std::optional<Step> step = takeStep(path);
        if (!step) return QPDFObjectHandle::newNull();
        if (!step->key.empty()) {
            if (!at.isDictionary()) return QPDFObjectHandle::newNull();
            at = at.getKey(std::string(step->key));
        } else {
            if (!at.isArray() || step->item >= size_t(at.getArrayNItems()))
                return QPDFObjectHandle::newNull();
            at = at.getArrayItem(int(step->item));
        }
    }
    return at;
}

void replaceAt(QPDFObjectHandle root, std::string_view path, QPDFObjectHandle value) {
    // The holder of the last step, then that step.
    size_t last = path.size();
    while (last > 0 && path[last - 1] != '/' && path[last - 1] != '[') --last;
    if (last == 0) return;
    --last;
    QPDFObjectHandle holder = valueAt(root, path.substr(0, last));
    std::string_view rest = path.substr(last);
    const std::optional<Step> step = takeStep(rest);
    if (!step) return;
    if (!step->key.empty()) {
        if (holder.isDictionary()) holder.replaceKey(std::string(step->key), value);
    } else if (holder.isArray() && step->item < size_t(holder.getArrayNItems())) {
        holder.setArrayItem(int(step->item), value);
    }
}

std::optional<std::pair<size_t, size_t>> extentAt(std::string_view text, std::string_view path) {
    PdfScanner s(text);
    s.skipFill();
    while (!path.empty()) {
        const std::optional<Step> step = takeStep(path);
        if (!step) return std::nullopt;
        if (!step->key.empty()) {
            if (!s.take("<<")) return std::nullopt;
            std::optional<size_t> found;
            for (;;) {
                s.skipFill();
                if (s.take(">>")) break;
                const std::optional<std::string_view> key = s.name();
                if (!key) return std::nullopt;
                s.skipFill();
                const size_t at = s.at();
                if (!s.skipValue()) return std::nullopt;
                if (*key != step->key) continue;
                if (found) return std::nullopt;  // given twice
                found = at;
            }
            if (!found) return std::nullopt;
            s.seek(*found);
        } else {
            if (!s.take("[")) return std::nullopt;
            for (size_t i = 0;; ++i) {
                s.skipFill();
                if (s.done() || text[s.at()] == ']') return std::nullopt;
                if (i == step->item) break;
                if (!s.skipValue()) return std::nullopt;
            }
        }
    }
    s.skipFill();
    const size_t begin = s.at();
    if (!s.skipValue()) return std::nullopt;
    return std::make_pair(begin, s.at());
}

}  // namespace engine
