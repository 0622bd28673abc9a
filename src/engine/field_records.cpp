#include "engine/field_records.h"

#include <algorithm>

namespace engine {

namespace {

// An object at an offset is read in pieces of these sizes in turn, until its
// value fits (a field: the first; an array of thousands of references: the
// last ones); a value longer still is not read here.
constexpr qint64 kPieces[] = {4096, qint64(64) << 10, qint64(1) << 20, qint64(16) << 20};
// Fields nested deeper than this are not read here.
constexpr int kMostDepth = 32;

// Whether a longer piece of the file may still hold the whole object that
// `text`, a piece `piece` bytes long asked for, starts with: not where the
// file ends within it, nor where the object's end stands in it already (it
// did not read for another cause).
bool mayReadLonger(std::string_view text, qint64 piece) {
    return qint64(text.size()) == piece && text.find("endobj") == std::string_view::npos;
}

// Object `ref`'s value, where it stands in the file or in one of its object
// streams, handed to `take` (the text from the value on); false where
// `take` finds no value it takes there.
template <typename Take>
bool readObjectValue(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, ObjectRef ref,
                     Take take) {
    if (!layout.has(QPDFObjGen(ref.number, ref.generation))) return false;
    const FileLayout::Entry& e = layout.entries[size_t(ref.number)];
    if (e.type == 2) {
        // Kept while `take` looks into it: it may read on through other
        // streams, for which the budget may let this one's go.
        const std::optional<ObjectText> text = streams.object(file, layout, ref.number, ref.generation);
        return text && take(text->text());
    }
    for (const qint64 piece : kPieces) {
        const std::string_view text = file.read(e.offset, piece);
        PdfScanner s(text);
        if (!s.objectHead(ref.number, ref.generation)) return false;
        if (take(text.substr(s.at()))) return true;
        if (!mayReadLonger(text, piece)) return false;
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> stringBytes(std::string_view value) {
    std::string bytes;
    if (value.size() >= 2 && value.front() == '<' && value.back() == '>' && value[1] != '<') {
        int high = -1;
        for (const char c : value.substr(1, value.size() - 2)) {
            if (isPdfSpace(c)) continue;
            const int v = hexDigit(c);
            if (v < 0) return std::nullopt;
            if (high < 0) {
                high = v;
            } else {
                bytes += char(high * 16 + v);
                high = -1;
            }
        }
        if (high >= 0) bytes += char(high * 16);  // a last digit alone stands for its pair with 0
        return bytes;
    }
    if (value.size() < 2 || value.front() != '(' || value.back() != ')') return std::nullopt;
    const std::string_view in = value.substr(1, value.size() - 2);
    // Mostly plain text (a book's tens of thousands of names): taken whole.
    if (std::none_of(in.begin(), in.end(), [](char c) { return c == '\\' || c == '\r'; }))
        return std::string(in);
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '\r') {
            // An end of line in a string is a line feed, however written.
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
            bytes += '\n';
            continue;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (++i >= in.size()) break;
        c = in[i];
        switch (c) {
            case 'n':
                bytes += '\n';
                break;
            case 'r':
                bytes += '\r';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'b':
                bytes += '\b';
                break;
            case 'f':
                bytes += '\f';
                break;
            case '\r':  // a backslash at the end of a line joins the lines
                if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
                break;
            case '\n':
                break;
            default:
                if (c >= '0' && c <= '7') {
                    int v = 0;
                    for (int n = 0; n < 3 && i < in.size() && in[i] >= '0' && in[i] <= '7'; ++n, ++i)
                        v = v * 8 + (in[i] - '0');
                    --i;
                    bytes += char(v & 0xff);
                } else {
                    bytes += c;  // \(, \), \\, and a backslash before anything else is dropped
                }
        }
    }
    return bytes;
}

bool readObjectText(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, ObjectRef ref,
                    const std::function<bool(std::string_view)>& take) {
    return readObjectValue(file, layout, streams, ref, take);
}

// One pass over the dictionary's bytes: names and numbers passed inline,
// arrays, dictionaries and strings as wholes, their insides unread. A value
// is what follows its key up to the next key: a reference's three words so
// come whole.
bool dictValues(std::string_view text, std::initializer_list<std::string_view> keys,
                std::string_view* values) {
    using scanner_bytes::kindOf;
    for (size_t k = 0; k < keys.size(); ++k) values[k] = {};
    const size_t n = text.size();
    PdfScanner head(text);
    head.skipFill();
    if (!head.take("<<")) return false;
    size_t i = head.at();
    const auto fill = [&] {
        for (;;) {
            while (i < n && kindOf(text[i]) == scanner_bytes::kSpace) ++i;
            if (i >= n || text[i] != '%') return;
            while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
        }
    };
    const auto word = [&] {
        while (i < n && kindOf(text[i]) == scanner_bytes::kOther) ++i;
        return i < n;  // the text's end may cut it
    };
    int reading = -1;       // the place in `keys` of the key whose value is read
    size_t valueBegin = 0;  // where that value starts
    bool hasKey = false;    // a key was read
    bool keyNext = false;   // its value too: a key comes next, or more of a reference
    for (;;) {
        fill();
        if (i >= n) return false;
        const char c = text[i];
        const size_t start = i;
        if (c == '>') {
            if (i + 1 >= n || text[i + 1] != '>' || (hasKey && !keyNext)) return false;
            i += 2;
            break;
        }
        if (c == '/') {
            ++i;
            bool escaped = false;
            for (; i < n && kindOf(text[i]) == scanner_bytes::kOther; ++i) escaped |= text[i] == '#';
            if (i >= n) return false;  // the text's end may cut it
            if (keyNext || !hasKey) {
                const std::string_view key(text.data() + start, i - start);
                if (escaped) return false;  // read otherwise
                reading = -1;
                size_t k = 0;
                for (const std::string_view wanted : keys) {
                    // Most keys are none of those wanted: told apart by their
                    // size or their first letter.
                    if (key.size() == wanted.size() && (key.size() < 2 || key[1] == wanted[1]) &&
                        key == wanted) {
                        if (!values[k].empty()) return false;  // given twice
                        reading = int(k);
                    }
                    ++k;
                }
                hasKey = true;
                keyNext = false;
                continue;
            }
        } else if (c == '(' || c == '<' || c == '[') {
            if (keyNext || !hasKey || !passWhole(text, i)) return false;
        } else if (c == ')' || c == ']' || c == '{' || c == '}') {
            return false;
        } else {
            if (!word() || !hasKey) return false;
            if (keyNext) {
                // More of the value read: a reference's generation and "R".
                if (reading >= 0) values[reading] = text.substr(valueBegin, i - valueBegin);
                continue;
            }
        }
        if (reading >= 0) values[reading] = text.substr(start, i - start);
        valueBegin = start;
        keyNext = true;
    }
    // A stream's dictionary is no dictionary object.
    PdfScanner after(text.substr(i));
    return !after.keyword("stream");
}

bool readValueText(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, std::string_view text,
                   std::string& out) {
    const auto take = [&](std::string_view value) {
        PdfScanner v(value);
        v.skipFill();
        const size_t begin = v.at();
        if (!v.skipValue()) return false;
        const size_t end = v.at();
        // A stream's dictionary is no value of its own.
        if (v.keyword("stream")) return false;
        out.assign(value.substr(begin, end - begin));
        return true;
    };
    PdfScanner s(text);
    s.skipFill();
    const std::optional<ObjectRef> ref = s.reference();
    return ref ? readObjectValue(file, layout, streams, *ref, take) : take(text);
}

bool readRefs(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, std::string_view text,
              std::vector<ObjectRef>& refs) {
    PdfScanner s(text);
    s.skipFill();
    if (const std::optional<ObjectRef> ref = s.reference()) {
        // Read where it stands: each piece read is taken afresh.
        return readObjectValue(file, layout, streams, *ref, [&](std::string_view value) {
            refs.clear();
            PdfScanner array(value);
            return array.refArray(refs);
        });
    }
    PdfScanner array(text);
    return array.refArray(refs);
}

bool readPlainDictValue(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                        std::string_view text, PlainDict& out) {
    PdfScanner s(text);
    s.skipFill();
    if (const std::optional<ObjectRef> ref = s.reference())
        return readPlainDict(file, layout, streams, *ref, out);
    return scanPlainDict(text, out);
}

SortedObjects::SortedObjects(std::vector<QPDFObjGen> objects) : sorted_(std::move(objects)) {
    std::sort(sorted_.begin(), sorted_.end());
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
    sorted_.shrink_to_fit();
}

size_t SortedObjects::find(QPDFObjGen og) const {
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), og);
    return it != sorted_.end() && *it == og ? size_t(it - sorted_.begin()) : npos;
}

std::string_view PlainDict::value(std::string_view key) const {
    for (const auto& [k, v] : entries)
        if (k == key) return v;
    return {};
}

// One pass over its bytes: its entries and references found, its text
// copied.
bool scanPlainDict(std::string_view text, PlainDict& out) {
    PdfScanner s(text);
    out.entries.clear();
    out.spans.clear();
    s.skipFill();
    const size_t begin = s.at();
    if (!s.take("<<")) return false;
    for (;;) {
        s.skipFill();
        if (s.take(">>")) break;
        const std::optional<std::string_view> key = s.name();
        if (!key) return false;
        for (const auto& [k, v] : out.entries)
            if (k == *key) return false;
        s.skipFill();
        const size_t from = s.at();
        if (!(out.noteSpans ? s.skipValue(out.spans) : s.skipValue())) return false;
        out.entries.emplace_back(*key, text.substr(from, s.at() - from));
    }
    // A stream's dictionary is no dictionary object.
    const size_t end = s.at();
    if (s.keyword("stream")) return false;
    out.text.assign(text.substr(begin, end - begin));
    const char* const old = text.data() + begin;
    for (auto& [k, v] : out.entries) {
        k = std::string_view(out.text.data() + (k.data() - old), k.size());
        v = std::string_view(out.text.data() + (v.data() - old), v.size());
    }
    for (PdfScanner::RefSpan& span : out.spans) span.begin -= begin, span.end -= begin;
    return true;
}

bool readPlainDict(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, ObjectRef ref,
                   PlainDict& out) {
    return readObjectValue(file, layout, streams, ref,
                           [&](std::string_view text) { return scanPlainDict(text, out); });
}

std::optional<FieldPlace> readFieldPlace(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                         ObjectRef ref) {
    PlainDict dict;
    if (!readPlainDict(file, layout, streams, ref, dict)) return std::nullopt;
    FieldPlace place{ref};
    place.widget = dict.value("/Subtype") == "/Widget";
    const auto has = [&](std::string_view key) {
        const std::string_view value = dict.value(key);
        return !value.empty() && value != "null";
    };
    bool parented = false;
    ObjGenSet seen{QPDFObjGen(ref.number, ref.generation)};
    for (int depth = 0; has("/Parent"); ++depth) {
        PdfScanner s(dict.value("/Parent"));
        const std::optional<ObjectRef> up = s.reference();
        if (!up || depth > kMostDepth || !seen.insert(QPDFObjGen(up->number, up->generation)).second)
            return std::nullopt;
        // Read in place of the field below: its /Parent is read already.
        if (!readPlainDict(file, layout, streams, *up, dict)) return std::nullopt;
        parented = true;
        place.top = *up;
    }
    place.field = parented || has("/T") || has("/FT");
    return place;
}

std::optional<FieldRecord> readFieldRecord(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                           ObjectRef ref, const SortedObjects& widgets) {
    FieldRecord record;
    PlainDict dict;
    if (!readPlainDict(file, layout, streams, ref, dict)) return std::nullopt;
    const std::string_view title = dict.value("/T");
    if (!title.empty() && title != "null") {
        record.title = stringBytes(title);
        if (!record.title) return std::nullopt;
    }
    // A key whose value is null is no key at all.
    const auto has = [&](std::string_view key) {
        const std::string_view value = dict.value(key);
        return !value.empty() && value != "null";
    };
    record.hasDA = has("/DA");
    record.hasQ = has("/Q");
    record.hasParent = has("/Parent");
    // The field and the fields below it, each looked at once.
    ObjGenSet seen{QPDFObjGen(ref.number, ref.generation)};
    std::vector<std::pair<ObjectRef, int>> todo;  // a field below, and its depth
    const auto below = [&](const PlainDict& node, int depth) {
        const std::string_view kids = node.value("/Kids");
        if (kids.empty()) return true;
        std::vector<ObjectRef> refs;
        if (!readRefs(file, layout, streams, kids, refs) || depth > kMostDepth) return false;
        for (const ObjectRef& kid : refs) todo.emplace_back(kid, depth + 1);
        return true;
    };
    // Every widget below is noted: those the pages hold that no field
    // listed reaches are fields of their own.
    const auto note = [&](ObjectRef r) {
        const QPDFObjGen og(r.number, r.generation);
        if (widgets.count(og)) record.reached.push_back(og);
    };
    note(ref);
    if (!below(dict, 0)) return std::nullopt;
    while (!todo.empty()) {
        const auto [kid, depth] = todo.back();
        todo.pop_back();
        if (!seen.insert(QPDFObjGen(kid.number, kid.generation)).second) continue;
        note(kid);
        if (!readPlainDict(file, layout, streams, kid, dict)) return std::nullopt;
        if (!below(dict, depth)) return std::nullopt;
    }
    record.holdsWidget = !record.reached.empty();
    return record;
}

}  // namespace engine
