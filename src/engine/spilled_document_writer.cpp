// The writer of an output whose finished pages were kept in a spill rather
// than in memory (spilled_document_writer.h).
#include "engine/spilled_document_writer.h"  // first: it sets up the qpdf headers

#include "engine/page_spill.h"
#include "engine/pdf_scanner.h"
#include "engine/stream_data.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

namespace {

class SpilledWriter {
public:
    SpilledWriter(OutDoc& d, FILE* out) : d_(d), out_(out) {}
    void write();

private:
    int next() {
        offsets_.push_back(-1);
        return int(offsets_.size()) - 1;
    }
    void begin(int number) {
        offsets_[size_t(number)] = position_;
        const std::string head = std::to_string(number) + " 0 obj\n";
        put(head.data(), head.size());
    }
    void end() { put("\nendobj\n", 8); }
    int number(QPDFObjectHandle h);
    void value(std::string& out, QPDFObjectHandle h);
    void direct(std::string& out, QPDFObjectHandle h);
    void object(QPDFObjectHandle h);
    void spilledPages();
    std::string renumbered(const std::string& text);
    void pageTree();
    void crossReference();
    void put(const char* data, size_t size) {
        if (size && std::fwrite(data, 1, size, out_) != size) throw EngineError("the file cannot be written");
        position_ += qint64(size);
    }
    void put(const std::string& s) { put(s.data(), s.size()); }

