#pragma once

// What qpdf's warnings on reading an import file say of it: whether any
// marks a repair (what qpdf read is then not the file as it stands, and an
// output carrying the file's bytes would not be what was read), or each
// only tells of a name some readers take otherwise, read as it is written.

#include "engine/file_layout.h"  // first: it sets up the qpdf headers
#include "engine/object_extent.h"

#include <qpdf/QPDFExc.hh>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether the name starting at `at` of `text` is read as it is written:
// every "#" in it stands alone, without two hex digits after it, so its
// value is its bytes. (Such a name is what qpdf warns of as a "stray #":
// some writers put "#" in names without escaping it.)
bool nameReadAsWritten(std::string_view text, size_t at);

// Whether `warning` marks nothing repaired: a name with a stray "#" read as
// it is written, where `text` holds what its position counts in from
// `textStart` on.
bool repairsNothing(const QPDFExc& warning, std::string_view text, qint64 textStart = 0);

// Whether each of `warnings`, given while qpdf read the file it knows as
// `inputName` (open as `file`), marks nothing repaired: its position counts
// in the file, or in one of its object streams where `layout` is known.
// Anything else counts as a repair.
bool noneRepairs(const std::vector<QPDFExc>& warnings, const std::string& inputName, FileWindow& file,
                 const FileLayout* layout);

}  // namespace engine
