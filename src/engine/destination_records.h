#pragma once

// A file's named destinations, and the names its links lead to, read
// straight from its bytes where they are written plainly, through the
// parser otherwise. A book names its sections, figures and citations by
// the tens of thousands: parsed one by one they cost seconds and hundreds
// of megabytes, and the parser reads a whole object stream for any one
// object in it.

#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A destination a file names: the old catalog /Dests dictionary names it by
// a PDF name, the /Names /Dests tree by a string.
struct NamedDestination {
    bool byName = false;
    std::string bytes;  // the name's
    // The page of the file its explicit destination leads to; none where
    // it is no explicit destination naming a page by reference.
    QPDFObjGen page;
    // What follows the page in it (its fit and numbers) as PDF text; where
    // that holds a reference, the file's whole array instead.
    std::string rest;
    QPDFObjectHandle array;
};

// Every destination `src` names, those of its name tree first, each where
// the file lists it: where a name comes twice, the first stands. `streams`:
// the file's object streams read for it, kept by the caller as long as it
// reads the file (a book's may be tens of megabytes). `tree`, where given:
// the objects of the name tree's nodes and of their lists, where read from
// the file's bytes (none otherwise).
std::vector<NamedDestination> namedDestinations(ImportSource& src, ObjectStreams& streams,
                                                std::vector<QPDFObjGen>* tree = nullptr);

// Whether `value` (as written) is a name or a string, into `bytes` and
// `byName`: 1 where it is, 0 where it is something else (an explicit
// destination, null), -1 where it cannot be told here (a reference).
int nameIn(std::string_view value, bool& byName, std::string& bytes);

// What was read of a file's destinations and links while its object streams
// stood decoded for its pages: read when the output is finished, a book's
// streams would be decoded once more.
struct DestinationReads {
    std::optional<std::vector<NamedDestination>> named;  // none: not read
    std::vector<QPDFObjGen> tree;                        // its name tree's objects (namedDestinations)
    std::map<int, std::vector<LinkPlace>> links;         // page index -> the names its links lead to
};

// As page `index` of `src` is imported whole: the file's destinations read
// (once) and, where it names any, the names its links `annots` lead to, into
// src.destinationReads. A file naming none has its links read only where the
// output names any destination.
void readAsImported(ImportSource& src, int index, const std::vector<ObjectRef>& annots);

}  // namespace engine
