// Writes an output over its import files (input_copy.h): the first file's
// bytes as they stand, the other files object by object
// (renumbered_copy.cpp), then the objects the output adds and one
// cross-reference section for all.
//
// While a document is built, objects of such a source stand in it as
// placeholders (OutDoc::placeholders). This writer turns each into a
// reference to the object's number in the output; any other way of writing
// replaces them first by copies (resolvePlaceholders).
#include "engine/input_copy_values.h"  // first: it sets up the qpdf headers

#include "engine/field_records.h"
#include "engine/output_file.h"
#include "engine/stream_data.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace engine {

namespace {

// The array `h`, each item written by `item`.
template <typename Item>
void putArray(std::string& out, QPDFObjectHandle h, Item item) {
    out += '[';
    bool first = true;
    for (auto& value : h.aitems()) {
        if (!first) out += ' ';
        first = false;
        item(value);
    }
    out += ']';
}

void putReference(std::string& out, QPDFObjGen og) {
    out += std::to_string(og.getObj());
    out += ' ';
    out += std::to_string(og.getGen());
    out += " R";
}

int bytesFor(qint64 v) {
    int width = 1;
    while (width < 8 && (v >> (8 * width)) != 0) ++width;
    return width;
}

}  // namespace

void renumber(std::string& out, std::string_view text, const std::vector<PdfScanner::RefSpan>& spans,
              const FileLayout& layout, int base) {
    size_t at = 0;
    for (const PdfScanner::RefSpan& span : spans) {
        out.append(text.substr(at, span.begin - at));
        if (layout.has(QPDFObjGen(span.ref.number, span.ref.generation))) {
            out += std::to_string(base + span.ref.number);
            out += " 0 R";
        } else {
            out += "null";
        }
        at = span.end;
    }
    out.append(text.substr(at));
}

InputCopyWriter::InputCopyWriter(OutDoc& d, const InputCopyPlan& plan, OutputFile& out)
    : d_(d), plan_(plan), first_(*plan.files.front().source), layout_(*first_.layout), out_(out) {
    for (const InputCopyPlan::Carried& file : plan.files) files_.emplace(file.source, &file);
    for (const auto& src : d.sources) sources_.emplace(src.get(), src.get());
}

// Objects are numbered as the writing first meets them: the catalog (and a
// long output's page tree, which its spilled pages name), then whatever the
// forms written in place, the spilled pages and each written object refer
// to, each written after those before it.
void InputCopyWriter::write() {
    next_ = plan_.firstNew;
    written_.assign(size_t(plan_.firstNew), -1);
    number(d_.pdf->getRoot());
    int tree = 0;
    if (d_.spill) {
        spilledTree_ = d_.pdf->getRoot().getKey("/Pages").getObjGen();
        tree = number(d_.pdf->getRoot().getKey("/Pages")).getObj();
    }
    packed_.assign(size_t(std::max(0, plan_.firstNew - layout_.size)), {0, 0});
    copyInput();
    for (size_t i = 1; i < plan_.files.size(); ++i) copyRenumbered(plan_.files[i]);
    writeChanged();
    // Nothing reads the files' object streams after this: what they keep
    // decoded is let go.
    for (const InputCopyPlan::Carried& file : plan_.files) file.source->objectStreams.clear();
    if (d_.spill) spilled_ = writeSpilledPages(d_, tree, *this);
    // Writing an object may number more: the objects added and the pages
    // in their files' pages' places are written until none is left.
    size_t added = 0, pages = 0;
    while (added < order_.size() || pages < pagesInPlace_.size()) {
        // Made anew for each object: a list of tens of thousands of
        // annotations would otherwise keep its size to the end.
        std::string text;
        QPDFObjectHandle h;
        if (added < order_.size()) {
            const int n = order_[added].second;
            h = order_[added++].first;
            written_[size_t(n)] = position_;
            text = std::to_string(n) + " 0 obj\n";
        } else {
            const auto& [page, og] = pagesInPlace_[pages++];
            written_[size_t(og.getObj())] = position_;
            h = page;
            text = std::to_string(og.getObj()) + ' ' + std::to_string(og.getGen()) + " obj\n";
        }
        writeObject(text, h);
        text += "\nendobj\n";
        put(text.data(), text.size());
    }
    checkOffsets();
    writeXrefStream();
}

