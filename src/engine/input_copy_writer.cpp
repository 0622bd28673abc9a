// An output that carries its one import file's objects as they stand: the
// file's bytes up to its last cross-reference section, with the content
// stream of each placed page turned in place into that page's form (same
// number, same data, a form's dictionary), then only the objects the output
// adds (catalog, page tree, sheets, their content, fonts and marks) and one
// cross-reference section for the whole file. Everything the forms use
// (fonts, images, colour spaces of the input) keeps its number and is never
// parsed, copied or written again; no page's content is written twice.
//
// While a document is built, objects of such a source stand in it as
// placeholders (OutDoc::placeholders). This writer turns each into a
// reference to the object's own number; any other way of writing replaces
// them first by copies (resolvePlaceholders).
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/object_extent.h"
#include "engine/object_stream.h"
#include "engine/pdf_scanner.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>

#include <unistd.h>

// What writing over the import file needs beyond the document: the file,
// where each page content turned into a form stands in it, and the file's
// pages, which are left out (the output has pages of its own).
struct engine::InputCopyPlan {
    const ImportSource* source = nullptr;
    struct Replaced {
        QPDFObjGen object;  // the object of the file taken out
        ObjectExtent extent;
        QPDFObjGen form;  // the output's form written in its place, if any
    };
    std::vector<Replaced> replaced;            // in the order of the file
    std::map<QPDFObjGen, QPDFObjGen> inPlace;  // form of the output -> the number it takes
};

namespace {

// An output placing fewer of the source's pages than this share is written
// on its own: carrying the file would carry the whole input for a short
// extract.
constexpr int kMinSharePercent = 90;
// A form that cannot take its content stream's place carries the content
// anew while the file keeps the original: that pays only while such repeats
// stay below this share of the input.
constexpr int kMaxRepeatedContentPercent = 5;
// A file starts with its header, "%PDF-1.n": no object starts before its end.
constexpr qint64 kHeaderBytes = 8;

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

void putName(std::string& out, const std::string& name) {
    out += engine::pdfNameOfBytes(std::string_view(name).substr(name.empty() ? 0 : 1));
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
              const engine::ObjectExtent& extent) {
    if (!base.has(og)) return false;
    const FileLayout::Entry& entry = base.entries[size_t(og.getObj())];
    if (entry.type != 1 || entry.offset != extent.begin || entry.offset >= base.carried) return false;
    const auto next = std::upper_bound(offsets.begin(), offsets.end(), entry.offset);
    return (next == offsets.end() || *next >= extent.end) && extent.end <= base.carried;
}

// Where the dictionary object `og` stands in the carried bytes, when it may
// be taken out of them.
std::optional<engine::ObjectExtent> dictionaryInPlace(engine::FileWindow& file, const FileLayout& base,
                                                      const std::vector<qint64>& offsets, QPDFObjGen og) {
    if (!base.has(og) || base.entries[size_t(og.getObj())].type != 1) return std::nullopt;
    const std::optional<engine::ObjectExtent> extent = engine::findDictionaryExtent(
        file, base.entries[size_t(og.getObj())].offset, og.getObj(), og.getGen());
    if (!extent || !takeable(base, offsets, og, *extent)) return std::nullopt;
    return extent;
}

// Where `object` (a page's content stream, or a page) stands in the carried
// bytes, when it may be taken out of them: a plain object found exactly where
// the cross-reference puts it, with no other object starting inside it.
std::optional<engine::ObjectExtent> extentInPlace(engine::FileWindow& file, const FileLayout& base,
                                                  const std::vector<qint64>& offsets, QPDFObjGen og,
                                                  QPDFObjectHandle object) {
    if (!base.has(og)) return std::nullopt;
    const FileLayout::Entry& entry = base.entries[size_t(og.getObj())];
    if (entry.type != 1 || entry.offset >= base.carried) return std::nullopt;
    if (!object.isStream()) return dictionaryInPlace(file, base, offsets, og);
    QPDFObjectHandle length = object.getDict().getKey("/Length");
    if (!plainContentStream(object) || !length.isInteger()) return std::nullopt;
    const std::optional<engine::ObjectExtent> extent =
        engine::findStreamExtent(file, entry.offset, og.getObj(), og.getGen(), length.getIntValue());
    if (!extent || !takeable(base, offsets, og, *extent)) return std::nullopt;
    return extent;
}

// Stands for every object where an object stream cannot be read.
constexpr int kAnyObject = -1;

// The numbers of the objects held by the file's object streams that its
// cross-reference points into, older copies superseded by an update
// included; kAnyObject where one of them cannot be read.
std::set<int> objectStreamMembers(engine::FileWindow& file, const FileLayout& base) {
    std::set<int> streams, members;
    for (const FileLayout::Entry& e : base.entries)
        if (e.type == 2) streams.insert(int(e.offset));
    for (const int number : streams) {
        const std::optional<engine::ObjectStream> stream = engine::ObjectStream::read(file, base, number);
        if (!stream) return {kAnyObject};
        for (const int member : stream->numbers()) members.insert(member);
    }
    return members;
}

class InputCopyWriter {
public:
    InputCopyWriter(OutDoc& d, const engine::InputCopyPlan& plan, FILE* out)
        : d_(d), plan_(plan), base_(*plan.source), layout_(*base_.layout), out_(out) {}

