#pragma once

// An output that carries its import files' objects as they stand: what it is
// made of (the plan, input_copy_plan.cpp) and how it is written
// (input_copy_writer.cpp, and renumbered_copy.cpp for every file after the
// first). Only those files include this header.
//
// The first file carried keeps its bytes and its object numbers: the output
// starts with them, each placed page's content stream turned in place into
// that page's form. Every other file carried follows, object by object,
// renumbered after the ones before it: its dictionaries written again with
// their references renumbered, its streams' data copied as it stands, the
// objects of its object streams packed into streams of the same numbers.
// Then come the pages a long output kept beside it (page_spill.h), the
// objects the output adds and one cross-reference section for all.
// Everything the pages use (fonts, images, colour spaces) is never parsed
// into objects, copied or compressed again.

#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/object_extent.h"
#include "engine/object_stream.h"
#include "engine/pdf_scanner.h"
#include "engine/spilled_document_writer.h"

#include <QFile>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// A file starts with its header, "%PDF-1.n": no object starts before its end.
constexpr qint64 kHeaderBytes = 8;

// What writing over the import files needs beyond the document: the files,
// where each page content turned into a form stands in them, and their
// pages, which are left out (the output has pages of its own).
struct InputCopyPlan {
    struct Replaced {
        QPDFObjGen object;  // the object of the file taken out
        ObjectExtent extent;
        QPDFObjGen form;  // the output's form written in its place, if any
    };
    // One import file whose objects the output carries.
    struct Carried {
        const ImportSource* source = nullptr;
        // What the file's object numbers gain in the output: 0 for the first
        // file, whose bytes are carried as they stand.
        int base = 0;
        std::vector<Replaced> replaced;  // in the order of the file
        // The file's pages whose numbers pages of the output take
        // (InputCopyPlan::pages).
        std::unordered_set<int> pagesTaken;
        // Where set, the only objects of the file the output carries (object
        // number -> carried): those it reaches, for a file whose pages it
        // mostly leaves out (reachedObjects). Every object otherwise.
        std::optional<std::vector<bool>> reached;
        // Where the file's reference to `og` leads in the output: nowhere
        // for an object the file does not have, or a page of the file the
        // output left out.
        bool leadsNowhere(QPDFObjGen og) const {
            const FileLayout& layout = *source->layout;
            return !layout.has(og) || (layout.isPage(og) && !pagesTaken.count(og.getObj()));
        }
    };
    std::vector<Carried> files;                // the first is carried as its bytes stand
    std::map<QPDFObjGen, QPDFObjGen> inPlace;  // form of the output -> the number it takes
    // A page of the output imported whole from a page of a file carried
    // takes that page's number (the first to come, where the page is
    // imported again): whatever in the file refers to the page (an
    // annotation's /P, a link's destination) then refers to it as the output
    // has it. Output page -> the number it takes.
    std::map<QPDFObjGen, QPDFObjGen> pages;
    int firstNew = 0;  // the number of the first object the output adds
};

// Thrown while a file after the first is written, where it turns out not to
// be written plainly enough to be carried object by object: the output is
// made again with that file's objects copied.
struct NotCarried : EngineError {
    explicit NotCarried(const ImportSource* s)
        : EngineError("an import file cannot be carried object by object"), source(s) {}
    const ImportSource* source;
};

// The objects of `src` that the objects `roots` are or lead to by
// reference, read from the file's bytes: object number -> reached. A page is
// not followed, and never reached. Nothing where one of them is not written
// plainly (reached_objects.cpp).
std::optional<std::vector<bool>> reachedObjects(ImportSource& src, const std::vector<QPDFObjGen>& roots);

// `text` with each reference of `spans` (to an object of the file of
// `layout`) written as that object's number in the output: its own number
// plus `base`, generation 0. A reference to an object the file does not have
// is null.
void renumber(std::string& out, std::string_view text, const std::vector<PdfScanner::RefSpan>& spans,
              const FileLayout& layout, int base);

class InputCopyWriter final : private SpilledPagesTarget {
public:
    InputCopyWriter(OutDoc& d, const InputCopyPlan& plan, OutputFile& out);
    void write();

private:
    // The spilled pages' view of this writer.
    int newNumbers(int count) override;
    void beginObject(int number) override;
    void putText(std::string_view text) override { put(text.data(), text.size()); }
    void reference(std::string& out, QPDFObjectHandle h) override { writeValue(out, h); }

