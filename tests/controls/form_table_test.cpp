// The form builder's control kinds for lists, choices and drawing surfaces.
#include "controls/form_table.h"
#include "controls/canvas.h"
#include "controls/module_window.h"
#include "controls/segmented_control.h"
#include "controls/up_down_arrows.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

using namespace form_table;

namespace {

// Builds one window from a table holding every control kind, so each test looks controls up by
// name, or by name and index.
class FormTableKinds : public ::testing::Test {
protected:
    // A row with index -1 stands alone; rows sharing a name with indexes 0, 1, 2 form an indexed
    // set reached through member(). kTicked and kReadOnly set starting state, the trailing "fit"
    // joins radio buttons into a named group, and Shown::Later leaves a control hidden after
    // build.
    FormTableKinds() : window_({"form_test", "FORM TEST", "FORM", true, false}) {
        // clang-format off
        const std::vector<Control> table{
            {"files", -1, Kind::ListBox, "Name\tPages", Align::Default, 60, 60, 300, 200, Shown::Yes, kNone},
            {"names", -1, Kind::ListBox, "", Align::Default, 400, 60, 100, 200, Shown::Yes, kNone},
            {"kind", 0, Kind::RadioButton, "Line", Align::Default, 60, 300, 70, 20, Shown::Yes, kNone},
            {"kind", 1, Kind::RadioButton, "Box", Align::Default, 140, 300, 70, 20, Shown::Yes, kTicked},
            {"auto", -1, Kind::RadioButton, "Auto", Align::Default, 60, 330, 70, 20, Shown::Yes, kTicked, "fit"},
            {"width", -1, Kind::RadioButton, "Width", Align::Default, 140, 330, 70, 20, Shown::Yes, kNone, "fit"},
            {"zoom", -1, Kind::Slider, "", Align::Default, 60, 360, 171, 23, Shown::Yes, kNone},
            {"ver", -1, Kind::ScrollBar, "", Align::Default, 382, 67, 15, 460, Shown::Yes, kNone},
            {"arrows", -1, Kind::UpDownArrows, "", Align::Default, 345, 172, 13, 23, Shown::Yes, kNone},
            {"notes", -1, Kind::TextArea, "first\nsecond", Align::Default, 60, 400, 200, 60, Shown::Yes, kReadOnly},
            {"frame", -1, Kind::GroupBox, "Crop", Align::Default, 427, 262, 81, 93, Shown::Yes, kNone},
            {"picture", -1, Kind::Canvas, "", Align::Default, 60, 470, 100, 50, Shown::Yes, kNone},
            {"type", -1, Kind::SegmentedControl, "ORG|JPEG|PNG", Align::Default, 550, 452, 129, 24, Shown::Yes, kNone},
            {"edge", 2, Kind::Line, "", Align::Default, 60, 530, 200, 1, Shown::Later, kNone},
            {"unit_label", 0, Kind::Label, "mm", Align::Default, 600, 60, 30, 20, Shown::Yes, kNone},
        };
        // clang-format on
        form_.build(window_, table, {"files", "zoom"});
    }