// Every offset the cross-reference is about to give is read back from the
// output: "N G obj" must stand there. The first file's offsets are worked
// out from its own cross-reference and the replacements made in it, and a
// file whose sections a reader resolves otherwise than qpdf did would give
// an output every reader must repair. Such a file is written again without
// its bytes carried as they stand.
void InputCopyWriter::checkOffsets() {
    out_.flush();
    // The numbers of the written objects in the order of their offsets, to
    // read the output once from start to end.
    std::vector<uint32_t> starts;
    starts.reserve(written_.size());
    for (size_t obj = 1; obj < written_.size(); ++obj)
        if (written_[obj] >= 0) starts.push_back(uint32_t(obj));
    std::sort(starts.begin(), starts.end(),
              [this](uint32_t a, uint32_t b) { return written_[a] < written_[b]; });
    constexpr qint64 kWindow = qint64(256) << 10, kHead = 40;
    std::string window;
    qint64 windowStart = 0;
    for (const uint32_t obj : starts) {
        const qint64 offset = written_[obj];
        if (offset < windowStart || offset + kHead > windowStart + qint64(window.size())) {
            window.resize(size_t(std::min(kWindow, std::max<qint64>(position_ - offset, 0))));
            const ssize_t got = ::pread(out_.fd(), window.data(), window.size(), offset);
            if (got < 0) throw EngineError("the written file cannot be read back");
            window.resize(size_t(got));
            windowStart = offset;
        }
        const int generation = obj < layout_.entries.size() ? layout_.entries[obj].generation : 0;
        PdfScanner head(std::string_view(window).substr(size_t(offset - windowStart)));
        if (!head.objectHead(int(obj), generation)) throw NotCarried(&first_);
    }
}

const InputCopyPlan::Carried* InputCopyWriter::carried(const ImportSource* source) const {
    auto it = files_.find(source);
    return it == files_.end() ? nullptr : it->second;
}

QPDFObjGen InputCopyWriter::numberIn(const InputCopyPlan::Carried& file, QPDFObjGen og) const {
    return file.base ? QPDFObjGen(file.base + og.getObj(), 0) : og;
}

// The number `h` (an object of the output) has in the file, given now if it
// has none yet: the number in the output of the file's own object a
// placeholder stands for, the number of the content stream a form replaces
// or of the file's page a page takes, or the next number after the files'.
QPDFObjGen InputCopyWriter::number(QPDFObjectHandle h) {
    const QPDFObjGen og = h.getObjGen();
    auto ph = d_.placeholders.find(og);
    if (ph != d_.placeholders.end()) {
        const InputCopyPlan::Carried* file = carried(ph->second.source.get());
        if (!file) throw EngineError("an object of a file not carried stands in the output");
        return numberIn(*file, ph->second.foreign.getObjGen());
    }
    auto known = numbers_.find(og);
    if (known != numbers_.end()) return known->second;
    auto in = plan_.inPlace.find(og);
    if (in != plan_.inPlace.end()) return numbers_.emplace(og, in->second).first->second;
    if (auto page = plan_.pages.find(og); page != plan_.pages.end()) {
        pagesInPlace_.emplace_back(h, page->second);
        return numbers_.emplace(og, page->second).first->second;
    }
    const int n = newNumbers(1);
    order_.emplace_back(h, n);
    return numbers_.emplace(og, QPDFObjGen(n, 0)).first->second;
}

int InputCopyWriter::newNumbers(int count) {
    const int first = next_;
    next_ += count;
    written_.resize(size_t(next_), -1);
    return first;
}

void InputCopyWriter::beginObject(int number) {
    written_[size_t(number)] = position_;
    const std::string head = std::to_string(number) + " 0 obj\n";
    put(head.data(), head.size());
}

