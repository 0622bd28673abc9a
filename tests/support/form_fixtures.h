#pragma once

// Small PDF files whose form fields a page drawer finds hard: made on the
// spot for tests. Every page is 200 x 200 pt with a red 40 pt square in its
// lower-left corner. The functions return false when the file could not be
// written.

#include <QString>

#include <string>

namespace form_fixtures {

// One more widget than poppler takes on a page: it refuses the page as
// damaged, and with it every page after it.
inline constexpr int kCrowdedWidgets = 10001;

// `before` pages, then a page carrying `widgets` text fields each listed in
// the form's field list, then `after` pages.
bool makeCrowdedFormPdf(const QString& path, int before, int widgets, int after);

// One page whose one widget, drawn as a blue square over the middle of the
// page, the form reaches 2^depth ways: a chain of unnamed fields, each
// listing the next twice as its kids.
bool makeTangledFormPdf(const QString& path, int depth);

// Three pages; the third carries a text field filled with "salad" at
// kSaladRect, drawn by no appearance of its own: a reader draws it from its
// value, in the font the form's /DA names from the form's /DR. The
// form's /Fields is the name /potato, not a list, so the fields are found
// only from the widget on the page. `fieldsEntry` replaces /potato.
inline constexpr double kSaladRect[4] = {20, 120, 180, 150};
bool makeUnlistedFormPdf(const QString& path, const std::string& fieldsEntry = "/potato");

// One page, 300 x 200 pt, with one text field, written by hand as PDF text
// the way some writers lay it out and qpdf would not: the field's /T token
// as written (a hex string, escapes and octal codes), `generation` as its
// object's generation, `inside` written into the field's dictionary before
// its /T (a comment, say), and `updatedTitle`, where given, the /T an
// incremental update appended to the file gives the field in place of the
// first.
struct HandWrittenField {
    std::string title = "(name)";
    int generation = 0;
    std::string inside;
    std::string updatedTitle;
};
bool makeHandWrittenFieldPdf(const QString& path, const HandWrittenField& field);

}  // namespace form_fixtures
