#include "blank/blank_page_order.h"

#include "shared/bounded_number.h"

#include <cmath>
#include <limits>

namespace blank_order {
namespace {

// Far above any page count a PDF can hold, far below overflow.
constexpr std::int64_t kMaxPasses = std::int64_t{1} << 40;

std::int64_t whole_part(double v) { return Module1::bounded_whole(v, -kMaxPasses, kMaxPasses); }

void add_blanks(std::vector<Step>& steps, double count) {
    const std::int64_t n = passes(count);
    if (n > 0) steps.push_back({StepKind::blanks, n, 0});
}

void add_page(std::vector<Step>& steps, int page) { steps.push_back({StepKind::input_page, 0, page}); }

}  // namespace

std::int64_t passes(double v) { return v > 0 ? whole_part(v) : 0; }

bool interval_fits(double vpage, int page_count) {
    if (!(vpage > 0)) return true;
    const std::int64_t d = whole_part(vpage);
    if (d == 0) return true;
    return page_count % d == 0;
}

bool interval_too_small(const Counts& counts) { return counts.vblanks > 0 && whole_part(counts.vpage) < 1; }

std::vector<Step> plan(const Counts& counts, int page_count, const QString& expanded_after) {
    std::vector<Step> steps;
    add_blanks(steps, counts.fblanks);

    if (counts.ablanks > 0) {
        for (int j = 1; j <= page_count; ++j) {
            add_page(steps, j);
            if (expanded_after.contains(QStringLiteral(",%1,").arg(j))) add_blanks(steps, counts.ablanks);
        }
    } else if (counts.vblanks > 0) {
        const std::int64_t group = whole_part(counts.vpage);
        int j = 1;
        // The interval test has made the group size divide the page count; the
        // bound inside the group only keeps a planning mistake from asking for
        // pages the input does not have.
        while (group >= 1 && j <= page_count) {
            for (std::int64_t k = 0; k < group && j <= page_count; ++k) add_page(steps, j++);
            add_blanks(steps, counts.vblanks);
        }
    } else {
        const int first = Module1::bounded_int(counts.fblanks + 1, 1);
        steps.push_back({StepKind::whole_file, 0, first});
    }

    add_blanks(steps, counts.lblanks);
    return steps;
}

}  // namespace blank_order