    // Objects are numbered as the writing first meets them: the catalog,
    // then whatever the forms written in place and each written object
    // refer to, each written after those before it.
    void write() {
        number(d_.pdf->getRoot());
        written_.assign(size_t(layout_.size), -1);
        copyInput();
        std::string text;
        // Objects of the file the output changes are written anew under
        // their own numbers; the carried bytes' older copies go unused.
        for (auto& [og, ph] : d_.placeholders) {
            if (ph.changes.empty() || !ph.text.empty() || !ph.foreign.isDictionary()) continue;
            const QPDFObjGen target = ph.foreign.getObjGen();
            if (!layout_.has(target)) continue;
            written_[size_t(target.getObj())] = position_;
            text = std::to_string(target.getObj()) + ' ' + std::to_string(target.getGen()) + " obj\n<<";
            for (auto& [key, value] : ph.foreign.getDictAsMap()) {
                if (ph.changes.count(key) || value.isNull()) continue;
                putName(text, key);
                text += ' ';
                writeForeign(text, value);
            }
            for (const auto& [key, value] : ph.changes) {
                putName(text, key);
                text += ' ';
                writeDirect(text, value);
            }
            text += ">>\nendobj\n";
            put(text.data(), text.size());
        }
        for (size_t i = 0; i < order_.size(); ++i) {
            written_.push_back(position_);
            text = std::to_string(layout_.size + int(i)) + " 0 obj\n";
            writeObject(text, order_[i]);
            text += "\nendobj\n";
            put(text.data(), text.size());
        }
        writeXrefStream();
    }

private:
    // The number `h` (an object of the output) has in the file, given now
    // if it has none yet: the number of the file's own object a placeholder
    // stands for, the number of the content stream a form replaces, or the
    // next number after the file's.
    QPDFObjGen number(QPDFObjectHandle h) {
        const QPDFObjGen og = h.getObjGen();
        auto ph = d_.placeholders.find(og);
        if (ph != d_.placeholders.end()) return ph->second.foreign.getObjGen();
        auto known = numbers_.find(og);
        if (known != numbers_.end()) return known->second;
        auto in = plan_.inPlace.find(og);
        if (in != plan_.inPlace.end()) return numbers_.emplace(og, in->second).first->second;
        order_.push_back(h);
        return numbers_.emplace(og, QPDFObjGen(layout_.size + int(order_.size()) - 1, 0)).first->second;
    }

    void writeValue(std::string& out, QPDFObjectHandle h) {
        if (h.isIndirect()) {
            // A value kept as its text in the file carried: its references
            // keep their numbers here.
            auto ph = d_.placeholders.find(h.getObjGen());
            if (ph != d_.placeholders.end() && !ph->second.text.empty()) {
                out += ph->second.text;
                return;
            }
            const QPDFObjGen og = number(h);
            out += std::to_string(og.getObj()) + ' ' + std::to_string(og.getGen()) + " R";
        } else {
            writeDirect(out, h);
        }
    }

    // A value of the import file as the file has it: its references keep
    // their numbers, but for those to the file's pages, no part of the output.
    void writeForeign(std::string& out, QPDFObjectHandle h) {
        if (h.isIndirect()) {
            const QPDFObjGen og = h.getObjGen();
            if (!layout_.has(og) || layout_.isPage(og))
                out += "null";
            else
                out += std::to_string(og.getObj()) + ' ' + std::to_string(og.getGen()) + " R";
        } else if (h.isDictionary()) {
            out += "<<";
            for (auto& [key, value] : h.getDictAsMap()) {
                if (value.isNull()) continue;
                putName(out, key);
                out += ' ';
                writeForeign(out, value);
            }
            out += ">>";
        } else if (h.isArray()) {
            out += '[';
            bool first = true;
            for (auto& item : h.aitems()) {
                if (!first) out += ' ';
                first = false;
                writeForeign(out, item);
            }
            out += ']';
        } else {
            writeDirect(out, h);
        }
    }

