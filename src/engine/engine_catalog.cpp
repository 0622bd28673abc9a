// What an output's catalog takes over from the files whose pages it shows:
// their optional content (layers), so that a layer hidden in a file stays
// hidden wherever its pages are placed or imported, and the form fields of
// the pages imported whole (engine_form_fields.cpp), so that a form stays a
// form. Done once for every way a page reaches an output, and again each
// time the document is made ready to be read (a snapshot, the file
// written): the catalog always reflects the pages the document holds then.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <map>
#include <set>
#include <string>
#include <vector>

// The import files whose pages the document places or holds, in the order
// they first gave it something.
std::vector<std::shared_ptr<ImportSource>> engine::pageSources(const OutDoc& d) {
    std::set<const ImportSource*> used;
    for (const auto& [source, page] : d.usedPages) used.insert(source);
    std::vector<std::shared_ptr<ImportSource>> found;
    for (const auto& src : d.sources)
        if (used.count(src.get())) found.push_back(src);
    return found;
}

namespace {

QPDFObjectHandle nameOr(QPDFObjectHandle value, const char* otherwise) {
    return value.isName() ? QPDFObjectHandle::newName(value.getName()) : QPDFObjectHandle::newName(otherwise);
}

}  // namespace

void PdfEngine::Impl::carryOptionalContent() {
    OutDoc& d = *doc;
    // The file's objects are read straight from its bytes where they are
    // written plainly (ImportSource::readThrough): through the parser, a
    // layer in an object stream has it read the whole stream.
    struct Layers {
        std::shared_ptr<ImportSource> source;
        QPDFObjectHandle written;     // the file's /OCProperties, as the catalog gives it
        QPDFObjectHandle properties;  // ... read
        QPDFObjectHandle config;      // its default configuration, /D
        // The value of `key` in `dict`, read.
        QPDFObjectHandle entry(QPDFObjectHandle dict, const char* key) const {
            return source->readThrough(dict.getKey(key));
        }
    };
    std::vector<Layers> found;
    for (const auto& src : engine::pageSources(d)) {
        Layers l{src, src->catalogValue("/OCProperties"), {}, {}};
        l.properties = src->readThrough(l.written);
        if (!l.properties.isDictionary() || !l.entry(l.properties, "/OCGs").isArray()) continue;
        l.config = l.entry(l.properties, "/D");
        if (!l.config.isDictionary()) l.config = QPDFObjectHandle::newDictionary();
        found.push_back(std::move(l));
    }
    QPDFObjectHandle root = d.pdf->getRoot();
    if (found.empty()) {
        root.removeKey("/OCProperties");
        return;
    }
    // One file's layers stand as the file has them, its other
    // configurations included.
    if (found.size() == 1) {
        root.replaceKey("/OCProperties", importValue(found[0].source, found[0].written));
        return;
    }
    // Several: every file's groups listed, their states in one default
    // configuration. Where the files start from different base states, the
    // groups are listed one by one: a file whose base state is OFF lists
    // every group it does not turn on as off.
    QPDFObjectHandle firstBase = nameOr(found[0].entry(found[0].config, "/BaseState"), "/ON");
    bool sameBase = true;
    for (Layers& l : found)
        sameBase =
            sameBase && nameOr(l.entry(l.config, "/BaseState"), "/ON").getName() == firstBase.getName();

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
        for (auto& group : l.entry(l.properties, "/OCGs").aitems()) {
            if (!l.source->isDictionary(group)) continue;
            QPDFObjectHandle local = importValue(l.source, group);
            if (!local.isIndirect() || listed.insert(local.getObjGen()).second) groups.appendItem(local);
        }
        for (const char* key : {"/ON", "/OFF", "/Order", "/RBGroups", "/Locked", "/AS"}) {
            QPDFObjectHandle items = l.entry(l.config, key);
            if (items.isArray())
                for (auto& item : items.aitems()) append(key, l.source, item);
        }
        const std::string base = nameOr(l.entry(l.config, "/BaseState"), "/ON").getName();
        if (!sameBase && base == "/OFF") {
            std::set<QPDFObjGen> on;
            QPDFObjectHandle onList = l.entry(l.config, "/ON");
            if (onList.isArray())
                for (auto& item : onList.aitems()) on.insert(item.getObjGen());
            for (auto& group : l.entry(l.properties, "/OCGs").aitems())
                if (l.source->isDictionary(group) && !on.count(group.getObjGen()))
                    append("/OFF", l.source, group);
        }
        QPDFObjectHandle intent = l.entry(l.config, "/Intent");
        if (intent.isName()) intents.insert(intent.getName());
        if (intent.isArray())
            for (auto& item : intent.aitems())
                if (item.isName()) intents.insert(item.getName());
        for (const char* key : {"/Name", "/Creator", "/ListMode"}) {
            QPDFObjectHandle value = l.entry(l.config, key);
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
