#include "engine/page_records.h"

#include "engine/field_records.h"
#include "engine/object_stream.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A node is read in a short piece first, then in longer ones where it did
// not fit (a tree node listing thousands of kids); a dictionary longer still
// is not read here.
constexpr qint64 kFirstRead = 4096;
constexpr qint64 kLongerRead = qint64(64) << 10;  // within the window: no memory of its own
constexpr qint64 kMostRead = qint64(1) << 20;
// The narrow window's width: a small object's head, and a little after it.
constexpr qint64 kPeekWindow = 4096;
// A page tree deeper than this is not written plainly.
constexpr int kMostDepth = 64;

// Where `ref` starts in the file: an object at an offset, of that generation.
std::optional<qint64> offsetOf(const FileLayout& layout, ObjectRef ref) {
    if (ref.number <= 0 || ref.number >= int(layout.entries.size())) return std::nullopt;
    const FileLayout::Entry& e = layout.entries[size_t(ref.number)];
    if (e.type != 1 || e.generation != ref.generation) return std::nullopt;
    return e.offset;
}

// A /Resources value: a reference or a dictionary's text.
struct Resources {
    std::optional<ObjectRef> ref;
    std::string text;
};

// What one page tree node says of itself.
struct Node {
    std::string type;
    bool hasKids = false, hasParent = false;
    std::vector<ObjectRef> kids;
    std::optional<QRectF> media, crop;  // read from mediaText and cropText, and so on
    std::optional<double> rotate;
    std::optional<double> userUnit;
    std::optional<Resources> resources;
    std::vector<ObjectRef> contents;
    bool contentsArray = false;
    std::string group;
    // Those values as written (numbers, or references to them): read once
    // the node's text is done with, as reading what they refer to moves the
    // window it stands in.
    std::string mediaText, cropText, rotateText, userUnitText;
};

// What a node passes down to the pages under it.
struct Inherited {
    std::optional<QRectF> media, crop;
    std::optional<double> rotate;
    std::optional<Resources> resources;
};

// The text of the next value, whatever it is.
bool readValueText(PdfScanner& s, std::string& text) {
    s.skipFill();
    const size_t from = s.at();
    if (!s.skipValue()) return false;
    text.assign(s.text().substr(from, s.at() - from));
    return true;
}

// The boxes, turns and units of a page tree node, written in place or given
// by reference, read where the objects they refer to stand: in the file, or
// in one of its object streams.
class ReferredValues {
public:
    ReferredValues(FileWindow& file, const FileLayout& layout, ObjectStreams& streams)
        : file_(file), layout_(layout), streams_(streams) {}

    // A number, or a reference to an object that is one.
    std::optional<double> number(std::string_view text) {
        PdfScanner s(text, PdfScanner::Ends::withValue);
        s.skipFill();
        std::optional<double> value;
        if (const std::optional<ObjectRef> ref = s.reference()) {
            value = referredNumber(*ref);
        } else {
            value = s.number();
        }
        s.skipFill();
        return value && s.done() ? value : std::nullopt;
    }

    // A box: four numbers, each in place or a reference to a number; or a
    // reference to an array object that is such a box.
    std::optional<QRectF> box(std::string_view text) {
        PdfScanner s(text, PdfScanner::Ends::withValue);
        s.skipFill();
        if (const std::optional<ObjectRef> ref = s.reference()) {
            s.skipFill();
            if (!s.done()) return std::nullopt;
            std::optional<std::string> array;
            readObjectText(file_, layout_, streams_, *ref, [&](std::string_view value) {
                PdfScanner v(value);
                v.skipFill();
                const size_t from = v.at();
                if (!v.skipValue()) return false;
                array.emplace(value.substr(from, v.at() - from));
                return true;
            });
            // An array of numbers, not of references again.
            return array ? boxOfItems(*array, false) : std::nullopt;
        }
        return boxOfItems(text, true);
    }

private:
    std::optional<double> referredNumber(ObjectRef ref) {
        std::optional<double> value;
        readObjectText(file_, layout_, streams_, ref, [&](std::string_view text) {
            PdfScanner v(text);
            v.skipFill();
            // A reference is no number, though it starts with one.
            if (v.reference()) return false;
            value = v.number();
            return value.has_value();
        });
        return value;
    }