    // What `h` holds, direct or not.
    void writeDirect(std::string& out, QPDFObjectHandle h) {
        if (h.isDictionary()) {
            writeDict(out, h, {});
        } else if (h.isArray()) {
            out += '[';
            bool first = true;
            for (auto& item : h.aitems()) {
                if (!first) out += ' ';
                first = false;
                writeValue(out, item);
            }
            out += ']';
        } else if (h.isName()) {
            putName(out, h.getName());
        } else {
            out += h.unparse();  // numbers, strings, booleans, null
        }
    }

    // A dictionary without the keys in `skip`, then `extra` (already PDF text).
    void writeDict(std::string& out, QPDFObjectHandle dict, std::initializer_list<const char*> skip,
                   const std::string& extra = {}) {
        out += "<<";
        for (auto& [key, value] : dict.ditems()) {
            if (value.isNull()) continue;
            bool skipped = false;
            for (const char* s : skip) skipped = skipped || key == s;
            if (skipped) continue;
            putName(out, key);
            out += ' ';
            writeValue(out, value);
        }
        out += extra;
        out += ">>";
    }

    void writeObject(std::string& out, QPDFObjectHandle h) {
        if (!h.isStream()) {
            writeDirect(out, h);
            return;
        }
        // Data the engine left unfiltered is deflated, as any writer of ours
        // would; filtered data is written as it stands.
        QPDFObjectHandle dict = h.getDict();
        const bool deflate = dict.getKey("/Filter").isNull();
        Pl_Buffer data("output stream");
        bool ok = false;
        if (deflate) {
            Pl_Flate flate("output deflate", &data, Pl_Flate::a_deflate);
            ok = h.pipeStreamData(&flate, nullptr, 0, qpdf_dl_none, false, false);
        } else {
            ok = h.pipeStreamData(&data, nullptr, 0, qpdf_dl_none, false, false);
        }
        if (!ok) throw EngineError("the data of a stream cannot be read");
        auto buffer = data.getBufferSharedPointer();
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

    // The import file's bytes, each replaced content stream's place taken by
    // its form, which keeps the stream's data as it stands, and the file's
    // pages left out. The file must still be the one that was read: the
    // plan's offsets are made for it.
    void copyInput() {
        QFile file(base_.path);
        const QFileInfo info(base_.path);
        if (!file.open(QIODevice::ReadOnly) || info.size() != layout_.fileSize ||
            info.lastModified() != layout_.modified)
            throw EngineError("the import file changed while the output was made: " +
                              base_.path.toStdString());
        std::vector<qint64> oldEnds, shifts;  // after each replaced object: how far the rest moved
        qint64 at = 0;
        std::string text;
        for (const auto& r : plan_.replaced) {
            const engine::ObjectExtent& e = r.extent;
            copyFile(file, at, e.begin);
            at = e.end;
            if (r.form.isIndirect()) {
                written_[size_t(r.object.getObj())] = position_;
                text = std::to_string(r.object.getObj()) + ' ' + std::to_string(r.object.getGen()) + " obj\n";
                writeDict(text, d_.pdf->getObject(r.form).getDict(), {"/Length"},
                          "/Length " + std::to_string(e.dataLength));
                text += "\nstream\n";
                put(text.data(), text.size());
                copyFile(file, e.dataBegin, e.dataBegin + e.dataLength);
                put("\nendstream\nendobj\n", 18);
            }
            oldEnds.push_back(e.end);
            shifts.push_back(position_ - e.end);
        }
        copyFile(file, at, layout_.carried);
        if (layout_.carried > 0) {
            const QByteArray last = engine::readAt(file, layout_.carried - 1, 1);
            if (last != "\n" && last != "\r") put("\n", 1);
        }
        // Every other object of the file moved by the replacements before it.
        // An entry is written only for an object the carried bytes hold: not
        // for the last section's own stream, which they end before, nor for
        // an entry pointing into the file's header, where no object can
        // stand (a writer's slip some files carry in their last section).
        std::vector<bool> out(layout_.entries.size(), false);
        for (const auto& r : plan_.replaced) out[size_t(r.object.getObj())] = true;
        for (size_t obj = 1; obj < layout_.entries.size(); ++obj) {
            const FileLayout::Entry& entry = layout_.entries[obj];
            if (entry.type != 1 || out[obj] || entry.offset >= layout_.carried) continue;
            if (int(obj) == layout_.sectionObject || entry.offset < kHeaderBytes) continue;
            const auto before = std::upper_bound(oldEnds.begin(), oldEnds.end(), entry.offset);
            written_[obj] =
                entry.offset + (before == oldEnds.begin() ? 0 : shifts[size_t(before - oldEnds.begin() - 1)]);
        }
    }

    // Bytes [from, to) of `file`. The pieces copied come in the file's
    // order and are mostly small (the bytes between two replaced objects),
    // so the file is read through one window of 256 KB, each byte once,
    // rather than a system call or two per piece.
    void copyFile(QFile& file, qint64 from, qint64 to) {
        constexpr qint64 kWindow = qint64(256) << 10;
        if (!window_) window_ = std::make_unique_for_overwrite<char[]>(size_t(kWindow));
        while (from < to) {
            if (from < windowStart_ || from >= windowStart_ + windowLength_) {
                const ssize_t got = ::pread(file.handle(), window_.get(), size_t(kWindow), from);
                if (got <= 0)
                    throw EngineError("the import file cannot be read: " + base_.path.toStdString());
                windowStart_ = from;
                windowLength_ = got;
            }
            const qint64 n = std::min(to, windowStart_ + windowLength_) - from;
            put(window_.get() + (from - windowStart_), size_t(n));
            from += n;
        }
    }

    // The trailer entries of the file.
    std::string trailerEntries(int size) {
        std::string t = "/Size " + std::to_string(size) + "/Root ";
        writeValue(t, d_.pdf->getRoot());
        t += "/ID[" + id() + "]";
        return t;
    }

    // The file's own first identifier (it is still the same document's
    // lineage) and a fresh second one.
    std::string id() {
        QCryptographicHash md5(QCryptographicHash::Md5);
        md5.addData(base_.path.toUtf8());
        md5.addData(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
        md5.addData(QByteArray::number(position_));
        const std::string fresh = "<" + md5.result().toHex().toStdString() + ">";
        QPDFObjectHandle old = base_.pdf->getTrailer().getKey("/ID");
        if (old.isArray() && old.getArrayNItems() == 2 && old.getArrayItem(0).isString())
            return old.getArrayItem(0).unparse() + fresh;
        return fresh + fresh;
    }

    // One row of the cross-reference: type, then two fields.
    struct Row {
        int type;
        qint64 field2;
        qint64 field3;
    };

    // Every object number below `size`: where it stands now, or the next
    // free number for a free one (free numbers chained from 0, as usual).
    std::vector<Row> rows(size_t size) {
        std::vector<Row> r(size, Row{0, 0, 0});
        std::vector<size_t> free;
        for (size_t obj = 0; obj < size; ++obj) {
            const qint64 at = obj < written_.size() ? written_[obj] : -1;
            const FileLayout::Entry* entry = obj < layout_.entries.size() ? &layout_.entries[obj] : nullptr;
            if (at >= 0) {
                r[obj] = Row{1, at, obj < size_t(layout_.size) && entry ? entry->generation : 0};
            } else if (entry && entry->type == 2) {
                r[obj] = Row{2, entry->offset, entry->index};
            } else {
                free.push_back(obj);
            }
        }
        for (size_t i = 0; i < free.size(); ++i)
            r[free[i]] = Row{0, i + 1 < free.size() ? qint64(free[i + 1]) : 0, free[i] == 0 ? 65535 : 1};
        return r;
    }

    static int bytesFor(qint64 v) {
        int width = 1;
        while (width < 8 && (v >> (8 * width)) != 0) ++width;
        return width;
    }

    // A cross-reference stream (smaller than a table, and able to point into
    // the file's object streams); it lists itself last.
    void writeXrefStream() {
        const qint64 start = position_;
        const int self = int(written_.size());
        written_.push_back(start);
        const std::vector<Row> table = rows(written_.size());
        qint64 most2 = 0, most3 = 0;
        for (const Row& row : table) {
            most2 = std::max(most2, row.field2);
            most3 = std::max(most3, row.field3);
        }
        const int w2 = bytesFor(most2), w3 = bytesFor(most3);
        const size_t columns = size_t(1 + w2 + w3);
        // Each row as the PNG "Up" predictor writes it: a filter byte, then
        // each byte less the one above it. Offsets that only grow and types
        // that repeat become small numbers and zeros, which deflate to a
        // third of the size, and in half the time, of the rows as they are.
        std::string data;
        data.reserve(table.size() * (columns + 1));
        std::string row(columns, '\0'), above(columns, '\0');
        for (const Row& r : table) {
            size_t c = 0;
            row[c++] = char(r.type);
            for (int b = w2 - 1; b >= 0; --b) row[c++] = char((r.field2 >> (8 * b)) & 0xff);
            for (int b = w3 - 1; b >= 0; --b) row[c++] = char((r.field3 >> (8 * b)) & 0xff);
            data += char(2);
            for (c = 0; c < columns; ++c) data += char(row[c] - above[c]);
            row.swap(above);
        }
        const std::string deflated =
            engine::deflateBytes(data, 4);  // near the default's size here, far quicker
        std::string text = std::to_string(self) + " 0 obj\n<</Type/XRef" + trailerEntries(self + 1) +
                           "/W[1 " + std::to_string(w2) + ' ' + std::to_string(w3) +
                           "]/Filter/FlateDecode/DecodeParms<</Predictor 12/Columns " +
                           std::to_string(columns) + ">>/Length " + std::to_string(deflated.size()) +
                           ">>\nstream\n";
        put(text.data(), text.size());
        put(deflated.data(), deflated.size());
        text = "\nendstream\nendobj\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
        put(text.data(), text.size());
    }

    void put(const char* data, size_t size) {
        if (std::fwrite(data, 1, size, out_) != size) throw EngineError("the file cannot be written");
        position_ += qint64(size);
    }

    OutDoc& d_;
    const engine::InputCopyPlan& plan_;
    const ImportSource& base_;
    const FileLayout& layout_;
    FILE* out_;
    qint64 position_ = 0;
    std::map<QPDFObjGen, QPDFObjGen> numbers_;  // object of the output -> its number in the file
    std::vector<QPDFObjectHandle> order_;       // the objects the output adds, in number order
    std::vector<qint64> written_;     // object number -> where it starts in the output, -1 if not there
    std::unique_ptr<char[]> window_;  // bytes of the import file from windowStart_ on
    qint64 windowStart_ = 0, windowLength_ = 0;
};

}  // namespace

namespace engine {

std::optional<FileLayout> fileLayout(const ImportSource& src) {
    if (src.pdf->anyWarnings() || src.pdf->isEncrypted()) return std::nullopt;
    QFile file(src.path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    FileLayout base;
    base.fileSize = file.size();
    base.modified = QFileInfo(src.path).lastModified();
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
    int size = 0;
    QPDFObjectHandle trailerSize = src.pdf->getTrailer().getKey("/Size");
    if (trailerSize.isInteger()) size = int(std::clamp<long long>(trailerSize.getIntValue(), 0, 1 << 30));
    const auto table = src.pdf->getXRefTable();
    for (const auto& [og, entry] : table) size = std::max(size, og.getObj() + 1);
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
    return base;
}

void markPages(FileLayout& layout, const std::vector<QPDFObjectHandle>& pages) {
    for (const auto& page : pages) {
        const int obj = page.getObjGen().getObj();
        if (obj > 0 && obj < int(layout.pages.size())) layout.pages[size_t(obj)] = true;
    }
}

std::shared_ptr<InputCopyPlan> planInputCopy(const OutDoc& d) {
    if (d.copyAll || d.placeholders.empty() || d.sources.size() != 1) return nullptr;
    const ImportSource& src = *d.sources.front();
    // A warning since opening means qpdf repaired something while reading:
    // the file as it stands is not what was read.
    if (!src.layout || src.pdf->anyWarnings()) return nullptr;
    const FileLayout& base = *src.layout;
    size_t used = 0;
    for (const auto& [source, page] : d.usedPages) used += source == &src;
    if (used * 100 < src.pages.size() * size_t(kMinSharePercent)) return nullptr;

    QFile input(src.path);
    if (!input.open(QIODevice::ReadOnly)) return nullptr;
    engine::FileWindow file(input);
    std::vector<qint64> offsets;
    for (const FileLayout::Entry& e : base.entries)
        if (e.type == 1) offsets.push_back(e.offset);
    std::sort(offsets.begin(), offsets.end());
    std::set<QPDFObjGen> referenced;  // what the output refers to by its number
    for (const auto& [og, ph] : d.placeholders) {
        if (ph.text.empty()) referenced.insert(ph.foreign.getObjGen());
        for (const ObjectRef& r : ph.refs) referenced.insert(QPDFObjGen(r.number, r.generation));
    }

    auto plan = std::make_shared<InputCopyPlan>();
    plan->source = &src;
    std::set<QPDFObjGen> taken;
    qint64 repeated = 0;
    for (const auto& [key, form] : d.forms) {
        const PageContent& content = key.first->forms.at(key.second);
        if (!content.joined) {
            QPDFObjectHandle stream = content.stream;
            const QPDFObjGen og = stream.getObjGen();
            std::optional<ObjectExtent> extent;
            // Content stored without a filter is written anew, deflated as
            // anything this engine writes; the file keeps the original.
            if (referenced.count(og) || taken.count(og)) {
                // carried as it is: the output refers to it, or another form took it
            } else if (content.plain) {
                if (content.plain->flate && takeable(base, offsets, og, content.plain->extent))
                    extent = content.plain->extent;
            } else if (!stream.getDict().getKey("/Filter").isNull()) {
                extent = extentInPlace(file, base, offsets, og, stream);
            }
            if (extent) {
                taken.insert(og);
                plan->replaced.push_back({og, *extent, form.getObjGen()});
                plan->inPlace.emplace(form.getObjGen(), og);
                continue;
            }
        }
        repeated += contentBytes(content);
    }
    if (repeated * 100 > base.fileSize * kMaxRepeatedContentPercent) return nullptr;
    // The file's pages are no part of the output (it refers to none of
    // them), and a page it does not place leaves no content behind. But an
    // object with an older copy in an object stream the output keeps stays:
    // its number left free, a reader of that stream takes the file for
    // damaged.
    std::optional<std::set<int>> packed;
    const auto inObjectStream = [&](QPDFObjGen og) {
        if (!base.revised) return false;
        if (!packed) packed = objectStreamMembers(file, base);
        return packed->count(og.getObj()) || packed->count(kAnyObject);
    };
    const auto leaveOut = [&](QPDFObjGen og, const std::function<std::optional<ObjectExtent>()>& find) {
        if (referenced.count(og) || taken.count(og) || inObjectStream(og)) return;
        if (auto extent = find()) {
            taken.insert(og);
            plan->replaced.push_back({og, *extent, QPDFObjGen()});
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
                if (auto stream = readContentStream(file, base, ref)) plain.push_back(*stream);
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
        for (QPDFObjectHandle content : QPDFPageObjectHelper(page).getPageContents()) leaveOutObject(content);
    }
    std::sort(plan->replaced.begin(), plan->replaced.end(),
              [](const auto& a, const auto& b) { return a.extent.begin < b.extent.begin; });
    return plan;
}

void writeInputCopy(OutDoc& d, const InputCopyPlan& plan, FILE* out) {
    // A catalog may raise the version its file's header gives.
    if (plan.source->pdf->getPDFVersion() < "1.6")
        d.pdf->getRoot().replaceKey("/Version", QPDFObjectHandle::newName("/1.6"));
    InputCopyWriter(d, plan, out).write();
}

void resolvePlaceholders(OutDoc& d) {
    d.copyAll = true;
    if (d.placeholders.empty()) return;
    std::map<QPDFObjGen, QPDFObjectHandle> copies;
    std::set<QPDFObjGen> copied;  // nothing in the copies refers to a placeholder
    for (auto& [og, ph] : d.placeholders) {
        QPDFObjectHandle copy = copyForeign(*d.pdf, ph.foreign, d.checkedCopies);
        for (const auto& [key, value] : ph.changes) copy.replaceKey(key, value);
        copies.emplace(og, copy);
        copied.insert(copy.getObjGen());
    }
    const auto swap = [&](QPDFObjectHandle h) -> std::optional<QPDFObjectHandle> {
        if (!h.isIndirect()) return std::nullopt;
        auto it = copies.find(h.getObjGen());
        return it == copies.end() ? std::nullopt : std::optional(it->second);
    };
    std::set<QPDFObjGen> seen;
    std::deque<QPDFObjectHandle> todo{d.pdf->getTrailer()};
    for (auto& page : d.pages) todo.push_back(page);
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
    d.placeholders.clear();
}

}  // namespace engine
