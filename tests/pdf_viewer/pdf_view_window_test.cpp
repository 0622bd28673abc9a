// The PDF view window: its opening state, choosing files, paging through the
// viewer document, bad files and resolutions, and closing.
#include "pdf_viewer/pdf_view_fixture.h"
#include "support/file_drag.h"
#include "support/qt_print.h"

#include "shared/file_messages.h"
#include "support/form_fixtures.h"
#include "support/pdf_inspect.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>

namespace {

using PdfViewWindow = PdfViewTest;

// The state before any file: paging controls off, live zoom on, 1 Point mode from the top left,
// point 1 active in black and point 2 greyed, every readout empty, box and frame lines hidden, and
// z_value 0.
TEST_F(PdfViewWindow, OpensWithNoDocumentAndPointOneActive) {
    EXPECT_EQ(window_->windowTitle(), "PDF VIEW");
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "Select PDF");
    EXPECT_EQ(text("page_field"), "1");
    EXPECT_EQ(text("view_res"), "150");
    for (const char* name :
         {"first_button", "Prev_button", "next_button", "last_button", "go_button", "page_field"})
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(box("live")->isChecked());
    EXPECT_TRUE(window_->panel().zoom()->hasTracking()) << "live zoom as the box says";
    EXPECT_EQ(window_->panel().zoom()->value(), 100);
    EXPECT_EQ(window_->panel().anchor()->currentText(), "Top Left");
    EXPECT_TRUE(window_->panel().anchor()->isEnabled());
    EXPECT_EQ(window_->panel().measure_mode()->currentText(), "1 Point");
    EXPECT_FALSE(window_->panel().successive()->isChecked());
    EXPECT_FALSE(window_->panel().successive()->isEnabled());
    EXPECT_FALSE(find<QPushButton>("save_margins")->isEnabled());
    EXPECT_EQ(window_->panel().c_point(), 1);
    EXPECT_EQ(text_color("p1_label"), QColor(0, 0, 0));
    EXPECT_EQ(text_color("p2_label"), QColor(0xA0, 0xA0, 0xA0));
    for (const char* name : {"px_0", "py_0", "px_1", "py_1", "px_2", "py_2", "px_3", "py_3"})
        EXPECT_EQ(text(name), "") << name;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(window_->panel().form().member("box_line", i)->isHidden());
        EXPECT_TRUE(window_->panel().form().member("Frame", i)->isHidden());
    }
    // 325 is the width a fitted page takes on the canvas, as the canvas rectangle in the A4 test
    // also shows.
    EXPECT_EQ(window_->panel().view().cmax_w, 325);
    EXPECT_EQ(window_->panel().view().z_value, 0);
    EXPECT_FALSE(window_->panel().viewing());

    window_->panel().zoom()->setValue(300);
    // With no document the slider moves but the view keeps z_value 0.
    EXPECT_EQ(window_->panel().view().z_value, 0) << "no file, no zoom";
}

TEST_F(PdfViewWindow, ADroppedPdfShowsItsFirstPageFittedAndFramed) {
    Module1::pref_unit = "pt";
    drop(a4());
    EXPECT_TRUE(window_->panel().viewing());
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 1 page");
    EXPECT_TRUE(find<QWidget>("go_button")->isEnabled());
    EXPECT_EQ(picture(), QSize(1240, 1753));
    // The page is fitted to the 325-pixel width: 1753 * 325 / 1240 = 459.4 gives a height of 459,
    // with the bars just below and to the right.
    EXPECT_EQ(in_window(window_->panel().pdf_canvas()), QRect(60, 68, 325, 459));
    EXPECT_EQ(in_window(window_->panel().hor()), QRect(60, 532, 325, 15));
    EXPECT_EQ(in_window(window_->panel().ver()), QRect(390, 67, 15, 459));
    // In points the page size reads 1240 / 150 * 72 = 595.20 by 1753 / 150 * 72 = 841.44.
    EXPECT_EQ(text("px_0"), "595.20");
    EXPECT_EQ(text("py_0"), "841.44");
    // The frame lines run along the canvas edges: the bottom one at 68 + 459 = 527 and the right
    // one at 60 + 325 = 385, each one pixel longer than the canvas side.
    EXPECT_EQ(in_window(window_->panel().form().member("Frame", 1)), QRect(60, 527, 326, 1))
        << "the bottom edge";
    EXPECT_EQ(in_window(window_->panel().form().member("Frame", 2)), QRect(385, 68, 1, 460))
        << "the right edge";
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(window_->panel().form().member("Frame", i)->isHidden());
    EXPECT_EQ(window_->panel().view().z_value, 1);
}

