#pragma once

#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class OutputFile;

// Writes `d`, whose finished pages stand in its spill (page_spill.h), to
// `out`: the spilled pages streamed from the spill in their order (pages
// alike to the one before sharing its box, resources and content objects),
// the document's own objects, the page tree and a cross-reference table. Every
// object of an import file must have been copied into the document first
// (resolveForWholeWrite). Nothing but the page tree's list of numbers is
// held per page. An output that carries its import files writes its spilled
// pages the same way (writeInputCopy).
void writeSpilledDocument(OutDoc& d, OutputFile& out);

// The writer of an output with spilled pages, as the pages see it.
class SpilledPagesTarget {
public:
    // `count` object numbers of the output, in a row; the first is returned.
    virtual int newNumbers(int count) = 0;
    // Object `number` starts here: its head is written.
    virtual void beginObject(int number) = 0;
    virtual void putText(std::string_view text) = 0;
    // A reference to `h`, one of the document's own objects, as the output
    // numbers it.
    virtual void reference(std::string& out, QPDFObjectHandle h) = 0;

protected:
    ~SpilledPagesTarget() = default;
};

// Writes the spilled pages of `d` as objects of `to`, each naming object
// `tree` as its parent, each page's dictionary numbered after the objects
// it brings (its box, resources and content, where not the page's before):
// a run of alike pages then names small numbers. The pages' numbers, in
// their order.
std::vector<int> writeSpilledPages(OutDoc& d, int tree, SpilledPagesTarget& to);

// The page tree's dictionary of `d`: one node listing every page in the
// document's order, the spilled ones by the numbers writeSpilledPages gave
// them, the others through `to`.
void writeSpilledPageTree(OutDoc& d, const std::vector<int>& spilled, SpilledPagesTarget& to);

}  // namespace engine
