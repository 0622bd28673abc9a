// What an output's catalog takes over from the files whose pages it shows:
// their optional content (layers), so that a layer hidden in a file stays
// hidden wherever its pages are placed or imported, and the form fields of
// the pages imported whole, so that a form stays a form. Done here, once for
// every way a page reaches an output, and again each time the document is
// made ready to be read (a snapshot, the file written): the catalog always
// reflects the pages the document holds then.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/field_records.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The import files whose pages the document places or holds, in the order
// they first gave it something.
std::vector<std::shared_ptr<ImportSource>> pageSources(const OutDoc& d) {
    std::set<const ImportSource*> used;
    for (const auto& [source, page] : d.usedPages) used.insert(source);
    std::vector<std::shared_ptr<ImportSource>> found;
    for (const auto& src : d.sources)
        if (used.count(src.get())) found.push_back(src);
    return found;
}

// Whether the field `field` or one of the fields below it is one of
// `widgets`. Every field and widget met on the way is added to `seen`
// (where given).
bool holdsWidget(QPDFObjectHandle field, const std::set<QPDFObjGen>& widgets,
                 std::set<QPDFObjGen>* seen = nullptr) {
    std::set<QPDFObjGen> own;
    if (!seen) seen = &own;
    std::vector<QPDFObjectHandle> todo{field};
    bool found = false;
    while (!todo.empty()) {
        QPDFObjectHandle node = todo.back();
        todo.pop_back();
        if (!node.isDictionary() || (node.isIndirect() && !seen->insert(node.getObjGen()).second)) continue;
        if (node.isIndirect() && widgets.count(node.getObjGen())) {
            found = true;
            if (seen == &own) return true;
        }
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (kids.isArray())
            for (auto& kid : kids.aitems()) todo.push_back(kid);
    }
    return found;
}

// What merging the top field `field` needs of it (engine::FieldRecord). Read
// straight from the file where the file is read so and the field is written
// plainly: a form of tens of thousands of fields parsed into objects costs
// seconds. Nothing where the field is no dictionary.
std::optional<engine::FieldRecord> fieldFacts(ImportSource& src, engine::ObjectStreams& streams,
                                              QPDFObjectHandle field, const std::set<QPDFObjGen>& widgets) {
    if (src.layout && src.bytes && field.isIndirect()) {
        const QPDFObjGen og = field.getObjGen();
        std::optional<engine::FieldRecord> record = engine::readFieldRecord(
            src.bytes->window(), *src.layout, streams, {og.getObj(), og.getGen()}, widgets);
        if (record) return record;
    }
    if (!field.isDictionary()) return std::nullopt;
    std::set<QPDFObjGen> seen;
    const bool holds = holdsWidget(field, widgets, &seen);
    std::vector<QPDFObjGen> reached;
    for (const QPDFObjGen& og : seen)
        if (widgets.count(og)) reached.push_back(og);
    QPDFObjectHandle title = field.getKey("/T");
    return engine::FieldRecord{holds,
                               title.isString() ? std::optional(title.getStringValue()) : std::nullopt,
                               field.hasKey("/DA"),
                               field.hasKey("/Q"),
                               field.hasKey("/Parent") && field.getKey("/Parent").isDictionary(),
                               std::move(reached)};
}

// `name`, or where it is taken, the first of "name+1", "name+2", ... that
// is not, the suffix written as the name is (UTF-16 or bytes); the name
// given is taken from then on. `tried`: for each name taken, the last suffix
// given it (those below it stay taken), so that thousands of fields of one
// name do not each try every suffix before theirs.
std::string freeName(const std::string& name, std::set<std::string>& taken,
                     std::map<std::string, int>& tried) {
    if (taken.insert(name).second) return name;
    const bool utf16 = name.size() >= 2 && name[0] == '\xfe' && name[1] == '\xff';
    int& n = tried[name];
    std::string free;
    do {
        free = name;
        for (const char c : "+" + std::to_string(++n)) {
            if (utf16) free += '\0';
            free += c;
        }
    } while (taken.count(free));
    taken.insert(free);
    return free;
}

// The field at the top of the tree `field` belongs to: `field` itself where
// it has no parent field.
QPDFObjectHandle topField(QPDFObjectHandle field) {
    std::set<QPDFObjGen> seen;
    for (;;) {
        if (field.isIndirect() && !seen.insert(field.getObjGen()).second) return field;
        QPDFObjectHandle parent = field.getKey("/Parent");
        if (!parent.isDictionary()) return field;
        field = parent;
    }
}

