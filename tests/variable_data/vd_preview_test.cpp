// The PDF VIEW tab of the variable-data window, headless: loading, paging,
// zooming and measuring on a generated PDF, and the measured point placing
// the field being edited.
#include "variable_data/vd_preview.h"
#include "controls/canvas.h"
#include "engine/pdf_engine.h"
#include "shared/file_messages.h"
#include "support/mouse_events.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"
#include "variable_data/vd_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

namespace {

class VdPreview : public VdWindowTest {
protected:
    // Module1::pdfo is pointed at this fixture's engine before open() builds the window. The
    // window is then shown and pending events are run, before any test reads a control.
    void SetUp() override {
        VdWindowTest::SetUp();
        Module1::pdfo = &engine;
        open();
        window_->show();
        QApplication::processEvents();
    }
    // The base teardown runs while the shared pointer still names this engine. The pointer is
    // cleared after it, so no later test holds a pointer to an engine that was a member of this
    // fixture and died with it.
    void TearDown() override {
        VdWindowTest::TearDown();
        Module1::pdfo = nullptr;
    }

    vd_preview& tab() { return *window_->preview(); }
    // Looks a control up on the tab by its object name and casts it with qobject_cast. The result
    // is null when the name is absent or the type differs, and callers dereference it directly.
    template <class T>
    T* ctl(const char* name) {
        return qobject_cast<T*>(tab().control(name));
    }
    QString read(const char* name) { return ctl<QLineEdit>(name)->text(); }
    // Point n is the field pair px_n and py_n. Point 0 shows the page size, points 1 and 2 the
    // pressed points, and point 3 the result the measure mode derives from them.
    QStringList point(int n) {
        return {read(QString("px_%1").arg(n).toLatin1()), read(QString("py_%1").arg(n).toLatin1())};
    }
    QString caption() { return ctl<QPushButton>("pdf_view_button")->text(); }
    // True only when all six paging controls are enabled; a single disabled one makes the whole
    // set read as off.
    bool nav_enabled() {
        for (const char* name :
             {"first_button", "Prev_button", "next_button", "last_button", "go_button", "page_field"})
            if (!tab().control(name)->isEnabled()) return false;
        return true;
    }
    QSize canvas_size() { return tab().control("pdf_canvas")->size(); }

    // Writes a PDF from the page plans into the temp folder and drops it on the canvas as a user
    // would. A failed makePdf is only an EXPECT, so the drop still happens.
    QString load(const QList<pdf_fixtures::PagePlan>& pages, const QString& name = "in.pdf") {
        const QString path = folder.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages));
        tab().pdf_canvas_DropObject({path});
        return path;
    }
    // An A4 page rendered at 150 dpi is 1240 x 1753 px: 595.28 / 72 × 150 ≈ 1240.2, and 841.89 /
    // 72 × 150 ≈ 1753.9, cut to whole pixels. Every worked millimetre value below starts from this
    // size.
    void load_a4(int pages = 1) {
        const QString path = folder.file("a4.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(path, pages));
        tab().pdf_canvas_DropObject({path});
        ASSERT_EQ(tab().view().pdf_page.size(), QSize(1240, 1753));
    }
    static pdf_fixtures::PagePlan page(double w, double h, int rotate = 0) {
        pdf_fixtures::PagePlan p;
        p.width = w;
        p.height = h;
        p.rotate = rotate;
        return p;
    }
    // A field row to place, made the row being edited.
    void edit_text_row() {
        // The check that the new row is row 0 makes it the row a press writes X and Y into.
        add(*window_, "Text");
        ASSERT_EQ(window_->crow, 0);
    }

    PdfEngine engine;
    TempFolder folder;
};

