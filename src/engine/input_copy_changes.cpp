// The objects of carried files that the output changes (annotations
// pointed at their output page, form fields renamed, links following their
// destinations' new names), written anew for the carried writer
// (input_copy_writer.cpp).
#include "engine/input_copy_values.h"  // first: it sets up the qpdf headers

#include "engine/field_records.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

InputCopyWriter::Change InputCopyWriter::changeOf(const InputCopyPlan::Carried& file, int obj) const {
    auto changes = d_.changes.find(file.source);
    if (changes == d_.changes.end()) return {};
    // An annotation of a page that takes its file's page's number names it
    // as it stands.
    QPDFObjGen page = changes->second.page(obj);
    if (plan_.pages.count(page)) page = QPDFObjGen();
    const OutDoc::LinkChanges* link = changes->second.link(obj);
    return {page, changes->second.field(obj), &changes->second, link};
}

// Object `obj` of `file` with `change` made, as the output has it: its
// entries read straight from the file (or from `text`, its value read
// already) where it is written plainly (a form of tens of thousands of
// fields parsed into objects costs seconds), through the parser otherwise.
// False, and nothing written, where it is no dictionary (nor an array, where
// only its links change) or the change does not apply (an annotation that
// names no page keeps its own).
bool InputCopyWriter::changedObject(std::string& out, int obj, const Change& change,
                                    const InputCopyPlan::Carried& file, ObjectStreams& streams,
                                    std::optional<std::string_view> text) {
    ImportSource& src = *sources_.at(file.source);
    const FileLayout& layout = *src.layout;
    const int generation = layout.entries[size_t(obj)].generation;
    const OutDoc::FieldChange* field = change.field;
    const OutDoc::LinkChanges* link = change.link;
    if (link && !field && !change.page.isIndirect()) {
        // Links whose destinations alone change (a book's, renamed by the
        // tens of thousands): their values replaced where they stand, the
        // rest as written.
        const auto put = [&](std::string_view written) { return putLinkChanges(out, written, *link, &file); };
        if (text ? put(*text)
                 : src.bytes && readObjectText(src.bytes->window(), layout, streams, {obj, generation}, put))
            return true;
        QPDFObjectHandle foreign = src.pdf->getObject(obj, generation);
        if (!foreign.isDictionary() && !foreign.isArray()) return false;
        // Its entries or items, written as the file has them.
        std::string written;
        writeForeign(written, foreign.shallowCopy(), file);
        return putLinkChanges(out, written, *link, nullptr);
    }
    const auto replaced = [&](std::string_view key) {
        return field && ((key == "/T" && !field->title.empty()) || (key == "/DA" && field->da) ||
                         (key == "/Q" && field->q));
    };
    // Written apart where links change in it too, then changed.
    std::string apart;
    std::string& dict = link ? apart : out;
    const size_t mark = dict.size();
    bool namesPage = false;
    const auto skipped = [&](std::string_view key, bool null) {
        if (key == "/P" && change.page.isIndirect()) {
            namesPage = !null;
            return true;
        }
        return replaced(key) || null;
    };
    PlainDict plainDict;
    plainDict.noteSpans = true;  // the references are renumbered
    const bool plain =
        text ? scanPlainDict(*text, plainDict)
             : src.bytes && readPlainDict(src.bytes->window(), layout, streams, {obj, generation}, plainDict);
    dict += "<<";
    if (plain) {
        putPlainEntries(dict, plainDict, file, skipped);
    } else {
        QPDFObjectHandle foreign = src.pdf->getObject(obj, generation);
        if (!foreign.isDictionary()) {
            dict.resize(mark);
            return false;
        }
        for (auto& [key, value] : foreign.getDictAsMap()) {
            if (skipped(key, value.isNull())) continue;
            putName(dict, key);
            dict += ' ';
            writeForeign(dict, value, file);
        }
    }
    if (!namesPage && !field && !link) {
        dict.resize(mark);
        return false;
    }
    if (namesPage) {
        dict += "/P ";
        writeValue(dict, d_.pdf->getObject(change.page));
    }
    if (field && !field->title.empty()) dict += "/T " + QPDFObjectHandle::newString(field->title).unparse();
    if (field && field->da) dict += "/DA " + QPDFObjectHandle::newString(change.file->da).unparse();
    if (field && field->q) dict += "/Q " + std::to_string(change.file->q);
    dict += ">>";
    if (link && !putLinkChanges(out, apart, *link, nullptr)) out += apart;
    return true;
}