    OutDoc& d_;
    FILE* out_;
    qint64 position_ = 0;
    std::vector<qint64> offsets_{-1};    // object number -> where it starts; 0 is no object
    std::map<QPDFObjGen, int> numbers_;  // the document's objects numbered so far
    std::deque<QPDFObjectHandle> todo_;  // ... and not yet written
    std::vector<int> spilled_;           // the spilled pages' numbers, in their order
    QPDFObjGen tree_;                    // the page tree's root, written last
    int root_ = 0, treeNumber_ = 0;
};

int SpilledWriter::number(QPDFObjectHandle h) {
    const QPDFObjGen og = h.getObjGen();
    auto it = numbers_.find(og);
    if (it != numbers_.end()) return it->second;
    const int n = next();
    numbers_.emplace(og, n);
    todo_.push_back(h);
    return n;
}

void SpilledWriter::value(std::string& out, QPDFObjectHandle h) {
    if (h.isIndirect()) {
        out += std::to_string(number(h));
        out += " 0 R";
    } else {
        direct(out, h);
    }
}

// What `h` holds, direct or not.
void SpilledWriter::direct(std::string& out, QPDFObjectHandle h) {
    if (h.isDictionary()) {
        out += "<<";
        for (auto& [key, item] : h.ditems()) {
            if (item.isNull()) continue;
            out += pdfNameOfValue(key);
            out += ' ';
            value(out, item);
        }
        out += ">>";
    } else if (h.isArray()) {
        out += '[';
        bool first = true;
        for (auto& item : h.aitems()) {
            if (!first) out += ' ';
            first = false;
            value(out, item);
        }
        out += ']';
    } else if (h.isName()) {
        out += pdfNameOfValue(h.getName());
    } else {
        // An indirect number or string is written as its value: unparse()
        // would give a reference to itself.
        out += h.unparseResolved();
    }
}

// One of the document's own objects; streams keep their filtered data as
// it stands and have data left unfiltered deflated.
void SpilledWriter::object(QPDFObjectHandle h) {
    std::string text;
    if (!h.isStream()) {
        direct(text, h);
        put(text);
        return;
    }
    QPDFObjectHandle dict = h.getDict().shallowCopy();
    bool deflated = false;
    auto buffer = writtenStreamData(h, deflated);
    if (deflated) {
        dict.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
        dict.removeKey("/DecodeParms");
    }
    const size_t size = buffer ? buffer->getSize() : 0;
    dict.replaceKey("/Length", QPDFObjectHandle::newInteger(int64_t(size)));
    direct(text, dict);
    text += "\nstream\n";
    put(text);
    if (size) put(reinterpret_cast<const char*>(buffer->getBuffer()), size);
    put("\nendstream", 10);
}

// A spilled page's text with its references (to the document's objects, by
// their numbers in it) given the numbers of the output.
std::string SpilledWriter::renumbered(const std::string& text) {
    std::vector<PdfScanner::RefSpan> spans;
    PdfScanner scan(text);
    if (!scan.skipValue(spans)) throw EngineError("a page kept beside the output cannot be read again");
    std::string out;
    size_t at = 0;
    for (const PdfScanner::RefSpan& span : spans) {
        out.append(text, at, span.begin - at);
        QPDFObjectHandle h = d_.pdf->getObject(span.ref.number, span.ref.generation);
        if (h.isNull()) {
            out += "null";
        } else {
            out += std::to_string(number(h));
            out += " 0 R";
        }
        at = span.end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

void SpilledWriter::spilledPages() {
    int box = 0, resources = 0, content = 0;
    spilled_.reserve(d_.spill->count());
    std::string text;
    d_.spill->readAll([&](const PageSpill::Page& page, const auto& copyContent) {
        if (!(page.same & PageSpill::kSameBox)) {
            begin(box = next());
            put(page.box);
            end();
        }
        if (!(page.same & PageSpill::kSameResources)) {
            const std::string renumberedText = renumbered(page.resources);
            begin(resources = next());
            put(renumberedText);
            end();
        }
        if (!(page.same & PageSpill::kSameContent)) {
            begin(content = next());
            put("<</Filter/FlateDecode/Length " + std::to_string(page.contentLength) + ">>\nstream\n");
            copyContent([&](std::string_view piece) { put(piece.data(), piece.size()); });
            put("\nendstream", 10);
            end();
        }
        const int self = next();
        begin(self);
        text = "<</Type/Page/Parent " + std::to_string(treeNumber_) + " 0 R/MediaBox " + std::to_string(box) +
               " 0 R/Resources " + std::to_string(resources) + " 0 R/Contents " + std::to_string(content) +
               " 0 R>>";
        put(text);
        end();
        spilled_.push_back(self);
    });
}

// The page tree: one node listing every page, the spilled ones and those
// the document holds, in the document's order.
void SpilledWriter::pageTree() {
    offsets_[size_t(treeNumber_)] = position_;
    put(std::to_string(treeNumber_) + " 0 obj\n<</Type/Pages/Count " + std::to_string(d_.pages.size()) +
        "/Kids[");
    std::string kids;
    size_t k = 0;
    for (const QPDFObjectHandle& page : d_.pages) {
        const int n = page.isInitialized() ? number(page) : spilled_.at(k++);
        kids += std::to_string(n);
        kids += " 0 R ";
        if (kids.size() > (size_t(1) << 16)) {
            put(kids);
            kids.clear();
        }
    }
    kids += "]>>";
    put(kids);
    end();
}

void SpilledWriter::crossReference() {
    const qint64 start = position_;
    std::string text = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char row[32];
    for (size_t obj = 1; obj < offsets_.size(); ++obj) {
        if (offsets_[obj] < 0) throw EngineError("an object of the output was never written");
        std::snprintf(row, sizeof row, "%010lld 00000 n \n", static_cast<long long>(offsets_[obj]));
        text.append(row, 20);
        if (text.size() > (size_t(1) << 16)) {
            put(text);
            text.clear();
        }
    }
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(d_.path.toUtf8());
    md5.addData(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    md5.addData(QByteArray::number(position_));
    const std::string id = "<" + md5.result().toHex().toStdString() + ">";
    text += "trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root " + std::to_string(root_) +
            " 0 R/ID[" + id + id + "]>>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
    put(text);
}

void SpilledWriter::write() {
    std::string version = "1.6";
    for (const auto& src : d_.sources) version = std::max(version, src->pdf->getPDFVersion());
    put("%PDF-" + version + "\n%\xE2\xE3\xCF\xD3\n");
    QPDFObjectHandle root = d_.pdf->getRoot();
    QPDFObjectHandle tree = root.getKey("/Pages");
    root_ = number(root);
    treeNumber_ = number(tree);
    todo_.pop_back();  // the tree is written last, when every page has its number
    tree_ = tree.getObjGen();
    spilledPages();
    const auto drain = [&] {
        while (!todo_.empty()) {
            QPDFObjectHandle h = todo_.front();
            todo_.pop_front();
            begin(numbers_.at(h.getObjGen()));
            object(h);
            end();
        }
    };
    drain();
    pageTree();
    drain();  // the pages the document holds itself
    crossReference();
}

}  // namespace

void writeSpilledDocument(OutDoc& d, FILE* out) { SpilledWriter(d, out).write(); }

}  // namespace engine
