// What the engine asks of an import file's pages, answered from the records
// read straight from the file where there are records, from the parsed page
// dictionaries otherwise.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/field_records.h"
#include "engine/read_warnings.h"

#include <qpdf/QPDFExc.hh>

#include <charconv>
#include <cmath>

namespace {

QPDFObjectHandle objectOf(QPDF& pdf, engine::ObjectRef ref) {
    return pdf.getObject(ref.number, ref.generation);
}

// A box as the file gives it, whatever its numbers: one no output can hold
// is refused as the page is imported, not here.
std::string boxText(const QRectF& b) {
    if (b.isEmpty()) return std::string();
    std::string text = "[";
    for (const double v : {b.left(), b.top(), b.right(), b.bottom()}) {
        char buf[400];
        text.append(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr);
        text += ' ';
    }
    text.back() = ']';
    return text;
}

bool isPageBoxKey(std::string_view key) {
    return key == "/MediaBox" || key == "/CropBox" || key == "/BleedBox" || key == "/TrimBox" ||
           key == "/ArtBox";
}

}  // namespace

QPDFObjectHandle ImportSource::parseValue(const std::string& text, const char* what) const {
    // What was read before is judged on the file; what this parse warns of,
    // on the text.
    repaired();
    // Read as an array's one item: the parser takes "n g R" for a reference
    // only within an array or dictionary.
    const std::string array = "[" + text + "]";
    QPDFObjectHandle value = QPDFObjectHandle::newNull();
    try {
        QPDFObjectHandle parsed = QPDFObjectHandle::parse(pdf.get(), array, what);
        if (parsed.isArray() && parsed.getArrayNItems() == 1) value = parsed.getArrayItem(0);
    } catch (const std::exception&) {
    }
    if (!repairSeen && pdf->anyWarnings())
        for (const QPDFExc& w : pdf->getWarnings())
            if (!engine::repairsNothing(w, array)) repairSeen = true;
    return value;
}

bool ImportSource::repaired(const FileLayout* objects) const {
    if (repairSeen || !pdf->anyWarnings()) return repairSeen;
    const std::vector<QPDFExc> warnings = pdf->getWarnings();
    QFile file(path);
    // Judged on the bytes qpdf read, not on another file's.
    if (!input || !file.open(QIODevice::ReadOnly) || !input->noted()->isSame(file.handle())) {
        repairSeen = true;
        return true;
    }
    engine::FileWindow window(file);
    repairSeen = !engine::noneRepairs(warnings, input->getName(), window,
                                      objects  ? objects
                                      : layout ? &*layout
                                               : nullptr);
    return repairSeen;
}

void ImportSource::checkUnchanged() const {
    if (!input || !input->noted()->isSame(path)) throw engine::InputChanged(path);
}

void ImportSource::release() {
    if (input) input->release();
    if (bytes) bytes->release();
    // The object streams decoded stay while the budget they share allows:
    // the output that still draws from the file reads them again as it is
    // written.
}

void ImportSource::dropOpeningReads() {
    if (input) input->dropBlocks();
    if (bytes) bytes->dropBytes();
}

QPDFObjectHandle ImportSource::pageDict(int index) {
    if (!inheritedPushed) {
        inheritedPushed = true;
        pdf->pushInheritedAttributesToPage();
    }
    return pages[size_t(index)];
}

QPDFObjectHandle ImportSource::pageAsWritten(int index, std::string_view leftOut) {
    engine::PlainDict written;
    if (records.empty() || !layout || !bytes ||
        !engine::readPlainDict(bytes->window(), *layout, objectStreams, records[size_t(index)].object,
                               written))
        return pageDict(index);
    // What the page inherits from the nodes above it, added to its text: the
    // whole is parsed at once, as giving a dictionary a key reads the value
    // it refers to.
    const engine::PageRecord& r = records[size_t(index)];
    std::string text = "<<";
    for (const auto& [key, value] : written.entries) {
        if (value == "null") continue;  // no entry at all: an inherited one takes its place
        if (!leftOut.empty() && key == leftOut) continue;
        text.append(key).append(" ").append(givenInPlace(key, value)).append("\n");
    }
    const auto inherit = [&](const char* key, const std::string& value) {
        const std::string_view own = written.value(key);
        if ((own.empty() || own == "null") && !value.empty()) text += std::string(key) + ' ' + value + '\n';
    };
    inherit("/MediaBox", boxText(r.media));
    inherit("/CropBox", boxText(r.crop));
    if (r.rotate && std::isfinite(*r.rotate)) inherit("/Rotate", engine::num(*r.rotate));
    if (r.resources)
        inherit("/Resources",
                std::to_string(r.resources->number) + ' ' + std::to_string(r.resources->generation) + " R");
    else
        inherit("/Resources", r.resourcesText);
    QPDFObjectHandle page = parseValue(text + ">>", "page");
    return page.isDictionary() ? page : pageDict(index);
}