TEST_F(PdfViewWindow, PagingWalksTheDocumentAndStaysInsideIt) {
    // Page k is 300 + k points wide, so at 72 dpi the picture says which page it is.
    QList<pdf_fixtures::PagePlan> pages;
    for (int k = 1; k <= 12; ++k) pages << page(300 + k, 400);
    const QString path = folder.file("twelve.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(path, pages));
    // Set before the drop, so the first page is already rendered at 72.
    field("view_res")->setText("72");
    drop(path);
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 12 pages");
    auto shown = [this] { return picture().width() - 300; };
    EXPECT_EQ(shown(), 1);

    struct Step {
        const char* typed;  // nullptr: keep the field
        const char* button;
        const char* field;
        int page;
    };
    // Typed fractions are stepped as typed, 2.5 to 1.5 or 3.5, while the page shown is their whole
    // part; numbers past either end go to the first or last page, and text or a negative number
    // gives page 1.
    const Step steps[] = {
        {nullptr, "Prev_button", "1", 1},   {nullptr, "last_button", "12", 12},
        {nullptr, "next_button", "12", 12}, {nullptr, "Prev_button", "11", 11},
        {nullptr, "first_button", "1", 1},  {nullptr, "next_button", "2", 2},
        {"2.5", "Prev_button", "1.5", 1},   {"2.5", "next_button", "3.5", 3},
        {"7", "go_button", "7", 7},         {"40", "go_button", "12", 12},
        {"0", "go_button", "1", 1},         {"abc", "go_button", "1", 1},
        {"-3", "next_button", "1", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.typed ? s.typed : "") + " " + s.button);
        if (s.typed) field("page_field")->setText(s.typed);
        press_button(s.button);
        EXPECT_EQ(text("page_field"), s.field);
        EXPECT_EQ(shown(), s.page);
    }

    field("page_field")->setText("9");
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_9, Qt::NoModifier, "9");
    QApplication::sendEvent(field("page_field"), &other);
    EXPECT_EQ(shown(), 1) << "typing alone shows nothing new";
    // Only a released Return in the field goes to the typed page.
    QKeyEvent ret(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(field("page_field"), &ret);
    EXPECT_EQ(shown(), 9);
}

TEST_F(PdfViewWindow, EveryPageIsRenderedAtItsOwnSizeAndTurn) {
    const QString path = folder.file("mixed.pdf");
    ASSERT_TRUE(
        pdf_fixtures::makePdf(path, {page(595.28, 841.89), page(792, 612), page(595.28, 841.89, 90)}));
    drop(path);
    EXPECT_EQ(picture(), QSize(1240, 1753));
    press_button("next_button");
    // Landscape 792 x 612 points at 150 give 1650 x 1275, and the canvas then fits 1275 * 325 /
    // 1650 = 251 rows.
    EXPECT_EQ(picture(), QSize(1650, 1275));
    EXPECT_EQ(in_window(window_->panel().pdf_canvas()).size(), QSize(325, 251));
    press_button("next_button");
    // Turned 90, the A4 page's sides swap to 1753 x 1240.
    EXPECT_EQ(picture(), QSize(1753, 1240));
}

