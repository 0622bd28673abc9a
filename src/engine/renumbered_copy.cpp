// The files an output carries after the first (input_copy.h): each of their
// objects written again under its number plus the file's base, every
// reference in its dictionary renumbered with it, a stream's data copied as
// it stands; the objects of each object stream packed into a stream of the
// same number. Read straight from the file's bytes, strictly: anything not
// written plainly stops the file's copy (NotCarried), and the output is
// written again with the file's objects copied.
#include "engine/input_copy.h"  // first: it sets up the qpdf headers

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// A dictionary head is read in pieces of growing size, the first holding
// almost all of them, until it fits: a name tree or a structure tree of tens
// of thousands of entries may be one object of megabytes.
constexpr qint64 kFirstHeadPiece = 4096;
constexpr int kHeadPieceGrowth = 16;

// What a stream's dictionary says of its data and kind.
struct StreamHead {
    std::optional<long long> length;  // given in place
    std::optional<ObjectRef> lengthRef;
    bool crossReference = false;  // /Type /XRef: a cross-reference section of the file
    bool objectStream = false;    // /Type /ObjStm
};

// Reads `dict`'s keys at its top level; nothing where it is not written
// plainly.
std::optional<StreamHead> streamHead(std::string_view dict) {
    PdfScanner s(dict);
    s.skipFill();
    if (!s.take("<<")) return std::nullopt;
    StreamHead head;
    for (;;) {
        s.skipFill();
        if (s.take(">>")) return head;
        const std::optional<std::string_view> key = s.name();
        if (!key) return std::nullopt;
        if (*key == "/Length") {
            s.skipFill();
            if (const std::optional<ObjectRef> ref = s.reference()) {
                head.lengthRef = ref;
                continue;
            }
            long long v = 0;
            if (!s.integer(v)) return std::nullopt;
            head.length = v;
        } else if (*key == "/Type") {
            const std::optional<std::string_view> type = s.name();
            if (!type) return std::nullopt;
            head.crossReference = *type == "/XRef";
            head.objectStream = *type == "/ObjStm";
        } else if (!s.skipValue()) {
            return std::nullopt;
        }
    }
}

}  // namespace

void InputCopyWriter::copyRenumbered(const InputCopyPlan::Carried& carried) {
    const ImportSource& src = *carried.source;
    const FileLayout& layout = *src.layout;
    QFile file(src.path);
    openUnchanged(file, src);
    FileWindow heads(file);
    ObjectStreams& streams = src.objectStreams;  // for lengths kept in object streams
    // Left out, or with a form in its place.
    std::unordered_map<int, const InputCopyPlan::Replaced*> replaced;
    std::vector<bool> leftOut(layout.entries.size(), false);
    if (carried.reached)
        for (size_t obj = 0; obj < leftOut.size(); ++obj) leftOut[obj] = !(*carried.reached)[obj];
    for (const InputCopyPlan::Replaced& r : carried.replaced) {
        replaced.emplace(r.object.getObj(), &r);
        leftOut[size_t(r.object.getObj())] = true;
    }
    std::vector<bool> objectStream(layout.entries.size(), false);
    for (const FileLayout::Entry& e : layout.entries)
        if (e.type == 2 && e.offset > 0 && e.offset < qint64(objectStream.size()))
            objectStream[size_t(e.offset)] = true;
    // The objects the file holds at offsets, in the file's order: read so,
    // its bytes are read once, front to back.
    std::vector<std::pair<qint64, int>> order;
    for (size_t obj = 1; obj < layout.entries.size(); ++obj) {
        const FileLayout::Entry& e = layout.entries[obj];
        if (e.type != 1 || e.offset < kHeaderBytes || e.offset >= layout.carried) continue;
        if (int(obj) == layout.sectionObject || layout.pages[obj] || objectStream[obj]) continue;
        order.emplace_back(e.offset, int(obj));
    }
    std::sort(order.begin(), order.end());
    for (const auto& [offset, obj] : order) {
        auto r = replaced.find(obj);
        if (r == replaced.end()) {
            if (!leftOut[size_t(obj)]) copyObjectRenumbered(file, heads, streams, carried, obj, offset);
        } else if (r->second->form.isIndirect()) {
            writeForm(file, QPDFObjGen(carried.base + obj, 0), *r->second);
        }
    }
    packObjectStreams(heads, carried, leftOut);
}

