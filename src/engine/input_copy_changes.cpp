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
    const OutDoc::LinkChange* link = changes->second.link(obj);
    return {page, changes->second.field(obj), &changes->second, link};
}

// Object `obj` of `file` with `change` made, as the output has it: its
// entries read straight from the file (or from `text`, its value read
// already) where it is written plainly (a form of tens of thousands of
// fields parsed into objects costs seconds), through the parser otherwise.
// False, and nothing written, where it is no dictionary or the change does
// not apply (an annotation that names no page keeps its own).
bool InputCopyWriter::changedObject(std::string& out, int obj, const Change& change,
                                    const InputCopyPlan::Carried& file, ObjectStreams& streams,
                                    std::optional<std::string_view> text) {
    ImportSource& src = *sources_.at(file.source);
    const FileLayout& layout = *src.layout;
    const int generation = layout.entries[size_t(obj)].generation;
    const OutDoc::FieldChange* field = change.field;
    const OutDoc::LinkChange* link = change.link;
    using At = OutDoc::LinkChange::At;
    const auto replaced = [&](std::string_view key) {
        if (link && key == (link->at == At::Dest ? "/Dest" : link->at == At::Action ? "/D" : "/A"))
            return true;
        return field && ((key == "/T" && !field->title.empty()) || (key == "/DA" && field->da) ||
                         (key == "/Q" && field->q));
    };
    // A link whose destination alone changes, read already (a book's,
    // renamed by the tens of thousands): its value replaced where it stands.
    if (text && link && !field && !change.page.isIndirect() && link->at != At::InAction &&
        replacedValue(out, *text, link->at == At::Dest ? "/Dest" : "/D", link->value(d_.destinations), file))
        return true;
    const size_t mark = out.size();
    bool namesPage = false;
    const auto skipped = [&](std::string_view key, bool null) {
        if (key == "/P" && change.page.isIndirect()) {
            namesPage = !null;
            return true;
        }
        return replaced(key) || null;
    };
    out += "<<";
    PlainDict dict;
    dict.noteSpans = true;  // the references are renumbered
    const bool plain =
        text ? scanPlainDict(*text, dict)
             : src.bytes && readPlainDict(src.bytes->window(), layout, streams, {obj, generation}, dict);
    QPDFObjectHandle foreign;
    if (plain) {
        putPlainEntries(out, dict, file, skipped);
    } else {
        foreign = src.pdf->getObject(obj, generation);
        if (!foreign.isDictionary()) {
            out.resize(mark);
            return false;
        }
        for (auto& [key, value] : foreign.getDictAsMap()) {
            if (skipped(key, value.isNull())) continue;
            putName(out, key);
            out += ' ';
            writeForeign(out, value, file);
        }
    }
    if (!namesPage && !field && !link) {
        out.resize(mark);
        return false;
    }
    if (link) {
        // The action's other entries, read as the link was.
        writeLinkChange(out, *link, [&](std::string& entries) {
            if (plain) {
                PlainDict action;
                action.noteSpans = true;
                if (scanPlainDict(dict.value("/A"), action))
                    putPlainEntries(entries, action, file,
                                    [](std::string_view key, bool null) { return key == "/D" || null; });
                return;
            }
            QPDFObjectHandle action = foreign.getKey("/A");
            if (!action.isDictionary()) return;
            for (auto& [key, value] : action.getDictAsMap()) {
                if (key == "/D" || value.isNull()) continue;
                putName(entries, key);
                entries += ' ';
                writeForeign(entries, value, file);
            }
        });
    }
    if (namesPage) {
        out += "/P ";
        writeValue(out, d_.pdf->getObject(change.page));
    }
    if (field && !field->title.empty()) out += "/T " + QPDFObjectHandle::newString(field->title).unparse();
    if (field && field->da) out += "/DA " + QPDFObjectHandle::newString(change.file->da).unparse();
    if (field && field->q) out += "/Q " + std::to_string(change.file->q);
    out += ">>";
    return true;
}

// The dictionary at the start of `text`, of `file`, with the value of its
// `key` replaced by `value`, its references as the output has them; false,
// and nothing written, where it has no such key at its top level.
bool InputCopyWriter::replacedValue(std::string& out, std::string_view text, std::string_view key,
                                    const std::string& value, const InputCopyPlan::Carried& file) {
    PdfScanner s(text);
    s.skipFill();
    const size_t begin = s.at();
    if (!s.take("<<")) return false;
    std::vector<PdfScanner::RefSpan> spans;
    size_t from = 0, to = 0;
    for (;;) {
        s.skipFill();
        if (s.take(">>")) break;
        const std::optional<std::string_view> name = s.name();
        if (!name) return false;
        s.skipFill();
        const size_t at = s.at();
        if (!s.skipValue(spans)) return false;
        if (*name != key) continue;
        if (to) return false;  // given twice
        from = at;
        to = s.at();
    }
    if (!to) return false;
    const size_t end = s.at();
    size_t at = begin;
    auto span = spans.begin();
    const auto copy = [&](size_t upto) {
        for (; span != spans.end() && span->end <= upto; ++span) {
            if (span->begin < at) continue;  // in the value replaced
            out.append(text.substr(at, span->begin - at));
            putFileReference(out, span->ref, file);
            at = span->end;
        }
        out.append(text.substr(at, upto - at));
        at = upto;
    };
    copy(from);
    out += value;
    at = to;
    copy(end);
    return true;
}

// The destination `link` gives: its /Dest or /D, or the GoTo action written
// in the annotation as its /A, with that /D, its other entries put by
// `actionEntries`.
void InputCopyWriter::writeLinkChange(std::string& out, const OutDoc::LinkChange& link,
                                      const std::function<void(std::string&)>& actionEntries) {
    using At = OutDoc::LinkChange::At;
    if (link.at == At::InAction) {
        out += "/A <<";
        actionEntries(out);
        out += "/D " + link.value(d_.destinations) + ">>";
        return;
    }
    out += link.at == At::Dest ? "/Dest " : "/D ";
    out += link.value(d_.destinations);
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