TEST_F(PdfViewWindow, ANewFileReplacesTheOldOneFromItsFirstPage) {
    drop(a4(6));
    press_button("last_button");
    drop(a4(3));
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 3 pages");
    EXPECT_EQ(text("page_field"), "1");
    EXPECT_EQ(engine.GetPageCount(), 3) << "one viewer document in the engine";

    // Two files at once: the first is viewed.
    const QString letter = folder.file("letter.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(letter, 2, 612, 792));
    // 612 x 792 points at 150 give 1275 x 1650 pixels, so the picture size tells the letter page
    // from the A4 one.
    file_drag::drop(window_->panel().pdf_canvas(), {letter, a4(1)});
    EXPECT_EQ(window_->panel().view_pdf(), letter);
    EXPECT_EQ(picture(), QSize(1275, 1650));
}

TEST_F(PdfViewWindow, TheDialogChoosesAndACancelKeepsTheDocument) {
    const QString path = a4(2);
    QStringList answer{path};
    int asked = 0;
    // The chooser gets a widget and returns the chosen paths; this lambda captures answer and
    // asked by reference, and TearDown clears it.
    pdf_view::set_file_chooser([&](QWidget*) {
        ++asked;
        return answer;
    });
    press_button("pdf_view_button");
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 2 pages");
    press_button("next_button");
    // An empty answer acts as a cancel: the loaded document, its page 2 and the viewing state all
    // stay, with no message.
    answer.clear();
    press_button("pdf_view_button");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 2 pages");
    EXPECT_EQ(text("page_field"), "2");
    EXPECT_TRUE(window_->panel().viewing());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PdfViewWindow, AFileThatCannotBeViewedLeavesNoDocument) {
    struct BadFile {
        const char* name;
        bool (*make)(const QString&);
        QString message;
    };
    // Each bad file gives exactly one message naming its cause; damaged content and non-PDF
    // content both read as unreadable.
    const BadFile files[] = {
        {"damaged.pdf", pdf_fixtures::makeDamagedPdf, file_messages::unreadable("damaged.pdf")},
        {"encrypted.pdf", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); },
         file_messages::needs_password("encrypted.pdf")},
        {"empty.pdf", pdf_fixtures::makeEmptyPdf, file_messages::no_pages("empty.pdf")},
        {"text.pdf", pdf_fixtures::makeNonPdf, file_messages::unreadable("text.pdf")},
    };
    for (const BadFile& bad : files) {
        SCOPED_TRACE(bad.name);
        // A good two-page file is loaded first, so each case also checks that the failure drops
        // it: the page, the page-size readout and the engine's pages all go.
        drop(a4(2));
        ASSERT_TRUE(window_->panel().viewing());
        messages.clear();
        const QString path = folder.file(bad.name);
        ASSERT_TRUE(bad.make(path));
        drop(path);
        EXPECT_EQ(messages, QStringList{bad.message});
        EXPECT_EQ(window_->panel().pdf_view_button()->text(), "Select PDF");
        EXPECT_FALSE(window_->panel().viewing());
        EXPECT_FALSE(find<QWidget>("next_button")->isEnabled());
        EXPECT_FALSE(window_->panel().view().has_page()) << "no page of the file before";
        EXPECT_EQ(text("px_0"), "");
        EXPECT_EQ(engine.GetPageCount(), 0);
        window_->panel().go_button_Action();  // nothing to show, nothing to fail
        EXPECT_EQ(messages.size(), 1);
    }
}

// A page is read only when it is shown: a long file whose last page cannot
// be read opens and shows its pages, and that page alone is refused, with
// the page's message, when it is shown.
TEST_F(PdfViewWindow, APageThatCannotBeReadIsRefusedOnlyWhenItIsShown) {
    // Page k is dark over its left k points (k up to 199), drawn by an
    // unfiltered stream; page 300 is not zlib data at all.
    std::vector<std::vector<pdf_fixtures::StoredStream>> pages;
    // k % 200 gives pages 200 to 299 dark widths 0 to 99, so page 150 reads 150 and page 299 reads
    // 99.
    for (int k = 1; k < 300; ++k)
        pages.push_back({{"0 g 0 0 " + std::to_string(k % 200) + " 200 re f\n", "", ""}});
    pages.push_back({{"this is not zlib data at all", "/FlateDecode", ""}});
    const QString path = folder.file("long.pdf");
    ASSERT_TRUE(pdf_fixtures::makeStoredContentPdf(path, pages));
    field("view_res")->setText("72");
    drop(path);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 300 pages");
    // The fixture's pages render 200 x 200 at 72, one pixel a point, so dark_to counts points.
    EXPECT_EQ(picture(), QSize(200, 200));
    const auto dark_to = [this] {  // how far the page on show is dark, in points
        const QImage& shown = window_->panel().view().pdf_page;
        int x = 0;
        while (x < shown.width() && pdf_inspect::isDark(shown.pixelColor(x, 100))) ++x;
        return x;
    };
    EXPECT_EQ(dark_to(), 1);
    field("page_field")->setText("150");
    press_button("go_button");
    EXPECT_EQ(dark_to(), 150);

    press_button("last_button");
    // Only showing the last page fails, with that page's message; the drop itself gave none.
    EXPECT_EQ(messages, QStringList{file_messages::page_unreadable(300, "long.pdf")});
    EXPECT_EQ(text("page_field"), "300");
    EXPECT_EQ(dark_to(), 150) << "the page on show stays";
    EXPECT_TRUE(window_->panel().viewing());
    EXPECT_TRUE(find<QWidget>("Prev_button")->isEnabled());
    press_button("Prev_button");
    // Prev from 300 goes to 299, which is dark over 299 % 200 = 99 points.
    EXPECT_EQ(dark_to(), 99);
    EXPECT_EQ(messages.size(), 1);
}

