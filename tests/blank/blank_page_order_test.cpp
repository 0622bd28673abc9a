/*
 * Checks the blank_order planner, which turns a Counts, a page count and a comma-wrapped list of
 * pages into steps: runs of blank pages, single input pages, or one import of the whole file.
 * order_text flattens those steps into the string an operator would read, and a table of cases
 * compares that string for each setting. Separate tests pin down where the whole-file step lands,
 * that a huge blank run stays one step, and the helpers interval_fits, interval_too_small and
 * passes.
 */
#include "blank/blank_page_order.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using blank_order::Counts;
using blank_order::StepKind;

// The order an operator would read off the output: "B" for a blank page, the
// input page number otherwise; a whole-file import lists every input page.
QString order_text(const Counts& counts, int page_count, const QString& expanded_after) {
    QStringList out;
    // plan is called once per string. Each step is expanded in the order given, so the string
    // shows the output's order exactly.
    for (const auto& step : blank_order::plan(counts, page_count, expanded_after)) {
        switch (step.kind) {
            case StepKind::blanks:
                // A blank run is a single step that carries its count, so it is expanded here into
                // one "B" per page.
                for (std::int64_t i = 0; i < step.count; ++i) out << "B";
                break;
            case StepKind::input_page:
                out << QString::number(step.page);
                break;
            case StepKind::whole_file:
                // The whole-file step's own page field is ignored here. It expands to every input
                // page from 1 to page_count, so it always needs the page count passed in.
                for (int p = 1; p <= page_count; ++p) out << QString::number(p);
                break;
        }
    }
    return out.join(' ');
}

// In counts, the table's numbers go leading blanks, trailing blanks, blanks after each listed
// page, blanks per interval, then pages per interval. expanded_after wraps each listed page in
// commas, as in ",1,3,".
struct OrderCase {
    const char* name;
    Counts counts;
    int pages;
    const char* expanded_after;
    const char* expected;
};

// Gives gtest the case name to print instead of the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// Worked case "leading_and_even": 1 leading blank, then 2 blanks after pages 2 and 4 of 5, which
// gives "B 1 2 B B 3 4 B B 5". Fractions count by their whole part (1.7 gives one blank), listed
// pages past the count are dropped, and ",02," matches no page.
const OrderCase kOrders[] = {
    {"start_and_end", {2, 1, 0, 0, 0}, 3, "", "B B 1 2 3 B"},
    {"after_listed", {0, 0, 1, 0, 0}, 4, ",1,3,", "1 B 2 3 B 4"},
    {"leading_and_even", {1, 0, 2, 0, 0}, 5, ",2,4,", "B 1 2 B B 3 4 B B 5"},
    {"empty_list_with_end", {0, 1, 1, 0, 0}, 3, "", "1 2 3 B"},
    {"every_two", {0, 0, 0, 1, 2}, 6, "", "1 2 B 3 4 B 5 6 B"},
    {"two_after_every_three", {0, 0, 0, 2, 3}, 3, "", "1 2 3 B B"},
    {"fraction_leading", {1.7, 0, 0, 0, 0}, 2, "", "B 1 2"},
    {"listed_past_count_ignored", {0, 0, 1, 0, 0}, 4, ",2,9,", "1 2 B 3 4"},
    {"listed_twice_once", {0, 0, 1, 0, 0}, 3, ",2,2,", "1 2 B 3"},
    {"leading_zero_item_selects_nothing", {0, 0, 1, 0, 0}, 3, ",02,", "1 2 3"},
    {"fraction_group_takes_whole_part", {0, 0, 0, 1, 2.5}, 6, "", "1 2 B 3 4 B 5 6 B"},
    {"below_one_counts_none", {0.5, 0.9, 0, 0, 0}, 2, "", "1 2"},
    {"negative_leading", {-3, 0, 0, 0, 0}, 2, "", "1 2"},
    {"nothing_set", {0, 0, 0, 0, 0}, 3, "", "1 2 3"},
};

class BlankOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BlankOrder, GivesThePageOrder) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(order_text(c.counts, c.pages, c.expanded_after), QString(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, BlankOrder, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole-file step comes last, and its page is the whole part of the leading blanks plus one,
// never below 1. For example, 1.7 gives 2, while 0.5, -0.5 and -5 give 1.
TEST(BlankOrderSteps, WholeFileDestinationFollowsTheLeadingBlanks) {
    struct {
        double fblanks;
        int destination;
    } cases[] = {{0, 1}, {2, 3}, {1.7, 2}, {0.5, 1}, {-0.5, 1}, {-5, 1}};
    for (const auto& c : cases) {
        Counts counts;
        counts.fblanks = c.fblanks;
        const auto steps = blank_order::plan(counts, 4, "");
        ASSERT_FALSE(steps.empty());
        const auto& whole = steps.back();
        EXPECT_EQ(whole.kind, StepKind::whole_file) << c.fblanks;
        EXPECT_EQ(whole.page, c.destination) << c.fblanks;
    }
}

TEST(BlankOrderSteps, BlankRunsAreOneStep) {
    Counts counts;
    // A million-million blanks must stay one counted step, so that the plan holds just that step
    // and the whole-file step.
    counts.fblanks = 1e12;  // absurd, but must not build a vector of that size
    const auto steps = blank_order::plan(counts, 1, "");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, StepKind::blanks);
    EXPECT_EQ(steps[0].count, 1000000000000);
}

TEST(BlankOrderInterval, TestsTheWholePartAgainstThePageCount) {
    struct {
        double vpage;
        int pages;
        bool fits;
    } cases[] = {
        {4, 6, false}, {2.5, 5, false}, {2.5, 6, true}, {3, 9, true}, {0, 7, true},
        {-2, 7, true}, {0.5, 7, true},  {1, 7, true},   {7, 7, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blank_order::interval_fits(c.vpage, c.pages), c.fits) << c.vpage << " " << c.pages;
    }
}

// An interval is too small only when blanks per interval are asked for and the pages per interval
// are below one whole page. Blanks at the start with 0.5 pages, as in the last case, are not
// checked.
TEST(BlankOrderInterval, AGroupBelowOnePageIsTooSmallOnlyWhenIntervalsAreAsked) {
    EXPECT_TRUE(blank_order::interval_too_small({0, 0, 0, 1, 0}));
    EXPECT_TRUE(blank_order::interval_too_small({0, 0, 0, 1, 0.9}));
    EXPECT_TRUE(blank_order::interval_too_small({0, 0, 0, 2, -1}));
    EXPECT_FALSE(blank_order::interval_too_small({0, 0, 0, 1, 1}));
    EXPECT_FALSE(blank_order::interval_too_small({0, 0, 0, 0, 0}));
    EXPECT_FALSE(blank_order::interval_too_small({2, 0, 0, 0, 0.5}));
}

TEST(BlankOrderInterval, PassesCountWholeParts) {
    // The whole part is taken, and anything below one counts as zero passes, so -1 gives 0 rather
    // than a negative count.
    EXPECT_EQ(blank_order::passes(2.5), 2);
    EXPECT_EQ(blank_order::passes(0.5), 0);
    EXPECT_EQ(blank_order::passes(-1), 0);
    EXPECT_EQ(blank_order::passes(3), 3);
}

}  // namespace
