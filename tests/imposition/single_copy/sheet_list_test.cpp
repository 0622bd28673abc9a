// The page order of single-copy jobs: filling the last sheet, grouping into
// stacks and the sheet list, checked together on the cases an operator meets.
#include "imposition/single_copy/sheet_list.h"
#include "imposition/single_copy/page_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace single_copy_writer;

namespace {

// One row of the order table: input page count, a grid of ocol columns by orow rows, duplex and
// cut-and-stack switches, the optional stack size in sides, the rule for filling the last sheet,
// and the expected sheet list, one vector of cell entries per printed side with 0 for a blank
// cell.
struct OrderCase {
    std::string name;
    int pages;  // input page count
    int ocol, orow;
    bool duplex;
    bool cut_stack;
    // Empty, 0 and negative sizes all come out as a single stack, as the table rows and the stack
    // plan test show.
    std::optional<int> pages_per_stack;
    FillRule rule;
    SheetList expected;
};

// Google Test calls PrintTo to show a parameter in failure output, so a failing row is reported by
// its name instead of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// Runs the steps in the order they need. The sequence is first grown to whole sheets. Only then is
// the side count a whole number for plan_stacks, and only then is the sheet list built.
SheetList order_of(const OrderCase& c) {
    PageSequence sequence = initial_sequence(c.pages);
    const int sides = c.duplex ? 2 : 1;
    // A value here is a refusal message, and no row of the table may be refused. For a duplex row
    // the fill counts two sides per sheet, so 7 pages on a 2-cell grid grow to 8 entries.
    EXPECT_FALSE(fill_last_sheet(sequence, c.pages, c.ocol * c.orow, sides, c.rule).has_value());
    SheetOrder order;
    order.ocol = c.ocol;
    order.orow = c.orow;
    order.duplex = c.duplex;
    order.cut_stack = c.cut_stack;
    // Entries per side divide the filled sequence exactly: 12 entries on a 3 x 2 grid give 2
    // sides, duplex or not.
    const int side_count = static_cast<int>(sequence.size()) / (c.ocol * c.orow);
    order.stacks = plan_stacks(side_count, c.pages_per_stack);
    return build_sheet_list(sequence, order);
}

const FillRule blank = FillRule::blank;

// In cut_stack_2x1_one_stack, 8 pages on 2 cells make 4 sides in one stack. Cutting it leaves cell
// 0 as a pile of 1-4 and cell 1 as 5-8, so the sheets read {1,5} to {4,8}. In reading_2x1_duplex
// the back of {1,3} is {4,2}, because each back entry stands in the mirrored cell.
const std::vector<OrderCase> kCases = {
    {"reading_2x1", 8, 2, 1, false, false, {}, blank, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
    {"cut_stack_2x1_one_stack", 8, 2, 1, false, true, {}, blank, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
    {"cut_stack_size_0_is_one_stack", 8, 2, 1, false, true, 0, blank, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
    {"cut_stack_negative_size_is_one_stack",
     8,
     2,
     1,
     false,
     true,
     -3,
     blank,
     {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
    {"reading_2x1_duplex", 8, 2, 1, true, false, {}, blank, {{1, 3}, {4, 2}, {5, 7}, {8, 6}}},
    {"cut_stack_2x1_duplex", 8, 2, 1, true, true, {}, blank, {{1, 5}, {6, 2}, {3, 7}, {8, 4}}},
    {"reading_3x2_duplex", 12, 3, 2, true, false, {}, blank, {{1, 3, 5, 7, 9, 11}, {6, 4, 2, 12, 10, 8}}},
    {"reading_3x2", 12, 3, 2, false, false, {}, blank, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
    {"cut_stack_3x2_two_stacks_of_2",
     24,
     3,
     2,
     false,
     true,
     2,
     blank,
     {{1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}, {13, 15, 17, 19, 21, 23}, {14, 16, 18, 20, 22, 24}}},
    {"cut_stack_shorter_last_stack",
     10,
     2,
     1,
     false,
     true,
     2,
     blank,
     {{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 10}}},
    {"stack_larger_than_job", 6, 2, 1, false, true, 10, blank, {{1, 4}, {2, 5}, {3, 6}}},
    // Stacks of three duplex sides: the fourth output page starts stack 2
    // with a front again (the writer refuses such jobs; the order stands).
    {"cut_stack_duplex_odd_stack",
     12,
     2,
     1,
     true,
     true,
     3,
     blank,
     {{1, 4}, {5, 2}, {3, 6}, {7, 10}, {11, 8}, {9, 12}}},
    {"blank_padding_top_row_empty",
     10,
     2,
     2,
     false,
     false,
     {},
     blank,
     {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 0, 0}}},
    {"blank_padding_duplex", 7, 2, 1, true, false, {}, blank, {{1, 3}, {4, 2}, {5, 7}, {0, 6}}},
    {"blank_padding_cut_stack", 3, 2, 1, false, true, {}, blank, {{1, 3}, {2, 0}}},
    {"repeat_from_page_1",
     10,
     2,
     2,
     false,
     false,
     {},
     FillRule::repeat,
     {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}}},
    {"repeat_wraps_more_than_once", 1, 3, 1, false, false, {}, FillRule::repeat, {{1, 1, 1}}},
    {"page_wise", 3, 4, 2, false, false, {}, FillRule::page_wise, {{1, 1, 2, 2, 3, 3, 3, 3}}},
    {"page_wise_duplex", 4, 2, 2, true, false, {}, FillRule::page_wise, {{1, 1, 3, 3}, {2, 2, 4, 4}}},
    // The partner of page 3 would be page 4, which the input lacks: blank.
    {"page_wise_duplex_odd_pages", 3, 2, 1, true, false, {}, FillRule::page_wise, {{1, 3}, {0, 2}}},
    {"page_wise_full_sheet_untouched", 4, 2, 2, false, false, {}, FillRule::page_wise, {{1, 2, 3, 4}}},
};

// TEST_P needs a fixture derived from TestWithParam; this one adds nothing.
class SingleCopyOrderTable : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SingleCopyOrderTable, SheetListMatches) { EXPECT_EQ(order_of(GetParam()), GetParam().expected); }

// The name generator turns each row's name into its test name, so names must stay unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SingleCopyOrderTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Cutting a cut-and-stack job's sheets into cells and laying the piles one
// after the other must give the pages in order, for any grid and stack size.
TEST(SingleCopySheetOrder, CutStackPilesComeOutInSequence) {
    // Every job here fills exactly 7 single-sided sheets. Stack sizes 1, 2, 4, 5 and 100 cover
    // even stacks, a shorter last stack (7 = 5 + 2) and a stack larger than the job.
    for (int ocol : {1, 2, 3}) {
        for (int orow : {1, 2}) {
            for (int pps : {1, 2, 4, 5, 100}) {
                const int cells = ocol * orow;
                const int pages = cells * 7;
                PageSequence sequence = initial_sequence(pages);
                // Aggregate order: ocol, orow, duplex off, cut-and-stack on, then the stack plan.
                SheetOrder order{ocol, orow, false, true, plan_stacks(7, pps)};
                const SheetList list = build_sheet_list(sequence, order);
                ASSERT_EQ(list.size(), 7u);
                std::vector<int> piles;
                size_t first = 0;
                for (int t = 0; t < order.stacks.stack_count; ++t) {
                    // Only the last stack can be shorter, and only when stack_rest is positive.
                    // With stacks of 4 over 7 sides the heights are 4 then 3.
                    const int height = (t == order.stacks.stack_count - 1 && order.stacks.stack_rest > 0)
                                           ? order.stacks.stack_rest
                                           : order.stacks.stack_sides;
                    for (int cell = 0; cell < cells; ++cell)
                        for (int v = 0; v < height; ++v) piles.push_back(list[first + v][cell]);
                    first += height;
                }
                EXPECT_EQ(piles, sequence) << ocol << "x" << orow << " stacks of " << pps;
            }
        }
    }
}

// With duplex each back cell holds the entry that follows the front cell it
// lies behind once the sheet is turned over its vertical axis.
TEST(SingleCopySheetOrder, DuplexBackLiesBehindItsFront) {
    // Reading order and cut-and-stack order must both keep the same front/back relation.
    for (bool cut_stack : {false, true}) {
        const int ocol = 3, orow = 2, pages = 48;
        PageSequence sequence = initial_sequence(pages);
        // 48 pages on 6 cells make 8 sides, planned in stacks of 4 sides.
        SheetOrder order{ocol, orow, true, cut_stack, plan_stacks(pages / 6, 4)};
        const SheetList list = build_sheet_list(sequence, order);
        ASSERT_EQ(list.size(), 8u);
        // Sides come in pairs: the even index is the front, the next one the back of the same
        // sheet.
        for (size_t s = 0; s < list.size(); s += 2) {
            for (int r = 0; r < orow; ++r)
                for (int c = 0; c < ocol; ++c)
                    EXPECT_EQ(list[s + 1][r * ocol + (ocol - 1 - c)], list[s][r * ocol + c] + 1);
        }
    }
}

// Each expected plan reads as stack_sides, stack_count, stack_rest. 10 sides in stacks of 4 give 3
// stacks with 2 in the last. A size beyond the job (3 sides, size 7) keeps the size, with one
// stack and a rest of 3.
TEST(SingleCopyStackPlan, CountsStacksAndTheShorterLast) {
    struct Case {
        int sides;
        std::optional<int> size;
        StackPlan expected;
    };
    for (const Case& c : std::vector<Case>{{10, 4, {4, 3, 2}},
                                           {10, {}, {10, 1, 0}},
                                           {10, 0, {10, 1, 0}},
                                           {10, -4, {10, 1, 0}},
                                           {8, 4, {4, 2, 0}},
                                           {3, 1, {1, 3, 0}},
                                           {3, 7, {7, 1, 3}}}) {
        const StackPlan plan = plan_stacks(c.sides, c.size);
        EXPECT_EQ(plan.stack_sides, c.expected.stack_sides) << c.sides;
        EXPECT_EQ(plan.stack_count, c.expected.stack_count) << c.sides;
        EXPECT_EQ(plan.stack_rest, c.expected.stack_rest) << c.sides;
    }
}

// Entries needed to reach whole sheets. For 10 pages on 4 cells single-sided, the next whole sheet
// ends at 12, so 2 are missing. Duplex, a sheet holds 8 and 10 reach 16, so 6 are missing. An
// exact fit needs none.
TEST(SingleCopyFillLastSheet, MissingEntriesCountWholeSheets) {
    EXPECT_EQ(missing_entries(10, 4, 1), 2);
    EXPECT_EQ(missing_entries(10, 4, 2), 6);
    EXPECT_EQ(missing_entries(8, 4, 1), 0);
    EXPECT_EQ(missing_entries(1, 1, 1), 0);
}

TEST(SingleCopyFillLastSheet, BlankAndRepeatGrowToWholeSheets) {
    PageSequence padded = initial_sequence(10);
    // A disengaged optional means the fill was accepted.
    ASSERT_FALSE(fill_last_sheet(padded, 10, 4, 2, FillRule::blank));
    EXPECT_EQ(padded.size(), 16u);
    // The 6 added entries are all 0, the blank marker.
    EXPECT_EQ(std::vector<int>(padded.begin() + 10, padded.end()), std::vector<int>(6, 0));

    // A job that already fills whole sheets is left as it was.
    PageSequence full = initial_sequence(8);
    ASSERT_FALSE(fill_last_sheet(full, 8, 4, 1, FillRule::blank));
    EXPECT_EQ(full, initial_sequence(8));
}

// More pages than one sheet holds on both sides leaves page-wise filling no
// copy to make: refused instead of looping for ever.
TEST(SingleCopyFillLastSheet, PageWiseRefusesMorePagesThanCells) {
    // 9 pages against 4 cells single-sided: refused, with the page count in the message and the
    // sequence unchanged.
    PageSequence sequence = initial_sequence(9);
    const auto refused = fill_last_sheet(sequence, 9, 4, 1, FillRule::page_wise);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("9 pages")));
    EXPECT_EQ(sequence, initial_sequence(9));

    PageSequence duplex = initial_sequence(5);
    // Duplex counts both sides: 5 pages exceed 2 cells times 2 sides, so this is refused too.
    EXPECT_TRUE(fill_last_sheet(duplex, 5, 2, 2, FillRule::page_wise).has_value());
}

}  // namespace
