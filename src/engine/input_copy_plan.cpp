// How an output may carry its import files' objects as they stand
// (input_copy.h): which files it carries, which of their objects it leaves
// out (their pages, the content of pages not placed) and which content
// streams the pages' forms replace in place. Also the copies that stand in
// for the objects of files not carried.
#include "engine/input_copy.h"  // first: it sets up the qpdf headers

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

// An output placing fewer of a file's pages than this share does not carry
// it: that would carry the whole file for a short extract.
constexpr int kMinSharePercent = 90;
// A form that cannot take its content stream's place carries the content
// anew while the file keeps the original: that pays only while such repeats
// stay below this share of the file.
constexpr int kMaxRepeatedContentPercent = 5;
// Stands for every object where an object stream cannot be read.
constexpr int kAnyObject = -1;

// The offset the file's last "startxref" gives, or -1. `tail` holds the
// file's last bytes; `fileSize` is the file's size.
qint64 lastStartXref(std::string_view tail, qint64 fileSize) {
    const size_t at = tail.rfind("startxref");
    if (at == std::string_view::npos) return -1;
    size_t i = at + 9;
    while (i < tail.size() && std::strchr(" \t\r\n\f", tail[i]) && tail[i]) ++i;
    qint64 offset = -1;
    for (; i < tail.size() && tail[i] >= '0' && tail[i] <= '9'; ++i) {
        offset = std::max<qint64>(offset, 0) * 10 + (tail[i] - '0');
        if (offset > fileSize) return -1;
    }
    return offset < fileSize ? offset : -1;
}

// The bytes of a page's content as it stands in its file, or as joined.
qint64 contentBytes(const PageContent& content) {
    if (content.joined) return qint64(content.joined->getSize());
    if (content.plain) return content.plain->extent.dataLength;
    QPDFObjectHandle stream = content.stream;
    QPDFObjectHandle length = stream.getDict().getKey("/Length");
    return length.isInteger() ? length.getIntValue() : 0;
}

// A content stream whose dictionary holds nothing a form would lose or
// contradict: its data, its filters and their parameters.
bool plainContentStream(QPDFObjectHandle stream) {
    for (const auto& [key, value] : stream.getDict().ditems()) {
        if (key != "/Length" && key != "/Filter" && key != "/DecodeParms" && key != "/DL") return false;
    }
    return true;
}

// Whether `extent`, found for `og`, may be taken out of the carried bytes:
// the object stands exactly where the cross-reference puts it, within the
// bytes carried, with no other object starting inside it.
bool takeable(const FileLayout& base, const std::vector<qint64>& offsets, QPDFObjGen og,
              const ObjectExtent& extent) {
    if (!base.has(og)) return false;
    const FileLayout::Entry& entry = base.entries[size_t(og.getObj())];
    if (entry.type != 1 || entry.offset != extent.begin || entry.offset >= base.carried) return false;
    const auto next = std::upper_bound(offsets.begin(), offsets.end(), entry.offset);
    return (next == offsets.end() || *next >= extent.end) && extent.end <= base.carried;
}

// Where the dictionary object `og` stands in the carried bytes, when it may
// be taken out of them.
std::optional<ObjectExtent> dictionaryInPlace(FileWindow& file, const FileLayout& base,
                                              const std::vector<qint64>& offsets, QPDFObjGen og) {
    if (!base.has(og) || base.entries[size_t(og.getObj())].type != 1) return std::nullopt;
    const std::optional<ObjectExtent> extent =
        findDictionaryExtent(file, base.entries[size_t(og.getObj())].offset, og.getObj(), og.getGen());
    if (!extent || !takeable(base, offsets, og, *extent)) return std::nullopt;
    return extent;
}

// Where `object` (a page's content stream, or a page) stands in the carried
// bytes, when it may be taken out of them: a plain object found exactly where
// the cross-reference puts it, with no other object starting inside it.
std::optional<ObjectExtent> extentInPlace(FileWindow& file, const FileLayout& base,
                                          const std::vector<qint64>& offsets, QPDFObjGen og,
                                          QPDFObjectHandle object) {
    if (!base.has(og)) return std::nullopt;
    const FileLayout::Entry& entry = base.entries[size_t(og.getObj())];
    if (entry.type != 1 || entry.offset >= base.carried) return std::nullopt;
    if (!object.isStream()) return dictionaryInPlace(file, base, offsets, og);
    QPDFObjectHandle length = object.getDict().getKey("/Length");
    if (!plainContentStream(object) || !length.isInteger()) return std::nullopt;
    const std::optional<ObjectExtent> extent =
        findStreamExtent(file, entry.offset, og.getObj(), og.getGen(), length.getIntValue());
    if (!extent || !takeable(base, offsets, og, *extent)) return std::nullopt;
    return extent;
}

