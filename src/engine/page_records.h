#pragma once

// The pages of an import file read straight from its bytes, for a file
// written plainly: what placing a page needs (its boxes, turn, resources,
// content and group) without building the file's objects. Parsing a
// thousand page dictionaries into objects costs more than placing the pages;
// scanning them costs next to nothing.
//
// Only what is written exactly as expected is read so: each page tree node
// a dictionary where the cross-reference puts it, boxes, turns and units
// written in place or given by reference (an object of its own, at an
// offset or in an object stream, or an array of references to numbers), no
// page twice, every node of its proper type. Anything else gives no
// records, and the file's pages are read through the full parser, which
// also repairs what it can. Only its pages: what the engine reads of the
// file besides them (its catalog, fields, links, names, contents) is still
// read from its bytes one value at a time, each value the byte reader
// cannot read read through the parser alone, never the rest of the file.

#include "engine/file_identity.h"
#include "engine/file_layout.h"
#include "engine/object_extent.h"
#include "engine/object_stream.h"
#include "engine/pdf_scanner.h"

#include <QFile>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a reader shows of a page: its CropBox clipped to its MediaBox (the
// MediaBox where there is no CropBox, or they do not meet).
QRectF visibleBox(const QRectF& media, const QRectF& crop);
// The size of a page's unit in points from its /UserUnit, where it has one
// that is a number: readers take a number above 0, and points otherwise.
double userUnitOf(std::optional<double> value);

// One page, its inherited attributes taken from the nodes above it.
struct PageRecord {
    ObjectRef object;
    QRectF media;  // the MediaBox, as a rectangle of positive size; empty: none
    QRectF crop;   // the CropBox; empty: none
    std::optional<double> rotate;
    double userUnit = 1;  // its own /UserUnit (userUnitOf): the entry is not inherited
    // /Resources: a reference, or a dictionary written in place (its text);
    // neither: none.
    std::optional<ObjectRef> resources;
    std::string resourcesText;
    // /Contents: a reference, or an array of references written in place.
    std::vector<ObjectRef> contents;
    bool contentsArray = false;
    std::string groupText;  // /Group's value as written; empty: none

    QRectF visibleBox() const { return engine::visibleBox(media, crop); }
};

// A page's content stream whose dictionary holds only its /Length (in
// place, or a number object of its own, at an offset or in an object
// stream), and /Filter /FlateDecode or no filter.
struct ContentStream {
    ObjectRef object;
    ObjectExtent extent;
    bool flate = false;
};

// The import file, open for the reads above: through a wide window for what
// is read in the file's order (the page tree, the pages' content), and a
// narrow one for small objects looked at here and there.
class SourceBytes {
public:
    // Opens `path` where it is still the file `noted` (the one the parser
    // reads; none: the file found there now); isOpen() is false otherwise.
    explicit SourceBytes(const QString& path, std::shared_ptr<NotedFile> noted = nullptr);
    bool isOpen() const { return file_.isOpen(); }
    FileWindow& window() { return reopened(window_); }
    FileWindow& peek() { return reopened(peek_); }
    // Closes the file and drops the bytes held, for a file kept only for
    // what may still be read of it now and then: the next read opens it
    // again, and throws InputChanged where the path no longer names that
    // file, unchanged.
    void release();
    // Drops the bytes held; the file stays open.
    void dropBytes();

private:
    FileWindow& reopened(FileWindow& w);
    bool openSame();

    std::shared_ptr<NotedFile> noted_;
    QFile file_;
    FileWindow window_;
    FileWindow peek_;
};

// Every page under the page tree node `pages`, in order; nothing where the
// tree is not written plainly. Nodes in object streams are read through
// `streams`.
std::optional<std::vector<PageRecord>> readPageRecords(FileWindow& file, const FileLayout& layout,
                                                       ObjectStreams& streams, ObjectRef pages);

// The box `text` is (four numbers, each in place or a reference to a
// number) or refers to (an array object of four numbers), read where what it
// refers to stands; nothing where it is no such box.
std::optional<QRectF> readBoxValue(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                   std::string_view text);
// The same for a number, in place or given by reference.
std::optional<double> readNumberValue(FileWindow& file, const FileLayout& layout, ObjectStreams& streams,
                                      std::string_view text);

// The content stream `object`, where it is that plain; a length kept in an
// object stream is read through `streams`.
std::optional<ContentStream> readContentStream(FileWindow& file, const FileLayout& layout,
                                               ObjectStreams& streams, ObjectRef object);

// Whether `object` is a dictionary (not a stream), read where it stands:
// in the file, or in one of the object streams `streams` reads.
bool isPlainDictionary(FileWindow& file, const FileLayout& layout, ObjectRef object, ObjectStreams& streams);

}  // namespace engine