void InputCopyWriter::writeValue(std::string& out, QPDFObjectHandle h) {
    if (!h.isIndirect()) {
        writeDirect(out, h);
        return;
    }
    // A value kept as its text in a file carried: its references keep
    // their objects, renumbered with the file.
    auto ph = d_.placeholders.find(h.getObjGen());
    if (ph != d_.placeholders.end() && !ph->second.text.empty()) {
        const InputCopyPlan::Carried* file = carried(ph->second.source.get());
        if (!file) throw EngineError("a value of a file not carried stands in the output");
        if (!file->base) {
            out += ph->second.text;
            return;
        }
        std::vector<PdfScanner::RefSpan> spans;
        PdfScanner scan(ph->second.text);
        if (!scan.skipValue(spans)) throw EngineError("a value kept as text cannot be read again");
        renumber(out, ph->second.text, spans, *file->source->layout, file->base);
        return;
    }
    putReference(out, number(h));
}

// A value of a file carried as the file has it: its references are to the
// file's objects, renumbered with it, but for those to the file's pages, no
// part of the output.
void InputCopyWriter::writeForeign(std::string& out, QPDFObjectHandle h, const InputCopyPlan::Carried& file) {
    if (h.isIndirect()) {
        const QPDFObjGen og = h.getObjGen();
        if (file.leadsNowhere(og))
            out += "null";
        else
            putReference(out, numberIn(file, og));
    } else if (h.isDictionary()) {
        out += "<<";
        for (auto& [key, value] : h.getDictAsMap()) {
            if (value.isNull()) continue;
            putName(out, key);
            out += ' ';
            writeForeign(out, value, file);
        }
        out += ">>";
    } else if (h.isArray()) {
        putArray(out, h, [&](QPDFObjectHandle item) { writeForeign(out, item, file); });
    } else {
        writeDirect(out, h);
    }
}

// What `h` holds, direct or not.
void InputCopyWriter::writeDirect(std::string& out, QPDFObjectHandle h) {
    if (h.isDictionary()) {
        writeDict(out, h, {});
    } else if (h.isArray()) {
        putArray(out, h, [&](QPDFObjectHandle item) { writeValue(out, item); });
    } else if (h.isName()) {
        putName(out, h.getName());
    } else {
        // Numbers, strings, booleans, null. An indirect one (a font's
        // /Registry string, a /Length kept apart) is written as its value:
        // unparse() would give a reference to itself.
        out += h.unparseResolved();
    }
}

// A dictionary without the keys in `skip`, then `extra` (already PDF text).
void InputCopyWriter::writeDict(std::string& out, QPDFObjectHandle dict,
                                std::initializer_list<const char*> skip, const std::string& extra) {
    out += "<<";
    writeEntries(out, dict, skip);
    out += extra;
    out += ">>";
}

void InputCopyWriter::writeEntries(std::string& out, QPDFObjectHandle dict,
                                   std::initializer_list<const char*> skip) {
    for (auto& [key, value] : dict.ditems()) {
        if (value.isNull()) continue;
        bool skipped = false;
        for (const char* s : skip) skipped = skipped || key == s;
        if (skipped) continue;
        putName(out, key);
        out += ' ';
        writeValue(out, value);
    }
}

// Written out in pieces as it grows: the list of an index of tens of
// thousands of links, or the names of a book's destinations, would
// otherwise be a text of megabytes.
void InputCopyWriter::putPiece(std::string& out) {
    constexpr size_t kPiece = size_t(64) << 10;
    if (out.size() < kPiece) return;
    put(out.data(), out.size());
    out.clear();
}

// A leaf of the output's name tree listed unmade
// (OutDoc::Destinations::leaves): its own entries, then the destinations it
// lists.
void InputCopyWriter::writeDestinationLeaf(std::string& out, QPDFObjectHandle leaf, size_t begin,
                                           size_t end) {
    out += "<<";
    writeEntries(out, leaf, {"/Names"});
    out += "/Names[";
    const OutDoc::Destinations& dests = d_.destinations;
    std::map<QPDFObjGen, std::string> pages;  // each page as written, written once
    for (size_t i = begin; i < end; ++i) {
        dests.putName(out, i);
        out += '[';
        auto [page, fresh] = pages.try_emplace(dests.entries[i].page);
        if (fresh) writeValue(page->second, d_.pdf->getObject(page->first));
        out += page->second;
        if (const std::string_view rest = dests.rest(i); !rest.empty()) {
            out += ' ';
            out += rest;
        }
        out += ']';
        putPiece(out);
    }
    out += "]>>";
}