// Whether `widget` belongs to a field: it, or a field above it, has a name
// or a type.
bool isField(QPDFObjectHandle widget) {
    QPDFObjectHandle top = topField(widget);
    return widget.getKey("/Parent").isDictionary() || top.hasKey("/T") || top.hasKey("/FT");
}

// `ref` of `src`, or the document's own `item` (no `src`), added at the
// end of `list`.
void appendTo(OutDoc::ObjectList& list, const std::shared_ptr<ImportSource>& src, engine::ObjectRef ref,
              QPDFObjectHandle item = {}) {
    if (list.parts.empty() || list.parts.back().source != src) list.parts.push_back({src, {}, {}});
    if (src)
        list.parts.back().refs.push_back(ref);
    else
        list.parts.back().items.push_back(item);
}

QPDFObjectHandle nameOr(QPDFObjectHandle value, const char* otherwise) {
    return value.isName() ? QPDFObjectHandle::newName(value.getName()) : QPDFObjectHandle::newName(otherwise);
}

}  // namespace

void PdfEngine::Impl::carryOptionalContent() {
    OutDoc& d = *doc;
    struct Layers {
        std::shared_ptr<ImportSource> source;
        QPDFObjectHandle properties;  // the file's /OCProperties
        QPDFObjectHandle config;      // its default configuration, /D
    };
    std::vector<Layers> found;
    for (const auto& src : pageSources(d)) {
        QPDFObjectHandle properties = src->pdf->getRoot().getKey("/OCProperties");
        if (!properties.isDictionary() || !properties.getKey("/OCGs").isArray()) continue;
        QPDFObjectHandle config = properties.getKey("/D");
        found.push_back(
            {src, properties, config.isDictionary() ? config : QPDFObjectHandle::newDictionary()});
    }
    QPDFObjectHandle root = d.pdf->getRoot();
    if (found.empty()) {
        root.removeKey("/OCProperties");
        return;
    }
    // One file's layers stand as the file has them, its other
    // configurations included.
    if (found.size() == 1) {
        root.replaceKey("/OCProperties", importValue(found[0].source, found[0].properties));
        return;
    }
    // Several: every file's groups listed, their states in one default
    // configuration. Where the files start from different base states, the
    // groups are listed one by one: a file whose base state is OFF lists
    // every group it does not turn on as off.
    QPDFObjectHandle firstBase = nameOr(found[0].config.getKey("/BaseState"), "/ON");
    bool sameBase = true;
    for (Layers& l : found)
        sameBase = sameBase && nameOr(l.config.getKey("/BaseState"), "/ON").getName() == firstBase.getName();

    auto groups = QPDFObjectHandle::newArray();
    std::set<QPDFObjGen> listed;
    std::map<std::string, QPDFObjectHandle> lists;  // key of the configuration -> its items, joined
    std::set<std::string> intents;
    auto config = QPDFObjectHandle::newDictionary();
    const auto append = [&](const std::string& key, const std::shared_ptr<ImportSource>& src,
                            QPDFObjectHandle item) {
        auto& list = lists[key];
        if (!list.isInitialized()) list = QPDFObjectHandle::newArray();
        list.appendItem(importValue(src, item));
    };
    for (Layers& l : found) {
        for (auto& group : l.properties.getKey("/OCGs").aitems()) {
            if (!group.isDictionary()) continue;
            QPDFObjectHandle local = importValue(l.source, group);
            if (!local.isIndirect() || listed.insert(local.getObjGen()).second) groups.appendItem(local);
        }
        for (const char* key : {"/ON", "/OFF", "/Order", "/RBGroups", "/Locked", "/AS"}) {
            QPDFObjectHandle items = l.config.getKey(key);
            if (items.isArray())
                for (auto& item : items.aitems()) append(key, l.source, item);
        }
        const std::string base = nameOr(l.config.getKey("/BaseState"), "/ON").getName();
        if (!sameBase && base == "/OFF") {
            std::set<QPDFObjGen> on;
            QPDFObjectHandle onList = l.config.getKey("/ON");
            if (onList.isArray())
                for (auto& item : onList.aitems()) on.insert(item.getObjGen());
            for (auto& group : l.properties.getKey("/OCGs").aitems())
                if (group.isDictionary() && !on.count(group.getObjGen())) append("/OFF", l.source, group);
        }
        QPDFObjectHandle intent = l.config.getKey("/Intent");
        if (intent.isName()) intents.insert(intent.getName());
        if (intent.isArray())
            for (auto& item : intent.aitems())
                if (item.isName()) intents.insert(item.getName());
        for (const char* key : {"/Name", "/Creator", "/ListMode"}) {
            QPDFObjectHandle value = l.config.getKey(key);
            if (!config.hasKey(key) && (value.isName() || value.isString()))
                config.replaceKey(key, importValue(l.source, value));
        }
    }
    if (sameBase && firstBase.getName() != "/ON") config.replaceKey("/BaseState", firstBase);
    for (const auto& [key, list] : lists) config.replaceKey(key, list);
    if (!intents.empty()) {
        auto intent = QPDFObjectHandle::newArray();
        for (const std::string& name : intents) intent.appendItem(QPDFObjectHandle::newName(name));
        config.replaceKey("/Intent", intent);
    }
    auto properties = QPDFObjectHandle::newDictionary();
    properties.replaceKey("/OCGs", groups);
    properties.replaceKey("/D", config);
    root.replaceKey("/OCProperties", properties);
}