    const InputCopyPlan::Carried* carried(const ImportSource* source) const;
    QPDFObjGen number(QPDFObjectHandle h);
    QPDFObjGen numberIn(const InputCopyPlan::Carried& file, QPDFObjGen og) const;
    void writeValue(std::string& out, QPDFObjectHandle h);
    void writeForeign(std::string& out, QPDFObjectHandle h, const InputCopyPlan::Carried& file);
    void writeDirect(std::string& out, QPDFObjectHandle h);
    void writeDict(std::string& out, QPDFObjectHandle dict, std::initializer_list<const char*> skip,
                   const std::string& extra = {});
    void writeEntries(std::string& out, QPDFObjectHandle dict, std::initializer_list<const char*> skip);
    void putPiece(std::string& out);
    void writeDestinationLeaf(std::string& out, QPDFObjectHandle leaf, size_t begin, size_t end);
    void writeObject(std::string& out, QPDFObjectHandle h);
    // What the output changes in object `obj` of `file`: the output page it
    // names as /P where it names one, a field's new entries, and the
    // destination name a link or its action gives.
    struct Change {
        QPDFObjGen page;
        const OutDoc::FieldChange* field = nullptr;
        const OutDoc::SourceChanges* file = nullptr;  // the file's changes, the field's among them
        const OutDoc::LinkChanges* link = nullptr;
        bool any() const { return page.isIndirect() || field || link; }
    };
    Change changeOf(const InputCopyPlan::Carried& file, int obj) const;
    bool changedObject(std::string& out, int obj, const Change& change, const InputCopyPlan::Carried& file,
                       ObjectStreams& streams, std::optional<std::string_view> text = std::nullopt);
    bool putLinkChanges(std::string& out, std::string_view text, const OutDoc::LinkChanges& links,
                        const InputCopyPlan::Carried* file);
    void writeList(std::string& out, const OutDoc::ObjectList& list);
    void writeChanged();
    void writeForm(QFile& file, QPDFObjGen number, const InputCopyPlan::Replaced& r);
    void openUnchanged(QFile& file, const ImportSource& src);
    void copyInput();
    // renumbered_copy.cpp
    void copyRenumbered(const InputCopyPlan::Carried& file);
    void copyObjectRenumbered(QFile& file, FileWindow& heads, ObjectStreams& streams,
                              const InputCopyPlan::Carried& carried, int number, qint64 offset);
    void packObjectStreams(FileWindow& heads, const InputCopyPlan::Carried& carried,
                           const std::vector<bool>& leftOut);
    void copyFile(QFile& file, qint64 from, qint64 to);
    std::string trailerEntries(int size);
    std::string id();
    struct Row {
        int type;
        qint64 field2;
        qint64 field3;
    };
    // Object `obj`'s row where it is in the output; nothing for a free number.
    std::optional<Row> rowOf(size_t obj) const;
    void writeXrefStream();
    void checkOffsets();
    void put(const char* data, size_t size);

    OutDoc& d_;
    const InputCopyPlan& plan_;
    const ImportSource& first_;  // the file whose bytes are carried as they stand
    const FileLayout& layout_;   // ... and where its objects stand
    OutputFile& out_;
    qint64 position_ = 0;
    std::unordered_map<const ImportSource*, const InputCopyPlan::Carried*> files_;
    std::unordered_map<const ImportSource*, ImportSource*> sources_;  // the same files, to read them
    std::map<QPDFObjGen, QPDFObjGen> numbers_;  // object of the output -> its number in the file
    // The objects the output adds and their numbers, as numbered.
    std::vector<std::pair<QPDFObjectHandle, int>> order_;
    int next_ = 0;  // the number the output gives next
    // A long output's page tree and the numbers of the pages it kept beside
    // it, which the tree lists.
    QPDFObjGen spilledTree_;
    std::vector<int> spilled_;
    // The pages that take the numbers of their files' pages, as numbered.
    std::vector<std::pair<QPDFObjectHandle, QPDFObjGen>> pagesInPlace_;
    // Object number -> where it starts in the output, -1 if not there; as
    // long as the numbers given.
    std::vector<qint64> written_;
    // Object number -> the object stream of the output holding it and its
    // place there, for the objects of renumbered files (0: none). Those are
    // numbered after the first file's, so the list starts there: the first
    // file is the largest, and may hold a hundred thousand objects.
    std::vector<std::pair<int, int>> packed_;
    // Object `obj`'s place in packed_; packed_.size() where it has none.
    size_t packedIndex(size_t obj) const {
        const size_t from = size_t(layout_.size);
        return obj >= from && obj - from < packed_.size() ? obj - from : packed_.size();
    }
    // The objects the output changes that were packed, changed, with their
    // file's other objects (output numbers).
    std::unordered_set<int> packedChanged_;
    std::unique_ptr<char[]>
        window_;  // bytes of the file copied from (the one opened last), from windowStart_ on
    qint64 windowStart_ = 0, windowLength_ = 0;
};

}  // namespace engine
