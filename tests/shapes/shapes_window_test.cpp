/*
 * Drives the shapes window through the ModuleWindowTest fixture. Tests open the form, set its
 * radio buttons, fields and colour pickers, and check the labels, presets and shared Module1 state
 * each change leaves. SetUp installs the fixture's own engine as Module1::pdfo after the base
 * setup, and TearDown clears it after the base teardown. Runs go through action_button_DropObject
 * with PDFs made in a temp folder, and the messages the fixture collects are compared. The file
 * chooser and viewer hooks are swapped for a single call and restored right after.
 */
#include "shapes/shapes_window.h"
#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/page_list.h"
#include "controls/pdf_drop_button.h"
#include "engine/pdf_engine.h"
#include "support/module_window_fixture.h"
#include "support/page_painting.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>

namespace {

class ShapesWindowTest : public ModuleWindowTest<shapes> {
protected:
    // The name passed here is the key the window is expected to remove from Module1::openwindows
    // when it closes.
    ShapesWindowTest() : ModuleWindowTest<shapes>("shapes") {}
    void SetUp() override {
        ModuleWindowTest<shapes>::SetUp();
        // pdfo points at the member engine, so it is cleared in TearDown to keep it from outliving
        // the fixture.
        Module1::pdfo = &engine;
    }
    void TearDown() override {
        ModuleWindowTest<shapes>::TearDown();
        Module1::pdfo = nullptr;
    }

