#pragma once

// The inside of PdfEngine, shared by the files of this folder (one file per
// concern: document, import, content, colour, shading, text, image, render).
// Nothing outside src/engine/ includes this header.

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QDateTime>
#include <QFile>
#include <QRectF>
#include <QString>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/background_release.h"
#include "engine/block_file_input.h"
#include "engine/content_deflater.h"
#include "engine/content_ops.h"
#include "engine/field_records.h"
#include "engine/file_identity.h"
#include "engine/file_layout.h"
#include "engine/flate_check.h"
#include "engine/font_face.h"
#include "engine/font_subset.h"
#include "engine/link_places.h"
#include "engine/matrix.h"
#include "engine/page_check_ahead.h"
#include "engine/page_records.h"
#include "engine/page_spill.h"
#include "engine/pdf_engine.h"

// Thrown inside the engine and turned into a negative result at the public
// call; it never leaves PdfEngine.
struct EngineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number the output cannot hold as a reader would read it: a magnitude
// past engine::kMaxContentNumber, which comes of a length no page can use.
// The call fails, and the document it was meant for is never written: a
// drawing call's result is easily left unread, and the output would be
// reported written without it.
struct NumberRefused : EngineError {
    using EngineError::EngineError;
};

// A page refused, and why (PdfEngine::PageFailure). A page the document was
// to be given a size no reader takes (`spoils`) spoils the document as a
// refused number does: its CloseFile fails with the same cause.
struct PageRefused : EngineError {
    PageRefused(PdfEngine::PageFailure cause_, const std::string& what, bool spoils_ = false)
        : EngineError(what), cause(cause_), spoils(spoils_) {}
    PdfEngine::PageFailure cause;
    bool spoils;
};

// A write the system refused for room or size (PdfEngine::WriteFailure):
// the output is not written, and the operator is told which.
struct WriteFailed : EngineError {
    WriteFailed(PdfEngine::WriteFailure cause_, const std::string& what) : EngineError(what), cause(cause_) {}
    PdfEngine::WriteFailure cause;
};

namespace engine {

class OutputFile;

// A number as a content-stream operand: at most four decimals, no exponent.
// Throws EngineError for NaN and infinities, which would corrupt the
// stream, and NumberRefused for magnitudes past kMaxContentNumber, which
// readers misread.
std::string num(double v);
// A number of a page's geometry written to ten significant digits, for
// values a unit far from 1 makes small (a /UserUnit, the scale to it); no
// exponent.
std::string fineNum(double v);
// Whether a page side of `units` is one readers take as it is written:
// at most PdfEngine::kMaxPageSide once rounded as num() writes it.
bool pageSideFits(double units);
// Whether every corner of `box`, times `unit`, is a number an output can
// hold (engine::kMaxContentNumber), so the box and its placement at that
// size can be written.
bool boxWritable(const QRectF& box, double unit = 1);
// The size of a page's unit in points from its /UserUnit value (userUnitOf).
double userUnitOf(QPDFObjectHandle value);
// A PDF name object's text ("/Name") for any Unicode text, escaped as needed.
std::string pdfName(const QString& name);
// The same for a name's bytes as they stand (without the leading slash).
std::string pdfNameOfBytes(std::string_view bytes);
// The text of a name qpdf read (its value, with the leading slash), as the
// file wrote it where it holds a "#" that escapes nothing.
std::string pdfNameOfValue(std::string_view value);
QPDFObjectHandle realObject(double v);
QPDFObjectHandle rectArray(const QRectF& r);
QRectF toRect(QPDFObjectHandle array);
// A PDF matrix operand list "a b c d e f".
std::string matrixOperands(const engine::Matrix& m);
// A copy of `foreign` (an object of another file) in `into`. The library
// copies no page tree node and leaves an empty handle (no object at all)
// wherever the copy refers to one; such a reference stands as null instead,
// as a reader takes a reference to nothing. `checked` holds the copies
// already seen to, so each is looked through once.
QPDFObjectHandle copyForeign(QPDF& into, QPDFObjectHandle foreign, std::set<QPDFObjGen>& checked);
// The streams that draw `page`, in order: its /Contents stream, or the
// streams of its /Contents array, passing over anything else there as
// readers do (page_contents.cpp). Unlike the library's own list, noting no
// warning in the page's file: it is not damaged for that.
std::vector<QPDFObjectHandle> pageContentStreams(QPDFObjectHandle page);
// `streams` decoded and joined into `out` as a reader joins a page's
// content, then `out` finished; false where one of them cannot be decoded.
bool pipeJoinedContent(const std::vector<QPDFObjectHandle>& streams, Pipeline& out);

}  // namespace engine

