// The imposition forms' text tables: a window's own rows and its places.
#include "imposition/common/imposition_form_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using form_table::Align;
using form_table::Kind;
using form_table::Shown;
using imposition_form::place_controls;
using imposition_form::rows_from_text;

// One row per line with columns split by runs of spaces: key, kind, WxH size, alignment, when
// shown, and flags joined by "+" or "-" for none. The rest of the line is the caption with its
// inner spaces kept, and a row that stops after its flags gets an empty caption.
TEST(ImpositionFormRows, OwnRowKeepsItsCaptionWholeAndItsFlags) {
    const std::vector<imposition_form::Row> rows = rows_from_text(
        "cut_stack  CheckBox   191x20  Default  Yes    Ticked+Disabled  Cut && Stack    Pages/Stack\n"
        "no_pg      TextField  30x22   Right    Never  -\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[0].key, "cut_stack");
    EXPECT_EQ(rows[0].kind, Kind::CheckBox);
    EXPECT_STREQ(rows[0].caption, "Cut && Stack    Pages/Stack");
    EXPECT_EQ(rows[0].size.width, 191);
    EXPECT_EQ(rows[0].flags, form_table::kTicked | form_table::kDisabled);
    EXPECT_STREQ(rows[1].caption, "");
    EXPECT_EQ(rows[1].align, Align::Right);
    EXPECT_EQ(rows[1].shown, Shown::Never);
    EXPECT_EQ(rows[1].flags, form_table::kNone);
}

// Each place reads "name x,y", "name=row x,y" or "name#index=row x,y", with an optional width and
// height after x and y. Here "Label7=job_caption" builds a control named Label7 from the shared
// row job_caption, and "Label23 7,8,9,10" gets width 9 and height 10.
TEST(ImpositionFormRows, PlacesBuildOwnSharedRenamedAndResizedControls) {
    const std::vector<imposition_form::Row> own =
        rows_from_text("bleed  Measure  70x22  Left  Later  -  9\n");
    const std::vector<form_table::Control> controls =
        place_controls("bleed 1,2  Label7=job_caption 3,4\nunit_label#5=mm 5,6  Label23 7,8,9,10\n", own);
    ASSERT_EQ(controls.size(), 4u);
    // An own row wins over the shared row of the same name.
    EXPECT_STREQ(controls[0].caption, "9");
    EXPECT_EQ(controls[0].shown, Shown::Later);
    EXPECT_EQ(controls[0].width, 70);
    EXPECT_STREQ(controls[1].name, "Label7");
    EXPECT_STREQ(controls[1].caption, "Job");
    EXPECT_EQ(controls[1].flags, form_table::kJobGreen);
    EXPECT_EQ(controls[1].left, 3);
    EXPECT_EQ(controls[1].top, 4);
    EXPECT_STREQ(controls[2].name, "unit_label");
    EXPECT_EQ(controls[2].index, 5);
    // placed_from finds the place entry that uses the given row and gives its name and index.
    EXPECT_EQ(controls[2].index, imposition_form::placed_from("unit_label#5=mm 5,6", "mm").index);
    EXPECT_EQ(controls[3].width, 9);
    EXPECT_EQ(controls[3].height, 10);
    EXPECT_EQ(imposition_form::placed_from("Label7=job_caption 3,4", "job_caption").name, "Label7");
    // An empty name means no entry uses that row.
    EXPECT_TRUE(imposition_form::placed_from("Label7=job_caption 3,4", "scale_unit").name.empty());
}

// A fault in the program's own tables stops it at once rather than building
// a window with a control missing.
TEST(ImpositionFormRowsDeathTest, UnknownRowOrBadPlaceStops) {
    // A place with no row, a place with one number and an unknown kind word each end the process
    // with a message matching the given text.
    EXPECT_DEATH(place_controls("no_such_control 1,2", {}), "no row");
    EXPECT_DEATH(place_controls("bleed 1", {}), "bad place");
    EXPECT_DEATH(rows_from_text("x  Slidr  1x1  Left  Yes  -\n"), "unknown word");
}

}  // namespace