    std::optional<QRectF> boxOfItems(std::string_view text, bool referred) {
        PdfScanner s(text, PdfScanner::Ends::withValue);
        s.skipFill();
        if (!s.take("[")) return std::nullopt;
        double v[4];
        for (double& x : v) {
            s.skipFill();
            std::optional<double> n;
            if (const std::optional<ObjectRef> ref = s.reference()) {
                if (referred) n = referredNumber(*ref);
            } else {
                n = s.number();
            }
            if (!n || !std::isfinite(*n)) return std::nullopt;
            x = *n;
        }
        s.skipFill();
        if (!s.take("]")) return std::nullopt;
        // A rectangle of positive size (an empty one where two corners share
        // a side).
        return QRectF(std::min(v[0], v[2]), std::min(v[1], v[3]), std::abs(v[2] - v[0]),
                      std::abs(v[3] - v[1]));
    }

    FileWindow& file_;
    const FileLayout& layout_;
    ObjectStreams& streams_;
};

// A page's /Contents: a reference, or an array of them. What else an array
// lists (a number, a dictionary written in place) is no stream, and a
// reader passes over it, as it draws nothing for a /Contents of another kind
// (null); some real files have such pages, and the rest of the file is read
// plainly all the same.
bool readContents(PdfScanner& s, Node& node) {
    if (const std::optional<ObjectRef> one = s.reference()) {
        node.contents.push_back(*one);
        return true;
    }
    s.skipFill();
    if (!s.take("[")) return s.skipValue();
    node.contentsArray = true;
    for (;;) {
        s.skipFill();
        if (s.take("]")) return true;
        if (const std::optional<ObjectRef> item = s.reference()) {
            node.contents.push_back(*item);
        } else if (!s.skipValue()) {
            return false;
        }
    }
}

// A node's dictionary, from its "<<" to its ">>".
bool parseNodeDict(PdfScanner& s, Node& node) {
    s.skipFill();
    if (!s.take("<<")) return false;
    std::vector<std::string_view> keys;
    for (;;) {
        s.skipFill();
        if (s.take(">>")) break;
        const std::optional<std::string_view> key = s.name();
        if (!key || std::find(keys.begin(), keys.end(), *key) != keys.end()) return false;
        keys.push_back(*key);
        bool ok = true;
        if (*key == "/Type") {
            const std::optional<std::string_view> type = s.name();
            ok = type.has_value();
            if (ok) node.type = *type;
        } else if (*key == "/Kids") {
            node.hasKids = true;
            ok = s.refArray(node.kids);
        } else if (*key == "/Parent") {
            node.hasParent = true;
            ok = s.reference().has_value();
        } else if (*key == "/MediaBox") {
            ok = readValueText(s, node.mediaText);
        } else if (*key == "/CropBox") {
            ok = readValueText(s, node.cropText);
        } else if (*key == "/Rotate") {
            ok = readValueText(s, node.rotateText);
        } else if (*key == "/UserUnit") {
            ok = readValueText(s, node.userUnitText);
        } else if (*key == "/Resources") {
            Resources r;
            r.ref = s.reference();
            if (!r.ref) {
                s.skipFill();
                ok = s.text().substr(s.at(), 2) == "<<" && readValueText(s, r.text);
            }
            node.resources = std::move(r);
        } else if (*key == "/Contents") {
            ok = readContents(s, node);
        } else if (*key == "/Group") {
            ok = readValueText(s, node.group);
        } else {
            ok = s.skipValue();
        }
        if (!ok) return false;
    }
    return true;
}

class TreeReader {
public:
    TreeReader(FileWindow& file, const FileLayout& layout, ObjectStreams& streams)
        : file_(file), layout_(layout), streams_(streams), seen_(layout.entries.size(), false) {}

