#pragma once

// Files of the shapes an output must carry soundly, whether it keeps their
// objects as they stand, renumbers them or copies them: values shared through
// indirect objects, cross-reference sections of both kinds updated in place,
// a linearized file, forms and annotations that name their pages. Each page
// shows a line of text, so an output can be read back against its input. All
// functions return false when the file could not be written.

#include <QString>

#include <string>

namespace pdf_fixtures {

// Two 300 x 200 pages showing `label`, then its letters the other way
// round, in a Type 0 font whose descendant takes
// its /CIDSystemInfo entries from indirect objects (the strings "Adobe" and
// "Identity", the number 0), kept in an object stream whose /Length is an
// indirect object too.
bool makeSharedValuesFontPdf(const QString& path, const QString& label);

// Two 300 x 200 pages ("Hybrid one", "Hybrid two") in a file whose
// cross-reference tables name cross-reference streams (/XRefStm) for the
// objects kept in object streams, updated in place once: page 1 and its text
// written anew ("Hybrid one, updated"), with a section of the same kind that
// names the first as /Prev.
bool makeHybridUpdatedPdf(const QString& path);

// Rewrites the file at `path` linearized.
bool linearize(const QString& path);

// One 300 x 200 page ("Form page") with an interactive form:
// - a radio group "veg" whose /Fields entry lists its two widgets rather
//   than the group;
// - a text field "note" whose widget is on the page but missing from /Fields;
// - a text field "name" listed as usual;
// - a screen annotation and a link, each naming the page as its /P (as does
//   every widget).
bool makeFormPdf(const QString& path);

// One 300 x 200 page ("Signed page") whose only field is a signature field,
// its widget on the page (hidden: an empty /Rect), /SigFlags 3.
bool makeSignatureFieldPdf(const QString& path);

// Nine 300 x 200 pages ("Joined A page 1" ... "Joined C page 3") of three
// documents joined into one as `qpdf --empty --pages` joins files: a plain
// cross-reference table, no object streams. The pages of the second
// document are drawn by two content streams each. With `oddContents`, as
// some real files have it, "Joined C page 2" lists a dictionary and a number
// among its content streams and "Joined C page 3" names a dictionary as its
// content: readers pass over what is no stream (poppler draws no such page).
bool makeJoinedPdf(const QString& path, bool oddContents = false);

// How makeStrayNamesPdf writes its pages.
enum class StrayNamesIn {
    Pages,              // at offsets, under a page tree written plainly
    ParsedPages,        // the same, the tree's /Kids an array object of its own
    PackedParsedPages,  // the same, the pages in an object stream
};

// Two 300 x 200 pages ("Stray page 1", "Stray page 2") whose /Resources
// hold names written as some writers write them, a "#" left unescaped: the
// /Font resources name the page's font under `name` besides /F1, and
// /Properties hold a dictionary under `name` followed by "Mark". The pages
// draw with /F1.
bool makeStrayNamesPdf(const QString& path, const std::string& name, StrayNamesIn where);

// One page of `links` tagged link annotations, every object but the streams
// in one object stream whose /Length is an object of its own
// (link_heavy_pdf.h); `lengthPacked`: the page's content deflated, its
// /Length a number packed in that stream among the links.
bool makeLinkIndexPdf(const QString& path, int links, bool lengthPacked = false);

}  // namespace pdf_fixtures
