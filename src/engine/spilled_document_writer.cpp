// The writer of an output whose finished pages were kept in a spill rather
// than in memory (spilled_document_writer.h).
#include "engine/spilled_document_writer.h"  // first: it sets up the qpdf headers

#include "engine/output_file.h"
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

// Writes the output straight to `out_`. It counts every byte in position_, so each object's start
// can be noted for the cross-reference table. Spilled pages are written through the
// SpilledPagesTarget calls, which share this numbering.
class SpilledWriter final : public SpilledPagesTarget {
public:
    SpilledWriter(OutDoc& d, OutputFile& out) : d_(d), out_(out) {}
    void write();

    // Reserves `count` consecutive numbers, each marked -1 until written. Since offsets_ starts
    // with one entry, the first call returns 1; with five entries, newNumbers(3) returns 5 and
    // reserves 5 to 7.
    int newNumbers(int count) override {
        const int first = int(offsets_.size());
        offsets_.resize(offsets_.size() + size_t(count), -1);
        return first;
    }
    void beginObject(int number) override {
        // The offset is noted before the "n 0 obj" header, where the cross-reference entry must
        // point.
        offsets_[size_t(number)] = position_;
        put(std::to_string(number) + " 0 obj\n");
    }
    void putText(std::string_view text) override { put(text.data(), text.size()); }
    // Goes through number(), so a document object seen for the first time is numbered and queued
    // for writing.
    void reference(std::string& out, QPDFObjectHandle h) override {
        out += std::to_string(number(h));
        out += " 0 R";
    }

private:
    void end() { put("\nendobj\n", 8); }
    int number(QPDFObjectHandle h);
    void value(std::string& out, QPDFObjectHandle h);
    void direct(std::string& out, QPDFObjectHandle h);
    void object(QPDFObjectHandle h);
    void crossReference();
    void put(const char* data, size_t size) {
        out_.put(data, size);
        position_ += qint64(size);
    }
    void put(const std::string& s) { put(s.data(), s.size()); }

    OutDoc& d_;
    OutputFile& out_;
    qint64 position_ = 0;
    std::vector<qint64> offsets_{-1};    // object number -> where it starts; 0 is no object
    std::map<QPDFObjGen, int> numbers_;  // the document's objects numbered so far
    std::deque<QPDFObjectHandle> todo_;  // ... and not yet written
    int root_ = 0;
};

int SpilledWriter::number(QPDFObjectHandle h) {
    const QPDFObjGen og = h.getObjGen();
    auto it = numbers_.find(og);
    if (it != numbers_.end()) return it->second;
    const int n = newNumbers(1);
    numbers_.emplace(og, n);
    todo_.push_back(h);
    return n;
}

void SpilledWriter::value(std::string& out, QPDFObjectHandle h) {
    if (h.isIndirect()) {
        reference(out, h);
    } else {
        direct(out, h);
    }
}