    bool walk(ObjectRef ref, const Inherited& above, int depth, bool root, std::vector<PageRecord>& pages) {
        if (depth > kMostDepth || ref.number <= 0 || ref.number >= int(seen_.size()) ||
            seen_[size_t(ref.number)])
            return false;
        seen_[size_t(ref.number)] = true;
        Node node;
        if (!readNode(ref, node) || (root && node.hasParent)) return false;
        Inherited here = above;
        if (node.media) here.media = node.media;
        if (node.crop) here.crop = node.crop;
        if (node.rotate) here.rotate = node.rotate;
        if (node.resources) here.resources = node.resources;
        if (node.hasKids) {
            if (node.type != "/Pages") return false;
            for (const ObjectRef& kid : node.kids)
                if (!walk(kid, here, depth + 1, false, pages)) return false;
            return true;
        }
        if (node.type != "/Page") return false;
        PageRecord page;
        page.object = ref;
        page.media = here.media.value_or(QRectF());
        page.crop = here.crop.value_or(QRectF());
        page.rotate = here.rotate;
        page.userUnit = userUnitOf(node.userUnit);
        if (here.resources) {
            page.resources = here.resources->ref;
            page.resourcesText = here.resources->text;
        }
        page.contents = std::move(node.contents);
        page.contentsArray = node.contentsArray;
        page.groupText = std::move(node.group);
        pages.push_back(std::move(page));
        return true;
    }

private:
    // The node `ref`, where it stands in the file or in one of its object
    // streams, and what it gives by reference.
    bool readNode(ObjectRef ref, Node& node) { return readNodeDict(ref, node) && readReferred(node); }

    bool readNodeDict(ObjectRef ref, Node& node) {
        if (const std::optional<qint64> offset = offsetOf(layout_, ref)) {
            for (const qint64 bytes : {kFirstRead, kLongerRead, kMostRead}) {
                const std::string_view text = file_.read(*offset, bytes);
                PdfScanner s(text);
                node = Node();
                if (s.objectHead(ref.number, ref.generation) && parseNodeDict(s, node) && s.keyword("endobj"))
                    return true;
                if (qint64(text.size()) < bytes) break;  // the file ends within it
            }
            return false;
        }
        const std::optional<ObjectText> text = streams_.object(file_, layout_, ref.number, ref.generation);
        if (!text) return false;
        PdfScanner s(text->text());
        node = Node();
        return parseNodeDict(s, node);
    }

    // The boxes, turn and unit the node gives, in place or by reference,
    // where they are what they should be: a value of another kind is the
    // parser's to read.
    bool readReferred(Node& node) {
        ReferredValues values(file_, layout_, streams_);
        if (!node.mediaText.empty() && !(node.media = values.box(node.mediaText))) return false;
        if (!node.cropText.empty() && !(node.crop = values.box(node.cropText))) return false;
        if (!node.rotateText.empty() && !(node.rotate = values.number(node.rotateText))) return false;
        if (!node.userUnitText.empty() && !(node.userUnit = values.number(node.userUnitText))) return false;
        return !node.rotate || std::isfinite(*node.rotate);
    }

    FileWindow& file_;
    const FileLayout& layout_;
    ObjectStreams& streams_;
    std::vector<bool> seen_;  // object number -> met in the tree already
};

}  // namespace

QRectF visibleBox(const QRectF& media, const QRectF& crop) {
    if (crop.isEmpty()) return media;
    const QRectF both = crop.intersected(media);
    return both.isEmpty() ? media : both;
}

double userUnitOf(std::optional<double> value) {
    return value && std::isfinite(*value) && *value > 0 ? *value : 1.0;
}

SourceBytes::SourceBytes(const QString& path, std::shared_ptr<NotedFile> noted)
    : noted_(std::move(noted)), file_(path), window_(file_), peek_(file_, kPeekWindow) {
    openSame();
}