// A page whose boxes give it no size is refused as every writer refuses
// it, named with its file and the cause; the pages around it are shown.
TEST_F(PdfViewWindow, APageWithoutSizeIsRefusedWithItsCause) {
    const QString path = folder.file("sizeless.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(path, {page(300, 400), page(0, 0), page(200, 100)}));
    field("view_res")->setText("72");
    drop(path);
    EXPECT_EQ(picture(), QSize(300, 400));
    press_button("next_button");
    // Page 2, sized 0 x 0, is refused with this message, while pages 1 and 3 render at 300 x 400
    // and 200 x 100.
    EXPECT_EQ(messages, QStringList{"Page 2 of sizeless.pdf has no page size."});
    EXPECT_EQ(picture(), QSize(300, 400)) << "the page on show stays";
    press_button("next_button");
    EXPECT_EQ(text("page_field"), "3");
    EXPECT_EQ(picture(), QSize(200, 100));
    EXPECT_EQ(messages.size(), 1);
}

// A file with a page poppler refuses for its many form fields, as it
// builds the form while drawing any page: every page is shown, that one too.
TEST_F(PdfViewWindow, EveryPageOfAFileWithAPageOfTooManyFieldsIsShown) {
    const QString path = folder.file("crowded.pdf");
    ASSERT_TRUE(form_fixtures::makeCrowdedFormPdf(path, 1, form_fixtures::kCrowdedWidgets, 2));
    field("view_res")->setText("72");
    drop(path);
    for (const char* button : {"last_button", "Prev_button", "Prev_button"}) {
        SCOPED_TRACE(button);
        press_button(button);
        EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
        EXPECT_EQ(picture(), QSize(200, 200));
        // Pixel (5, 195) must be red on each page visited, which shows the page was drawn and not
        // refused.
        EXPECT_TRUE(pdf_inspect::isRed(window_->panel().view().pdf_page.pixelColor(5, 195)));
    }
    EXPECT_EQ(text("page_field"), "2");
}

// The picture of a page is the page as pdftoppm draws it at the same
// resolution, whatever its place in the file, size or turn. A CropBox wholly
// outside the MediaBox shows nothing of the page; a reader shows the
// MediaBox then, as every writer places it, and so does the view.
TEST_F(PdfViewWindow, APageLooksAsPdftoppmDrawsIt) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QList<pdf_fixtures::PagePlan> pages{page(595.28, 841.89), page(300, 500), page(400, 250, 90),
                                        page(612, 792), page(200, 100)};
    pages[1].label = "Second";
    pages[2].label = "Turned";
    pages[2].markerColor = QColor(0, 120, 255);
    pages[2].cropBox = QRectF(20, 10, 300, 200);
    pages[4].label = "Off";
    pages[4].cropBox = QRectF(300, 300, 100, 100);
    const QString path = folder.file("pages.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(path, pages));
    field("view_res")->setText("144");  // two pixels a point: both tools give the same size
    drop(path);
    for (const int n : {2, 3, 5}) {
        SCOPED_TRACE(n);
        field("page_field")->setText(QString::number(n));
        press_button("go_button");
        ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
        const QString prefix = folder.file(QString("peer%1").arg(n));
        QStringList args{"-r", "144", "-f", QString::number(n), "-l", QString::number(n), "-singlefile"};
        if (n != 5) args << "-cropbox";  // page 5: the MediaBox, pdftoppm's default
        // Renders page n alone at 144 into prefix.ppm; -singlefile leaves the page number out of
        // the name.
        ASSERT_EQ(QProcess::execute(pdftoppm, args << path << prefix), 0);
        const QImage peer(prefix + ".ppm");
        ASSERT_FALSE(peer.isNull());
        const QImage& ours = window_->panel().view().pdf_page;
        // The sizes must match exactly; after that, the mean per-pixel difference of the two RGB32
        // images must stay under 1.0.
        ASSERT_EQ(ours.size(), peer.size());
        EXPECT_LT(pdf_inspect::meanDifference(ours.convertToFormat(QImage::Format_RGB32),
                                              peer.convertToFormat(QImage::Format_RGB32)),
                  1.0);
    }
}

TEST_F(PdfViewWindow, OnlyPdfFilesCanBeDroppedAndTheDropKeepsTheColour) {
    pdf_drop_button* button = window_->panel().pdf_view_button();
    const QString txt = folder.file("notes.txt");
    ASSERT_TRUE(pdf_fixtures::makeNonPdf(txt));
    auto data = file_drag::dragged_files({txt});
    file_drag::drag_enter(button, data.get());
    // Drag enter only sets the caption colour from the dragged files, and drag leave returns it to
    // idle.
    EXPECT_EQ(button->caption_color(), pdf_drop_button::kOtherColor);
    file_drag::drag_leave(button);
    EXPECT_EQ(button->caption_color(), pdf_drop_button::kIdleColor);
    drop(txt);
    file_drag::drop(window_->panel().pdf_canvas(), {txt});
    // Unlike text.pdf above, which gives the unreadable message, a .txt file is refused on both
    // the button and the canvas without any message.
    EXPECT_FALSE(window_->panel().viewing()) << "a text file is refused";
    EXPECT_TRUE(messages.isEmpty());

    // PAGE.PDF checks that the extension is matched without regard to case.
    const QString upper = folder.file("PAGE.PDF");
    ASSERT_TRUE(pdf_fixtures::makePdf(upper, 1));
    drop(upper);
    EXPECT_EQ(button->caption_color(), pdf_drop_button::kPdfColor) << "the drop leaves the colour";
    EXPECT_TRUE(window_->panel().viewing());
}

TEST_F(PdfViewWindow, AnUnusableResolutionIsRefusedAndThePageStays) {
    drop(a4(2));
    // Zero, text, negative and very large resolutions each give one message, leave the picture at
    // 1240 x 1753 and keep page_res at 150.
    for (const char* res : {"0", "abc", "-150", "100000"}) {
        SCOPED_TRACE(res);
        messages.clear();
        field("view_res")->setText(res);
        press_button("next_button");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(picture(), QSize(1240, 1753));
        EXPECT_EQ(window_->panel().view().page_res, 150);
    }
    field("view_res")->setText("72");
    press_button("go_button");
    // A usable 72 renders A4 at 595 x 841, the points cut down to whole pixels.
    EXPECT_EQ(picture(), QSize(595, 841));
}

TEST_F(PdfViewWindow, ClosingReleasesTheDocumentAndTheWindowKey) {
    // pref_unit is module-wide state, and closing the window must leave it as set.
    Module1::pref_unit = "in";
    drop(a4(3));
    window_->close();
    QApplication::processEvents();
    EXPECT_EQ(engine.GetPageCount(), 0);
    EXPECT_FALSE(Module1::openwindows.contains("pdf_view"));
    EXPECT_EQ(Module1::pref_unit, "in");
    // A fresh window starts over.
    Module1::openwindows.append("pdf_view");
    window_ = pdf_view::instance();
    EXPECT_FALSE(window_->panel().viewing());
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "Select PDF");
    EXPECT_EQ(window_->panel().view().z_value, 0);
}

}  // namespace
