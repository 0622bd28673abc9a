// The bounds every length is read against, given in the unit the operator
// types lengths in, and the sheet sets of the paper defaults held to them in
// their own unit.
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

// The bounds are whole in every unit the form offers; a text that names no
// unit gives them in points.
TEST(LengthLimits, BoundsAreGivenInTheUnitTheFieldIsTypedIn) {
    struct {
        const char* unit;
        QString size;
        QString position;
        QString page_side;
    } cases[] = {
        {"mm", "0 to 5080 mm", "-5080 to 5080 mm", "5080 mm"},
        {"in", "0 to 200 in", "-200 to 200 in", "200 in"},
        {"cm", "0 to 508 cm", "-508 to 508 cm", "508 cm"},
        {"pt", "0 to 14400 pt", "-14400 to 14400 pt", "14400 pt (200 in)"},
        {"MM", "0 to 5080 mm", "-5080 to 5080 mm", "5080 mm"},
        {"", "0 to 14400 pt", "-14400 to 14400 pt", "14400 pt (200 in)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(Module1::length_refusal("Gutter X", 14401, Module1::kSizeRange, c.unit),
                  "Gutter X must be from " + c.size + ".");
        EXPECT_EQ(Module1::position_refusal("Cut Mark offset", -1e19, c.unit),
                  "Cut Mark offset must be from " + c.position + ".");
        EXPECT_EQ(Module1::first_length_refusal({{"Bleed", 1}, {"Margin Left", 1e19}}, c.unit),
                  "Margin Left must be from " + c.size + ".");
        EXPECT_EQ(
            Module1::page_side_refusal("Sheet width", 14400.01, c.unit),
            "Sheet width makes a page larger than a PDF page can be: at most " + c.page_side + " a side.");
        EXPECT_EQ(Module1::page_side_refusal("Sheet width", 14400, c.unit), "");
    }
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
// the preferred unit), the sheet and print sizes held to the largest page;
// the bounds in the preferred unit, the one the form shows the set's values in.
TEST_F(SheetSetLimits, ALengthPastItsBoundsInTheSetsUnitRefusesTheSet) {
    const QString page = " makes a page larger than a PDF page can be: at most 5080 mm a side.";
    struct {
        const char* record;
        QString refusal;
    } cases[] = {
        {"S:type:sheet\rS:pref_unit:mm\rS:sh_wd:10000000000000000000", "Sheet set S: Sheet width" + page},
        {"S:pref_unit:in\rS:prt_ht:200.01", "Sheet set S: Print height" + page},
        {"S:pref_unit:in\rS:prt_ht:200", ""},
        {"S:sh_ht:5081", "Sheet set S: Sheet height" + page},  // mm, the preferred unit
        {"S:pref_unit:pt\rS:sh_wd:-14401", "Sheet set S: Sheet width" + page},
        {"S:pref_unit:cm\rS:bleed:508.01", "Sheet set S: Bleed must be from 0 to 5080 mm."},
        {"S:pref_unit:pt\rS:bleed_offset:-14400\rS:left_margin:", ""},
        {"S:pref_unit:pt\rS:bleed_offset:-14401",
         "Sheet set S: Cut Mark offset must be from -5080 to 5080 mm."},
        {"S:pref_unit:pt\rS:bottom_margin:99999999999",
         "Sheet set S: Margin Bottom must be from 0 to 5080 mm."},
        {"T:pref_unit:pt\rT:sh_wd:99999999999\rS:sh_wd:100", ""},  // another set's line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(Module1::sheet_set_refusal(c.record, "S"), c.refusal);
    }
}

}  // namespace