// A page's content as a form will carry it: the page's one content stream,
// whose bytes are taken as they are, or several streams joined and deflated.
struct PageContent {
    QPDFObjectHandle stream;
    std::shared_ptr<Buffer> joined;
    // The one stream as read where it stands, when it is that plain: then
    // `stream` has not been parsed, and need not be.
    std::optional<engine::ContentStream> plain;
};

namespace engine {
struct DestinationReads;
}

// One PDF opened for import. Shared by every template and output document
// that draws from it, so it lives as long as the last of them.
struct ImportSource {
    QString path;
    std::shared_ptr<QPDF> pdf;
    // The page dictionaries. Where `records` were read, these stay unparsed
    // and without their inherited attributes until pageDict asks for them.
    std::vector<QPDFObjectHandle> pages;
    // The pages as read straight from the file, where it is written plainly
    // (page_records.h); empty otherwise.
    std::vector<engine::PageRecord> records;
    bool inheritedPushed = true;
    std::shared_ptr<BlockFileInput> input;       // the file as qpdf reads it
    std::unique_ptr<engine::SourceBytes> bytes;  // the file, for the reads of the records
    // Its object streams decoded, for every reader of the file: its pages,
    // links and fields, and the output that carries it.
    mutable engine::ObjectStreams objectStreams;
    // Page index -> its one content stream, read with the pages checked ahead.
    std::map<int, engine::ContentStream> plainAhead;
    std::map<int, PageContent> forms;  // page index -> its content, checked
    std::set<int> checkedPages;        // pages whose content was found readable, for ImportPDFPage
    // Page index -> whether its one content stream, compressed by flate
    // alone, decodes: checked ahead, with the pages after the one imported.
    std::map<int, bool> flateChecked;
    std::optional<FileLayout> layout;  // set where an output may carry the file's objects
    // The catalog's entries as written, read straight from the file with the
    // pages' records (the parser reads the catalog's whole object stream,
    // which in a form of tens of thousands of fields holds arrays of them
    // all); nothing where it is not written plainly.
    std::optional<engine::PlainDict> catalog;
    // Its named destinations and the names its links lead to, read as its
    // pages were imported whole (destination_records.h); taken when the
    // output is finished.
    std::shared_ptr<engine::DestinationReads> destinationReads;
    // A repair was seen among the warnings judged so far (qpdf hands each
    // warning out once).
    mutable bool repairSeen = false;

