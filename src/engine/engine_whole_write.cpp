// Objects of the import files that stand in a document unread (placeholders,
// lists, and the changes noted for them), replaced by copies when the
// document is to be written whole: a snapshot for the viewer, or an output
// that does not carry the files they belong to.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

size_t OutDoc::ObjectList::size() const {
    size_t n = 0;
    for (const Part& part : parts) n += part.source ? part.refs.size() : part.items.size();
    return n;
}

void OutDoc::SourceChanges::apply(QPDFObjectHandle field, const FieldChange& change) const {
    if (!change.title.empty()) field.replaceKey("/T", QPDFObjectHandle::newString(change.title));
    if (change.da) field.replaceKey("/DA", QPDFObjectHandle::newString(da));
    if (change.q) field.replaceKey("/Q", QPDFObjectHandle::newInteger(q));
}

void OutDoc::SourceChanges::setPage(int obj, QPDFObjGen page) {
    if (obj <= 0) return;
    if (size_t(obj) >= pageOf.size()) pageOf.resize(size_t(obj) + 1);
    pageOf[size_t(obj)] = page;
}

// Every list holding objects of a file not in `kept` made an array of the
// document, its items copied (or standing in, for the files kept).
static void fillLists(PdfEngine::Impl& e, const std::set<const ImportSource*>& kept) {
    OutDoc& d = *e.doc;
    for (auto it = d.lists.begin(); it != d.lists.end();) {
        bool keep = true;
        for (const OutDoc::ObjectList::Part& part : it->second.parts)
            keep = keep && (!part.source || kept.count(part.source.get()));
        if (keep) {
            ++it;
            continue;
        }
        QPDFObjectHandle array = d.pdf->getObject(it->first);
        const OutDoc::ObjectList list = std::move(it->second);
        it = d.lists.erase(it);
        for (const OutDoc::ObjectList::Part& part : list.parts) {
            for (const engine::ObjectRef& ref : part.refs)
                array.appendItem(
                    e.importValue(part.source, part.source->pdf->getObject(ref.number, ref.generation)));
            for (const QPDFObjectHandle& item : part.items) array.appendItem(item);
        }
    }
}

// The changes noted for objects of `src` made in their copies.
static void applyChanges(OutDoc& d, ImportSource& src, const OutDoc::SourceChanges& changes) {
    const auto copyOf = [&](int obj) -> std::optional<QPDFObjectHandle> {
        if (!src.layout || obj <= 0 || obj >= int(src.layout->entries.size())) return std::nullopt;
        const QPDFObjGen og(obj, src.layout->entries[size_t(obj)].generation);
        auto it = d.copied.find({src.pdf.get(), og});
        if (it == d.copied.end() || !it->second.isDictionary()) return std::nullopt;
        return it->second;
    };
    for (size_t obj = 1; obj < changes.pageOf.size(); ++obj) {
        const QPDFObjGen page = changes.pageOf[obj];
        if (!page.isIndirect()) continue;
        std::optional<QPDFObjectHandle> copy = copyOf(int(obj));
        const int generation = src.layout->entries[obj].generation;
        if (copy && engine::namesPage(src, src.pdf->getObject(int(obj), generation)))
            copy->replaceKey("/P", d.pdf->getObject(page));
    }
    for (const auto& [obj, field] : changes.fields) {
        std::optional<QPDFObjectHandle> copy = copyOf(obj);
        if (!copy) continue;
        changes.apply(*copy, field);
    }
}

void PdfEngine::Impl::resolveForWholeWrite(const std::set<const ImportSource*>& kept) {
    if (!doc) throw EngineError("no output document: CreateNewPDF was not called");
    OutDoc& d = *doc;
    for (const auto& src : d.sources)
        if (!kept.count(src.get())) d.copiedSources.insert(src.get());
    // Values kept as text become copies in the forms that hold them, as if
    // they had been copied when the pages were placed.
    std::map<QPDFObjGen, QPDFObjectHandle> values;
    for (auto it = d.placeholders.begin(); it != d.placeholders.end();) {
        if (it->second.text.empty() || kept.count(it->second.source.get())) {
            ++it;
            continue;
        }
        const OutDoc::Placeholder ph = std::move(it->second);
        const QPDFObjGen og = it->first;
        it = d.placeholders.erase(it);
        QPDFObjectHandle value = ph.source->parseValue(ph.text, "page resources");
        values.emplace(
            og, value.isDictionary() ? importValue(ph.source, value) : QPDFObjectHandle::newDictionary());
    }
    if (!values.empty()) {
        for (auto& [key, form] : d.forms) {
            QPDFObjectHandle dict = form.getDict();
            QPDFObjectHandle resources = dict.getKey("/Resources");
            if (!resources.isIndirect()) continue;
            auto value = values.find(resources.getObjGen());
            if (value != values.end()) dict.replaceKey("/Resources", value->second);
        }
    }
    fillLists(*this, kept);
    if (kept.empty()) engine::makeDestinationLeaves(d);  // a carrying output writes them as they are
    engine::resolvePlaceholders(d, kept);
    // The changes noted for the files now copied go to the copies.
    for (const auto& src : d.sources) {
        if (kept.count(src.get())) continue;
        engine::pointCopiedLinks(d, *src);
        auto changes = d.changes.find(src.get());
        if (changes == d.changes.end()) continue;
        applyChanges(d, *src, changes->second);
        d.changes.erase(changes);
    }
}
