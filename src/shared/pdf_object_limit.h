#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>

// The most objects a PDF file may hold and still open in the readers it is
// made for: many take no object number past 2^23 - 1. A run whose output
// would pass it could never be opened, however long it ran, so a module
// refuses such a count before any file is begun. Each module works out its
// largest count from the objects a page takes in its output, next to where
// it refuses.
namespace pdf_object_limit {

constexpr std::int64_t kMostObjects = 8'388'607;

// The most pages an output may have whose every page takes `per_page`
// objects of its own beside `fixed` objects for the whole file.
constexpr std::int64_t largest_page_count(std::int64_t fixed, std::int64_t per_page) {
    return per_page < 1 || fixed >= kMostObjects ? 0 : (kMostObjects - fixed) / per_page;
}

// The refusal of a count past `largest`, naming its field: "<field> must be
// <largest> or less."
inline QString count_refusal(const QString& field, std::int64_t largest) {
    return QStringLiteral("%1 must be %2 or less.").arg(field).arg(std::max<std::int64_t>(largest, 0));
}

}  // namespace pdf_object_limit
