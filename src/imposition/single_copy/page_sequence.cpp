#include "imposition/single_copy/page_sequence.h"

#include "shared/bounded_number.h"

#include <cmath>

namespace single_copy_writer {

PageSequence initial_sequence(int in_page_count) {
    PageSequence s(std::max(in_page_count, 0));
    for (int i = 0; i < int(s.size()); ++i) s[i] = i + 1;
    return s;
}

int missing_entries(long long page_total, int cells, int sides) {
    const long long sheet = static_cast<long long>(cells) * sides;
    const long long rem = page_total % sheet;
    return rem == 0 ? 0 : int(sheet - rem);
}

FillRule fill_rule(bool repeat, bool page_wise) {
    if (!repeat) return FillRule::blank;
    return page_wise ? FillRule::page_wise : FillRule::repeat;
}

std::optional<QString> fill_last_sheet(PageSequence& sequence, int in_page_count, int cells, int sides,
                                       FillRule rule) {
    const int missing = missing_entries(static_cast<long long>(sequence.size()), cells, sides);
    if (missing == 0) return std::nullopt;

    switch (rule) {
        case FillRule::blank:
            sequence.insert(sequence.end(), missing, 0);
            return std::nullopt;
        case FillRule::repeat: {
            int next_page = 1;
            for (int i = 0; i < missing; ++i) {
                sequence.push_back(next_page);
                if (++next_page > in_page_count) next_page = 1;
            }
            return std::nullopt;
        }
        case FillRule::page_wise:
            break;
    }

    // Page-wise: as many copies of each page (or duplex pair) as one sheet
    // holds for all pages, the last page (or pair) filling what is left.
    const int sheet_slots = cells * sides;
    const int copies = Module1::bounded_int(double(sheet_slots) / 2 / (double(sequence.size()) / 2), 0);
    if (copies < 1) {
        // Without a copy per page the sheet could never be filled.
        return QStringLiteral("Page wise filling needs a sheet with room for every page: %1 pages, %2 cells.")
            .arg(in_page_count)
            .arg(sheet_slots);
    }
    // A duplex partner past the end of the input stays blank.
    auto page = [in_page_count](int p) { return p <= in_page_count ? p : 0; };
    sequence.clear();
    int next_page = 1;
    int remaining = sheet_slots;
    while (remaining > 0) {
        for (int copy = 0; copy < copies && remaining > 0; ++copy) {
            sequence.push_back(page(next_page));
            --remaining;
            if (sides == 2) {
                sequence.push_back(page(next_page + 1));
                --remaining;
            }
        }
        next_page += sides;
        if (next_page > in_page_count) next_page -= sides;
    }
    return std::nullopt;
}

}  // namespace single_copy_writer
