#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The page order of a blank-pages output, worked out from the form's numbers
// and the input's page count before anything is written. Keeping it apart from
// the engine lets the order be checked on its own and lets the writer refuse a
// bad interval before it creates any file.
namespace blank_order {

// The numbers the blank-pages form holds, each the number value of its field.
struct Counts {
    double fblanks = 0;  // blank pages at the beginning
    double lblanks = 0;  // blank pages at the end
    double ablanks = 0;  // blank pages after each listed page
    double vblanks = 0;  // blank pages after every group of `vpage` pages
    double vpage = 0;    // the number of input pages in such a group
};

// A count loop "from 1 to v" makes as many passes as the whole part of v when
// v is above 0, and none otherwise. Clamped so a typed 1e30 cannot overflow.
std::int64_t passes(double v);

// True when the interval test lets an input of `page_count` pages through:
// `vpage` of 0 or less, or a whole part of 0, always passes; otherwise the
// whole part must divide the page count.
bool interval_fits(double vpage, int page_count);

// True when the interval insertion would have a group of no pages: `vblanks`
// is set but `vpage`'s whole part is below 1, so the run could never advance.
bool interval_too_small(const Counts& counts);

enum class StepKind {
    blanks,      // `count` blank pages of the blank-page size
    input_page,  // input page `page`, unscaled
    whole_file,  // every input page in order, from output page `page` on
};

struct Step {
    StepKind kind;
    std::int64_t count = 0;  // blanks: how many
    int page = 0;            // input_page: the input page; whole_file: the destination page
    bool operator==(const Step&) const = default;
};

// The steps that build the output of an input of `page_count` pages.
// `expanded_after` is the page list of the listed-page row expanded for
// `page_count` (",1,3," style); a page is listed when "," + page + "," occurs
// in it. Runs of blank pages come as one step. The caller has refused an
// interval that is too small; a whole-file destination below 1 is taken as 1.
std::vector<Step> plan(const Counts& counts, int page_count, const QString& expanded_after);

}  // namespace blank_order