// The numbers of the objects held by the file's object streams that its
// cross-reference points into, older copies superseded by an update
// included; kAnyObject where one of them cannot be read.
std::set<int> objectStreamMembers(FileWindow& file, const FileLayout& base) {
    std::set<int> streams, members;
    for (const FileLayout::Entry& e : base.entries)
        if (e.type == 2) streams.insert(int(e.offset));
    for (const int number : streams) {
        // Its table alone: the objects need not be decoded.
        const std::optional<ObjectStream> stream = ObjectStream::read(file, base, number, true);
        if (!stream) return {kAnyObject};
        for (const int member : stream->numbers()) members.insert(member);
    }
    return members;
}

// What the document holds of each import file, gathered once: a file's
// share of the placed pages, the objects of it the output refers to by
// number (the objects its placeholders stand for and those named in the
// values kept as text) and the forms made of its pages.
struct SourceUse {
    size_t pages = 0;
    std::vector<QPDFObjGen> referenced;  // sorted, each once: a form's lists name tens of thousands
    std::vector<std::pair<int, QPDFObjectHandle>> forms;  // page index -> its form in the output
    bool refersTo(QPDFObjGen og) const {
        return std::binary_search(referenced.begin(), referenced.end(), og);
    }
};

std::unordered_map<const ImportSource*, SourceUse> sourceUses(const OutDoc& d) {
    std::unordered_map<const ImportSource*, SourceUse> uses;
    for (const auto& [source, page] : d.usedPages) ++uses[source].pages;
    for (const auto& [og, ph] : d.placeholders) {
        SourceUse& use = uses[ph.source.get()];
        if (ph.text.empty()) use.referenced.push_back(ph.foreign.getObjGen());
        for (const ObjectRef& r : ph.refs) use.referenced.emplace_back(r.number, r.generation);
    }
    for (const auto& [og, list] : d.lists)
        for (const auto& part : list.parts)
            if (part.source)
                for (const ObjectRef& r : part.refs)
                    uses[part.source.get()].referenced.emplace_back(r.number, r.generation);
    for (auto& [source, use] : uses) {
        std::sort(use.referenced.begin(), use.referenced.end());
        use.referenced.erase(std::unique(use.referenced.begin(), use.referenced.end()), use.referenced.end());
    }
    for (const auto& [key, form] : d.forms) uses[key.first].forms.emplace_back(key.second, form);
    return uses;
}

// Whether the output may carry `src` at all: read without repair (the file
// as it stands is then not what was read).
bool mayCarry(const ImportSource& src) { return src.layout && !src.repaired(); }

// Whether it places most of the file's pages: a file carried whole (as it
// stands, or every object renumbered) may carry no more than that.
bool mostlyPlaced(const ImportSource& src, const SourceUse& use) {
    return use.pages * 100 >= src.pages.size() * size_t(kMinSharePercent);
}

