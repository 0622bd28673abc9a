// The form fields of the pages an output imports whole, merged into the
// output's form (/AcroForm), so that a form stays a form: every top field
// under a name of its own, each file's defaults going with its fields where
// they differ from the form's, the files' resources for the fields joined.
//
// A form of tens of thousands of fields is read straight from its file's
// bytes where it is written plainly (field_records.h) and kept as the file's
// object numbers (OutDoc::lists), its renames noted by number
// (OutDoc::changes): parsed into objects, one by one, it costs seconds and
// hundreds of megabytes.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/field_records.h"
#include "engine/free_name.h"

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A field as /Fields or a widget gives it: an object of the file, or a
// dictionary written in place.
struct FieldRef {
    QPDFObjGen object;  // none where written in place
    QPDFObjectHandle direct;
    QPDFObjectHandle handle(ImportSource& src) const {
        return object.isIndirect() ? src.pdf->getObject(object) : direct;
    }
};

FieldRef fieldRef(QPDFObjectHandle h) {
    return h.isIndirect() ? FieldRef{h.getObjGen(), {}} : FieldRef{QPDFObjGen(), h};
}

// What the file's /AcroForm holds for the merge.
struct FileForm {
    std::vector<FieldRef> fields;
    QPDFObjectHandle da, q, needAppearances, signatureFlags, resources;
};

// The form's resources /DR (`text`, as written) read straight from the
// file where they and each of their kinds are dictionaries written plainly:
// a dictionary of the kinds, each a dictionary of the resources as written
// (references to the file's objects, unread). Parsed as written otherwise.
QPDFObjectHandle resourcesAsWritten(ImportSource& src, std::string_view text) {
    if (text.empty()) return QPDFObjectHandle::newNull();
    engine::PlainDict dr;
    if (engine::readPlainDictValue(src.bytes->window(), *src.layout, src.objectStreams, text, dr)) {
        auto kinds = QPDFObjectHandle::newDictionary();
        bool plain = true;
        for (const auto& [kind, value] : dr.entries) {
            engine::PlainDict entries;
            if (value == "null") continue;
            if (!engine::readPlainDictValue(src.bytes->window(), *src.layout, src.objectStreams, value,
                                            entries)) {
                plain = false;
                break;
            }
            kinds.replaceKey(std::string(kind), src.parseValue(entries.text, "form resources"));
        }
        if (plain) return kinds;
    }
    return src.parseValue(std::string(text), "form");
}

// The file's form, read straight from the file where its catalog and form
// are written plainly, its fields an array of references; through the
// parser otherwise. Nothing where the file has no form.
std::optional<FileForm> fileForm(ImportSource& src) {
    FileForm form;
    if (src.catalog && src.layout && src.bytes) {
        const std::string_view value = src.catalog->value("/AcroForm");
        if (value.empty() || value == "null") return std::nullopt;
        engine::PlainDict dict;
        std::vector<engine::ObjectRef> refs;
        if (engine::readPlainDictValue(src.bytes->window(), *src.layout, src.objectStreams, value, dict) &&
            engine::readRefs(src.bytes->window(), *src.layout, src.objectStreams, dict.value("/Fields"),
                             refs)) {
            form.fields.reserve(refs.size());
            for (const engine::ObjectRef& r : refs)
                form.fields.push_back({QPDFObjGen(r.number, r.generation), {}});
            // Each entry as written, or the value of the object it names:
            // read through the parser, one such object would have it read
            // the whole object stream it stands in.
            const auto entry = [&](const char* key) {
                const std::string_view text = dict.value(key);
                if (text.empty()) return QPDFObjectHandle::newNull();
                std::string value;
                if (!engine::readValueText(src.bytes->window(), *src.layout, src.objectStreams, text, value))
                    value = text;
                return src.parseValue(value, "form");
            };
            form.da = entry("/DA");
            form.q = entry("/Q");
            form.needAppearances = entry("/NeedAppearances");
            form.signatureFlags = entry("/SigFlags");
            form.resources = resourcesAsWritten(src, dict.value("/DR"));
            return form;
        }
    }
    QPDFObjectHandle dict = src.catalogValue("/AcroForm");
    if (!dict.isDictionary()) return std::nullopt;
    // A field list that is no list lists nothing: the fields are still found
    // from the widgets on the pages, and the form's defaults and resources
    // still let a reader draw them.
    QPDFObjectHandle listed = dict.getKey("/Fields");
    if (listed.isArray())
        for (auto& field : listed.aitems()) form.fields.push_back(fieldRef(field));
    form.da = dict.getKey("/DA");
    form.q = dict.getKey("/Q");
    form.needAppearances = dict.getKey("/NeedAppearances");
    form.signatureFlags = dict.getKey("/SigFlags");
    form.resources = dict.getKey("/DR");
    return form;
}