    // Closes the file and drops what was read of it but the records and
    // the object streams decoded (kept within their budget): for a file no
    // longer current that the output still draws from. Whatever reads it
    // later opens it again.
    void release();
    // Drops the bytes read to open it (its cross-reference, page tree and
    // catalog), keeping it open: a job holding many files open at once keeps
    // no read cache of each.
    void dropOpeningReads();
    // Throws engine::InputChanged where the path no longer names the file
    // read (another put in its place, or the file written over or removed).
    void checkUnchanged() const;
    // Whether qpdf repaired anything it read of the file so far: what it
    // read is then not the file as it stands, which an output must not
    // carry. A warning that repairs nothing (a name with a stray "#", read
    // as it is written) does not count. `objects`: where the file's objects
    // stand, while its layout is being made.
    bool repaired(const FileLayout* objects = nullptr) const;
    // Page `index`'s dictionary with its inherited attributes, as the full
    // parser reads it.
    QPDFObjectHandle pageDict(int index);
    // The same dictionary made from the page as written, its inherited
    // attributes added from its record, where the page has records and is
    // written plainly: read so, the parser never reads the page tree (nor the
    // object streams it stands in, which may hold arrays of tens of
    // thousands of fields). pageDict(index) otherwise. Read so, the entry
    // `leftOut` (one the caller reads otherwise) is not parsed: the parser
    // makes an object for every reference it reads, and a page's /Annots
    // may list tens of thousands.
    QPDFObjectHandle pageAsWritten(int index, std::string_view leftOut = {});
    // The page's value of `key` as written in its dictionary (`value`),
    // with a box, turn or unit it gives by reference read where it stands
    // and written in place: read by the parser, a box in an object stream
    // would have it parse the whole stream. As written otherwise, or where
    // it cannot be read so.
    std::string givenInPlace(std::string_view key, std::string_view value);
    // The page's object in the file: the one its record names, or the one the
    // parser read.
    engine::ObjectRef pageObject(int index) const;
    // The objects page `index`'s /Contents lists (a reference, or the
    // references of its array), as its record gives them or the parser read
    // them.
    std::vector<engine::ObjectRef> contentRefs(int index) const;
    // The page's visible box: its CropBox clipped to its MediaBox.
    QRectF visibleBox(int index) const;
    // The size of the page's unit in points: its own /UserUnit (the entry is
    // not inherited) where that is a number above 0, else 1.
    double userUnit(int index) const;
    // The page's /Resources where they are a dictionary, as a handle that
    // may stand unread; nothing otherwise.
    std::optional<QPDFObjectHandle> pageResources(int index);
    // A value written in place in one of the file's dictionaries (its
    // references are to the file's objects), read now; null where it does
    // not parse.
    QPDFObjectHandle parseValue(const std::string& text, const char* what) const;
    // The page's /Resources as written in place in its dictionary, read
    // straight from the file; nothing where they are not.
    const std::string* inlineResources(int index) const;
    // The page's /Group and /Rotate values; null where none.
    QPDFObjectHandle pageGroup(int index);
    QPDFObjectHandle pageRotate(int index);
    // Page `index`'s one content stream read where it stands, if it is that
    // plain; nothing where the file's bytes are not read, or other content.
    // `plainContent` takes what the check ahead read; `readPlainContent`
    // reads it now.
    std::optional<engine::ContentStream> plainContent(int index);
    std::optional<engine::ContentStream> readPlainContent(int index);
    // Every content stream of page `index` read where it stands, where each
    // is that plain (none for a page that has none); nothing otherwise.
    std::optional<std::vector<engine::ContentStream>> readPlainContents(int index);
    // The objects page `index`'s /Annots lists, read straight from the file
    // where its bytes are read, the page is written plainly and /Annots is
    // an array of references (none where it has no /Annots); nothing where
    // it is written otherwise.
    std::optional<std::vector<engine::ObjectRef>> annotRefs(int index);
    // The catalog's value of `key`: read from `catalog` where there is one
    // (none: a null), through the parser otherwise.
    QPDFObjectHandle catalogValue(const char* key);
    // `value` (a value of the file) where it refers to an object of the
    // file written plainly: that object's value read straight from the file
    // and parsed, its own references unread; `value` itself otherwise. Read
    // through the parser, one object in an object stream has it read the
    // whole stream.
    QPDFObjectHandle readThrough(QPDFObjectHandle value);
    // Whether `value` is a dictionary, an object it refers to read the same way.
    bool isDictionary(QPDFObjectHandle value);
    // The bytes of such a stream's data.
    std::string plainData(const engine::ContentStream& stream);
};

namespace engine {
// The pages of `src`, just opened by the parser: read straight from its
// bytes where its page tree is written plainly (records), through the
// parser otherwise. Either way a file whose objects stand as the parser
// read them (its layout known) keeps its bytes and catalog for every other
// reader, each value the byte reader cannot read read through the parser
// alone (engine_import.cpp).
void readPages(ImportSource& src);
// Page `index`'s content as a form will carry it, checked: throws
// EngineError where it cannot be decoded (page_content_import.cpp).
PageContent pageContent(ImportSource& src, int index, ContentDeflater& deflater);
// Whether page `index`'s content decodes, as the check ahead found it or as
// its plain streams' bytes tell; nothing where only qpdf's filters can tell.
// The check ahead's verdict is taken: a second import checks again.
std::optional<bool> contentVerdict(ImportSource& src, int index);
// `streams` of `src`, read where they stand, decoded and joined into `out`
// as pipeJoinedContent joins them; throws where one cannot be read or
// decoded (page_contents.cpp).
bool pipeJoinedPlain(ImportSource& src, const std::vector<ContentStream>& streams, Pipeline& out);
}  // namespace engine

// A template: an import page as a form XObject, possibly turned.
struct Template {
    std::shared_ptr<ImportSource> source;
    int page = 0;      // 0-based page of the source
    QRectF box;        // the form's BBox in its own space (the page's CropBox)
    double unit = 1;   // the page's /UserUnit: points per unit of `box`
    int rotation = 0;  // clockwise turn applied when placed: 0, 90, 180, 270
    // The size in points, turned.
    double width() const { return (rotation % 180 ? box.height() : box.width()) * unit; }
    double height() const { return (rotation % 180 ? box.width() : box.height()) * unit; }
    // Form space -> the template's own box [0, width] x [0, height] in points.
    engine::Matrix toTemplateBox() const;
};

