// The bounds every length is read against, and the sheet sets of the paper
// defaults held to them in their own unit.
#include <gtest/gtest.h>

#include "shared/length_limits.h"
#include "shared/module1_state.h"
#include "shared/sheet_set.h"

#include <limits>

namespace {

TEST(LengthLimits, BoundsAreInclusiveAndEverythingElseIsNamedAndRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString size_refusal = "Bleed must be from 0 to 14400 pt.";
    const QString position_refusal = "Bleed must be from -14400 to 14400 pt.";
    struct {
        double points;
        bool size_ok;
        bool position_ok;
    } cases[] = {
        {0, true, true},      {14400, true, true},   {14400.01, false, false},  {1e19, false, false},
        {-0.01, false, true}, {-14400, false, true}, {-14400.01, false, false}, {nan, false, false},
        {inf, false, false},  {-inf, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(Module1::length_refusal("Bleed", c.points), c.size_ok ? QString() : size_refusal);
        EXPECT_EQ(Module1::position_refusal("Bleed", c.points), c.position_ok ? QString() : position_refusal);
    }
    const QString page =
        "Sheet width makes a page larger than a PDF page can be: at most 14400 pt (200 in) a side.";
    EXPECT_EQ(Module1::page_side_refusal("Sheet width", 14400), "");
    EXPECT_EQ(Module1::page_side_refusal("Sheet width", 14400.01), page);
    EXPECT_EQ(Module1::page_side_refusal("Sheet width", 283464566926.3), page);
    EXPECT_EQ(Module1::page_side_refusal("Sheet width", inf), page);
}

class SheetSetLimits : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        Module1::pref_unit = "mm";
    }
    void TearDown() override { Module1::reset_state(); }
};

// Each record's lengths in the unit of its "pref_unit" line (before one, in
// the preferred unit), the sheet and print sizes held to the largest page.
TEST_F(SheetSetLimits, ALengthPastItsBoundsInTheSetsUnitRefusesTheSet) {
    const QString page = " makes a page larger than a PDF page can be: at most 14400 pt (200 in) a side.";
    struct {
        const char* record;
        QString refusal;
    } cases[] = {
        {"S:type:sheet\rS:pref_unit:mm\rS:sh_wd:10000000000000000000", "Sheet set S: Sheet width" + page},
        {"S:pref_unit:in\rS:prt_ht:200.01", "Sheet set S: Print height" + page},
        {"S:pref_unit:in\rS:prt_ht:200", ""},
        {"S:sh_ht:5081", "Sheet set S: Sheet height" + page},  // mm, the preferred unit
        {"S:pref_unit:pt\rS:sh_wd:-14401", "Sheet set S: Sheet width" + page},
        {"S:pref_unit:cm\rS:bleed:508.01", "Sheet set S: Bleed must be from 0 to 14400 pt."},
        {"S:pref_unit:pt\rS:bleed_offset:-14400\rS:left_margin:", ""},
        {"S:pref_unit:pt\rS:bleed_offset:-14401",
         "Sheet set S: Cut Mark offset must be from -14400 to 14400 pt."},
        {"S:pref_unit:pt\rS:bottom_margin:99999999999",
         "Sheet set S: Margin Bottom must be from 0 to 14400 pt."},
        {"T:pref_unit:pt\rT:sh_wd:99999999999\rS:sh_wd:100", ""},  // another set's line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(Module1::sheet_set_refusal(c.record, "S"), c.refusal);
    }
}

}  // namespace
