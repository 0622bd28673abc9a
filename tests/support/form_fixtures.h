#pragma once

// Small PDF files whose form fields a page drawer finds hard: made on the
// spot for tests. Every page is 200 x 200 pt with a red 40 pt square in its
// lower-left corner. The functions return false when the file could not be
// written.

#include <QString>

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

}  // namespace form_fixtures
