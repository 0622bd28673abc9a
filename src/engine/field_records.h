#pragma once

// An import file's form fields read straight from its bytes, where they are
// written plainly (at an offset or in an object stream): what merging them
// into an output's form needs of each (its name, whether it holds a widget
// of a page imported whole, its own defaults) and its dictionary's entries
// as written, without building the file's objects. A form of tens of
// thousands of fields read through the full parser costs seconds and
// hundreds of megabytes; scanned, next to nothing. Anything not written as
// expected gives nothing, and the caller turns to the parser.

#include "engine/file_layout.h"
#include "engine/object_extent.h"
#include "engine/object_stream.h"
#include "engine/pdf_scanner.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A dictionary object as written: its text, and the entries at its top
// level, each key with its value's text (both pointing into `text`), and the
// references in it with where they stand in `text`.
struct PlainDict {
    std::string text;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    // Where each reference stands in `text`, noted only where asked for: an
    // index page's /Annots holds tens of thousands.
    bool noteSpans = false;
    std::vector<PdfScanner::RefSpan> spans;
    // The value of `key`; empty where there is none.
    std::string_view value(std::string_view key) const;
};

// The dictionary at the start of `text` (a value of an object stream, or
// what follows an object's head) into `out`; false where it is no
// dictionary written plainly.
bool scanPlainDict(std::string_view text, PlainDict& out);

// Object `ref` as a dictionary (not a stream), where it stands in the file
// or in one of its object streams, into `out`. False where it is no
// dictionary written plainly (or a key repeats).
bool readPlainDict(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, ObjectRef ref,
                   PlainDict& out);

// The dictionary `text` is (written in place) or refers to, into `out`;
// false where it is no dictionary written plainly.
bool readPlainDictValue(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                        std::string_view text, PlainDict& out);

// Object `ref`'s value as written, where it stands in the file or in one of
// its object streams, handed to `take`: the text from the value on, which may
// run past its end, valid until the next read. False where `take` finds no
// value it takes there.
bool readObjectText(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, ObjectRef ref,
                    const std::function<bool(std::string_view)>& take);

// The values of the entries `keys` at the top level of the dictionary at the
// start of `text`, as written, into `values` in the order of `keys` (empty
// where there is none); false where it is no dictionary written plainly or
// gives one of them twice. Nothing is copied: a book's tens of thousands of
// links are read so.
bool dictValues(std::string_view text, std::initializer_list<std::string_view> keys,
                std::string_view* values);

// The value `text` is (written in place) or refers to, as written, into
// `out`; false where it cannot be read so (a stream, among others).
bool readValueText(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, std::string_view text,
                   std::string& out);

// The bytes of the string `value`, as written (literal or hexadecimal);
// nothing where it is no string.
std::optional<std::string> stringBytes(std::string_view value);

// The references of the array `text` (or of the array object it refers
// to), into `refs`; false where it holds anything else.
bool readRefs(FileWindow& file, const FileLayout& layout, ObjectStreams& streams, std::string_view text,
              std::vector<ObjectRef>& refs);

// Objects looked up by number and generation: a sorted list, so that the
// tens of thousands of widgets of a form take a few hundred kilobytes.
class SortedObjects {
public:
    // `objects` sorted, each kept once.
    explicit SortedObjects(std::vector<QPDFObjGen> objects);
    bool count(QPDFObjGen og) const { return find(og) != npos; }
    bool empty() const { return sorted_.empty(); }
    size_t size() const { return sorted_.size(); }
    // The place of `og` in the list, for marks kept beside it; npos where
    // it is not there.
    size_t find(QPDFObjGen og) const;
    static constexpr size_t npos = size_t(-1);

private:
    std::vector<QPDFObjGen> sorted_;
};

// What merging a top field needs of it.
struct FieldRecord {
    bool holdsWidget = false;          // it, or a field below it, is one of the widgets asked about
    std::optional<std::string> title;  // /T's bytes, where it is a string
    bool hasDA = false, hasQ = false;
    bool hasParent = false;           // a /Parent is named: it is no top field
    std::vector<QPDFObjGen> reached;  // the widgets asked about at or below it
};

// Where the field or widget `ref` stands in its form, read straight from
// the file: the field at the top of its tree (up its /Parent while that
// names a dictionary), whether it is a widget annotation, and whether it
// belongs to a field (it has a parent, or the top has a /T or /FT).
struct FieldPlace {
    ObjectRef top;
    bool widget = false;
    bool field = false;
};

// The same for `ref`, where it and the fields above it are dictionaries
// written plainly, each /Parent a reference; nothing otherwise (the parser
// decides then, as it does for a loop of parents).
std::optional<FieldPlace> readFieldPlace(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                         ObjectRef ref);

// The field `ref`, where it and the fields below it are dictionaries written
// plainly, their /Kids arrays of references; `widgets` are the objects
// that count as widgets.
std::optional<FieldRecord> readFieldRecord(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                           ObjectRef ref, const SortedObjects& widgets);

}  // namespace engine