    QLabel* label(const char* name) { return find<QLabel>(name); }
    QStringList rows(QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // Reads column 1 of each gradient row. A row with no item there yields an empty string, so the
    // result keeps one entry per row.
    QStringList locations(shapes& w) {
        QStringList out;
        for (int r = 0; r < w.gradient_box->rowCount(); ++r) {
            out << (w.gradient_box->item(r, 1) ? w.gradient_box->item(r, 1)->text() : QString());
        }
        return out;
    }

    PdfEngine engine;
    TempFolder folder;
};

TEST_F(ShapesWindowTest, OpensOnALineOnAllPagesInMillimetres) {
    // The window switches the shared unit to millimetres while open, and closing it puts back the
    // unit it found ("in" here).
    Module1::pref_unit = "in";
    shapes& w = open();
    EXPECT_EQ(w.windowTitle(), "Add Shapes");
    EXPECT_EQ(Module1::pref_unit, "mm");
    EXPECT_TRUE(w.line_box(0)->isChecked());
    EXPECT_TRUE(w.odd_even(2)->isChecked());
    EXPECT_EQ(w.lbc, 0);
    EXPECT_EQ(rows(w.anchor), (QStringList{"Left", "Centre", "Right"}));
    EXPECT_EQ(w.anchor->currentIndex(), 0);
    EXPECT_FALSE(w.anchor->isEnabled());
    EXPECT_EQ(w.ali, "LB");
    EXPECT_EQ(w.anchor_array.size(), 9);
    EXPECT_EQ(w.anchor_name.value(8), "Right Top");
    EXPECT_EQ(w.pg_no->text(), "All");
    EXPECT_FALSE(w.pg_no->isEnabled());
    EXPECT_FALSE(w.linear->isChecked());
    EXPECT_FALSE(w.linear->isEnabled());
    EXPECT_FALSE(w.Radial->isEnabled());
    EXPECT_EQ(w.gradient_box->rowCount(), 0);
    EXPECT_EQ(w.fill_col->text(), "None");
    EXPECT_EQ(w.fill_opacity->text(), "0");
    EXPECT_FALSE(w.fill_opacity->isEnabled());
    EXPECT_EQ(w.stroke_col->text(), "0 0 0 1");
    EXPECT_EQ(w.stroke_opacity->text(), "100");
    EXPECT_EQ(w.p_t->text(), "0.25");
    EXPECT_EQ(w.r_n->text(), "0");
    EXPECT_TRUE(w.r_x->isHidden());
    EXPECT_TRUE(w.rx_label->isHidden());
    EXPECT_TRUE(w.p_r->isHidden());
    // The fill picker is expected to offer exactly 12 entries.
    EXPECT_EQ(w.fill_color_picker->count(), 12);
    EXPECT_TRUE(w.progress->isHidden());
    EXPECT_FALSE(w.fill_col->isVisible());

    w.close();
    EXPECT_EQ(Module1::pref_unit, "in");
    EXPECT_FALSE(Module1::openwindows.contains("shapes"));
}

// The frame of this window differs from the others in two places: the logo
// stands at 781, 54 on the page, and the notice is the form's own, centred,
// whatever the program-wide notice says.
TEST_F(ShapesWindowTest, KeepsItsOwnLogoPlaceAndNotice) {
    shapes& w = open();
    // The window is shown so its layout is applied before the logo's place and the notice's
    // geometry are measured.
    w.show();
    EXPECT_EQ(w.Canvas1()->parentWidget(), w.first_tab());
    EXPECT_EQ(QRect(w.Canvas1()->mapTo(&w, QPoint(0, 0)), w.Canvas1()->size()), QRect(781, 54, 50, 50));
    EXPECT_EQ(w.copyright_label()->text(), QString::fromUtf8("\u00A9 Orvane Vantrix"));
    EXPECT_NE(w.copyright_label()->text(), Module1::copyright);
    EXPECT_EQ(w.copyright_label()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(w.copyright_label()->geometry(), QRect(705, 560, 141, 20));
}

// first_rows holds the first two anchor entries for the kind. origin, size and second are the
// texts of the three labels. second_field and radius say whether p_y2 and p_r are shown.
struct KindCase {
    int kind;
    QStringList first_rows;
    QString ali;
    QString origin, size, second;
    bool second_field, radius;
};

// p_r is set to "3" before each switch, and every kind must put it back to "0", even those that
// hide it. The line kind comes last, so the form ends where it opened.
TEST_F(ShapesWindowTest, EachKindRelabelsAndPresetsTheForm) {
    shapes& w = open();
    const QList<KindCase> cases{
        {1, {"Left Bottom", "Centre Bottom"}, "LB", "Origin X", "Width", "Ht", true, true},
        {2, {"Left Bottom", "Centre Bottom"}, "CC", "Circle Centre X", "Circle Radius", "mm", false, false},
        {3, {"LB", "CB"}, "CC", "Oval Centre X", "Oval Wd.", "Ht.", true, false},
        {4, {"LB", "CB"}, "CC", "Triangle Centre X", "Triangle Base", "Ht.", true, false},
        {0, {"Left", "Centre"}, "LB", "Origin X", "End Point X", "Y", true, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        w.p_r->setText("3");
        w.line_box(c.kind)->setChecked(true);
        EXPECT_EQ(w.lbc, c.kind);
        EXPECT_EQ(rows(w.anchor).mid(0, 2), c.first_rows);
        EXPECT_EQ(w.ali, c.ali);
        EXPECT_EQ(w.anchor->isEnabled(), c.kind != 0);
        EXPECT_EQ(label("Label18")->text(), c.origin);
        EXPECT_EQ(label("type_def1")->text(), c.size);
        EXPECT_EQ(label("type_def2")->text(), c.second);
        EXPECT_EQ(!w.p_y2->isHidden(), c.second_field);
        EXPECT_EQ(!w.p_r->isHidden(), c.radius);
        EXPECT_EQ(w.p_r->text(), "0");
        EXPECT_TRUE(w.odd_even(2)->isChecked());
    }
}

TEST_F(ShapesWindowTest, ColourChoicesSetOpacityAndThickness) {
    shapes& w = open();
    // Choosing a box presets no stroke, a thickness of 0 and a fully opaque black fill.
    w.line_box(1)->setChecked(true);
    EXPECT_EQ(w.stroke_col->text(), "None");
    EXPECT_EQ(w.stroke_opacity->text(), "0");
    EXPECT_FALSE(w.stroke_opacity_slider->isEnabled());
    EXPECT_EQ(w.p_t->text(), "0");
    EXPECT_EQ(w.fill_col->text(), "0 0 0 1");
    EXPECT_EQ(w.fill_opacity->text(), "100");

    // A stroke colour turns the stroke back on: the thickness returns to 0.25 and the opacity to
    // 100.
    choose("stroke_color_picker", "Red");
    EXPECT_EQ(w.stroke_col->text(), "0 1 1 0");
    EXPECT_EQ(w.p_t->text(), "0.25");
    EXPECT_EQ(w.stroke_opacity->text(), "100");
    EXPECT_TRUE(w.stroke_opacity->isEnabled());

    w.fill_opacity->setText("40");
    // A typed fill opacity is kept when the fill colour changes.
    choose("fill_color_picker", "Blue");
    EXPECT_EQ(w.fill_opacity->text(), "40");

    w.line_box(0)->setChecked(true);
    EXPECT_EQ(w.fill_col->text(), "None");
    EXPECT_EQ(w.fill_opacity->text(), "0");
    EXPECT_EQ(w.stroke_col->text(), "0 0 0 1");
    choose("stroke_color_picker", "None");
    // Choosing no stroke on a line writes ".25", not the "0.25" the form opens with.
    EXPECT_EQ(w.p_t->text(), ".25");
}

// The slider takes the whole part of the typed number (55.9 gives 55) and never rewrites the text,
// even past 100. Moving the slider does write the text.
TEST_F(ShapesWindowTest, OpacityFieldsAndSlidersFollowEachOther) {
    shapes& w = open();
    w.stroke_opacity->setText("55.9");
    EXPECT_EQ(w.stroke_opacity_slider->value(), 55);
    EXPECT_EQ(w.stroke_opacity->text(), "55.9");
    w.stroke_opacity->setText("150");
    EXPECT_EQ(w.stroke_opacity->text(), "150");
    w.stroke_opacity_slider->setValue(30);
    EXPECT_EQ(w.stroke_opacity->text(), "30");
    // Numbers no int holds put the slider at its end, the text as typed.
    for (const char* typed : {"99999999999", "100000000000000000000", "-99999999999"}) {
        w.stroke_opacity->setText(typed);
        EXPECT_EQ(w.stroke_opacity_slider->value(), typed[0] == '-' ? 0 : 100) << typed;
        EXPECT_EQ(w.stroke_opacity->text(), typed);
    }
}

// Covers three rules. A repeat count fills Repeat X from the width field, or from 5 when that
// field is blank, and non-numeric text hides the field and sets it to 0. An angle on a line turns
// the second field into a length and frees the anchor, and clearing the angle returns the anchor
// to "LB". The Odd, Even and given-pages choices drive the page field.
TEST_F(ShapesWindowTest, RepeatAngleAndPageRules) {
    shapes& w = open();
    w.p_x2->setText("40");
    w.r_n->setText("3");
    EXPECT_EQ(w.r_x->text(), "40");
    EXPECT_EQ(w.r_y->text(), "0");
    EXPECT_FALSE(w.r_x->isHidden());
    w.p_x2->clear();
    w.r_n->setText("-1");
    EXPECT_EQ(w.r_x->text(), "5");
    w.r_n->setText("abc");
    EXPECT_TRUE(w.r_x->isHidden());
    EXPECT_EQ(w.r_x->text(), "0");

    w.p_a->setText("45");
    EXPECT_EQ(label("type_def1")->text(), "Length");
    EXPECT_FALSE(w.p_y2->isEnabled());
    EXPECT_TRUE(w.anchor->isEnabled());
    w.anchor->setCurrentIndex(2);
    EXPECT_EQ(w.ali, "RB");
    w.p_a->clear();
    EXPECT_EQ(label("type_def1")->text(), "End Point X");
    EXPECT_TRUE(w.p_y2->isEnabled());
    EXPECT_EQ(w.ali, "LB");
    EXPECT_FALSE(w.anchor->isEnabled());

    w.odd_even(3)->setChecked(true);
    EXPECT_EQ(w.pg_no->text(), "");
    EXPECT_TRUE(w.pg_no->isEnabled());
    w.odd_even(0)->setChecked(true);
    EXPECT_EQ(w.pg_no->text(), "Odd");
    EXPECT_FALSE(w.pg_no->isEnabled());
    EXPECT_EQ(w.lbc, 0);
}

// Each PushButton1 click adds the current fill colour as a stop. The first stop alone has an empty
// location. With three rows the locations are spread to 0.00, 0.50 and 1, and removing the middle
// one leaves 0.00 and 1.00.
TEST_F(ShapesWindowTest, StopEditorAndTheGradientSpec) {
    shapes& w = open();
    choose("fill_color_picker", "Black");
    w.PushButton1->click();
    EXPECT_EQ(locations(w), QStringList{""});
    choose("fill_color_picker", "Red");
    w.PushButton1->click();
    choose("fill_color_picker", "Gradient");
    EXPECT_EQ(w.fill_col->text(), "Gradient");
    EXPECT_EQ(w.get_gradient(),
              "linear@1%radial@0%ang_menu@0%ang_rad@0%gradient_box@0 0 0 1*0.00$0 1 1 0*1%text_col@Gradient%"
              "stroke_col@0 0 0 1%stroke_width@0.25%fill_opacity@100%stroke_opacity@100");

    w.PushButton1->click();
    EXPECT_EQ(locations(w), (QStringList{"0.00", "0.50", "1"}));
    w.gradient_box->selectRow(1);
    w.PushButton2->click();
    EXPECT_EQ(locations(w), (QStringList{"0.00", "1.00"}));

    // Radial, then Linear again: the angle is "0" once more, not the factor.
    w.Radial->setChecked(true);
    // Radial puts its factor 1.02 in the shared angle field. Linear must replace it with "0"
    // rather than keep it as an angle.
    EXPECT_EQ(w.ang_rad->text(), "1.02");
    w.linear->setChecked(true);
    EXPECT_EQ(w.ang_rad->text(), "0");
    EXPECT_EQ(w.read_job().gradient, w.get_gradient());
}

// Only the PDF of the two dropped files is kept in Module1::files and run. Because view_imposed is
// set, the output is handed to the viewer hook. Only page 2 is chosen, so page 2 carries exactly
// one box.
TEST_F(ShapesWindowTest, DroppedFilesAreRunAndReported) {
    shapes& w = open();
    const QString plan = folder.file("Plan.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(plan, 2));
    w.line_box(1)->setChecked(true);
    w.p_x1->setText("10");
    w.p_y1->setText("10");
    w.p_x2->setText("50");
    w.p_y2->setText("20");
    w.odd_even(3)->setChecked(true);
    w.pg_no->setText("2");
    Module1::view_imposed = true;
    QList<QUrl> viewed;
    // set_viewer returns the hook it replaces, and that hook is put back right after the run so
    // later tests see the usual viewer.
    const shapes::Viewer previous = shapes::set_viewer([&viewed](const QUrl& url) {
        viewed << url;
        return true;
    });
    w.action_button_DropObject({plan, folder.file("notes.txt")});
    shapes::set_viewer(previous);
    EXPECT_EQ(messages, QStringList{"Plan_shapes.pdf file created."});
    EXPECT_EQ(viewed, QList<QUrl>{QUrl::fromLocalFile(folder.file("Plan_shapes.pdf"))});
    EXPECT_EQ(Module1::files, QStringList{plan});
    EXPECT_EQ(w.action_button->text(), "Add Lines, Boxes or Circles");
    EXPECT_EQ(w.pdf_file->text(), "");
    const QString output = folder.file("Plan_shapes.pdf");
    EXPECT_EQ(pdf_inspect::pageCount(output), 2);
    int boxes = 0;
    // A box counts as a path painted with "b", which closes, fills and strokes it.
    for (const page_painting::Path& p : page_painting::read(output, 2).paths) boxes += p.paint == "b";
    EXPECT_EQ(boxes, 1);
    // The form is kept for the next run.
    EXPECT_EQ(w.p_x2->text(), "50");
}

// The form is in millimetres whatever the program's unit, and so are the
// bounds it names; the thickness field is in points.
TEST_F(ShapesWindowTest, ALengthPastThePageIsRefusedInTheFormsUnits) {
    // The shared unit is inches here, yet the bounds in the messages are in millimetres and the
    // thickness bound in points.
    Module1::pref_unit = "in";
    const QString plan = folder.file("Plan.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(plan, 1));
    struct {
        const char* field;
        const char* typed;
        QString message;
    } cases[] = {
        {"p_x2", "5081", "Width must be from -5080 to 5080 mm."},
        {"r_y", "-5081", "Repeat Y must be from -5080 to 5080 mm."},
        {"p_t", "14401", "Thick must be from -14400 to 14400 pt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case opens a new window. Closing it, delivering its deferred delete and clearing
        // openwindows lets the next open() build a fresh form.
        shapes& w = open();
        w.line_box(1)->setChecked(true);
        w.p_x2->setText("50");
        w.p_y2->setText("20");
        field(c.field)->setText(c.typed);
        messages.clear();
        w.action_button_DropObject({plan});
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_FALSE(QFileInfo::exists(folder.file("Plan_shapes.pdf")));
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::openwindows.clear();
    }
}

TEST_F(ShapesWindowTest, CancelledDialogStartsNoRun) {
    shapes& w = open();
    Module1::files = {"/earlier.pdf"};
    // A chooser that returns no files stands for a cancelled dialog: the earlier file list must
    // survive and no message appear.
    const shapes::FileChooser previous = shapes::set_file_chooser([](QWidget*) { return QStringList(); });
    w.action_button_Action();
    shapes::set_file_chooser(previous);
    EXPECT_EQ(Module1::files, QStringList{"/earlier.pdf"});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ShapesWindowTest, ARunBeforeTheEngineExistsOnlySaysSo) {
    shapes& w = open();
    // With no engine set, the drop must stop at one message without writing output.
    Module1::pdfo = nullptr;
    const QString plan = folder.file("Plan.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(plan, 1));
    w.action_button_DropObject({plan});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("not ready"));
    EXPECT_FALSE(QFileInfo::exists(folder.file("Plan_shapes.pdf")));
}

}  // namespace