bool SourceBytes::openSame() {
    if (!file_.open(QIODevice::ReadOnly)) return false;
    if (!noted_) noted_ = NotedFile::note(file_.handle());
    if (noted_ && noted_->isSame(file_.handle())) return true;
    file_.close();
    return false;
}

void SourceBytes::dropBytes() {
    window_.release();
    peek_.release();
}

void SourceBytes::release() {
    dropBytes();
    file_.close();
}

FileWindow& SourceBytes::reopened(FileWindow& w) {
    // Opened again after a release: the bytes read must be those of the
    // file read so far, not of another put in its place.
    if (!file_.isOpen() && !openSame()) throw InputChanged(file_.fileName());
    return w;
}

std::optional<std::vector<PageRecord>> readPageRecords(FileWindow& file, const FileLayout& layout,
                                                       ObjectStreams& streams, ObjectRef pages) {
    std::vector<PageRecord> records;
    if (!TreeReader(file, layout, streams).walk(pages, Inherited(), 0, true, records)) return std::nullopt;
    // Kept as long as the file is open, a viewer's too: not with the room
    // the last doubling left (a third of it, for 10,000 pages).
    records.shrink_to_fit();
    return records;
}

std::optional<QRectF> readBoxValue(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                   std::string_view text) {
    return ReferredValues(file, layout, streams).box(text);
}

std::optional<double> readNumberValue(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                      std::string_view text) {
    return ReferredValues(file, layout, streams).number(text);
}

std::optional<ContentStream> readContentStream(FileWindow& file, const FileLayout& layout,
                                               ObjectStreams& streams, ObjectRef object) {
    const std::optional<qint64> offset = offsetOf(layout, object);
    if (!offset) return std::nullopt;
    ContentStream stream;
    stream.object = object;
    long long length = -1;
    std::optional<ObjectRef> lengthRef;
    {
        PdfScanner s(file.read(*offset, kFirstRead));
        if (!s.objectHead(object.number, object.generation) || !s.take("<<")) return std::nullopt;
        bool filtered = false;
        for (;;) {
            s.skipFill();
            if (s.take(">>")) break;
            const std::optional<std::string_view> key = s.name();
            if (!key) return std::nullopt;
            if (*key == "/Length" && length < 0 && !lengthRef) {
                // Most writers give the length as an object of its own,
                // written after the data or packed in an object stream:
                // read once this head is done with, as reading it moves the
                // window the head stands in.
                s.skipFill();
                lengthRef = s.reference();
                if (!lengthRef && !s.integer(length)) return std::nullopt;
            } else if (*key == "/Filter" && !filtered) {
                filtered = true;
                if (!s.flateFilter()) return std::nullopt;
                stream.flate = true;
            } else if (*key == "/DL") {
                if (!s.skipValue()) return std::nullopt;
            } else {
                return std::nullopt;
            }
        }
        if ((length < 0 && !lengthRef) || !s.keyword("stream")) return std::nullopt;
    }
    if (lengthRef) {
        const std::optional<long long> v = integerObject(file, layout, streams, *lengthRef);
        if (!v) return std::nullopt;
        length = *v;
    }
    const std::optional<ObjectExtent> extent =
        findStreamExtent(file, *offset, object.number, object.generation, length);
    if (!extent) return std::nullopt;
    stream.extent = *extent;
    return stream;
}

bool isPlainDictionary(FileWindow& file, const FileLayout& layout, ObjectRef object, ObjectStreams& streams) {
    if (const std::optional<qint64> offset = offsetOf(layout, object))
        return findDictionaryExtent(file, *offset, object.number, object.generation).has_value();
    // In an object stream, where no stream can stand: a dictionary that ends
    // where it should.
    const std::optional<ObjectText> text = streams.object(file, layout, object.number, object.generation);
    if (!text) return false;
    PdfScanner s(text->text());
    s.skipFill();
    return s.text().substr(s.at(), 2) == "<<" && s.skipValue();
}

}  // namespace engine
