// An output written as an update of its one import file: the file's bytes as
// they are, then only the objects the output adds (catalog, page tree, sheets,
// their content, the page forms, fonts and marks) and a cross-reference
// section pointing back to the file's own. Everything the forms use (fonts,
// images, colour spaces of the input) is referred to by its number in the
// file and is never parsed, copied or written again.
//
// While a document is built, objects of an appendable source stand in it as
// placeholders (OutDoc::placeholders). Writing the update turns each into a
// reference to the object's own number; any other way of writing replaces
// them first by copies (resolvePlaceholders).
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <deque>

namespace {

// An output placing fewer of the source's pages than this share is written
// on its own: appending would carry the whole input for a short extract.
constexpr int kMinSharePercent = 90;
// A form carries its page's content anew while the file keeps the original
// (an update only adds): appending pays only where the content is a small
// part of the file (pictures, fonts), not where it would grow the output by
// more than this share of the input.
constexpr int kMaxRepeatedContentPercent = 5;

// The bytes the document's forms repeat of their source's content.
qint64 repeatedContent(const OutDoc& d) {
    qint64 bytes = 0;
    for (const auto& [key, form] : d.forms) {
        const PageContent& content = key.first->forms.at(key.second);
        if (content.joined) {
            bytes += qint64(content.joined->getSize());
        } else {
            QPDFObjectHandle stream = content.stream;
            QPDFObjectHandle length = stream.getDict().getKey("/Length");
            bytes += length.isInteger() ? length.getIntValue() : 0;
        }
    }
    return bytes;
}

// Up to `length` bytes of `file` from `offset` on.
QByteArray readAt(QFile& file, qint64 offset, qint64 length) {
    if (!file.seek(offset)) return {};
    return file.read(length);
}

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

class UpdateWriter {
public:
    UpdateWriter(OutDoc& d, const ImportSource& base, FILE* out)
        : d_(d), base_(base), append_(*base.appendable), out_(out) {}

    void write() {
        copyBase();
        if (!append_.endsWithLineEnd) put("\n", 1);
        number(d_.pdf->getRoot());
        for (size_t i = 0; i < order_.size(); ++i) collect(order_[i]);
        std::string text;
        for (size_t i = 0; i < order_.size(); ++i) {
            offsets_.push_back(position_);
            text.clear();
            text += std::to_string(append_.size + int(i));
            text += " 0 obj\n";
            writeObject(text, order_[i]);
            text += "\nendobj\n";
            put(text.data(), text.size());
        }
        if (append_.xrefStream) {
            writeXrefStream();
        } else {
            writeXrefTable();
        }
    }

private:
    // Gives `h` (an object of the output) its number in the update.
    void number(QPDFObjectHandle h) {
        const QPDFObjGen og = h.getObjGen();
        if (d_.placeholders.count(og) || numbers_.count(og)) return;
        numbers_.emplace(og, append_.size + int(order_.size()));
        order_.push_back(h);
    }

    // Numbers every object `h` refers to.
    void collect(QPDFObjectHandle h) {
        if (h.isStream()) {
            collect(h.getDict());
        } else if (h.isDictionary()) {
            for (auto& [key, value] : h.ditems()) visit(value);
        } else if (h.isArray()) {
            for (auto& item : h.aitems()) visit(item);
        }
    }
    void visit(QPDFObjectHandle h) {
        if (h.isIndirect()) {
            number(h);
        } else if (h.isDictionary() || h.isArray()) {
            collect(h);
        }
    }

