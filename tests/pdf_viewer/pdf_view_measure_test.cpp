// Measuring through the PDF view window: clicks on the canvas, the measuring
// controls, zoom and scroll, and the margins box dragged with the mouse.
#include "pdf_viewer/pdf_view_fixture.h"
#include "support/qt_print.h"

#include <QScrollBar>
#include <QSlider>

namespace {

// Every test starts on a dropped one-page A4 at resolution 150, shown on a 325 x 459 canvas; the
// figures below rest on that picture size, so a wrong size stops the test at once.
class PdfViewMeasure : public PdfViewTest {
protected:
    void SetUp() override {
        PdfViewTest::SetUp();
        drop(a4());
        ASSERT_EQ(picture(), QSize(1240, 1753));
    }

    void click(QPoint at) {
        mouse(window_->panel().pdf_canvas(), QEvent::MouseButtonPress, at);
        mouse(window_->panel().pdf_canvas(), QEvent::MouseButtonRelease, at);
    }

    // Row n's x and y readouts as shown text; in the two-point modes row 3 holds row 2 less row 1.
    QStringList row(int n) {
        return {text(QString("px_%1").arg(n).toLatin1()), text(QString("py_%1").arg(n).toLatin1())};
    }
};

// Canvas x 40 maps to 40 * 1240 / 325 = 152.6 picture pixels, and 152.6 / 150 * 25.4 = 25.84 mm; y
// gives 82 * 1753 / 459 = 313.2 pixels, which is 53.03 mm.
TEST_F(PdfViewMeasure, AClickOnTheCanvasReadsFromTheAnchor) {
    click({40, 82});
    EXPECT_EQ(row(1), QStringList({"25.84", "53.03"}));
    EXPECT_EQ(row(3), QStringList({"25.84", "53.03"}));
    EXPECT_EQ(window_->panel().c_point(), 1);
    choose("anchor", "Bottom Right");
    EXPECT_EQ(row(1), QStringList({"", ""})) << "a new corner starts again";
    click({40, 82});
    // Measured from the bottom right: 209.97 − 25.84 = 184.13 and 296.84 − 53.03 = 243.81, the
    // page being 1240 x 1753 pixels at 150.
    EXPECT_EQ(row(1), QStringList({"184.13", "243.81"}));
}

TEST_F(PdfViewMeasure, ReadOutsKeepTheResolutionThePageWasRenderedAt) {
    // Only the field changes and no page is rendered again, so the readout still uses 150, even
    // when the field says 0.
    field("view_res")->setText("300");
    click({40, 82});
    EXPECT_EQ(row(1), QStringList({"25.84", "53.03"}));
    field("view_res")->setText("0");
    click({40, 82});
    EXPECT_EQ(row(1), QStringList({"25.84", "53.03"}));
}

TEST_F(PdfViewMeasure, DistanceModeWalksPointOneThenPointTwo) {
    choose("measure_mode", "Distance - 2 Points");
    EXPECT_EQ(window_->panel().anchor()->currentText(), "Bottom Left");
    EXPECT_TRUE(window_->panel().successive()->isEnabled());
    choose("anchor", "Top Left");
    click({40, 82});
    EXPECT_EQ(window_->panel().c_point(), 2);
    EXPECT_EQ(text_color("p2_label"), QColor(0, 0, 0));
    click({140, 232});
    EXPECT_EQ(row(1), QStringList({"25.84", "53.03"}));
    EXPECT_EQ(row(2), QStringList({"90.45", "150.04"}));
    // Point 2 less point 1: 90.45 − 25.84 = 64.61 and 150.04 − 53.03 = 97.01.
    EXPECT_EQ(row(3), QStringList({"64.61", "97.01"}));

    // Point 1 again: everything empties; with Successive every click measures
    // from the one before.
    window_->panel().p1_label_MouseDown();
    EXPECT_EQ(window_->panel().c_point(), 1);
    EXPECT_EQ(row(2), QStringList({"", ""}));
    window_->panel().successive()->setChecked(true);
    // Checking Successive puts 0, 0 in point 1 and makes point 2 active.
    EXPECT_EQ(row(1), QStringList({"0", "0"}));
    EXPECT_EQ(window_->panel().c_point(), 2);
    click({40, 82});
    // Each click moves point 2 up into point 1 before taking the new point, so the first click
    // shifts up the still empty point 2.
    EXPECT_EQ(row(1), QStringList({"", ""})) << "the empty point 2 moved up";
    EXPECT_EQ(row(2), QStringList({"25.84", "53.03"}));
    click({140, 232});
    EXPECT_EQ(row(1), QStringList({"25.84", "53.03"}));
    window_->panel().p1_label_MouseDown();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(row(n), QStringList({"0", "0"}));
    EXPECT_EQ(window_->panel().c_point(), 2);
}

TEST_F(PdfViewMeasure, PointTwoLabelWorksOnlyInTwoPointModes) {
    window_->panel().p2_label_MouseDown();
    EXPECT_EQ(window_->panel().c_point(), 1) << "1 Point has no point 2";
    choose("measure_mode", "Centre - 2 Points");
    click({40, 82});
    window_->panel().clear_button_Action();
    EXPECT_EQ(row(1), QStringList({"", ""}));
    EXPECT_EQ(window_->panel().c_point(), 2) << "C keeps the active point";
}

TEST_F(PdfViewMeasure, MarginsModeFixesTheAnchorAndTakesADraggedBox) {
    choose("measure_mode", "margins");
    EXPECT_EQ(find<QLabel>("p1_label")->text(), "Left Top");
    EXPECT_EQ(find<QLabel>("p2_label")->text(), "Right Bottom");
    EXPECT_EQ(window_->panel().anchor()->currentText(), "Top Left");
    EXPECT_FALSE(window_->panel().anchor()->isEnabled());
    EXPECT_FALSE(window_->panel().successive()->isEnabled());
    EXPECT_TRUE(find<QPushButton>("save_margins")->isEnabled());

    canvas* c = window_->panel().pdf_canvas();
    mouse(c, QEvent::MouseButtonPress, {40, 82});
    EXPECT_EQ(window_->panel().c_point(), 1);
    mouse(c, QEvent::MouseMove, {90, 150});
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(window_->panel().form().member("box_line", i)->isHidden());
    // The canvas corner is at (60, 68) in the window, so the press at (40, 82) puts the top side
    // at y 150 from x 100, spanning 90 − 40 + 1 = 51 pixels to the pointer.
    EXPECT_EQ(in_window(window_->panel().form().member("box_line", 0)), QRect(100, 150, 51, 1))
        << "the top side";
    mouse(c, QEvent::MouseMove, {140, 232});
    mouse(c, QEvent::MouseButtonRelease, {140, 232});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(window_->panel().form().member("box_line", i)->isHidden());
    EXPECT_EQ(row(1), QStringList({"25.84", "53.03"}));
    // Row 2 holds the right and bottom margins: the release point reads 90.45, 150.04 from the top
    // left, and 209.97 − 90.45 = 119.52, 296.84 − 150.04 = 146.80.
    EXPECT_EQ(row(2), QStringList({"119.52", "146.80"}));
    EXPECT_EQ(row(3), QStringList({"", ""}));
    EXPECT_EQ(window_->panel().c_point(), 2);
    EXPECT_EQ(text_color("p2_label"), QColor(0, 0, 0));

    // Dragged far outside, the box stops at the canvas corner.
    mouse(c, QEvent::MouseButtonPress, {40, 82});
    mouse(c, QEvent::MouseMove, {440, 532});
    mouse(c, QEvent::MouseButtonRelease, {440, 532});
    // The end point is held at the canvas corner, which is the page's far corner, so both margins
    // come out as 0.00.
    EXPECT_EQ(row(2), QStringList({"0.00", "0.00"}));

    // A press on the canvas's far column, which lies on the window, is taken too.
    mouse(window_.data(), QEvent::MouseButtonPress, {385, 527});
    mouse(window_.data(), QEvent::MouseButtonRelease, {385, 527});
    // Window point (385, 527) is canvas point (325, 459), one past each canvas side, and it reads
    // the whole page, 209.97 by 296.84.
    EXPECT_EQ(row(1), QStringList({"209.97", "296.84"}));
    messages.clear();
}

TEST_F(PdfViewMeasure, OtherModesDrawNoBox) {
    const QStringList before = row(1);
    EXPECT_FALSE(window_->panel().Event_MouseDown({100, 150}));
    mouse(window_.data(), QEvent::MouseButtonPress, {200, 200});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(window_->panel().form().member("box_line", i)->isHidden());
    EXPECT_EQ(row(1), before);
}

TEST_F(PdfViewMeasure, ZoomAndScrollChangeWhatAClickReads) {
    window_->panel().zoom()->setValue(300);
    // At 300 the canvas shows a third of the picture, 1240 / 3 = 413.3 pixels across, so the bar
    // spans half of the rest, ±413; vertically (1753 − 584.3) / 2 gives 584.
    EXPECT_EQ(window_->panel().hor()->minimum(), -413);
    EXPECT_EQ(window_->panel().hor()->maximum(), 413);
    EXPECT_EQ(window_->panel().ver()->maximum(), 584);
    // The canvas corner now lies 413.3 pixels into the picture, 413.3 / 150 * 25.4 = 69.99 mm; y
    // gives 584.3 pixels, 98.95 mm.
    click({0, 0});
    const QStringList zoomed = row(1);
    EXPECT_EQ(zoomed, QStringList({"69.99", "98.95"})) << "the corner of the middle third";
    window_->panel().hor()->setValue(100);
    click({0, 0});
    EXPECT_EQ(row(1).at(0), "86.92") << "100 picture pixels (16.93 mm) further right";
    window_->panel().zoom()->setValue(200);
    EXPECT_EQ(window_->panel().hor()->value(), 0) << "a zoom change recentres";
    window_->panel().zoom()->setValue(100);
    EXPECT_EQ(window_->panel().hor()->maximum(), 0);
    EXPECT_EQ(window_->panel().hor()->minimum(), 0);
}

TEST_F(PdfViewMeasure, APageChangeShowsTheWholePageAndKeepsTheSlider) {
    drop(a4(2));
    window_->panel().zoom()->setValue(300);
    press_button("next_button");
    // A page change sets z_value back to 1, the whole page, while the zoom slider and the bars'
    // ranges stay as they were.
    EXPECT_EQ(window_->panel().view().z_value, 1);
    EXPECT_EQ(window_->panel().zoom()->value(), 300);
    EXPECT_EQ(window_->panel().hor()->maximum(), 413) << "the bars keep their range";
}

TEST_F(PdfViewMeasure, APressWithoutAPageChangesNothing) {
    // A file that fails leaves no page behind.
    const QString bad = folder.file("bad.pdf");
    ASSERT_TRUE(pdf_fixtures::makeDamagedPdf(bad));
    drop(bad);
    choose("measure_mode", "margins");
    click({40, 82});
    EXPECT_FALSE(window_->panel().Event_MouseDown({100, 150}));
    EXPECT_EQ(row(1), QStringList({"", ""}));
    EXPECT_EQ(window_->panel().c_point(), 1);
}

}  // namespace