// What `h` holds, direct or not.
void SpilledWriter::direct(std::string& out, QPDFObjectHandle h) {
    if (h.isDictionary()) {
        out += "<<";
        for (auto& [key, item] : h.ditems()) {
            // A key with a null value is dropped, which reads the same as an absent key.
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
    // A shallow copy, so the new /Filter and /Length leave the document's own stream dictionary
    // unchanged.
    QPDFObjectHandle dict = h.getDict().shallowCopy();
    bool deflated = false;
    // `deflated` is set where the data were written deflated here; /Filter then names only flate,
    // and the old /DecodeParms no longer apply.
    auto buffer = writtenStreamData(h, deflated);
    if (deflated) {
        dict.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
        dict.removeKey("/DecodeParms");
    }
    // With no buffer, the stream is written with /Length 0 and no data.
    const size_t size = buffer ? buffer->getSize() : 0;
    dict.replaceKey("/Length", QPDFObjectHandle::newInteger(int64_t(size)));
    direct(text, dict);
    text += "\nstream\n";
    put(text);
    if (size) put(reinterpret_cast<const char*>(buffer->getBuffer()), size);
    put("\nendstream", 10);
}

void SpilledWriter::crossReference() {
    const qint64 start = position_;
    // One subsection from object 0, whose entry heads the free list.
    std::string text = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char row[32];
    for (size_t obj = 1; obj < offsets_.size(); ++obj) {
        if (offsets_[obj] < 0) throw EngineError("an object of the output was never written");
        // Each entry is exactly 20 bytes: ten offset digits, a space, five generation digits, a
        // space, "n", a space and a newline. append takes 20 bytes and so leaves out the
        // terminating NUL.
        std::snprintf(row, sizeof row, "%010lld 00000 n \n", static_cast<long long>(offsets_[obj]));
        text.append(row, 20);
        // The table is handed to the output in pieces of about 64 KiB, not kept whole.
        if (text.size() > (size_t(1) << 16)) {
            put(text);
            text.clear();
        }
    }
    // The ID hashes the path, the current time and the output's size. The same value is used for
    // both of its entries.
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
    // Versions are compared as strings, so "1.7" or "2.0" replaces "1.6", and the output takes the
    // highest of its sources.
    for (const auto& src : d_.sources) version = std::max(version, src->pdf->getPDFVersion());
    put("%PDF-" + version + "\n%\xE2\xE3\xCF\xD3\n");
    QPDFObjectHandle root = d_.pdf->getRoot();
    QPDFObjectHandle tree = root.getKey("/Pages");
    // Numbered first, the root gets 1 and the page tree gets 2.
    root_ = number(root);
    const int treeNumber = number(tree);
    // The tree was the last object queued, so pop_back takes exactly it off the queue.
    todo_.pop_back();  // the tree is written last, when every page has its number
    const std::vector<int> spilled = writeSpilledPages(d_, treeNumber, *this);
    const auto drain = [&] {
        // Writing an object can queue more objects, so the loop runs until nothing new is
        // referenced.
        while (!todo_.empty()) {
            QPDFObjectHandle h = todo_.front();
            todo_.pop_front();
            beginObject(numbers_.at(h.getObjGen()));
            object(h);
            end();
        }
    };
    drain();
    // The tree's Kids can name document pages not yet numbered, and these get queued. The second
    // drain writes them.
    beginObject(treeNumber);
    writeSpilledPageTree(d_, spilled, *this);
    end();
    drain();  // the pages the document holds itself
    crossReference();
}

// A spilled page's text with its references (to the document's objects, by
// their numbers in it) given the numbers of the output.
std::string renumbered(OutDoc& d, SpilledPagesTarget& to, const std::string& text) {
    std::vector<PdfScanner::RefSpan> spans;
    PdfScanner scan(text);
    // skipValue notes each "n g R" in the text. The text between these spans is copied as it
    // stands. For example, "<</Font 12 0 R>>" with object 12 numbered 7 becomes "<</Font 7 0 R>>".
    if (!scan.skipValue(spans)) throw EngineError("a page kept beside the output cannot be read again");
    std::string out;
    size_t at = 0;
    for (const PdfScanner::RefSpan& span : spans) {
        out.append(text, at, span.begin - at);
        QPDFObjectHandle h = d.pdf->getObject(span.ref.number, span.ref.generation);
        // A reference the document resolves to null is written as null.
        if (h.isNull())
            out += "null";
        else
            to.reference(out, h);
        at = span.end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace

void writeSpilledDocument(OutDoc& d, OutputFile& out) { SpilledWriter(d, out).write(); }

std::vector<int> writeSpilledPages(OutDoc& d, int tree, SpilledPagesTarget& to) {
    std::vector<int> numbers;
    numbers.reserve(d.spill->count());
    // These numbers carry over from one page to the next, so a page flagged as the same reuses the
    // object written for an earlier page.
    int box = 0, resources = 0, content = 0;
    std::string text;
    const auto object = [&](int number, std::string_view value) {
        to.beginObject(number);
        to.putText(value);
        to.putText("\nendobj\n");
    };
    d.spill->readAll([&](const PageSpill::Page& page, const auto& copyContent) {
        if (!(page.same & PageSpill::kSameBox)) object(box = to.newNumbers(1), page.box);
        if (!(page.same & PageSpill::kSameResources)) {
            const std::string renumberedText = renumbered(d, to, page.resources);
            object(resources = to.newNumbers(1), renumberedText);
        }
        if (!(page.same & PageSpill::kSameContent)) {
            to.beginObject(content = to.newNumbers(1));
            // The spill holds the content already deflated, with its length known, so the data are
            // copied without being filtered again.
            to.putText("<</Filter/FlateDecode/Length " + std::to_string(page.contentLength) + ">>\nstream\n");
            copyContent([&](std::string_view piece) { to.putText(piece); });
            to.putText("\nendstream\nendobj\n");
        }
        text = "<</Type/Page/Parent " + std::to_string(tree) + " 0 R/MediaBox " + std::to_string(box) +
               " 0 R/Resources " + std::to_string(resources) + " 0 R/Contents " + std::to_string(content) +
               " 0 R>>";
        // The page object is numbered after its parts, so its box, resources and contents come
        // before it.
        numbers.push_back(to.newNumbers(1));
        object(numbers.back(), text);
    });
    // Returned in spill order, the order writeSpilledPageTree uses them in.
    return numbers;
}

void writeSpilledPageTree(OutDoc& d, const std::vector<int>& spilled, SpilledPagesTarget& to) {
    // /Count covers every page, those the document holds and those spilled. A page whose handle is
    // uninitialized takes the next spilled number, in order; at() throws if there are fewer
    // spilled numbers.
    std::string kids = "<</Type/Pages/Count " + std::to_string(d.pages.size()) + "/Kids[";
    size_t k = 0;
    for (const QPDFObjectHandle& page : d.pages) {
        if (page.isInitialized()) {
            to.reference(kids, page);
        } else {
            kids += std::to_string(spilled.at(k++));
            kids += " 0 R";
        }
        kids += ' ';
        // Handed to the output in pieces of about 64 KiB, as the cross-reference table is.
        if (kids.size() > (size_t(1) << 16)) {
            to.putText(kids);
            kids.clear();
        }
    }
    kids += "]>>";
    to.putText(kids);
}

}  // namespace engine