// The objects of `src` the output takes out of it, or nothing where the
// output had better not carry it. `asItStands`: the file whose bytes the
// output starts with.
std::optional<InputCopyPlan::Carried> planFile(const OutDoc& d, const ImportSource& src, const SourceUse& use,
                                               bool asItStands) {
    const FileLayout& base = *src.layout;
    QFile input(src.path);
    if (!input.open(QIODevice::ReadOnly)) return std::nullopt;
    FileWindow file(input);
    std::vector<qint64> offsets;
    offsets.reserve(base.entries.size());
    for (const FileLayout::Entry& e : base.entries)
        if (e.type == 1) offsets.push_back(e.offset);
    std::sort(offsets.begin(), offsets.end());

    InputCopyPlan::Carried plan;
    plan.source = &src;
    std::set<QPDFObjGen> taken;
    qint64 repeated = 0;
    for (const auto& [page, form] : use.forms) {
        const PageContent& content = src.forms.at(page);
        if (!content.joined) {
            QPDFObjectHandle stream = content.stream;
            const QPDFObjGen og = stream.getObjGen();
            std::optional<ObjectExtent> extent;
            // Content stored without a filter is written anew, deflated as
            // anything this engine writes; the file keeps the original.
            if (use.refersTo(og) || taken.count(og)) {
                // carried as it is: the output refers to it, or another form took it
            } else if (content.plain) {
                if (content.plain->flate && takeable(base, offsets, og, content.plain->extent))
                    extent = content.plain->extent;
            } else if (!stream.getDict().getKey("/Filter").isNull()) {
                extent = extentInPlace(file, base, offsets, og, stream);
            }
            if (extent) {
                taken.insert(og);
                plan.replaced.push_back({og, *extent, form.getObjGen()});
                continue;
            }
        }
        repeated += contentBytes(content);
    }
    if (repeated * 100 > base.fileSize * kMaxRepeatedContentPercent) return std::nullopt;
    // The file's pages are no part of the output (it refers to none of
    // them), and a page it does not place leaves no content behind. But in
    // the bytes carried as they stand, an object with an older copy in an
    // object stream the output keeps stays: its number left free, a reader
    // of that stream takes the file for damaged. (A file carried object by
    // object has its object streams written anew, of its current objects.)
    std::optional<std::set<int>> packed;
    const auto inObjectStream = [&](QPDFObjGen og) {
        if (!asItStands || !base.revised) return false;
        if (!packed) packed = objectStreamMembers(file, base);
        return packed->count(og.getObj()) || packed->count(kAnyObject);
    };
    const auto leaveOut = [&](QPDFObjGen og, const std::function<std::optional<ObjectExtent>()>& find) {
        if (use.refersTo(og) || taken.count(og) || inObjectStream(og)) return;
        if (auto extent = find()) {
            taken.insert(og);
            plan.replaced.push_back({og, *extent, QPDFObjGen()});
        }
    };
    const auto leaveOutObject = [&](QPDFObjectHandle object) {
        const QPDFObjGen og = object.getObjGen();
        leaveOut(og, [&] { return extentInPlace(file, base, offsets, og, object); });
    };
    for (size_t i = 0; i < src.pages.size(); ++i) {
        QPDFObjectHandle page = src.pages[i];
        const QPDFObjGen pageOg = page.getObjGen();
        if (src.records.empty()) {
            leaveOutObject(page);
        } else {
            // Read as a dictionary where it stands already.
            leaveOut(pageOg, [&] { return dictionaryInPlace(file, base, offsets, pageOg); });
        }
        if (d.usedPages.count({&src, int(i)})) continue;
        if (!src.records.empty()) {
            std::vector<ContentStream> plain;
            for (const ObjectRef& ref : src.records[i].contents)
                if (auto stream = readContentStream(file, base, src.objectStreams, ref))
                    plain.push_back(*stream);
            if (plain.size() == src.records[i].contents.size()) {
                for (const ContentStream& stream : plain) {
                    const QPDFObjGen og(stream.object.number, stream.object.generation);
                    leaveOut(og, [&]() -> std::optional<ObjectExtent> {
                        if (!takeable(base, offsets, og, stream.extent)) return std::nullopt;
                        return stream.extent;
                    });
                }
                continue;
            }
        }
        for (QPDFObjectHandle content : pageContentStreams(page)) leaveOutObject(content);
    }
    // A file after the first leaves out its name tree of destinations,
    // which the output's own replaces: a book's is megabytes, read and
    // written again for nothing. (The first file's bytes are carried as
    // they stand.)
    if (!asItStands) {
        if (auto changes = d.changes.find(&src); changes != d.changes.end())
            for (const QPDFObjGen& og : changes->second.destinationTree)
                if (base.has(og) && !base.isPage(og))
                    leaveOut(og, [] { return std::optional(ObjectExtent{}); });
    }
    std::sort(plan.replaced.begin(), plan.replaced.end(),
              [](const auto& a, const auto& b) { return a.extent.begin < b.extent.begin; });
    return plan;
}

}  // namespace

int crossReferenceSize(QPDF& pdf) {
    int size = 0;
    QPDFObjectHandle trailerSize = pdf.getTrailer().getKey("/Size");
    if (trailerSize.isInteger()) size = int(std::clamp<long long>(trailerSize.getIntValue(), 0, 1 << 30));
    for (const auto& [og, entry] : pdf.getXRefTable()) size = std::max(size, og.getObj() + 1);
    return size;
}

