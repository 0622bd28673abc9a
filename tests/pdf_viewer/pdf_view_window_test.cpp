// The PDF view window: its opening state, choosing files, paging through the
// viewer document, bad files and resolutions, and closing.
#include "pdf_viewer/pdf_view_fixture.h"
#include "support/file_drag.h"
#include "support/qt_print.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>

namespace {

using PdfViewWindow = PdfViewTest;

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
    EXPECT_EQ(window_->panel().view().cmax_w, 325);
    EXPECT_EQ(window_->panel().view().z_value, 0);
    EXPECT_FALSE(window_->panel().viewing());

    window_->panel().zoom()->setValue(300);
    EXPECT_EQ(window_->panel().view().z_value, 0) << "no file, no zoom";
}

TEST_F(PdfViewWindow, ADroppedPdfShowsItsFirstPageFittedAndFramed) {
    Module1::pref_unit = "pt";
    drop(a4());
    EXPECT_TRUE(window_->panel().viewing());
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 1 page");
    EXPECT_TRUE(find<QWidget>("go_button")->isEnabled());
    EXPECT_EQ(picture(), QSize(1240, 1753));
    EXPECT_EQ(in_window(window_->panel().pdf_canvas()), QRect(60, 68, 325, 459));
    EXPECT_EQ(in_window(window_->panel().hor()), QRect(60, 532, 325, 15));
    EXPECT_EQ(in_window(window_->panel().ver()), QRect(390, 67, 15, 459));
    EXPECT_EQ(text("px_0"), "595.20");
    EXPECT_EQ(text("py_0"), "841.44");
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
    EXPECT_EQ(picture(), QSize(1650, 1275));
    EXPECT_EQ(in_window(window_->panel().pdf_canvas()).size(), QSize(325, 251));
    press_button("next_button");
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
    file_drag::drop(window_->panel().pdf_canvas(), {letter, a4(1)});
    EXPECT_EQ(window_->panel().view_pdf(), letter);
    EXPECT_EQ(picture(), QSize(1275, 1650));
}

TEST_F(PdfViewWindow, TheDialogChoosesAndACancelKeepsTheDocument) {
    const QString path = a4(2);
    QStringList answer{path};
    int asked = 0;
    pdf_view::set_file_chooser([&](QWidget*) {
        ++asked;
        return answer;
    });
    press_button("pdf_view_button");
    EXPECT_EQ(window_->panel().pdf_view_button()->text(), "PDF Loaded - 2 pages");
    press_button("next_button");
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
    };
    const BadFile files[] = {
        {"damaged.pdf", pdf_fixtures::makeDamagedPdf},
        {"encrypted.pdf", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); }},
        {"empty.pdf", pdf_fixtures::makeEmptyPdf},
        {"text.pdf", pdf_fixtures::makeNonPdf},
    };
    for (const BadFile& bad : files) {
        SCOPED_TRACE(bad.name);
        drop(a4(2));
        ASSERT_TRUE(window_->panel().viewing());
        messages.clear();
        const QString path = folder.file(bad.name);
        ASSERT_TRUE(bad.make(path));
        drop(path);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().contains(bad.name)) << messages.first().toStdString();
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

TEST_F(PdfViewWindow, OnlyPdfFilesCanBeDroppedAndTheDropKeepsTheColour) {
    pdf_drop_button* button = window_->panel().pdf_view_button();
    const QString txt = folder.file("notes.txt");
    ASSERT_TRUE(pdf_fixtures::makeNonPdf(txt));
    auto data = file_drag::dragged_files({txt});
    file_drag::drag_enter(button, data.get());
    EXPECT_EQ(button->caption_color(), pdf_drop_button::kOtherColor);
    file_drag::drag_leave(button);
    EXPECT_EQ(button->caption_color(), pdf_drop_button::kIdleColor);
    drop(txt);
    file_drag::drop(window_->panel().pdf_canvas(), {txt});
    EXPECT_FALSE(window_->panel().viewing()) << "a text file is refused";
    EXPECT_TRUE(messages.isEmpty());

    const QString upper = folder.file("PAGE.PDF");
    ASSERT_TRUE(pdf_fixtures::makePdf(upper, 1));
    drop(upper);
    EXPECT_EQ(button->caption_color(), pdf_drop_button::kPdfColor) << "the drop leaves the colour";
    EXPECT_TRUE(window_->panel().viewing());
}

TEST_F(PdfViewWindow, AnUnusableResolutionIsRefusedAndThePageStays) {
    drop(a4(2));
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
    EXPECT_EQ(picture(), QSize(595, 841));
}

TEST_F(PdfViewWindow, ClosingReleasesTheDocumentAndTheWindowKey) {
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