TEST_F(VdPreview, OpensWithNothingToPageThrough) {
    EXPECT_EQ(caption(), "Select PDF");
    EXPECT_FALSE(tab().viewing());
    EXPECT_FALSE(nav_enabled());
    EXPECT_EQ(ctl<QComboBox>("anchor")->currentText(), "Bottom Left");
    EXPECT_EQ(ctl<QComboBox>("measure_mode")->currentText(), "1 Point");
    EXPECT_EQ(tab().c_point(), 1);
    EXPECT_TRUE(ctl<QCheckBox>("live")->isChecked());
    EXPECT_EQ(ctl<QCheckBox>("live")->text(), "LIve Zoom");
    EXPECT_EQ(ctl<QLabel>("unit_label")->text(), "Units : mm");
    EXPECT_EQ(ctl<QLabel>("p1_label")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(ctl<QLabel>("p2_label")->palette().color(QPalette::WindowText), QColor(0xA0, 0xA0, 0xA0));
}

TEST_F(VdPreview, LoadsAndPagesThroughEachPageAtItsOwnSize) {
    load({page(595.28, 841.89), page(841.89, 595.28), page(300, 900), page(595.28, 841.89, 90)});
    EXPECT_EQ(caption(), "PDF Loaded - 4 pages");
    EXPECT_TRUE(tab().viewing());
    EXPECT_TRUE(nav_enabled());
    // The canvas keeps the page's shape: at 320 wide a portrait A4 page is 320 × 1753 / 1240 ≈ 452
    // high.
    EXPECT_EQ(canvas_size(), QSize(320, 452));
    // The size read-out comes from the rendered pixels, not the 210 mm box: 1240 / 150 × 25.4 ≈
    // 209.97 and 1753 / 150 × 25.4 ≈ 296.84.
    EXPECT_EQ(read("px_0"), "209.97");
    EXPECT_EQ(read("py_0"), "296.84");

    struct Case {
        int page;
        QSize picture, canvas;
    };
    // Landscape pictures fill the width, 320 × 1240 / 1753 ≈ 226 high. The 300 x 900 page is held
    // by height instead, 460 × 625 / 1875 ≈ 153 wide. The page rotated by 90 renders landscape.
    const Case cases[] = {
        {2, {1753, 1240}, {320, 226}},
        {3, {625, 1875}, {153, 460}},
        {4, {1753, 1240}, {320, 226}},
    };
    for (const Case& c : cases) {
        tab().next_button_Action();
        EXPECT_EQ(read("page_field"), QString::number(c.page));
        EXPECT_EQ(tab().view().pdf_page.size(), c.picture) << c.page;
        EXPECT_EQ(canvas_size(), c.canvas) << c.page;
    }
    // Past the end shows the last page; GO and Return both clamp.
    ctl<QLineEdit>("page_field")->setText("9");
    tab().go_button_Action();
    EXPECT_EQ(read("page_field"), "4");
    ctl<QLineEdit>("page_field")->setText("0");
    tab().page_field_KeyUp(Qt::Key_Return);
    EXPECT_EQ(read("page_field"), "1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    // Dropping a second file replaces the first, and a count of one reads "page", not "pages".
    load({page(595.28, 841.89)}, "one.pdf");
    EXPECT_EQ(caption(), "PDF Loaded - 1 page");
}

TEST_F(VdPreview, AFileThatCannotBeViewedLeavesNoDocument) {
    const QString locked = folder.file("locked.pdf");
    ASSERT_TRUE(pdf_fixtures::makeEncryptedPdf(locked));
    tab().pdf_canvas_DropObject({locked});
    // An encrypted file raises only the password message naming the file and leaves the tab with
    // no document.
    EXPECT_EQ(messages, QStringList{file_messages::needs_password("locked.pdf")});
    EXPECT_FALSE(tab().viewing());
    messages.clear();

    const QString damaged = folder.file("damaged.pdf");
    ASSERT_TRUE(pdf_fixtures::makeDamagedPdf(damaged));
    tab().pdf_canvas_DropObject({damaged});
    // A damaged file raises exactly one message and puts the caption, paging and picture back to
    // their empty state.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(caption(), "Select PDF");
    EXPECT_FALSE(tab().viewing());
    EXPECT_FALSE(nav_enabled());
    EXPECT_FALSE(tab().view().has_page());

    // A press with no page writes nothing.
    edit_text_row();
    const QStringList before = row(*window_, 0);
    tab().pdf_canvas_MouseDown({80, 100});
    EXPECT_EQ(point(1), QStringList({"", ""}));
    EXPECT_EQ(row(*window_, 0), before);
}

TEST_F(VdPreview, APageThatCannotBeReadIsRefusedWhenItIsShown) {
    const QString path = folder.file("bad_page_2.pdf");
    ASSERT_TRUE(pdf_fixtures::makeBadContentPdf(path));
    tab().pdf_canvas_DropObject({path});
    // The bad content sits on page 2, so loading and showing page 1 raise nothing.
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(caption(), "PDF Loaded - 2 pages");
    ASSERT_TRUE(tab().view().has_page());
    tab().next_button_Action();
    // The refusal comes only when page 2 is rendered, and the document stays open with paging
    // still enabled.
    EXPECT_EQ(messages, QStringList{file_messages::page_unreadable(2, "bad_page_2.pdf")});
    EXPECT_TRUE(tab().viewing());
    EXPECT_TRUE(nav_enabled());
    tab().first_button_Action();
    EXPECT_EQ(messages.size(), 1) << "page 1 shows again";
}

// A page whose CropBox lies wholly outside its MediaBox is shown as a
// reader shows it and the run places it: its MediaBox.
TEST_F(VdPreview, APageWhoseCropBoxMissesItsMediaBoxShowsItsMediaBox) {
    QList<pdf_fixtures::PagePlan> pages{page(200, 100), page(200, 100)};
    pages[1].cropBox = QRectF(300, 300, 100, 100);
    load(pages, "off.pdf");
    // The first page has no CropBox, so its picture size is the one the second page must match if
    // its MediaBox is used.
    const QSize plain = tab().view().pdf_page.size();
    tab().next_button_Action();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(read("page_field"), "2");
    const QImage& shown = tab().view().pdf_page;
    ASSERT_EQ(shown.size(), plain);
    EXPECT_TRUE(pdf_inspect::isRed(shown.pixelColor(5, shown.height() - 5))) << "the MediaBox's corner";
}

TEST_F(VdPreview, ResolutionsThatCannotRenderAreRefused) {
    load_a4();
    for (const char* res : {"0", "-5", "100000"}) {
        messages.clear();
        ctl<QLineEdit>("view_res")->setText(res);
        tab().go_button_Action();
        // Each bad value raises one message and page_res keeps 150, the resolution the page was
        // last rendered at.
        EXPECT_EQ(messages.size(), 1) << res;
        EXPECT_EQ(tab().view().page_res, 150) << res;
    }
    // Read-outs keep the resolution the page was rendered at.
    tab().pdf_canvas_MouseDown({80, 100});
    EXPECT_EQ(point(1), QStringList({"52.49", "231.17"}));
}

// The worked values on an A4 page at 150 dpi, shown at 320 x 452: what each
// press reads and what it writes into the field being edited.
TEST_F(VdPreview, PressesReadAndPlaceTheEditedField) {
    load_a4();
    edit_text_row();
    struct Case {
        const char* mode;
        const char* anchor;  // nullptr: the corner the mode chose
        QList<QPoint> presses;
        QStringList p1, p2, result, cells;
    };
    // Canvas (80, 100) maps to pixel 80 × 1240 / 320 = 310 across and 100 × 1753 / 452 ≈ 387.8
    // down. At 150 dpi that is 52.49 mm from the left and 65.67 mm from the top. So it is 296.84 −
    // 65.67 = 231.17 mm from the bottom and 209.97 − 52.49 = 157.48 mm from the right. The cells
    // store a distance from the top or the right as negative.
    const Case cases[] = {
        {"1 Point",
         "Bottom Left",
         {{80, 100}},
         {"52.49", "231.17"},
         {"", ""},
         {"52.49", "231.17"},
         {"52.49", "231.17"}},
        {"1 Point",
         "Top Left",
         {{80, 100}},
         {"52.49", "65.67"},
         {"", ""},
         {"52.49", "65.67"},
         {"52.49", "-65.67"}},
        {"1 Point",
         "Top Right",
         {{80, 100}},
         {"157.48", "65.67"},
         {"", ""},
         {"157.48", "65.67"},
         {"-157.48", "-65.67"}},
        {"Distance - 2 Points",
         nullptr,
         {{80, 100}, {240, 300}},
         {"52.49", "231.17"},
         {"157.48", "99.82"},
         {"104.99", "131.35"},
         {"104.99", "131.35"}},
        {"Centre - 2 Points",
         nullptr,
         {{80, 100}, {160, 200}},
         {"52.49", "231.17"},
         {"104.99", "165.49"},
         {"78.74", "198.33"},
         {"78.74", "198.33"}},
    };
    // Distance subtracts the two points: 157.48 − 52.49 = 104.99 and 231.17 − 99.82 = 131.35.
    // Centre averages them: (52.49 + 104.99) / 2 = 78.74 and (231.17 + 165.49) / 2 = 198.33. A
    // null anchor keeps whatever corner the mode set.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + (c.anchor ? c.anchor : ""));
        choose("measure_mode", c.mode);
        if (c.anchor) ctl<QComboBox>("anchor")->setCurrentText(c.anchor);
        for (QPoint at : c.presses) tab().pdf_canvas_MouseDown(at);
        EXPECT_EQ(point(1), c.p1);
        EXPECT_EQ(point(2), c.p2);
        EXPECT_EQ(point(3), c.result);
        // X and Y of the edited row take point 3's result, with the sign set by the anchor.
        EXPECT_EQ(QStringList({cell(*window_, 0, vd_col::X), cell(*window_, 0, vd_col::Y)}), c.cells);
        // Reset for the next case.
        ctl<QComboBox>("measure_mode")->setCurrentIndex(3);
    }
}

TEST_F(VdPreview, APressPlacesNoFieldWithoutARowBeingEdited) {
    load_a4();
    edit_text_row();
    const QStringList before = row(*window_, 0);
    // Rows -1, 1 and 7 all lie outside the table's single row. Each press still reads and shows
    // its result, yet row 0 is untouched and no row is added.
    for (int crow : {-1, 1, 7}) {
        window_->crow = crow;
        tab().pdf_canvas_MouseDown({80, 100});
        EXPECT_EQ(point(3), QStringList({"52.49", "231.17"})) << crow;
        EXPECT_EQ(row(*window_, 0), before) << crow;
        EXPECT_EQ(window_->variable_box->rowCount(), 1) << crow;
    }
}

TEST_F(VdPreview, ZoomSetsScrollRangesAndPressesReadTheZoomedView) {
    load_a4();
    ctl<QSlider>("zoom")->setValue(200);
    EXPECT_EQ(ctl<QScrollBar>("hor")->minimum(), -310);
    EXPECT_EQ(ctl<QScrollBar>("hor")->maximum(), 310);
    EXPECT_EQ(ctl<QScrollBar>("ver")->maximum(), 438);
    // At zoom 200 the canvas centre reads the page centre: 160 maps to 620 px, which is 104.99 mm,
    // and 296.84 / 2 = 148.42 mm from the bottom.
    tab().pdf_canvas_MouseDown({160, 226});
    EXPECT_EQ(point(1), QStringList({"104.99", "148.42"}));
    ctl<QSlider>("zoom")->setValue(1000);
    EXPECT_EQ(ctl<QScrollBar>("hor")->maximum(), 558);
}

TEST_F(VdPreview, AMarginsBoxGivesTheMarginsAndPlacesNothing) {
    load_a4();
    edit_text_row();
    const QStringList before = row(*window_, 0);
    choose("measure_mode", "margins");
    EXPECT_EQ(ctl<QLabel>("p1_label")->text(), "Left Top");
    EXPECT_EQ(ctl<QLabel>("p2_label")->text(), "Right Bottom");
    EXPECT_EQ(ctl<QComboBox>("anchor")->currentText(), "Top Left");
    EXPECT_FALSE(ctl<QComboBox>("anchor")->isEnabled());
    tab().pdf_canvas_MouseDown({80, 100});
    // Event_ presses take the tab page's coordinates. The read-outs match canvas points 60 to the
    // left of and 67 above them, so the box runs from canvas (80, 100) to (240, 400).
    ASSERT_TRUE(tab().Event_MouseDown({140, 167}));
    tab().Event_MouseDrag({220, 300});
    tab().Event_MouseUp({300, 467});
    EXPECT_EQ(point(1), QStringList({"52.49", "65.67"}));
    // Right margin is 209.97 − 157.48 = 52.49. The bottom edge at canvas y 400 is 400 × 1753 / 452
    // ≈ 1551.3 px ≈ 262.69 mm down, leaving 296.84 − 262.69 = 34.15.
    EXPECT_EQ(point(2), QStringList({"52.49", "34.15"}));
    EXPECT_EQ(row(*window_, 0), before);
}

// As on the viewer's window, presses on the tab page outside its controls
// reach the margins box: the canvas's last column and row lie on the page.
TEST_F(VdPreview, PressesOnThePageReachTheMarginsBox) {
    load_a4();
    QWidget* page = ctl<QWidget>("pdf_canvas")->parentWidget();
    const QRect canvas = ctl<QWidget>("pdf_canvas")->geometry();
    // topLeft plus the full width and height lies one past right() and bottom(), a point just off
    // the canvas on its parent page.
    const QPoint corner = canvas.topLeft() + QPoint(canvas.width(), canvas.height());

    // Not in margins mode: nothing measured.
    send_mouse(page, QEvent::MouseButtonPress, corner);
    send_mouse(page, QEvent::MouseButtonRelease, corner);
    EXPECT_EQ(point(1), QStringList({"", ""}));

    // In margins mode the press measures what the panel's own press there
    // measures.
    choose("measure_mode", "margins");
    send_mouse(page, QEvent::MouseButtonPress, corner);
    send_mouse(page, QEvent::MouseButtonRelease, corner);
    const QStringList byPage = point(1);
    EXPECT_NE(byPage, QStringList({"", ""}));
    tab().clear_button_Action();
    ASSERT_TRUE(tab().Event_MouseDown(corner));
    tab().Event_MouseUp(corner);
    EXPECT_EQ(point(1), byPage);
}

TEST_F(VdPreview, ARunLetsTheDocumentGoButKeepsThePicture) {
    load_a4();
    const QString input = folder.file("run_in.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 1));
    // Dropping an input on the action button runs the job on it. Afterwards the tab has no open
    // document and paging is off.
    window_->action_button_DropObject({input});
    EXPECT_FALSE(tab().viewing());
    EXPECT_FALSE(nav_enabled());
    ASSERT_TRUE(tab().view().has_page());
    // The rendered picture stays, and zoom still sets the same range it did before the run (310 at
    // 200).
    ctl<QSlider>("zoom")->setValue(200);
    EXPECT_EQ(ctl<QScrollBar>("hor")->maximum(), 310);
    // Closing the window after the run closes nothing twice.
    window_->close();
}

}  // namespace
