#pragma once

#include "imposition/single_copy/page_sequence.h"

#include <optional>
#include <vector>

namespace single_copy_writer {

// One sheet side: the page number of every cell, bottom row first, each row
// from the left (item k is row k / ocol + 1, column k % ocol + 1); 0 leaves
// the cell empty.
using SheetSide = std::vector<int>;
// Every output page of a job, in output order.
using SheetList = std::vector<SheetSide>;

// How the sheet sides of a cut-and-stack job group into stacks.
struct StackPlan {
    int stack_sides = 0;  // sides of a full stack
    int stack_count = 0;  // stacks, the shorter last one included
    int stack_rest = 0;   // sides of the shorter last stack (0 when all are full)
};

// `pages_per_stack` is the typed stack size; empty, or a value below 1,
// means one stack of all `side_count` sides.
StackPlan plan_stacks(int side_count, std::optional<int> pages_per_stack);

struct SheetOrder {
    int ocol = 1;
    int orow = 1;
    bool duplex = false;
    bool cut_stack = false;
    StackPlan stacks;  // read only with cut_stack
};

// The sheet list of a page sequence whose length is a whole multiple of
// cells x sides. Reading order fills each side in sequence; cut-and-stack
// order gives every cell position a run of consecutive entries through a
// stack, so that cutting the stack and laying the piles in turn gives the
// sequence. With duplex a back holds the entries that follow its front's,
// each row mirrored so that every page lies behind its predecessor.
SheetList build_sheet_list(const PageSequence& sequence, const SheetOrder& order);

}  // namespace single_copy_writer