std::string ImportSource::givenInPlace(std::string_view key, std::string_view value) {
    const bool box = isPageBoxKey(key);
    if (!box && key != "/Rotate" && key != "/UserUnit") return std::string(value);
    std::vector<engine::ObjectRef> refs;
    engine::PdfScanner scan(value, engine::PdfScanner::Ends::withValue);
    if (!scan.skipValue(&refs) || refs.empty()) return std::string(value);
    // Read where it stands: handed to the parser, one number in an object
    // stream would have it parse the whole stream.
    if (box) {
        if (const std::optional<QRectF> read =
                engine::readBoxValue(bytes->peek(), *layout, objectStreams, value);
            read && !read->isEmpty())
            return boxText(*read);
    } else if (const std::optional<double> read =
                   engine::readNumberValue(bytes->peek(), *layout, objectStreams, value);
               read && std::isfinite(*read)) {
        return engine::fineNum(*read);
    }
    return std::string(value);
}

QRectF ImportSource::visibleBox(int index) const {
    if (!records.empty()) return records[size_t(index)].visibleBox();
    QPDFObjectHandle page = pages[size_t(index)];
    return engine::visibleBox(engine::toRect(page.getKey("/MediaBox")),
                              engine::toRect(page.getKey("/CropBox")));
}

double ImportSource::userUnit(int index) const {
    if (!records.empty()) return records[size_t(index)].userUnit;
    QPDFObjectHandle page = pages[size_t(index)];
    return engine::userUnitOf(page.getKey("/UserUnit"));
}

std::optional<QPDFObjectHandle> ImportSource::pageResources(int index) {
    QPDFObjectHandle resources;
    if (records.empty()) {
        resources = pages[size_t(index)].getKey("/Resources");
    } else if (const engine::PageRecord& r = records[size_t(index)]; r.resources) {
        resources = objectOf(*pdf, *r.resources);
        // A dictionary where the file puts it is known to be one unread.
        if (layout && bytes && engine::isPlainDictionary(bytes->peek(), *layout, *r.resources, objectStreams))
            return resources;
    } else if (!r.resourcesText.empty()) {
        resources = parseValue(r.resourcesText, "page resources");
    } else {
        return std::nullopt;
    }
    if (!resources.isDictionary()) return std::nullopt;
    return resources;
}

const std::string* ImportSource::inlineResources(int index) const {
    if (records.empty()) return nullptr;
    const engine::PageRecord& r = records[size_t(index)];
    return r.resources || r.resourcesText.empty() ? nullptr : &r.resourcesText;
}

QPDFObjectHandle ImportSource::pageGroup(int index) {
    if (records.empty()) return pages[size_t(index)].getKey("/Group");
    const engine::PageRecord& r = records[size_t(index)];
    return r.groupText.empty() ? QPDFObjectHandle::newNull() : parseValue(r.groupText, "page group");
}

QPDFObjectHandle ImportSource::pageRotate(int index) {
    if (records.empty()) return pages[size_t(index)].getKey("/Rotate");
    const engine::PageRecord& r = records[size_t(index)];
    return r.rotate ? QPDFObjectHandle::newReal(*r.rotate) : QPDFObjectHandle::newNull();
}

std::optional<engine::ContentStream> ImportSource::plainContent(int index) {
    auto ahead = plainAhead.find(index);
    if (ahead == plainAhead.end()) return readPlainContent(index);
    engine::ContentStream stream = ahead->second;
    plainAhead.erase(ahead);
    return stream;
}