// A list of the files' objects by their numbers in the output.
void InputCopyWriter::writeList(std::string& out, const OutDoc::ObjectList& list) {
    out += '[';
    bool first = true;
    const auto separate = [&] {
        if (!first) out += ' ';
        first = false;
    };
    for (const OutDoc::ObjectList::Part& part : list.parts) {
        const InputCopyPlan::Carried* file = part.source ? carried(part.source.get()) : nullptr;
        if (part.source && !file) throw EngineError("a list of a file not carried stands in the output");
        for (const ObjectRef& ref : part.refs) {
            separate();
            putFileReference(out, ref, *file);
            putPiece(out);
        }
        for (const QPDFObjectHandle& item : part.items) {
            separate();
            writeValue(out, item);
        }
    }
    out += ']';
}

void InputCopyWriter::writeObject(std::string& out, QPDFObjectHandle h) {
    if (auto list = d_.lists.find(h.getObjGen()); list != d_.lists.end()) {
        writeList(out, list->second);
        return;
    }
    if (auto leaf = d_.destinations.leaves.find(h.getObjGen()); leaf != d_.destinations.leaves.end()) {
        writeDestinationLeaf(out, h, leaf->second.first, leaf->second.second);
        return;
    }
    if (d_.spill && h.getObjGen() == spilledTree_) {
        put(out.data(), out.size());
        out.clear();
        writeSpilledPageTree(d_, spilled_, *this);
        return;
    }
    if (!h.isStream()) {
        writeDirect(out, h);
        return;
    }
    // Data the engine left unfiltered is deflated, as any writer of ours
    // would; filtered data is written as it stands.
    QPDFObjectHandle dict = h.getDict();
    bool deflate = false;
    auto buffer = writtenStreamData(h, deflate);
    const size_t size = buffer ? buffer->getSize() : 0;
    std::string extra = "/Length " + std::to_string(size);
    if (deflate) {
        extra.insert(0, "/Filter/FlateDecode");
        writeDict(out, dict, {"/Length", "/Filter", "/DecodeParms"}, extra);
    } else {
        writeDict(out, dict, {"/Length"}, extra);
    }
    out += "\nstream\n";
    put(out.data(), out.size());
    out.clear();
    if (size) put(reinterpret_cast<const char*>(buffer->getBuffer()), size);
    out += "\nendstream";
}

// The form `r.form` of the output as object `number`, its data the content
// stream's it replaces, as it stands in `file`.
void InputCopyWriter::writeForm(QFile& file, QPDFObjGen number, const InputCopyPlan::Replaced& r) {
    const ObjectExtent& e = r.extent;
    written_[size_t(number.getObj())] = position_;
    std::string text = std::to_string(number.getObj()) + ' ' + std::to_string(number.getGen()) + " obj\n";
    writeDict(text, d_.pdf->getObject(r.form).getDict(), {"/Length"},
              "/Length " + std::to_string(e.dataLength));
    text += "\nstream\n";
    put(text.data(), text.size());
    copyFile(file, e.dataBegin, e.dataBegin + e.dataLength);
    put("\nendstream\nendobj\n", 18);
}

// `file` opened on `src`, which must still be the file that was read: the
// plan's offsets are made for it.
void InputCopyWriter::openUnchanged(QFile& file, const ImportSource& src) {
    windowLength_ = 0;  // the window held another file's bytes
    if (!file.open(QIODevice::ReadOnly) || !src.input || !src.input->noted()->isSame(file.handle()))
        throw InputChanged(src.path);
}