// Whether the field `field` or one of the fields below it is one of
// `widgets`. Every field and widget met on the way is added to `seen`
// (where given).
bool holdsWidget(QPDFObjectHandle field, const engine::SortedObjects& widgets, ObjGenSet* seen = nullptr) {
    ObjGenSet own;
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
std::optional<engine::FieldRecord> fieldFacts(ImportSource& src, const FieldRef& ref,
                                              const engine::SortedObjects& widgets) {
    if (src.layout && src.bytes && ref.object.isIndirect()) {
        const QPDFObjGen og = ref.object;
        std::optional<engine::FieldRecord> record = engine::readFieldRecord(
            src.bytes->window(), *src.layout, src.objectStreams, {og.getObj(), og.getGen()}, widgets);
        if (record) return record;
    }
    QPDFObjectHandle field = ref.handle(src);
    if (!field.isDictionary()) return std::nullopt;
    ObjGenSet seen;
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

// The field at the top of the tree `field` belongs to, read straight from
// the file where the fields on the way are written plainly.
FieldRef topOf(ImportSource& src, const FieldRef& field) {
    if (src.layout && src.bytes && field.object.isIndirect()) {
        const QPDFObjGen og = field.object;
        if (const std::optional<engine::FieldPlace> place = engine::readFieldPlace(
                src.bytes->window(), *src.layout, src.objectStreams, {og.getObj(), og.getGen()}))
            return FieldRef{QPDFObjGen(place->top.number, place->top.generation), {}};
    }
    return fieldRef(topField(field.handle(src)));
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

}  // namespace

void PdfEngine::Impl::carryFormFields() {
    OutDoc& d = *doc;
    QPDFObjectHandle root = d.pdf->getRoot();
    QPDFObjectHandle earlier = root.getKey("/AcroForm");
    if (earlier.isDictionary() && earlier.getKey("/Fields").isIndirect())
        d.lists.erase(earlier.getKey("/Fields").getObjGen());
    root.removeKey("/AcroForm");
    OutDoc::ObjectList fields;
    auto resources = QPDFObjectHandle::newDictionary();  // /DR: every file's, the first of a name kept
    engine::TakenNames names;                            // the top fields' names, each once
    QPDFObjectHandle formDA, formQ;                      // the first file's defaults stand for the form
    bool needAppearances = false;
    long long signatureFlags = 0;
    // What an earlier run here gave the fields is worked out anew.
    for (auto& [source, changes] : d.changes) changes.fields.clear();
    const engine::OutputPages made = engine::outputPages(d);
    for (const auto& src : engine::pageSources(d)) {
        const std::optional<FileForm> form = fileForm(*src);
        if (!form) continue;
        // The widgets of the pages imported whole: a placed page is a
        // picture, its fields are no part of the output.
        std::vector<QPDFObjGen> onPages;  // in page order
        for (const auto& [source, page] : d.wholePages) {
            if (source != src.get()) continue;
            for (const QPDFObjGen& og : engine::pageAnnotations(d, made, *src, page)) onPages.push_back(og);
        }
        const engine::SortedObjects widgets(onPages);
        if (widgets.empty()) continue;
        const bool first = fields.size() == 0;
        QPDFObjectHandle da = form->da, q = form->q;
        if (first) {
            formDA = da.isString() ? importValue(src, da) : QPDFObjectHandle();
            formQ = q.isInteger() ? importValue(src, q) : QPDFObjectHandle();
        }
        const bool standIns = keepsStandIns(*src);
        OutDoc::SourceChanges& changes = d.changes[src.get()];
        changes.da = da.isString() ? da.getStringValue() : std::string();
        changes.q = q.isInteger() ? q.getIntValue() : 0;
        // A top field taken into the output's form, as the file lists it.
        const auto take = [&](const FieldRef& field, const engine::FieldRecord& facts) {
            OutDoc::FieldChange change;
            // Fields of one name are one field: a name another file's field
            // has already is made the file's own.
            if (facts.title) {
                const std::string& name = *facts.title;
                const std::string_view free = names.take(name);
                if (free != name) change.title = std::string(free);
            }
            // The file's defaults go with its fields where they differ
            // from the form's.
            if (!first && da.isString() && !facts.hasDA &&
                !(formDA.isString() && formDA.getStringValue() == da.getStringValue()))
                change.da = true;
            if (!first && q.isInteger() && !facts.hasQ &&
                !(formQ.isInteger() && formQ.getIntValue() == q.getIntValue()))
                change.q = true;
            const bool changed = change.any();
            // A field standing in the output unread keeps its number in the
            // list and its change beside it.
            if (standIns && src->layout->has(field.object)) {
                const QPDFObjGen og = field.object;
                appendTo(fields, src, {og.getObj(), og.getGen()});
                if (changed) changes.fields[og.getObj()] = std::move(change);
                return;
            }
            QPDFObjectHandle local = importValue(src, field.handle(*src));
            if (changed && local.isDictionary()) changes.apply(local, change);
            appendTo(fields, nullptr, {}, local);
        };
        // The fields at the top of their trees, each taken as it is found:
        // those /Fields lists (or the fields above the widgets it lists in
        // their place), then those of widgets on the pages that it leaves
        // out. A name belongs to a top field, so only those are renamed.
        ObjGenSet listed;
        std::vector<bool> reached(widgets.size(), false);  // the widgets below the fields listed
        const auto addTop = [&](FieldRef field, std::optional<engine::FieldRecord> facts) {
            if (facts && facts->hasParent) {
                field = topOf(*src, field);
                facts = fieldFacts(*src, field, widgets);
            }
            if (!facts || (field.object.isIndirect() && !listed.insert(field.object).second)) return;
            for (const QPDFObjGen& og : facts->reached) reached[widgets.find(og)] = true;
            take(field, *facts);
        };
        for (const FieldRef& field : form->fields) {
            std::optional<engine::FieldRecord> facts = fieldFacts(*src, field, widgets);
            if (facts && facts->holdsWidget) addTop(field, std::move(facts));
        }
        for (const QPDFObjGen& og : onPages) {
            if (reached[widgets.find(og)]) continue;
            // Read straight from the file where it is written plainly: a
            // file merged from many forms may leave hundreds of widgets that
            // its form does not list, each in an object stream the parser
            // would read whole.
            if (src->layout && src->bytes) {
                if (const std::optional<engine::FieldPlace> place = engine::readFieldPlace(
                        src->bytes->window(), *src->layout, src->objectStreams, {og.getObj(), og.getGen()})) {
                    const FieldRef top{QPDFObjGen(place->top.number, place->top.generation), {}};
                    if (place->widget && place->field) addTop(top, fieldFacts(*src, top, widgets));
                    continue;
                }
            }
            QPDFObjectHandle widget = src->pdf->getObject(og);
            if (!widget.isDictionary()) continue;
            QPDFObjectHandle subtype = widget.getKey("/Subtype");
            if (subtype.isName() && subtype.getName() == "/Widget" && isField(widget))
                addTop(FieldRef{og, {}}, fieldFacts(*src, FieldRef{og, {}}, widgets));
        }
        QPDFObjectHandle need = form->needAppearances;
        needAppearances = needAppearances || (need.isBool() && need.getBoolValue());
        QPDFObjectHandle flags = form->signatureFlags;
        if (flags.isInteger()) signatureFlags |= flags.getIntValue();
        QPDFObjectHandle dr = form->resources;
        if (!dr.isDictionary()) continue;
        for (auto& [category, entries] : dr.getDictAsMap()) {
            if (!entries.isDictionary()) continue;
            QPDFObjectHandle merged = resources.getKey(category);
            if (!merged.isDictionary()) {
                merged = QPDFObjectHandle::newDictionary();
                resources.replaceKey(category, merged);
            }
            // An object of the file standing in the output unread is not
            // read here either.
            for (auto& [name, value] : entries.getDictAsMap())
                if (!merged.hasKey(name) && ((standIns && value.isIndirect()) || !value.isNull()))
                    merged.replaceKey(name, importValue(src, value));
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
