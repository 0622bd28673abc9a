#pragma once

// How a file's form fields hang together, as a page drawer that builds the
// form sees it. A drawer builds a field once for every way it is reached
// from the form's field list: a field that two fields both list as a kid,
// at each of a few levels, is built twice, four, eight... times over, and a
// file of a few dozen such fields is not drawn in a lifetime.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>

struct ImportSource;

namespace engine {

// Whether the catalog has a form with fields.
bool hasFormFields(QPDF& pdf);

// Whether every field and widget of the import file's form is reached once
// only from the form's field list, down the fields' kids: true for a form
// that is a tree, and for no form at all. The fields are read straight from
// the file where they are written plainly, so that a form of thousands of
// fields leaves none of them parsed behind.
bool formIsATree(ImportSource& src);

}  // namespace engine
