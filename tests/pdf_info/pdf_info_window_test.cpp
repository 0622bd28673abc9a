/*
 * Drives the PDF information window through its real widgets. Files are dropped on the action
 * button or picked through a stubbed file dialog, and the tests read back the file name field, the
 * report text, its alignment and any message boxes. The shared Module1 state supplies the unit,
 * the notice text and the engine the window reads with, so SetUp fills that state before the
 * window opens and TearDown resets it after the window is gone. An interceptor catches message
 * boxes and records their texts instead of showing them.
 */
#include "pdf_info/pdf_info.h"

#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/file_drag.h"
#include "support/pdf_fixtures.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Replaces the file dialog: each call counts itself and returns answer, and an empty answer acts
// as a cancelled dialog.
class test_pdf_info : public pdf_info {
public:
    QString answer;
    int dialogs = 0;

protected:
    QString choose_file() override {
        ++dialogs;
        return answer;
    }
};

pdf_fixtures::PagePlan page(double w, double h, int rotate = 0) {
    pdf_fixtures::PagePlan pg;
    pg.width = w;
    pg.height = h;
    pg.rotate = rotate;
    return pg;
}

class PdfInfoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        Module1::pref_unit = "mm";
        Module1::copyright = "(c) test notice";
        // The window reads through this fixture's engine, which lives until after TearDown has
        // deleted the window.
        Module1::pdfo = &engine;
        window = new test_pdf_info();
        // The files are made after the window opens; nothing is analyzed until a drop or a click.
        window->open();
        uniform = folder.file("uniform.pdf");
        mixed = folder.file("mixed.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(uniform, 2, 612, 792));
        ASSERT_TRUE(pdf_fixtures::makePdf(mixed, {page(612, 792), page(792, 612, 90)}));
    }
    void TearDown() override {
        // The QPointer is null if the window was already destroyed, and deleting null does
        // nothing.
        delete window.data();
        Module1::reset_state();
    }

    void drop(const QStringList& paths) { file_drag::drop(window->action_button(), paths); }

    QString report() const { return window->content()->toPlainText(); }
    Qt::Alignment alignment() const {
        // Keeps only the horizontal bits, so vertical flags play no part in the comparison.
        return window->content()->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
    }

    PdfEngine engine;
    TempFolder folder;
    QString uniform;
    QString mixed;
    QPointer<test_pdf_info> window;
    QStringList messages;
    // Declared after messages, so the list exists before the interceptor and is still alive while
    // the interceptor is torn down; every box text is appended to messages.
    message_box::ScopedInterceptor boxes{{[this](const QString& text) { messages << text; }, {}}};
};

TEST_F(PdfInfoWindow, OpensWithAnEmptyCentredReportArea) {
    EXPECT_EQ(window->windowTitle(), "PDF Information");
    EXPECT_EQ(window->action_button()->text(), "Analyze PDF");
    EXPECT_EQ(window->PushButton16()->text(), "Select");
    EXPECT_TRUE(report().isEmpty());
    EXPECT_TRUE(window->pdf_file()->text().isEmpty());
    EXPECT_FALSE(window->pdf_file()->isEnabled());
    EXPECT_TRUE(window->content()->isReadOnly());
    EXPECT_TRUE(window->objects_list()->isHidden());
    EXPECT_EQ(alignment(), Qt::AlignHCenter);
    EXPECT_EQ(window->findChild<QLabel*>("Label11")->text(),
              "Drop pdf files in the above box or Select pdf files");
    EXPECT_EQ(window->copyright_label()->text(), "(c) test notice");
}

TEST_F(PdfInfoWindow, ADroppedPdfIsReportedAndOnlyTheFirstCounts) {
    // Only the first path is analyzed. The window's text has plain line breaks where the report
    // string uses CR.
    drop({uniform, mixed, mixed});
    EXPECT_EQ(window->pdf_file()->text(), "uniform.pdf");
    EXPECT_EQ(report(), "Paper Size : 215.900 x 279.400 mm\n\nPage Count : 2");
    EXPECT_EQ(alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(messages.isEmpty());
    // The caption colour returns to idle once the analysis is over.
    EXPECT_EQ(window->action_button()->caption_color(), pdf_drop_button::kIdleColor);
}

TEST_F(PdfInfoWindow, ATableTurnsTheAreaLeftForTheRestOfTheWindowsLife) {
    window->answer = mixed;
    window->PushButton16()->click();
    EXPECT_EQ(window->pdf_file()->text(), "mixed.pdf");
    EXPECT_EQ(report(),
              "Paper Size - Min : 215.900 x 215.900 mm     Max : 279.400 x 279.400 mm\n"
              "Page Count : 2     Different Page Orientation\n"
              "\n"
              "Page\tSize (mm) & Orientation\n"
              "1\t\t215.900 x 279.400\t0\n"
              "2\t\t279.400 x 215.900\t90\n");
    // A table report turns the text area left-aligned, and the short report that follows does not
    // turn it back to centred.
    EXPECT_EQ(alignment(), Qt::AlignLeft);
    drop({uniform});
    EXPECT_EQ(report(), "Paper Size : 215.900 x 279.400 mm\n\nPage Count : 2");
    EXPECT_EQ(alignment(), Qt::AlignLeft);
}

TEST_F(PdfInfoWindow, ACancelledDialogKeepsTheReportAndEmptiesTheName) {
    drop({uniform});
    const QString before = report();
    // answer is still empty here, so the dialog acts as cancelled: the name and the input path are
    // cleared, but the last report stays.
    window->PushButton16()->click();
    EXPECT_EQ(window->dialogs, 1);
    EXPECT_TRUE(window->pdf_file()->text().isEmpty());
    EXPECT_TRUE(window->pdf_in().isEmpty());
    EXPECT_EQ(report(), before);
}

TEST_F(PdfInfoWindow, NonPdfDropsAndClicksOnTheDropButtonDoNothing) {
    const QString text = folder.file("notes.txt");
    ASSERT_TRUE(pdf_fixtures::makeNonPdf(text));
    drop({uniform});
    const QString before = report();
    drop({text});
    // Neither the text file nor a bare click on the drop button changes the report or the name,
    // and no message is shown.
    window->action_button()->click();
    EXPECT_EQ(report(), before);
    EXPECT_EQ(window->pdf_file()->text(), "uniform.pdf");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PdfInfoWindow, AnUnreadableFileGivesAMessageAndNoFigures) {
    const QString damaged = folder.file("damaged.pdf");
    ASSERT_TRUE(pdf_fixtures::makeDamagedPdf(damaged));
    drop({uniform});
    window->answer = damaged;
    window->PushButton16()->click();
    ASSERT_EQ(messages.size(), 1);
    // The failed file's name still shows while the old report is cleared.
    EXPECT_TRUE(messages.first().startsWith("Unable to read damaged.pdf")) << messages.first().toStdString();
    EXPECT_TRUE(report().isEmpty());
    EXPECT_EQ(window->pdf_file()->text(), "damaged.pdf");
}

TEST_F(PdfInfoWindow, ClosingGivesBackTheWindowKey) {
    // Closing must remove the window's own key from the shared list of open windows.
    Module1::openwindows = QStringList{"pdf_info"};
    window->close();
    EXPECT_TRUE(Module1::openwindows.isEmpty());
}

}  // namespace