    void writeValue(std::string& out, QPDFObjectHandle h) {
        if (h.isIndirect()) {
            auto ph = d_.placeholders.find(h.getObjGen());
            if (ph != d_.placeholders.end()) {
                const QPDFObjGen og = ph->second.foreign.getObjGen();
                out += std::to_string(og.getObj()) + ' ' + std::to_string(og.getGen()) + " R";
            } else {
                out += std::to_string(numbers_.at(h.getObjGen())) + " 0 R";
            }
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
        Pl_Buffer data("update stream");
        bool ok = false;
        if (deflate) {
            Pl_Flate flate("update deflate", &data, Pl_Flate::a_deflate);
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

    // The trailer entries every kind of update carries.
    std::string trailerEntries(int size) {
        std::string t = "/Size " + std::to_string(size) + "/Root ";
        writeValue(t, d_.pdf->getRoot());
        t += "/Prev " + std::to_string(append_.startxref);
        t += "/ID[" + id() + "]";
        return t;
    }

    // The file's own first identifier (it is still the same document's
    // lineage) and a fresh second one, as for any update.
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

    void writeXrefTable() {
        const qint64 start = position_;
        std::string text =
            "xref\n" + std::to_string(append_.size) + ' ' + std::to_string(offsets_.size()) + '\n';
        char entry[24];
        for (const qint64 offset : offsets_) {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n\r\n", static_cast<long long>(offset));
            text += entry;
        }
        text += "trailer\n<<" + trailerEntries(append_.size + int(offsets_.size())) + ">>\n";
        text += "startxref\n" + std::to_string(start) + "\n%%EOF\n";
        put(text.data(), text.size());
    }

    // An xref stream, for a file whose own last section is one: the section
    // lists the new objects and itself.
    void writeXrefStream() {
        const qint64 start = position_;
        offsets_.push_back(start);
        int width = 1;
        while (width < 8 && (start >> (8 * width)) != 0) ++width;
        std::string rows;
        rows.reserve(offsets_.size() * size_t(width + 3));
        for (const qint64 offset : offsets_) {
            rows += char(1);
            for (int b = width - 1; b >= 0; --b) rows += char((offset >> (8 * b)) & 0xff);
            rows += '\0';
            rows += '\0';
        }
        Pl_Buffer data("xref stream");
        Pl_Flate flate("xref deflate", &data, Pl_Flate::a_deflate);
        flate.write(reinterpret_cast<const unsigned char*>(rows.data()), rows.size());
        flate.finish();
        auto buffer = data.getBufferSharedPointer();
        const int self = append_.size + int(offsets_.size()) - 1;
        std::string text = std::to_string(self) + " 0 obj\n<</Type/XRef" + trailerEntries(self + 1) +
                           "/Index[" + std::to_string(append_.size) + ' ' + std::to_string(offsets_.size()) +
                           "]/W[1 " + std::to_string(width) + " 2]/Filter/FlateDecode/Length " +
                           std::to_string(buffer->getSize()) + ">>\nstream\n";
        put(text.data(), text.size());
        put(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
        text = "\nendstream\nendobj\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
        put(text.data(), text.size());
    }

    // The import file's bytes as they are. The file must still be the one
    // that was read: the update's offsets and numbers are made for it.
    void copyBase() {
        QFile file(base_.path);
        const QFileInfo info(base_.path);
        if (!file.open(QIODevice::ReadOnly) || info.size() != append_.fileSize ||
            info.lastModified() != append_.modified)
            throw EngineError("the import file changed while the output was made: " +
                              base_.path.toStdString());
        std::vector<char> chunk(size_t(1) << 20);
        qint64 left = append_.fileSize;
        while (left > 0) {
            const qint64 got = file.read(chunk.data(), std::min<qint64>(left, qint64(chunk.size())));
            if (got <= 0) throw EngineError("the import file cannot be read: " + base_.path.toStdString());
            put(chunk.data(), size_t(got));
            left -= got;
        }
    }

    void put(const char* data, size_t size) {
        if (std::fwrite(data, 1, size, out_) != size) throw EngineError("the file cannot be written");
        position_ += qint64(size);
    }

    OutDoc& d_;
    const ImportSource& base_;
    const AppendBase& append_;
    FILE* out_;
    qint64 position_ = 0;
    std::map<QPDFObjGen, int> numbers_;
    std::vector<QPDFObjectHandle> order_;
    std::vector<qint64> offsets_;
};

}  // namespace

namespace engine {

std::optional<AppendBase> appendBase(const ImportSource& src) {
    if (src.pdf->anyWarnings() || src.pdf->isEncrypted()) return std::nullopt;
    QFile file(src.path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    AppendBase base;
    base.fileSize = file.size();
    base.modified = QFileInfo(src.path).lastModified();
    if (base.fileSize < 6 || readAt(file, 0, 5) != "%PDF-") return std::nullopt;
    const qint64 tailStart = std::max<qint64>(0, base.fileSize - 2048);
    const QByteArray tail = readAt(file, tailStart, base.fileSize - tailStart);
    if (tail.size() != base.fileSize - tailStart) return std::nullopt;
    base.endsWithLineEnd = tail.back() == '\n' || tail.back() == '\r';
    base.startxref = lastStartXref(std::string_view(tail.constData(), size_t(tail.size())), base.fileSize);
    if (base.startxref < 0) return std::nullopt;
    // The section there is a table ("xref") or a stream ("n g obj").
    const QByteArray at = readAt(file, base.startxref, 64);
    if (at.startsWith("xref")) {
        base.xrefStream = false;
    } else if (!at.isEmpty() && at[0] >= '0' && at[0] <= '9' && at.contains("obj")) {
        base.xrefStream = true;
    } else {
        return std::nullopt;
    }
    int size = 0;
    QPDFObjectHandle trailerSize = src.pdf->getTrailer().getKey("/Size");
    if (trailerSize.isInteger()) size = int(std::clamp<long long>(trailerSize.getIntValue(), 0, 1 << 30));
    const auto table = src.pdf->getXRefTable();
    for (const auto& [og, entry] : table) size = std::max(size, og.getObj() + 1);
    base.size = size;
    base.generation.assign(size_t(size), -1);
    for (const auto& [og, entry] : table)
        if (entry.getType() != 0) base.generation[size_t(og.getObj())] = og.getGen();
    base.pages.assign(size_t(size), false);
    for (const auto& page : src.pages) {
        const int obj = page.getObjGen().getObj();
        if (obj > 0 && obj < size) base.pages[size_t(obj)] = true;
    }
    return base;
}

const ImportSource* incrementalBase(const OutDoc& d) {
    if (d.copyAll || d.placeholders.empty() || d.sources.size() != 1) return nullptr;
    const ImportSource& src = *d.sources.front();
    // A warning since opening means qpdf repaired something while reading:
    // the file as it stands is not what was read.
    if (!src.appendable || src.pdf->anyWarnings()) return nullptr;
    size_t used = 0;
    for (const auto& [source, page] : d.usedPages) used += source == &src;
    if (used * 100 < src.pages.size() * size_t(kMinSharePercent)) return nullptr;
    if (repeatedContent(d) * 100 > src.appendable->fileSize * kMaxRepeatedContentPercent) return nullptr;
    return &src;
}

void writeIncremental(OutDoc& d, const ImportSource& base, FILE* out) {
    // A catalog may raise the version its file's header gives.
    if (base.pdf->getPDFVersion() < "1.6")
        d.pdf->getRoot().replaceKey("/Version", QPDFObjectHandle::newName("/1.6"));
    UpdateWriter(d, base, out).write();
}

void resolvePlaceholders(OutDoc& d) {
    d.copyAll = true;
    if (d.placeholders.empty()) return;
    std::map<QPDFObjGen, QPDFObjectHandle> copies;
    std::set<QPDFObjGen> copied;  // nothing in the copies refers to a placeholder
    for (auto& [og, ph] : d.placeholders) {
        QPDFObjectHandle copy = d.pdf->copyForeignObject(ph.foreign);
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