// The page being drawn: its content so far, its resource names and the
// graphics-state bookkeeping the engine needs (the matrix for shadings).
struct OpenPage {
    int index = 0;                           // in OutDoc::pages
    double width = 595.28, height = 841.89;  // points
    double unit = 1;                         // its /UserUnit: the page's size and content are written in it
    std::string content;
    std::string path;                          // the path being built, written when it is painted or clipped
    std::map<std::string, std::string> names;  // resource key -> name on this page
    // resource category ("/XObject", "/Font", ...) -> name -> object
    std::map<std::string, std::map<std::string, QPDFObjectHandle>> resources;
    int nextName = 1;
    engine::Matrix ctm;
    std::vector<engine::Matrix> saved;
    std::vector<int> savedTextModes;
    bool pathOpen = false;
    bool clipPending = false;
};

// What one output document holds besides its pages.
struct DocFont {
    std::shared_ptr<const FontFace> face;
    std::unique_ptr<FontSubset> subset;
    QPDFObjectHandle dict;  // indirect; filled from the subset when the document is written
};

struct Shading {
    QPDFObjectHandle obj;
    engine::Matrix ctm;  // the user space the shading was defined in
};

struct OutDoc {
    std::unique_ptr<QPDF> pdf;
    QString path;  // empty: memory only
    std::vector<QPDFObjectHandle> pages;
    // A memory document that shows an import file's pages as they stand
    // (ViewImportFile): its pages are the file's, read from the file when
    // they are drawn, and it takes no pages or drawing of its own.
    std::shared_ptr<ImportSource> view;
    std::optional<OpenPage> open;
    bool closed = false;  // CloseFile ran: no more pages or drawing
    // Why a number meant for this document was refused (NumberRefused), or
    // a page size (PageRefused that spoils it, `refusedPage` its cause);
    // CloseFile then fails with it rather than write what is left.
    std::string refusedNumber;
    PdfEngine::PageFailure refusedPage = PdfEngine::PageFailure::none;
    // A long output's finished pages, kept beside it rather than in memory
    // (page_spill.h): their places in `pages` hold no object, the k-th
    // empty place being the k-th page spilled.
    std::unique_ptr<engine::PageSpill> spill;
    bool spillRefused = false;  // no spill could be made: the pages stay here
    // Sources whose objects were copied in: their stream data is read when
    // the document is written, so they must outlive it.
    std::vector<std::shared_ptr<ImportSource>> sources;
    std::unordered_set<const ImportSource*> sourcesNoted;  // the same, to look them up
    std::map<std::pair<const QPDF*, QPDFObjGen>, QPDFObjectHandle> copied;
    // The boxes of pages and forms, one array for each rectangle: a long
    // output's pages mostly share a size, and an array of four numbers for
    // each box of each page was a tenth of a 1,000-page combine's memory.
    // Pages and forms hold them as their own; a box is replaced, never
    // changed in place.
    std::unordered_map<std::string, QPDFObjectHandle> boxes;
    // The names its pages and forms hold, each one object, as the boxes.
    std::unordered_map<std::string, QPDFObjectHandle> names;
    // Objects of a source with a layout stand here for themselves: an empty
    // dictionary each, written as a reference to the object's own number
    // when the output carries that source's objects, replaced by a copy of
    // the object otherwise (see input_copy_writer.cpp).
    struct Placeholder {
        std::shared_ptr<ImportSource> source;
        QPDFObjectHandle foreign;
        // Or a value written in place in the source (a page's resources),
        // as its text: a carrying output writes the text as it stands, its
        // references (`refs`) keeping their numbers; any other way of writing
        // copies the value first (PdfEngine::Impl::resolveForWholeWrite).
        std::string text;
        std::vector<engine::ObjectRef> refs;
    };
    std::map<QPDFObjGen, Placeholder> placeholders;
    // Arrays of objects of the import files kept as the files' numbers
    // until written (a page's /Annots, the form's /Fields): the array object
    // of the document (empty until then) -> its items, part by part, each
    // part the objects of one file or items of the document's own. A form of
    // tens of thousands of fields so needs no object per field. A carrying
    // output writes the numbers; any other way of writing fills the array
    // first (PdfEngine::Impl::resolveForWholeWrite).
    struct ObjectList {
        struct Part {
            std::shared_ptr<ImportSource> source;  // none: `items` are the document's
            std::vector<engine::ObjectRef> refs;
            std::vector<QPDFObjectHandle> items;
        };
        std::vector<Part> parts;
        size_t size() const;
    };
    std::map<QPDFObjGen, ObjectList> lists;
    // A top form field's entries in the output where they differ from its
    // file's: renamed where its name is taken, given its file's defaults.
    struct FieldChange {
        std::string title;  // /T's bytes; empty: its own
        bool da = false;    // takes its file's /DA (SourceChanges::da)
        bool q = false;     // ... and /Q
        bool any() const { return !title.empty() || da || q; }
    };
    // The named destinations the output keeps (named_destinations.cpp),
    // sorted by name, as text: a book's tens of thousands need no objects.
    // Each leads to an output page, what follows the page in its explicit
    // destination (its fit and numbers) kept as PDF text; or, where that
    // holds references, its whole array made.
    struct Destinations {
        struct Entry {
            QPDFObjGen page;
            uint32_t name = 0, nameSize = 0;  // where its name's bytes stand in `text`
            uint32_t rest = 0, restSize = 0;  // ... and the rest of its destination
        };
        std::vector<Entry> entries;
        std::string text;
        std::map<size_t, QPDFObjectHandle> arrays;  // entry -> its array, where made
        // The leaves of the name tree that list them unmade: each a
        // dictionary of the document without its /Names -> the entries it
        // lists, [first, last). A carrying output writes them from here, any
        // other way of writing makes them first
        // (PdfEngine::Impl::resolveForWholeWrite).
        std::map<QPDFObjGen, std::pair<size_t, size_t>> leaves;
        std::string_view name(size_t i) const { return {text.data() + entries[i].name, entries[i].nameSize}; }
        std::string_view rest(size_t i) const { return {text.data() + entries[i].rest, entries[i].restSize}; }
        // Entry `i`'s name as a PDF string, added to `out`.
        void putName(std::string& out, size_t i) const;
    };
    // A link's destination given by name, where the output names it
    // otherwise: the file's name is taken by another file's destination, or
    // the file's destination is no part of the output.
    struct LinkChange {
        // Where it stands in its object (engine::LinkPlace::path).
        std::string path;
        // The name's entry among the output's destinations; -1: leads
        // nowhere (null).
        int destination = -1;
        // The value as PDF text.
        std::string value(const Destinations& destinations) const;
    };
    // The destinations given by name in one object that change.
    struct LinkChanges {
        int generation = 0;
        std::vector<LinkChange> places;
    };
    // What a page imported whole holds in place that leads somewhere (the
    // annotations written inside its /Annots, its /AA written in the page):
    // the destinations there, of the file's page (engine::LinkPlace), and
    // the objects of the file they refer to. Each page the output makes of
    // the file's page holds a copy of its own: the destinations are changed
    // in it as the output is finished, to lead to the pages and names of its
    // own file as the output has them (engine::pointHeldLinks,
    // carryDestinations).
    struct HeldLinks {
        std::vector<engine::LinkPlace> places;
        std::vector<engine::LinkRoot> roots;
    };
    std::map<QPDFObjGen, HeldLinks> heldLinks;  // output page -> what it holds
    // What the output changes in objects of a file whose objects stand in
    // it unread (placeholders, lists): a carrying output writes such an
    // object anew under its number, any other way of writing changes the
    // copy (resolveForWholeWrite). Kept by object number, without an object
    // of the document each.
    struct SourceChanges {
        // Object number -> the output page an annotation of a page imported
        // whole names as /P in place of its file's page, where it names one
        // (none: unchanged).
        std::vector<QPDFObjGen> pageOf;
        std::unordered_map<int, FieldChange> fields;
        // Object number -> the named destinations its links (an
        // annotation's, its actions', a page's or a field's actions') lead
        // to in the output, where the output names them otherwise than the
        // file (named_destinations.cpp).
        std::unordered_map<int, LinkChanges> links;
        // The objects of the file's name tree of destinations, which the
        // output's own tree replaces: no part of the output (a book's may
        // be megabytes).
        std::vector<QPDFObjGen> destinationTree;
        std::string da;  // the file's defaults, for the fields that take them
        long long q = 0;
        void setPage(int obj, QPDFObjGen page);
        // Gives `field`, a copy of a field, the entries `change` makes.
        void apply(QPDFObjectHandle field, const FieldChange& change) const;
        QPDFObjGen page(int obj) const {
            return obj > 0 && size_t(obj) < pageOf.size() ? pageOf[size_t(obj)] : QPDFObjGen();
        }
        const FieldChange* field(int obj) const {
            auto it = fields.find(obj);
            return it == fields.end() ? nullptr : &it->second;
        }
        const LinkChanges* link(int obj) const {
            auto it = links.find(obj);
            return it == links.end() ? nullptr : &it->second;
        }
    };
    std::unordered_map<const ImportSource*, SourceChanges> changes;
    Destinations destinations;
    bool copyAll = false;  // placeholders were replaced: copy from now on
    // Sources whose placeholders were replaced (an output carrying the
    // others): their objects are copied from now on.
    std::set<const ImportSource*> copiedSources;
    std::set<QPDFObjGen>
        checkedCopies;  // copies of other files' objects looked through (engine::copyForeign)
    std::map<std::pair<const ImportSource*, int>, QPDFObjectHandle> forms;  // page -> its form here
    std::set<std::pair<const ImportSource*, int>> usedPages;                // import pages placed or imported
    std::set<std::pair<const ImportSource*, int>>
        wholePages;  // import pages imported as pages (ImportPDFPage)
    // Each page of the document imported whole -> the import page it was
    // made from.
    std::map<QPDFObjGen, std::pair<const ImportSource*, int>> importedFrom;
    std::map<const FontFace*, DocFont> fonts;
    std::map<QString, QPDFObjectHandle> images;
    std::vector<QPDFObjectHandle> extGStates;
    std::map<std::pair<double, double>, int> extGStateIndex;
    std::vector<QPDFObjectHandle> colorSpaces;
    std::vector<int> colorSpaceComponents;
    // A colour space made again as it was made before (a run that makes its
    // inks for every page) is the one made before: its definition -> handle.
    std::map<std::string, int> colorSpaceIndex;
    std::vector<Shading> shadings;
};