// Object `number`, at `offset` of `file`, written again renumbered.
void InputCopyWriter::copyObjectRenumbered(QFile& file, FileWindow& heads, ObjectStreams& streams,
                                           const InputCopyPlan::Carried& carried, int number, qint64 offset) {
    const FileLayout& layout = *carried.source->layout;
    const int generation = layout.entries[size_t(number)].generation;
    std::string text = std::to_string(carried.base + number) + " 0 obj\n";
    std::optional<StreamHead> stream;
    std::vector<PdfScanner::RefSpan> spans;
    bool read = false;
    for (qint64 piece = kFirstHeadPiece;; piece *= kHeadPieceGrowth) {
        const std::string_view head = heads.read(offset, piece);
        PdfScanner s(head);
        spans.clear();
        if (!s.objectHead(number, generation)) break;
        const size_t begin = s.at();
        const bool value = s.skipValue(spans);
        const size_t end = s.at();
        s.skipFill();
        if (value && s.take("endobj")) {
            read = true;
        } else if (value && s.keyword("stream")) {
            stream = streamHead(head.substr(begin, end - begin));
            if (!stream) break;
            read = true;
        }
        if (read) {
            for (auto& span : spans) span.begin -= begin, span.end -= begin;
            renumber(text, head.substr(begin, end - begin), spans, layout, carried.base);
            break;
        }
        if (qint64(head.size()) < piece) break;  // the file ends within it
    }
    if (!read) throw NotCarried(carried.source);
    if (!stream) {
        written_[size_t(carried.base + number)] = position_;
        text += "\nendobj\n";
        put(text.data(), text.size());
        return;
    }
    // The file's own cross-reference sections and object streams are no
    // part of the output: its objects are listed anew.
    if (stream->crossReference || stream->objectStream) return;
    std::optional<long long> length = stream->length;
    if (stream->lengthRef) length = integerObject(heads, layout, streams, *stream->lengthRef);
    const std::optional<ObjectExtent> extent =
        length ? findStreamExtent(heads, offset, number, generation, *length) : std::nullopt;
    if (!extent) throw NotCarried(carried.source);
    written_[size_t(carried.base + number)] = position_;
    text += "\nstream\n";
    put(text.data(), text.size());
    copyFile(file, extent->dataBegin, extent->dataBegin + extent->dataLength);
    put("\nendstream\nendobj\n", 18);
}

// The objects each of the file's object streams holds now (not its older
// copies, pages or what is left out), renumbered into a stream of the same
// number.
void InputCopyWriter::packObjectStreams(FileWindow& heads, const InputCopyPlan::Carried& carried,
                                        const std::vector<bool>& leftOut) {
    const FileLayout& layout = *carried.source->layout;
    std::map<int, std::vector<int>> members;  // object stream -> its current objects, in its order
    for (size_t obj = 1; obj < layout.entries.size(); ++obj) {
        const FileLayout::Entry& e = layout.entries[obj];
        if (e.type == 2 && !layout.pages[obj] && !leftOut[obj]) members[int(e.offset)].push_back(int(obj));
    }
    std::vector<PdfScanner::RefSpan> spans;
    std::string table, body;
    ObjectStreams& streams = carried.source->objectStreams;
    for (auto& [number, objects] : members) {
        // Held: packing a changed object may read other streams of the file.
        std::shared_ptr<const ObjectStream> stream = streams.hold(heads, layout, number);
        if (!stream) throw NotCarried(carried.source);
        std::sort(objects.begin(), objects.end(), [&](int a, int b) {
            return layout.entries[size_t(a)].index < layout.entries[size_t(b)].index;
        });
        table.clear();
        body.clear();
        int count = 0;
        for (const int obj : objects) {
            const std::optional<std::string_view> text =
                stream->object(layout.entries[size_t(obj)].index, obj);
            if (!text) throw NotCarried(carried.source);
            table += std::to_string(carried.base + obj) + ' ' + std::to_string(body.size()) + ' ';
            // An object the output changes is packed as changed.
            const Change change = changeOf(carried, obj);
            if (change.any() && changedObject(body, obj, change, carried, streams, *text)) {
                packedChanged_.insert(carried.base + obj);
            } else {
                PdfScanner s(*text);
                spans.clear();
                if (!s.skipValue(spans)) throw NotCarried(carried.source);
                renumber(body, text->substr(0, s.at()), spans, layout, carried.base);
            }
            body += '\n';
            packed_[packedIndex(size_t(carried.base + obj))] = {carried.base + number, count++};
        }
        // The stream read is let go before its objects, written again, are
        // deflated: both may be tens of megabytes, and this is the stream's
        // last reader (the changed objects in it are packed changed here).
        // Level 1: streams of small
        // dictionaries come out barely larger than at the default level (a
        // hundredth for a form of tens of thousands of fields), in a
        // fraction of its time.
        stream.reset();
        streams.forget(number);
        const std::string deflated = deflateBytes({table, body}, 1);
        written_[size_t(carried.base + number)] = position_;
        const std::string head = std::to_string(carried.base + number) + " 0 obj\n<</Type/ObjStm/N " +
                                 std::to_string(count) + "/First " + std::to_string(table.size()) +
                                 "/Filter/FlateDecode/Length " + std::to_string(deflated.size()) +
                                 ">>\nstream\n";
        put(head.data(), head.size());
        put(deflated.data(), deflated.size());
        put("\nendstream\nendobj\n", 18);
    }
}

}  // namespace engine