std::optional<FileLayout> fileLayout(const ImportSource& src) {
    if (src.repairSeen || src.pdf->isEncrypted()) return std::nullopt;
    QFile file(src.path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Where the objects stand in the file the parser reads, not another.
    if (!src.input || !src.input->noted()->isSame(file.handle())) return std::nullopt;
    FileLayout base;
    base.fileSize = file.size();
    if (base.fileSize < 6 || engine::readAt(file, 0, 5) != "%PDF-") return std::nullopt;
    const qint64 tailStart = std::max<qint64>(0, base.fileSize - 2048);
    const QByteArray tail = engine::readAt(file, tailStart, base.fileSize - tailStart);
    if (tail.size() != base.fileSize - tailStart) return std::nullopt;
    base.startxref = lastStartXref(std::string_view(tail.constData(), size_t(tail.size())), base.fileSize);
    if (base.startxref < 0) return std::nullopt;
    // The section there is a table ("xref") or a stream ("n g obj").
    const QByteArray at = engine::readAt(file, base.startxref, 64);
    if (!at.startsWith("xref") && !(!at.isEmpty() && at[0] >= '0' && at[0] <= '9' && at.contains("obj")))
        return std::nullopt;
    if (!at.startsWith("xref")) {
        long long number = 0;
        engine::PdfScanner head(std::string_view(at.constData(), size_t(at.size())));
        if (head.integer(number) && number > 0 && number < (1 << 30)) base.sectionObject = int(number);
    }
    base.revised = src.pdf->getTrailer().hasKey("/Prev");
    const int size = crossReferenceSize(*src.pdf);
    const auto table = src.pdf->getXRefTable();
    base.size = size;
    base.entries.assign(size_t(size), {});
    // The bytes carried end where the last section starts, when every object
    // comes before it (a linearized file's last section comes first: all of
    // it is carried then, the old sections unused).
    base.carried = base.startxref;
    for (const auto& [og, entry] : table) {
        FileLayout::Entry& e = base.entries[size_t(og.getObj())];
        e.type = entry.getType();
        e.generation = og.getGen();
        if (e.type == 1) {
            e.offset = entry.getOffset();
            if (e.offset > base.startxref) base.carried = base.fileSize;
        } else if (e.type == 2) {
            e.offset = entry.getObjStreamNumber();
            e.index = entry.getObjStreamIndex();
        }
    }
    base.pages.assign(size_t(size), false);
    FileWindow window(file);
    placeByStreamTables(window, base);
    // A warning given on an object in an object stream is judged where the
    // stream stands.
    if (src.repaired(&base)) return std::nullopt;
    return base;
}

void markPages(FileLayout& layout, const std::vector<QPDFObjectHandle>& pages) {
    for (const auto& page : pages) {
        const int obj = page.getObjGen().getObj();
        if (obj > 0 && obj < int(layout.pages.size())) layout.pages[size_t(obj)] = true;
    }
}

std::shared_ptr<InputCopyPlan> planInputCopy(const OutDoc& d, const std::set<const ImportSource*>& refused) {
    if (d.copyAll || (d.placeholders.empty() && d.lists.empty())) return nullptr;
    std::unordered_map<const ImportSource*, SourceUse> uses = sourceUses(d);
    // The files most of whose pages the output places, and those of which
    // it places fewer: after the first, these are carried object by object,
    // only the objects the output reaches, as a copy would take them (read
    // through the parser, a file in large object streams would have it
    // parse every stream it touches whole).
    std::vector<ImportSource*> candidates, extracts;
    for (const auto& src : d.sources) {
        if (refused.count(src.get()) || d.copiedSources.count(src.get()) || !mayCarry(*src)) continue;
        if (mostlyPlaced(*src, uses[src.get()]))
            candidates.push_back(src.get());
        else
            extracts.push_back(src.get());
    }
    // The largest file is carried as it stands, the cheapest way; the others
    // follow it object by object, in the order they came.
    auto plan = std::make_shared<InputCopyPlan>();
    while (!candidates.empty() && plan->files.empty()) {
        const auto largest = std::max_element(candidates.begin(), candidates.end(), [](auto* a, auto* b) {
            return a->layout->fileSize < b->layout->fileSize;
        });
        if (std::optional<InputCopyPlan::Carried> first = planFile(d, **largest, uses[*largest], true))
            plan->files.push_back(std::move(*first));
        candidates.erase(largest);
    }
    if (plan->files.empty()) return nullptr;
    int next = plan->files.front().source->layout->size;
    // Each after the first renumbered after those before it; of a file only
    // partly placed, only what the output reaches.
    const auto follow = [&](ImportSource* src, bool extract) {
        std::optional<InputCopyPlan::Carried> file = planFile(d, *src, uses[src], false);
        if (!file) return;
        if (extract && !(file->reached = reachedObjects(*src, uses[src].referenced))) return;
        file->base = next;
        next += src->layout->size;
        plan->files.push_back(std::move(*file));
    };
    for (ImportSource* src : candidates) follow(src, false);
    for (ImportSource* src : extracts) follow(src, true);
    plan->firstNew = next;
    for (const auto& [from, page] : outputPages(d)) {
        for (InputCopyPlan::Carried& file : plan->files) {
            if (file.source != from.first) continue;
            const QPDFObjGen og = file.source->pages[size_t(from.second)].getObjGen();
            if (file.source->layout->isPage(og) && file.pagesTaken.insert(og.getObj()).second)
                plan->pages.emplace(page, file.base ? QPDFObjGen(file.base + og.getObj(), 0) : og);
        }
    }
    for (const InputCopyPlan::Carried& file : plan->files) {
        for (const InputCopyPlan::Replaced& r : file.replaced) {
            if (!r.form.isIndirect()) continue;
            plan->inPlace.emplace(r.form,
                                  file.base ? QPDFObjGen(file.base + r.object.getObj(), 0) : r.object);
        }
    }
    return plan;
}

std::set<const ImportSource*> carriedSources(const InputCopyPlan* plan) {
    std::set<const ImportSource*> carried;
    if (plan)
        for (const InputCopyPlan::Carried& file : plan->files) carried.insert(file.source);
    return carried;
}

void resolvePlaceholders(OutDoc& d, const std::set<const ImportSource*>& kept) {
    if (kept.empty()) d.copyAll = true;
    if (d.placeholders.empty()) return;
    std::map<QPDFObjGen, QPDFObjectHandle> copies;
    std::set<QPDFObjGen> copied;  // nothing in the copies refers to a placeholder
    for (auto& [og, ph] : d.placeholders) {
        if (kept.count(ph.source.get())) continue;
        QPDFObjectHandle copy = copyForeign(*d.pdf, ph.foreign, d.checkedCopies);
        copies.emplace(og, copy);
        copied.insert(copy.getObjGen());
    }
    if (copies.empty()) return;  // every placeholder stays: nothing to look through
    const auto swap = [&](QPDFObjectHandle h) -> std::optional<QPDFObjectHandle> {
        if (!h.isIndirect()) return std::nullopt;
        auto it = copies.find(h.getObjGen());
        return it == copies.end() ? std::nullopt : std::optional(it->second);
    };
    std::set<QPDFObjGen> seen;
    std::deque<QPDFObjectHandle> todo{d.pdf->getTrailer()};
    for (auto& page : d.pages)
        if (page.isInitialized()) todo.push_back(page);  // none for a page kept in a spill
    for (auto& [key, form] : d.forms) todo.push_back(form);
    while (!todo.empty()) {
        QPDFObjectHandle h = todo.front();
        todo.pop_front();
        if (h.isIndirect()) {
            if (copied.count(h.getObjGen()) || !seen.insert(h.getObjGen()).second) continue;
        }
        if (h.isStream()) h = h.getDict();
        if (h.isDictionary()) {
            for (const auto& key : h.getKeys()) {
                QPDFObjectHandle v = h.getKey(key);
                if (auto copy = swap(v)) {
                    h.replaceKey(key, *copy);
                } else if (v.isDictionary() || v.isArray() || v.isStream()) {
                    todo.push_back(v);
                }
            }
        } else if (h.isArray()) {
            for (int i = 0; i < h.getArrayNItems(); ++i) {
                QPDFObjectHandle v = h.getArrayItem(i);
                if (auto copy = swap(v)) {
                    h.setArrayItem(i, *copy);
                } else if (v.isDictionary() || v.isArray() || v.isStream()) {
                    todo.push_back(v);
                }
            }
        }
    }
    // What is still to come takes the copies too.
    for (auto& [key, local] : d.copied)
        if (auto copy = swap(local)) local = *copy;
    if (d.open)
        for (auto& [category, entries] : d.open->resources)
            for (auto& [name, obj] : entries)
                if (auto copy = swap(obj)) obj = *copy;
    for (auto it = d.placeholders.begin(); it != d.placeholders.end();)
        it = copies.count(it->first) ? d.placeholders.erase(it) : std::next(it);
}

}  // namespace engine