struct RenderCache;
struct PendingPictures;

namespace engine {
// The document's array for the rectangle `r` (OutDoc::boxes), made on first
// use: for the boxes of its pages and forms.
QPDFObjectHandle sharedRectArray(OutDoc& d, const QRectF& r);
// The document's name object `name` ("/Page"), made on first use.
QPDFObjectHandle sharedName(OutDoc& d, const std::string& name);
}  // namespace engine

// Writing an output that carries its import files' objects as they stand
// (input_copy.h).
namespace engine {
// The first object number a file leaves free: past its trailer's /Size
// where its cross-reference lists more.
int crossReferenceSize(QPDF& pdf);
// Where the objects of `src` stand, or nothing when an output may not carry
// them as they stand.
std::optional<FileLayout> fileLayout(const ImportSource& src);
// Notes which of the file's objects are its pages.
void markPages(FileLayout& layout, const std::vector<QPDFObjectHandle>& pages);
struct InputCopyPlan;
// How the document may be written over its import files, or nothing. The
// files in `refused` are not carried.
std::shared_ptr<InputCopyPlan> planInputCopy(const OutDoc& d, const std::set<const ImportSource*>& refused);
// The import files `plan` carries (none without a plan).
std::set<const ImportSource*> carriedSources(const InputCopyPlan* plan);
// Writes `d` to `out`: the import files' objects as they stand, each placed
// page's content stream turned in place into its form, then the document's
// own objects and one cross-reference section for all (input_copy.h).
void writeInputCopy(OutDoc& d, const InputCopyPlan& plan, OutputFile& out);
// Whether the annotation `annot` of `src` names its page (/P), read
// straight from the file where it is written plainly (engine_import.cpp).
bool namesPage(ImportSource& src, QPDFObjectHandle annot);
// The import files whose pages the document places or holds, in the order
// they first gave it something (engine_catalog.cpp).
std::vector<std::shared_ptr<ImportSource>> pageSources(const OutDoc& d);
// Replaces every placeholder by a copy of the object it stands for, but for
// those of the sources in `kept`.
void resolvePlaceholders(OutDoc& d, const std::set<const ImportSource*>& kept = {});
// Copies of `src`'s links made for a document written whole (copied_links.cpp):
// the changes noted for them made, and a destination that names a page of
// the file leading to that page as the output has it (the copier leaves
// every reference to a page null).
void pointCopiedLinks(OutDoc& d, ImportSource& src);
// The destinations the document's pages hold in place (OutDoc::heldLinks)
// that name a page of their file, led to that page as the output has it
// (none: null).
void pointHeldLinks(OutDoc& d);
// The output page each import page imported whole is, the first made of it
// where it is imported again (named_destinations.cpp).
using OutputPages = std::map<std::pair<const ImportSource*, int>, QPDFObjGen>;
OutputPages outputPages(const OutDoc& d);
// Page `index` of `src`'s annotations that are objects of their own, as
// the file lists them; `pages`: the document's outputPages. Those written
// inside its /Annots are the page's own (OutDoc::heldLinks).
std::vector<QPDFObjGen> pageAnnotations(const OutDoc& d, const OutputPages& pages, ImportSource& src,
                                        int index);
// The leaves of the document's name tree listed unmade, made
// (named_destinations.cpp).
void makeDestinationLeaves(OutDoc& d);
// The objects the name tree of an output holding every page of `src` takes
// for the file's named destinations (none where they cannot be read).
std::int64_t destinationTreeObjects(ImportSource& src);
// The most objects `src` brings to an output that takes all its pages
// (output_objects.cpp).
std::int64_t importObjects(ImportSource& src);
}  // namespace engine

