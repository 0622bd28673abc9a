/*
 * Turns a page sequence into sheet sides in output order, and plans how those sides group into
 * stacks. build_sheet_list walks either whole sheets in reading order or the stacks held in
 * order.stacks in cut-and-stack order. For each side it calls side_of, which fills the side from a
 * first entry and a step.
 */
#include "imposition/single_copy/sheet_list.h"

namespace single_copy_writer {

StackPlan plan_stacks(int side_count, std::optional<int> pages_per_stack) {
    StackPlan plan;
    // For example, 10 sides with a stack size of 4 give stack_sides 4, then 2 full stacks and a
    // rest of 2, so 3 stacks in all.
    plan.stack_sides = (pages_per_stack && *pages_per_stack >= 1) ? *pages_per_stack : side_count;
    if (plan.stack_sides < 1) return plan;  // no sides at all
    plan.stack_count = side_count / plan.stack_sides;
    plan.stack_rest = side_count % plan.stack_sides;
    if (plan.stack_rest > 0) ++plan.stack_count;
    return plan;
}

namespace {

// One side whose cell (r, c), counted from 0, takes entry `first` + the
// step times the cell's position; a back counts the positions of each row
// from the right.
SheetSide side_of(const PageSequence& sequence, const SheetOrder& order, long long first, long long step,
                  bool back) {
    SheetSide side;
    side.reserve(static_cast<size_t>(order.ocol) * order.orow);
    for (int r = 0; r < order.orow; ++r) {
        for (int c = 0; c < order.ocol; ++c) {
            const long long position =
                static_cast<long long>(r) * order.ocol + (back ? order.ocol - 1 - c : c);
            // Entries count from 1. With duplex, 2 columns and 1 row, the front takes first 1 with
            // step 2, giving 1 and 3. The back takes first 2, mirrored, giving 4 then 2, so each
            // page lies behind its predecessor.
            side.push_back(sequence[static_cast<size_t>(first + step * position - 1)]);
        }
    }
    return side;
}

}  // namespace

SheetList build_sheet_list(const PageSequence& sequence, const SheetOrder& order) {
    SheetList list;
    const long long cells = static_cast<long long>(order.ocol) * order.orow;
    const int sides = order.duplex ? 2 : 1;
    if (cells <= 0) return list;
    // Only whole sides are kept; any entries beyond the last full side are dropped.
    const long long side_count = static_cast<long long>(sequence.size()) / cells;

    if (!order.cut_stack) {
        const long long sheet_count = side_count / sides;
        list.reserve(static_cast<size_t>(side_count));
        for (long long s = 0; s < sheet_count; ++s) {
            const long long base = s * cells * sides;
            list.push_back(side_of(sequence, order, base + 1, sides, false));
            if (order.duplex) list.push_back(side_of(sequence, order, base + 2, 2, true));
        }
        return list;
    }

    const StackPlan& plan = order.stacks;
    list.reserve(static_cast<size_t>(side_count));
    for (int t = 1; t <= plan.stack_count; ++t) {
        const long long base = static_cast<long long>(t - 1) * plan.stack_sides * cells;
        // With 2 cells and one stack of 3 sides, the sides take first entries 1, 2 and 3 with step
        // 3. Position 0 therefore gets 1, 2, 3 down the stack, and the back holds it in the
        // mirrored column.
        const int height =
            (t == plan.stack_count && plan.stack_rest > 0) ? plan.stack_rest : plan.stack_sides;
        for (int v = 1; v <= height; ++v) {
            const bool back = order.duplex && v % 2 == 0;
            list.push_back(side_of(sequence, order, base + v, height, back));
        }
    }
    return list;
}

}  // namespace single_copy_writer
