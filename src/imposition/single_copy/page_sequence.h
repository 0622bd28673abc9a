#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace single_copy_writer {

// The page sequence of a job: the input page number of every entry, in laying
// order (0 for a blank entry). Entry 1 is element 0.
using PageSequence = std::vector<int>;

// The input's pages in order: 1 .. in_page_count.
PageSequence initial_sequence(int in_page_count);

// How many entries the last sheet lacks: 0 when `page_total` fills whole
// sheets of `cells` x `sides` cells.
int missing_entries(long long page_total, int cells, int sides);

// How the last sheet is filled when pages are missing.
enum class FillRule {
    blank,      // blank entries (after the operator agreed)
    repeat,     // the job again from page 1
    page_wise,  // one sheet of each page repeated in turn
};

FillRule fill_rule(bool repeat, bool page_wise);

// Fills `sequence` up to whole sheets by `rule` (nothing when no entry is
// missing). Page-wise filling rebuilds the sequence as one sheet of copies;
// with duplex and an odd page count, the pair partner past the last page is a
// blank entry. Answers the message when page-wise filling cannot work (more
// pages than the sheet has cells on both sides).
std::optional<QString> fill_last_sheet(PageSequence& sequence, int in_page_count, int cells, int sides,
                                       FillRule rule);

}  // namespace single_copy_writer