struct PdfEngine::Impl {
    // First, so that it is destroyed last: nothing handed to it outlives the
    // engine.
    BackgroundRelease release;
    ~Impl() { release.wait(); }

    // Settings: they outlive documents and jobs.
    uint32_t importFlags = 0, importFlags2 = 0;
    bool globalImports = false;
    int gstateFlags = 0;
    bool useTransparency = true;
    bool saveNewImageFormat = false;
    int jpegQuality = 75;
    int colorSpace = PdfEngine::csDeviceCMYK;

    QString error;
    QString changedImport;    // the import file the last call found changed (GetChangedImportFile)
    uint64_t generation = 0;  // bumped by every change of the document
    // Why the last call, a failed OpenImportFile, opened nothing (GetImportFailure).
    PdfEngine::ImportFailure importFailure = PdfEngine::ImportFailure::none;
    // Why the last call refused a page (GetPageFailure).
    PdfEngine::PageFailure pageFailure = PdfEngine::PageFailure::none;
    // Why the last call failed to write (GetWriteFailure).
    PdfEngine::WriteFailure writeFailure = PdfEngine::WriteFailure::none;
    std::unique_ptr<OutDoc> doc;

    std::map<int, std::shared_ptr<ImportSource>> imports;
    // What the import files' object streams keep decoded, all of them together.
    std::shared_ptr<engine::DecodedBudget> decoded = std::make_shared<engine::DecodedBudget>();
    int currentImport = -1;
    int nextImport = 0;