// The value at the start of `text` with the destination at each place of
// `links` given anew, the rest as written, its references as the output has
// them (where `file` is none, they are so already). False, and nothing
// written, where none of the places is found in it.
bool InputCopyWriter::putLinkChanges(std::string& out, std::string_view text,
                                     const OutDoc::LinkChanges& links, const InputCopyPlan::Carried* file) {
    struct Replaced {
        size_t begin, end;
        const OutDoc::LinkChange* change;
    };
    std::vector<Replaced> replaced;
    // Where `place` stands in the value at `from` of `text`, reached by the
    // rest of its path from `step` on. Read on past the value: a name ends
    // where what follows it starts.
    const auto find = [&](const OutDoc::LinkChange& place, size_t step, size_t from) {
        if (const auto extent = extentAt(text.substr(from), std::string_view(place.path).substr(step)))
            replaced.push_back({from + extent->first, from + extent->second, &place});
    };
    std::vector<PdfScanner::RefSpan> spans;
    PdfScanner s(text);
    s.skipFill();
    const size_t begin = s.at();
    if (s.take("<<")) {
        // Mostly an annotation whose one /Dest or action changes: its entries
        // passed once, each place looked for in the entry its path starts
        // with.
        for (;;) {
            s.skipFill();
            if (s.take(">>")) break;
            const std::optional<std::string_view> key = s.name();
            if (!key) return false;
            s.skipFill();
            const size_t at = s.at();
            if (!s.skipValue(spans)) return false;
            for (const OutDoc::LinkChange& place : links.places) {
                const std::string_view path = place.path;
                if (path.substr(0, key->size()) != *key ||
                    (path.size() > key->size() && path[key->size()] != '/' && path[key->size()] != '['))
                    continue;
                find(place, key->size(), at);
            }
        }
    } else {
        if (!s.skipValue(spans)) return false;
        for (const OutDoc::LinkChange& place : links.places) find(place, 0, begin);
    }
    if (replaced.empty()) return false;
    const std::string_view value = text.substr(0, s.at());
    std::sort(replaced.begin(), replaced.end(),
              [](const Replaced& a, const Replaced& b) { return a.begin < b.begin; });
    size_t at = begin;
    auto span = spans.begin();
    const auto copy = [&](size_t upto) {
        for (; file && span != spans.end() && span->end <= upto; ++span) {
            if (span->begin < at) continue;  // in a value replaced
            out.append(value.substr(at, span->begin - at));
            putFileReference(out, span->ref, *file);
            at = span->end;
        }
        out.append(value.substr(at, upto - at));
        at = upto;
    };
    for (const Replaced& r : replaced) {
        if (r.begin < at) continue;  // within one replaced already
        copy(r.begin);
        out += r.change->value(d_.destinations);
        at = r.end;
    }
    copy(value.size());
    return true;
}

// Objects of the files the output changes (annotations pointed at their
// output page, form fields renamed, links following their destinations'
// new names) are written anew under their numbers; the older copies
// carried go unused. Those packed, changed, in a file's object streams are
// there already.
void InputCopyWriter::writeChanged() {
    std::string text;
    for (const InputCopyPlan::Carried& file : plan_.files) {
        auto changes = d_.changes.find(file.source);
        if (changes == d_.changes.end()) continue;
        const FileLayout& layout = *file.source->layout;
        std::vector<int> objects;
        for (size_t obj = 1; obj < changes->second.pageOf.size(); ++obj)
            if (changes->second.pageOf[obj].isIndirect()) objects.push_back(int(obj));
        for (const auto& [obj, field] : changes->second.fields)
            if (!changes->second.page(obj).isIndirect()) objects.push_back(obj);
        for (const auto& [obj, link] : changes->second.links) objects.push_back(obj);
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        ObjectStreams& streams = file.source->objectStreams;
        for (const int obj : objects) {
            if (obj >= int(layout.entries.size())) continue;
            const QPDFObjGen og(obj, layout.entries[size_t(obj)].generation);
            if (!layout.has(og)) continue;
            const QPDFObjGen target = numberIn(file, og);
            const Change change = changeOf(file, obj);
            if (!change.any() || packedChanged_.count(target.getObj())) continue;
            text = std::to_string(target.getObj()) + ' ' + std::to_string(target.getGen()) + " obj\n";
            if (!changedObject(text, obj, change, file, streams)) continue;
            written_[size_t(target.getObj())] = position_;
            text += "\nendobj\n";
            put(text.data(), text.size());
        }
    }
}

}  // namespace engine