// The first file's bytes, each replaced content stream's place taken by its
// form, which keeps the stream's data as it stands, and the file's pages left
// out.
void InputCopyWriter::copyInput() {
    QFile file(first_.path);
    openUnchanged(file, first_);
    const InputCopyPlan::Carried& plan = plan_.files.front();
    std::vector<qint64> oldEnds, shifts;  // after each replaced object: how far the rest moved
    qint64 at = 0;
    for (const auto& r : plan.replaced) {
        const ObjectExtent& e = r.extent;
        copyFile(file, at, e.begin);
        at = e.end;
        if (r.form.isIndirect()) writeForm(file, r.object, r);
        oldEnds.push_back(e.end);
        shifts.push_back(position_ - e.end);
    }
    copyFile(file, at, layout_.carried);
    if (layout_.carried > 0) {
        const QByteArray last = readAt(file, layout_.carried - 1, 1);
        if (last != "\n" && last != "\r") put("\n", 1);
    }
    // Every other object of the file moved by the replacements before it.
    // An entry is written only for an object the carried bytes hold: not
    // for the last section's own stream, which they end before, nor for
    // an entry pointing into the file's header, where no object can
    // stand (a writer's slip some files carry in their last section).
    std::vector<bool> out(layout_.entries.size(), false);
    for (const auto& r : plan.replaced) out[size_t(r.object.getObj())] = true;
    for (size_t obj = 1; obj < layout_.entries.size(); ++obj) {
        const FileLayout::Entry& entry = layout_.entries[obj];
        if (entry.type != 1 || out[obj] || entry.offset >= layout_.carried) continue;
        if (int(obj) == layout_.sectionObject || entry.offset < kHeaderBytes) continue;
        const auto before = std::upper_bound(oldEnds.begin(), oldEnds.end(), entry.offset);
        written_[obj] =
            entry.offset + (before == oldEnds.begin() ? 0 : shifts[size_t(before - oldEnds.begin() - 1)]);
    }
}

// Bytes [from, to) of `file`. The pieces copied come in the file's order and
// are mostly small (the bytes between two replaced objects, a stream's
// data), so the file is read through one window of 256 KB, each byte once,
// rather than a system call or two per piece.
void InputCopyWriter::copyFile(QFile& file, qint64 from, qint64 to) {
    constexpr qint64 kWindow = qint64(256) << 10;
    if (!window_) window_ = std::make_unique_for_overwrite<char[]>(size_t(kWindow));
    while (from < to) {
        if (from < windowStart_ || from >= windowStart_ + windowLength_) {
            const ssize_t got = ::pread(file.handle(), window_.get(), size_t(kWindow), from);
            if (got <= 0)
                throw EngineError("the import file cannot be read: " + file.fileName().toStdString());
            windowStart_ = from;
            windowLength_ = got;
        }
        const qint64 n = std::min(to, windowStart_ + windowLength_) - from;
        put(window_.get() + (from - windowStart_), size_t(n));
        from += n;
    }
}

// The trailer entries of the file.
std::string InputCopyWriter::trailerEntries(int size) {
    std::string t = "/Size " + std::to_string(size) + "/Root ";
    writeValue(t, d_.pdf->getRoot());
    t += "/ID[" + id() + "]";
    return t;
}