    std::unordered_map<int, Template> templates;
    int nextTemplate = 1;

    std::shared_ptr<const FontFace> font;
    double fontSize = 0;
    int textMode = 0;
    // The family each name asked of SetFont prints in when that name is not
    // installed (empty when it is), by the name case-folded: asked once per
    // name for the engine's life, since fonts are not installed mid-run.
    std::map<QString, QString> fontChecks;
    // Names that printed in another family since TakeFontSubstitutions last ran.
    QList<PdfFontSubstitution> fontSubstitutions;
    // Characters written since TakeMissingGlyphs last ran that their face lacks.
    QList<PdfMissingGlyphs> missingGlyphs;

    std::shared_ptr<RenderCache> render;
    // A file's pictures being made ready on a helper thread (engine_render.cpp).
    std::shared_ptr<PendingPictures> pendingPictures;

    // Deflates every page content the engine makes (drawn or joined).
    engine::ContentDeflater deflater;
    // Checks that import pages' content decodes, many pages at once.
    engine::FlateChecker flateChecker;
    // Checks the pages after the one imported while it is placed.
    engine::PageCheckAhead checkAhead{flateChecker};

    // engine_document.cpp
    void createNewPDF(const QString& path);
    int append();
    void endPage();
    void setPageSize(double* width, double* height);
    void setPageUserUnit(double unit);
    // The open page at the size of `t`, in its page's unit.
    void setPageSizeOf(const Template& t);
    double pageWidth(int page, bool height) const;
    int pageCount() const;
    void closeFile();
    // engine_output_file.cpp: the document written into `out` (the
    // temporary file beside the target), whole or carrying its import
    // files, and the file closed; throws where it cannot be, WriteFailed
    // where the disk has no room for it or it is too large.
    void writeOutputFile(engine::OutputFile& out);
    void writeDocument(engine::OutputFile& out);
    // Throws engine::InputChanged for the first import file the output
    // draws from that is not the file read any more.
    void checkSourcesUnchanged() const;
    void freePDF();
    OutDoc& needDoc();
    OpenPage& needPage();
    void finishPages();  // writes the open page's content and the page tree
    void writeFonts();

