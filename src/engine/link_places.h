#pragma once

// Where the links a page carries lead: every destination a page imported
// whole holds, wherever it stands. An annotation's /Dest; the /D of its
// GoTo action, of the actions run after it (/Next: an action, or an array of
// them), of its own /AA and of the /AA of the form fields above a widget;
// the page's own /AA. Each is found in the object of the file it stands in,
// by its path there. What a page holds in place (annotations written inside
// its /Annots, an /AA written in the page) stands in the page, which the
// output copies anew for each page it makes of it: it is changed there
// (copied_links.cpp). What stands in objects of their own is changed by
// their numbers (OutDoc::SourceChanges::links). Read straight from the
// file's bytes where written plainly, through the parser otherwise.
//
// Included by engine_impl.h, after the qpdf headers.

#include "engine/object_stream.h"

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ImportSource;

namespace engine {

// One destination a link gives.
struct LinkPlace {
    QPDFObjGen object;  // the object of the file it stands in
    // Where in it: the keys that lead to it from the object's top, as
    // written, and "[n]" for an array's n-th item ("/Dest", "/A/D",
    // "/A/Next[1]/D", "/Annots[2]/AA/E/D").
    std::string path;
    // Given by name: a PDF name or a string, and its bytes.
    bool named = false;
    bool byName = false;
    std::string bytes;
    // An explicit destination naming a page by reference: that page.
    QPDFObjGen page;
};

// What an object of the file a link reaches holds.
enum class LinkHolder {
    Annotation,
    Action,   // an action
    Next,     // what an action's /Next gives: an action or an array of them
    Actions,  // an /AA dictionary
    Field,    // a form field above a widget
};

// An object of the file that may hold destinations, and where the object
// that refers to it does so (a path, as LinkPlace::path).
struct LinkRoot {
    QPDFObjGen object;
    LinkHolder holds = LinkHolder::Annotation;
    std::string from = {};
};

// The destinations the objects `roots` of `src` hold and those of the
// objects they lead to (each of those read once), added to `found`: those by
// name, and where `pages` says, explicit ones too. Read from the bytes
// where written plainly (`streams`: the object streams read for it), by
// the parser otherwise. A page of the file is never read as one of them.
void linkPlaces(ImportSource& src, ObjectStreams& streams, const std::vector<LinkRoot>& roots,
                std::vector<LinkPlace>& found, bool pages);

// The same for the one object `root`, as the parser reads it: the
// destinations it holds added to `found`, the objects it refers to that may
// hold more to `more`.
void parsedLinkPlaces(ImportSource& src, const LinkRoot& root, std::vector<LinkPlace>& found,
                      std::vector<LinkRoot>& more, bool pages = true);

// The destinations the page dictionary `page`, the file's page `object` as
// read, holds in place (the annotations written inside its /Annots, its
// /AA) added to `found`; the objects of the file they refer to that may
// hold more to `more`.
void heldLinkPlaces(QPDFObjectHandle page, QPDFObjGen object, std::vector<LinkPlace>& found,
                    std::vector<LinkRoot>& more);

// The value at `path` in `root` (see LinkPlace::path); a null where there is none.
QPDFObjectHandle valueAt(QPDFObjectHandle root, std::string_view path);
// Puts `value` at `path` in `root`, where the dictionary or array that holds
// it is there.
void replaceAt(QPDFObjectHandle root, std::string_view path, QPDFObjectHandle value);
// Where the value at `path` stands in the value written at the start of
// `text` (its first and past its last byte); nothing where it is not found
// there, or not written plainly enough to tell.
std::optional<std::pair<size_t, size_t>> extentAt(std::string_view text, std::string_view path);

}  // namespace engine
