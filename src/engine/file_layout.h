#pragma once

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDFObjGen.hh>

#include <QtGlobal>

#include <functional>
#include <unordered_set>
#include <vector>

// A set of object numbers and generations, looked up by hash: the widgets
// and fields of a form may be tens of thousands.
struct ObjGenHash {
    size_t operator()(const QPDFObjGen& og) const noexcept {
        return std::hash<long long>()((static_cast<long long>(og.getObj()) << 16) ^ og.getGen());
    }
};
using ObjGenSet = std::unordered_set<QPDFObjGen, ObjGenHash>;

// Where an import file's objects stand, as an output that carries them as
// they stand needs to know: made only for a file that may be carried so
// (read with no repair, not encrypted, its last cross-reference section
// found).
struct FileLayout {
    // One object of the file as its cross-reference gives it.
    struct Entry {
        int type = 0;  // 0 free, 1 at an offset, 2 in an object stream
        int generation = 0;
        qint64 offset = 0;  // type 1: where it starts; type 2: its object stream's number
        int index = 0;      // type 2: its place in that stream
    };
    qint64 startxref = 0;  // offset of the file's last cross-reference section
    qint64 carried =
        0;         // the file's bytes an output carries: up to that section where all objects come first
    int size = 0;  // the first object number free for new objects
    qint64 fileSize = 0;         // the file's size as it was read
    std::vector<Entry> entries;  // object number -> where it stands
    std::vector<bool> pages;     // object number -> is a page of the file
    // The object the last section is, where it is a stream: never carried
    // (the bytes carried end where it starts), whatever its own entry says.
    int sectionObject = 0;
    // The file was updated after it was first written (its last section
    // names an earlier one): an object listed at an offset may then have an
    // older copy inside one of its object streams.
    bool revised = false;
    bool has(QPDFObjGen og) const {
        return og.getObj() > 0 && og.getObj() < int(entries.size()) &&
               entries[size_t(og.getObj())].type != 0 &&
               entries[size_t(og.getObj())].generation == og.getGen();
    }
    bool isPage(QPDFObjGen og) const {
        return og.getObj() > 0 && og.getObj() < int(pages.size()) && pages[size_t(og.getObj())] && has(og);
    }
};
