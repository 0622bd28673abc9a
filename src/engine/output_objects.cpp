// What an output holds, counted as the writers write it
// (output_objects.h), and what an import file brings to it.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include "engine/output_objects.h"

#include <algorithm>

namespace output_objects {

std::int64_t perPage(const DrawnPage& page) {
    const std::int64_t made = std::max<std::int64_t>(page.madeObjects, 0);
    const bool resources = page.ownResources || made > 0;
    return 1 + std::int64_t(page.ownContent) + std::int64_t(page.ownBox) + std::int64_t(resources) + made;
}

}  // namespace output_objects

namespace engine {

// Whether the output carries the file's objects as they stand (keeping or
// renumbering them) or copies those its pages use, it holds no more of them
// than the file's cross-reference numbers. Beside them it makes, for each
// page it takes, a dictionary or form of its own and a list of the page's
// annotations; for the file, the nodes of its named destinations' tree and
// the list of its form's fields.
std::int64_t importObjects(ImportSource& src) {
    constexpr std::int64_t kPerPage = 2, kFieldList = 1;
    const std::int64_t own = std::max(crossReferenceSize(*src.pdf) - 1, 0);
    return own + kPerPage * std::int64_t(src.pages.size()) + destinationTreeObjects(src) + kFieldList;
}

}  // namespace engine