    // Declared before form_, so it is built first and destroyed last.
    module_window window_;
    form_controls form_;
};

TEST_F(FormTableKinds, ListBoxesTakeTheirHeadingsFromTheCaption) {
    auto* files = form_.control_as<QTableWidget>("files");
    ASSERT_NE(files, nullptr);
    // A tab in the caption splits it into column headings, so "Name\tPages" gives two columns with
    // a visible header.
    EXPECT_EQ(files->columnCount(), 2);
    EXPECT_EQ(files->horizontalHeaderItem(1)->text(), "Pages");
    EXPECT_FALSE(files->horizontalHeader()->isHidden());
    // Lists are read-only and select whole rows.
    EXPECT_EQ(files->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(files->selectionBehavior(), QAbstractItemView::SelectRows);

    auto* names = form_.control_as<QTableWidget>("names");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->columnCount(), 1);
    // An empty caption gives one column and hides the header.
    EXPECT_TRUE(names->horizontalHeader()->isHidden());
}

// The two "kind" rows form one group by their shared name, while "auto" and "width" are joined by
// their "fit" group; a click in one group leaves the other alone.
TEST_F(FormTableKinds, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
    auto* line = form_.member_as<QRadioButton>("kind", 0);
    auto* box = form_.member_as<QRadioButton>("kind", 1);
    auto* automatic = form_.control_as<QRadioButton>("auto");
    ASSERT_TRUE(line && box && automatic);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(automatic->isChecked());

    line->click();
    EXPECT_TRUE(line->isChecked());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(automatic->isChecked()) << "another group keeps its choice";
    // checkedId reports the member index given in the table, not a position in the window.
    EXPECT_EQ(form_.radio_group("kind")->checkedId(), 0);

    // Clicking "width" unticks "auto" but not "line".
    form_.control_as<QRadioButton>("width")->click();
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_TRUE(line->isChecked());
}

TEST_F(FormTableKinds, SlidersAndScrollBarsLieAsTheirShapeSays) {
    // Orientation follows the table's size: the 171 by 23 slider lies flat, the 15 by 460 scroll
    // bar stands upright, and the 200 by 1 line is horizontal.
    EXPECT_EQ(form_.control_as<QSlider>("zoom")->orientation(), Qt::Horizontal);
    EXPECT_EQ(form_.control_as<QScrollBar>("ver")->orientation(), Qt::Vertical);
    EXPECT_EQ(form_.member_as<QFrame>("edge", 2)->frameShape(), QFrame::HLine);
    // Shown::Later keeps the line hidden after build.
    EXPECT_TRUE(form_.member("edge", 2)->isHidden());
    // "edge" exists only at index 2, so index 0 and index 7 both give null.
    EXPECT_EQ(form_.member("edge", 0), nullptr);
    EXPECT_EQ(form_.member("edge", 7), nullptr);
}

TEST_F(FormTableKinds, UpDownArrowsSayWhichWay) {
    auto* arrows = form_.control_as<up_down_arrows>("arrows");
    ASSERT_NE(arrows, nullptr);
    int up = 0, down = 0;
    QObject::connect(arrows, &up_down_arrows::up, [&] { ++up; });
    QObject::connect(arrows, &up_down_arrows::down, [&] { ++down; });
    // Each arrow fires only its own signal: two downs and one up.
    arrows->down_arrow()->click();
    arrows->down_arrow()->click();
    arrows->up_arrow()->click();
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 2);
}

TEST_F(FormTableKinds, TextAreasGroupBoxesAndUnitLabels) {
    auto* notes = form_.control_as<QPlainTextEdit>("notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->toPlainText(), "first\nsecond");
    EXPECT_TRUE(notes->isReadOnly());
    EXPECT_NE(form_.control("frame"), nullptr);
    // unit_label(0) finds the Label row named "unit_label" at index 0.
    ASSERT_NE(form_.unit_label(0), nullptr);
    EXPECT_EQ(form_.unit_label(0)->text(), "mm");
    // members() lists every control sharing the name; here there is one.
    EXPECT_EQ(form_.members("unit_label").size(), 1);
}

TEST_F(FormTableKinds, SegmentedControlStartsWithNothingSelected) {
    auto* type = form_.control_as<segmented_control>("type");
    ASSERT_NE(type, nullptr);
    // The caption is split at "|" into three segments.
    EXPECT_EQ(type->count(), 3);
    EXPECT_EQ(type->item(1), "JPEG");
    EXPECT_EQ(type->selected(), -1);
    QList<int> changed;
    QObject::connect(type, &segmented_control::selection_changed, [&](int index) { changed << index; });
    type->set_selected(0);
    // Selecting the current segment again emits nothing.
    type->set_selected(0);  // no change, no signal
    // A click on a segment button selects it and emits, the same as set_selected.
    type->button(2)->click();
    EXPECT_EQ(type->selected(), 2);
    // -1 clears the selection and also emits.
    type->set_selected(-1);
    EXPECT_EQ(type->selected(), -1);
    EXPECT_EQ(changed, (QList<int>{0, 2, -1}));
}

TEST_F(FormTableKinds, CanvasPaintsThroughTheWindow) {
    auto* surface = form_.control_as<canvas>("picture");
    ASSERT_NE(surface, nullptr);
    // on_paint is handed a painter on the canvas each time it is drawn.
    surface->on_paint = [](QPainter& painter) { painter.fillRect(0, 0, 10, 10, Qt::red); };
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The image matches the canvas's 100 by 50 size, so pixel positions line up.
    surface->render(&image);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    // Outside the 10 by 10 square the white fill remains.
    EXPECT_NE(image.pixelColor(50, 25), QColor(Qt::red));
}

}  // namespace