    // engine_import.cpp
    int openImportFile(const QString& path, const QString& password);
    void closeImportFile();
    // Lets go of an import file no longer open: destroyed on the worker, or
    // released where templates or the output still draw from it.
    void retire(std::shared_ptr<ImportSource> closed);
    void reOpenImportFile(int handle);
    ImportSource& needImport() const;
    int inOrientation(int page) const;
    int importPage(int page);
    const Template& needTemplate(int handle) const;
    int rotateTemplate(int handle, int angle);
    void placeTemplate(int handle, double x, double y, double w, double h);
    int importPDFPage(int page, double sx, double sy);
    int importPDFFile(int destPage, double sx, double sy);
    QPDFObjectHandle localCopy(const std::shared_ptr<ImportSource>& src, QPDFObjectHandle foreign);
    QPDFObjectHandle importValue(const std::shared_ptr<ImportSource>& src, QPDFObjectHandle value);
    QPDFObjectHandle outputForm(const Template& t);
    std::optional<QPDFObjectHandle> inlinePlaceholder(const std::shared_ptr<ImportSource>& src,
                                                      const std::string& text);
    // Makes the document ready to be written whole: every placeholder
    // replaced by a copy of what it stands for (engine_whole_write.cpp).
    void resolveForWholeWrite(const std::set<const ImportSource*>& kept = {});

    // engine_catalog.cpp: the catalog's share of the files whose pages the
    // document shows (finishPages)
    void carryOptionalContent();
    void carryFormFields();
    // named_destinations.cpp: the named destinations of the pages imported
    // whole, one name tree, the links that name them following their names
    void carryDestinations();
    // Whether objects of `src` stand in the document unread (placeholders
    // and lists): their changes are then noted in OutDoc::changes.
    bool keepsStandIns(const ImportSource& src) const;

    // engine_content.cpp
    void addOps(std::string_view ops);
    void addStateOps(std::string_view ops);
    std::string resourceName(const char* category, const std::string& key, QPDFObjectHandle obj);
    void saveState();
    void restoreState();
    void concat(const engine::Matrix& m);
    void pathOp(std::string_view ops);
    void paint(int fillMode, bool close);
    void clipPath(int clipMode, int fillMode);
    void ellipseArc(double cx, double cy, double rx, double ry, double a0, double a1, bool newSubpath);

    // engine_color.cpp
    void colorOperands(engine::Ops& ops, std::span<const double> values, bool stroke) const;
    void packedOperands(engine::Ops& ops, uint32_t packed, bool stroke) const;
    int createSeparation(const QString& name, uint32_t cmyk);
    int reuseColorSpace(int handle);
    int createDeviceN(const QStringList& colorants, const QString& tintTransform);
    void addDeviceNSeparations(int deviceN, const QStringList& names, const QList<int>& separations);
    void setColorSpaceTints(int cs, const QList<double>& tints, bool stroke);
    int createExtGState(const PdfExtGState& state);
    void setExtGState(int handle);

    // engine_shading.cpp
    int createShading(int type, const double* coords, int ncoords, uint32_t c0, uint32_t c1, bool e0,
                      bool e1);
    void applyShading(int handle);

    // engine_text.cpp
    void setFont(const QString& name, int style, double size);
    void noteSubstitution(const QString& name);
    void noteMissingGlyphs(const QString& text);
    void writeText(double x, double y, const QString& text);

    // engine_image.cpp
    void insertImage(double x, double y, double w, double h, const QString& file, int index);

    // engine_view.cpp
    int viewImportFile();
    // Called as the file at `path` is opened for import: where the document
    // is an empty memory document, about to view it, its pictures are made
    // ready meanwhile.
    void importOpening(const QString& path);
    // Checks that page `index` of the viewed file can be drawn; throws
    // EngineError where its content cannot be decoded.
    void checkViewPage(int index);

    // engine_render.cpp
    QImage renderPage(int page, int width, int height, QImage* replaced);
    // Page `page` alone as a PDF file, the open page's drawing so far included.
    std::string snapshot(int page);
    // engine_view_snapshot.cpp: page `page` of the viewed file alone as a
    // PDF file, without its form fields or what the pictures plugin would
    // refuse it for.
    std::string viewPageAlone(int page);
    // The pictures plugin's document of that page (engine_render.cpp).
    void* viewPageDocument(int page);
    // Starts loading the pictures plugin and opening `path` in it on a helper
    // thread, for the first picture of a view of that file to take.
    void preparePictures(const QString& path);
};