engine::ObjectRef ImportSource::pageObject(int index) const {
    if (!records.empty()) return records[size_t(index)].object;
    const QPDFObjGen og = pages[size_t(index)].getObjGen();
    return {og.getObj(), og.getGen()};
}

std::vector<engine::ObjectRef> ImportSource::contentRefs(int index) const {
    if (!records.empty()) return records[size_t(index)].contents;
    // The page as the parser read it: its /Contents is read already.
    std::vector<engine::ObjectRef> refs;
    QPDFObjectHandle page = pages[size_t(index)];
    QPDFObjectHandle contents = page.getKey("/Contents");
    const auto add = [&](const QPDFObjectHandle& item) {
        if (item.isIndirect()) refs.push_back({item.getObjGen().getObj(), item.getObjGen().getGen()});
    };
    if (contents.isArray()) {
        for (const QPDFObjectHandle& item : contents.aitems()) add(item);
    } else {
        add(contents);
    }
    return refs;
}

std::optional<engine::ContentStream> ImportSource::readPlainContent(int index) {
    if (!layout || !bytes) return std::nullopt;
    const std::vector<engine::ObjectRef> refs = contentRefs(index);
    if (refs.size() != 1) return std::nullopt;
    return engine::readContentStream(bytes->window(), *layout, objectStreams, refs.front());
}

std::optional<std::vector<engine::ContentStream>> ImportSource::readPlainContents(int index) {
    if (!layout || !bytes) return std::nullopt;
    std::vector<engine::ContentStream> streams;
    for (const engine::ObjectRef& ref : contentRefs(index)) {
        std::optional<engine::ContentStream> stream =
            engine::readContentStream(bytes->window(), *layout, objectStreams, ref);
        if (!stream) return std::nullopt;
        streams.push_back(*stream);
    }
    return streams;
}

std::string ImportSource::plainData(const engine::ContentStream& stream) {
    const std::string_view data = bytes->window().read(stream.extent.dataBegin, stream.extent.dataLength);
    if (qint64(data.size()) != stream.extent.dataLength)
        throw EngineError("the import file cannot be read: " + path.toStdString());
    return std::string(data);
}

std::optional<std::vector<engine::ObjectRef>> ImportSource::annotRefs(int index) {
    if (!layout || !bytes) return std::nullopt;
    // Read where the page stands in the file: not a page the parser made
    // of another (a page listed twice).
    const engine::ObjectRef object = pageObject(index);
    engine::PlainDict page;
    if (!layout->isPage(QPDFObjGen(object.number, object.generation)) ||
        !engine::readPlainDict(bytes->window(), *layout, objectStreams, object, page))
        return std::nullopt;
    std::vector<engine::ObjectRef> refs;
    const std::string_view annots = page.value("/Annots");
    if (!annots.empty() && annots != "null" &&
        !engine::readRefs(bytes->window(), *layout, objectStreams, annots, refs))
        return std::nullopt;
    return refs;
}

QPDFObjectHandle ImportSource::readThrough(QPDFObjectHandle value) {
    if (!value.isIndirect() || !layout || !bytes || !layout->has(value.getObjGen())) return value;
    std::string text;
    if (!engine::readValueText(bytes->peek(), *layout, objectStreams, value.unparse(), text)) return value;
    QPDFObjectHandle read = parseValue(text, "object");
    return read.isNull() ? value : read;
}

bool ImportSource::isDictionary(QPDFObjectHandle value) {
    if (value.isIndirect() && layout && bytes && layout->has(value.getObjGen())) {
        const QPDFObjGen og = value.getObjGen();
        if (engine::isPlainDictionary(bytes->peek(), *layout, {og.getObj(), og.getGen()}, objectStreams))
            return true;
    }
    return value.isDictionary();
}

QPDFObjectHandle ImportSource::catalogValue(const char* key) {
    if (!catalog) return pdf->getRoot().getKey(key);
    const std::string_view text = catalog->value(key);
    return text.empty() ? QPDFObjectHandle::newNull() : parseValue(std::string(text), "catalog");
}