// The first file's own first identifier (it is still the same document's
// lineage) and a fresh second one.
std::string InputCopyWriter::id() {
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(first_.path.toUtf8());
    md5.addData(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    md5.addData(QByteArray::number(position_));
    const std::string fresh = "<" + md5.result().toHex().toStdString() + ">";
    QPDFObjectHandle old = first_.pdf->getTrailer().getKey("/ID");
    if (old.isArray() && old.getArrayNItems() == 2 && old.getArrayItem(0).isString())
        return old.getArrayItem(0).unparseResolved() + fresh;
    return fresh + fresh;
}

std::optional<InputCopyWriter::Row> InputCopyWriter::rowOf(size_t obj) const {
    const qint64 at = obj < written_.size() ? written_[obj] : -1;
    const FileLayout::Entry* entry = obj < layout_.entries.size() ? &layout_.entries[obj] : nullptr;
    if (at >= 0) return Row{1, at, entry ? entry->generation : 0};
    if (entry && entry->type == 2) return Row{2, entry->offset, entry->index};
    if (const size_t i = packedIndex(obj); i < packed_.size() && packed_[i].first)
        return Row{2, packed_[i].first, packed_[i].second};
    return std::nullopt;
}

// A cross-reference stream (smaller than a table, and able to point into the
// files' object streams); it lists itself last. Its rows are worked out as
// they are written, not kept: a file of a hundred thousand objects would
// hold megabytes of them beside everything else the output holds then.
void InputCopyWriter::writeXrefStream() {
    const qint64 start = position_;
    const int self = int(written_.size());
    written_.push_back(start);
    const size_t size = written_.size();
    // A free number's row names the next free one (free numbers chained from
    // 0, as usual): every free number but the first is named so.
    qint64 most2 = 0, most3 = 0;
    bool freeMet = false;
    for (size_t obj = 0; obj < size; ++obj) {
        if (const std::optional<Row> row = rowOf(obj)) {
            most2 = std::max(most2, row->field2);
            most3 = std::max(most3, row->field3);
            continue;
        }
        if (freeMet) most2 = std::max(most2, qint64(obj));
        freeMet = true;
        most3 = std::max(most3, qint64(obj == 0 ? 65535 : 1));
    }
    const int w2 = bytesFor(most2), w3 = bytesFor(most3);
    const size_t columns = size_t(1 + w2 + w3);
    // Each row as the PNG "Up" predictor writes it: a filter byte, then
    // each byte less the one above it. Offsets that only grow and types
    // that repeat become small numbers and zeros, which deflate to a
    // third of the size, and in half the time, of the rows as they are.
    std::string data;
    data.reserve(size * (columns + 1));
    std::string row(columns, '\0'), above(columns, '\0');
    size_t nextFree = 0;  // the free number after the last free one met, found by looking ahead
    for (size_t obj = 0; obj < size; ++obj) {
        std::optional<Row> r = rowOf(obj);
        if (!r) {
            nextFree = std::max(nextFree, obj + 1);
            while (nextFree < size && rowOf(nextFree)) ++nextFree;
            r = Row{0, nextFree < size ? qint64(nextFree) : 0, obj == 0 ? 65535 : 1};
        }
        size_t c = 0;
        row[c++] = char(r->type);
        for (int b = w2 - 1; b >= 0; --b) row[c++] = char((r->field2 >> (8 * b)) & 0xff);
        for (int b = w3 - 1; b >= 0; --b) row[c++] = char((r->field3 >> (8 * b)) & 0xff);
        data += char(2);
        for (c = 0; c < columns; ++c) data += char(row[c] - above[c]);
        row.swap(above);
    }
    const std::string deflated = deflateBytes({data}, 4);  // near the default's size here, far quicker
    std::string text = std::to_string(self) + " 0 obj\n<</Type/XRef" + trailerEntries(self + 1) + "/W[1 " +
                       std::to_string(w2) + ' ' + std::to_string(w3) +
                       "]/Filter/FlateDecode/DecodeParms<</Predictor 12/Columns " + std::to_string(columns) +
                       ">>/Length " + std::to_string(deflated.size()) + ">>\nstream\n";
    put(text.data(), text.size());
    put(deflated.data(), deflated.size());
    text = "\nendstream\nendobj\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
    put(text.data(), text.size());
}

void InputCopyWriter::put(const char* data, size_t size) {
    out_.put(data, size);
    position_ += qint64(size);
}

void writeInputCopy(OutDoc& d, const InputCopyPlan& plan, OutputFile& out) {
    // A catalog may raise the version its file's header gives.
    std::string version = "1.6";
    for (const InputCopyPlan::Carried& file : plan.files)
        version = std::max(version, file.source->pdf->getPDFVersion());
    if (plan.files.front().source->pdf->getPDFVersion() < version)
        d.pdf->getRoot().replaceKey("/Version", QPDFObjectHandle::newName("/" + version));
    InputCopyWriter(d, plan, out).write();
}

}  // namespace engine