void PdfEngine::Impl::carryFormFields() {
    OutDoc& d = *doc;
    QPDFObjectHandle root = d.pdf->getRoot();
    QPDFObjectHandle earlier = root.getKey("/AcroForm");
    if (earlier.isDictionary() && earlier.getKey("/Fields").isIndirect())
        d.lists.erase(earlier.getKey("/Fields").getObjGen());
    root.removeKey("/AcroForm");
    OutDoc::ObjectList fields;
    auto resources = QPDFObjectHandle::newDictionary();  // /DR: every file's, the first of a name kept
    std::set<std::string> names;                         // the top fields' names, each once
    std::map<std::string, int> suffixes;                 // the last suffix given each name taken
    QPDFObjectHandle formDA, formQ;                      // the first file's defaults stand for the form
    bool needAppearances = false;
    long long signatureFlags = 0;
    // What an earlier run here gave the fields is worked out anew.
    for (auto& [source, changes] : d.changes) changes.fields.clear();
    for (const auto& src : pageSources(d)) {
        QPDFObjectHandle form = src->pdf->getRoot().getKey("/AcroForm");
        if (!form.isDictionary() || !form.getKey("/Fields").isArray()) continue;
        // The widgets of the pages imported whole: a placed page is a
        // picture, its fields are no part of the output.
        std::set<QPDFObjGen> widgets;
        std::vector<QPDFObjGen> onPages;  // the same, in page order
        for (const auto& [source, page] : d.wholePages) {
            if (source != src.get()) continue;
            if (std::optional<std::vector<engine::ObjectRef>> refs = src->annotRefs(page)) {
                for (const engine::ObjectRef& ref : *refs)
                    if (widgets.insert(QPDFObjGen(ref.number, ref.generation)).second)
                        onPages.emplace_back(ref.number, ref.generation);
                continue;
            }
            QPDFObjectHandle annots = src->pageDict(page).getKey("/Annots");
            if (annots.isArray())
                for (auto& annot : annots.aitems())
                    if (annot.isIndirect() && widgets.insert(annot.getObjGen()).second)
                        onPages.push_back(annot.getObjGen());
        }
        if (widgets.empty()) continue;
        // The fields at the top of their trees: those /Fields lists (or the
        // fields above the widgets it lists in their place), then those of
        // widgets on the pages that it leaves out. A name belongs to a top
        // field, so only those are renamed.
        engine::ObjectStreams streams;  // the file's, for its fields read straight from it
        std::vector<std::pair<QPDFObjectHandle, engine::FieldRecord>> tops;
        std::set<QPDFObjGen> listed;
        std::set<QPDFObjGen> reached;  // widgets below the fields listed
        const auto addTop = [&](QPDFObjectHandle field, std::optional<engine::FieldRecord> facts) {
            if (facts && facts->hasParent) {
                field = topField(field);
                facts = fieldFacts(*src, streams, field, widgets);
            }
            if (!facts || (field.isIndirect() && !listed.insert(field.getObjGen()).second)) return;
            reached.insert(facts->reached.begin(), facts->reached.end());
            facts->reached = {};  // noted: tens of thousands of fields need not keep them
            tops.emplace_back(field, std::move(*facts));
        };
        for (auto& field : form.getKey("/Fields").aitems()) {
            std::optional<engine::FieldRecord> facts = fieldFacts(*src, streams, field, widgets);
            if (facts && facts->holdsWidget) addTop(field, std::move(facts));
        }
        for (const QPDFObjGen& og : onPages) {
            if (reached.count(og)) continue;
            QPDFObjectHandle widget = src->pdf->getObject(og);
            if (!widget.isDictionary()) continue;
            QPDFObjectHandle subtype = widget.getKey("/Subtype");
            if (subtype.isName() && subtype.getName() == "/Widget" && isField(widget))
                addTop(widget, fieldFacts(*src, streams, widget, widgets));
        }
        const bool first = fields.size() == 0;
        QPDFObjectHandle da = form.getKey("/DA"), q = form.getKey("/Q");
        if (first) {
            formDA = da.isString() ? importValue(src, da) : QPDFObjectHandle();
            formQ = q.isInteger() ? importValue(src, q) : QPDFObjectHandle();
        }
        const bool standIns = keepsStandIns(*src);
        for (auto& [field, facts] : tops) {
            OutDoc::FieldChange change;
            // Fields of one name are one field: a name another file's field
            // has already is made the file's own.
            if (facts.title) {
                const std::string& name = *facts.title;
                std::string free = freeName(name, names, suffixes);
                if (free != name) change.title = std::move(free);
            }
            // The file's defaults go with its fields where they differ
            // from the form's.
            if (!first && da.isString() && !facts.hasDA &&
                !(formDA.isString() && formDA.getStringValue() == da.getStringValue()))
                change.da = da.getStringValue();
            if (!first && q.isInteger() && !facts.hasQ &&
                !(formQ.isInteger() && formQ.getIntValue() == q.getIntValue()))
                change.q = q.getIntValue();
            const bool changed = change.title || change.da || change.q;
            // A field standing in the output unread keeps its number in the
            // list and its change beside it.
            if (standIns && field.isIndirect() && src->layout->has(field.getObjGen())) {
                const QPDFObjGen og = field.getObjGen();
                appendTo(fields, src, {og.getObj(), og.getGen()});
                if (changed) d.changes[src.get()].fields[og.getObj()] = std::move(change);
                continue;
            }
            QPDFObjectHandle local = importValue(src, field);
            if (changed && local.isDictionary()) {
                if (change.title) local.replaceKey("/T", QPDFObjectHandle::newString(*change.title));
                if (change.da) local.replaceKey("/DA", QPDFObjectHandle::newString(*change.da));
                if (change.q) local.replaceKey("/Q", QPDFObjectHandle::newInteger(*change.q));
            }
            appendTo(fields, nullptr, {}, local);
        }
        QPDFObjectHandle need = form.getKey("/NeedAppearances");
        needAppearances = needAppearances || (need.isBool() && need.getBoolValue());
        QPDFObjectHandle flags = form.getKey("/SigFlags");
        if (flags.isInteger()) signatureFlags |= flags.getIntValue();
        QPDFObjectHandle dr = form.getKey("/DR");
        if (!dr.isDictionary()) continue;
        for (auto& [category, entries] : dr.getDictAsMap()) {
            if (!entries.isDictionary()) continue;
            QPDFObjectHandle merged = resources.getKey(category);
            if (!merged.isDictionary()) {
                merged = QPDFObjectHandle::newDictionary();
                resources.replaceKey(category, merged);
            }
            for (auto& [name, value] : entries.getDictAsMap())
                if (!merged.hasKey(name) && !value.isNull()) merged.replaceKey(name, importValue(src, value));
        }
    }
    if (fields.size() == 0) return;
    auto acroForm = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle list = d.pdf->makeIndirectObject(QPDFObjectHandle::newArray());
    d.lists.emplace(list.getObjGen(), std::move(fields));
    acroForm.replaceKey("/Fields", list);
    if (!resources.getKeys().empty()) acroForm.replaceKey("/DR", resources);
    if (formDA.isString()) acroForm.replaceKey("/DA", formDA);
    if (formQ.isInteger()) acroForm.replaceKey("/Q", formQ);
    if (needAppearances) acroForm.replaceKey("/NeedAppearances", QPDFObjectHandle::newBool(true));
    if (signatureFlags) acroForm.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(signatureFlags));
    root.replaceKey("/AcroForm", acroForm);
}
