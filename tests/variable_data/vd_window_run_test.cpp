#include "controls/page_list.h"
#include "controls/pdf_drop_button.h"
#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"
#include "vd_window_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

using namespace pdf_fixtures;
using namespace pdf_inspect;

class VdWindowRunTest : public VdWindowTest {
protected:
    void SetUp() override {
        VdWindowTest::SetUp();
        // An installed face, so the runs have nothing to say about fonts.
        Module1::fonts.append("Liberation Sans");
        Module1::default_font = "Liberation Sans";
        Module1::pdfo = &engine;
    }
    void TearDown() override {
        VdWindowTest::TearDown();
        Module1::pdfo = nullptr;
    }

    PdfEngine engine;
    TempFolder folder;
};

// The form becomes the run's job: a text field on every page of a dropped
// PDF, written beside it; Qty then shows the input's page count.
TEST_F(VdWindowRunTest, ADroppedPdfIsWrittenWithTheListedFields) {
    const QString input = folder.file("tickets.pdf");
    ASSERT_TRUE(makePdf(input, 2));
    variable_data& w = open();
    add(w, "Text");
    w.variable_box->item(0, 7)->setText("Hello");

    w.action_button_DropObject({input});
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    const QString output = folder.file("tickets_variable.pdf");
    ASSERT_TRUE(QFileInfo::exists(output));
    EXPECT_EQ(pageCount(output), 2);
    EXPECT_TRUE(pageText(output, 1).contains("Hello"));
    EXPECT_TRUE(pageText(output, 2).contains("Hello"));
    EXPECT_EQ(w.pg_qty->text(), "2");
    EXPECT_EQ(w.pdf_file->text(), "") << "the run shows no file name";
}

TEST_F(VdWindowRunTest, ReadsNumberingPagesAndDataIntoTheJob) {
    variable_data& w = open();
    add(w, "QR Code");
    w.num_start->setText("5");
    w.skip->setText("2");
    w.prefix_text->setText("No. ");
    w.of_pages->setChecked(true);
    w.odd_even(3)->setChecked(true);
    w.pg_no->setText("3");
    w.pg_qty->setText("10");
    w.data_file = "/data/names.txt";
    w.head = {"name"};
    w.filedata = {"Ann", "Bob"};
    Module1::files = {"/in/a.pdf", "/in/b.pdf"};

    const VdJob job = w.read_job();
    ASSERT_EQ(job.rows.size(), 1);
    EXPECT_EQ(job.rows.first(), row(w, 0));
    EXPECT_EQ(job.numbering.num_start, "5");
    EXPECT_EQ(job.numbering.skip, "2");
    EXPECT_EQ(job.numbering.prefix_text, "No. ");
    EXPECT_TRUE(job.numbering.of_pages);
    EXPECT_EQ(job.page_mode, VdPageMode::Selected);
    EXPECT_EQ(job.pg_no, "3");
    EXPECT_EQ(job.pg_qty, "10");
    EXPECT_EQ(job.data.path, "/data/names.txt");
    EXPECT_EQ(job.data.filedata, (QStringList{"Ann", "Bob"}));
    EXPECT_EQ(job.input_path, "/in/a.pdf");
}

TEST_F(VdWindowRunTest, AnInputThatCannotBeReadIsReportedAndWritesNothing) {
    const QString input = folder.file("broken.pdf");
    ASSERT_TRUE(makeDamagedPdf(input));
    variable_data& w = open();
    add(w, "Text");
    w.action_button_DropObject({input});
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder.file("broken_variable.pdf")));
}

// A settings file may carry any Min. Digits: one of a billion is refused by
// the run before any file is begun, and an earlier output stays.
TEST_F(VdWindowRunTest, AHugeMinDigitsFromASettingsFileIsRefusedBeforeAnyFile) {
    const QString input = folder.file("tickets.pdf");
    ASSERT_TRUE(makePdf(input, 2));
    const QString settings = folder.file("variable_data.txt");
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "variable_data\r\nvariable_box~Text^10^10^L^0^*^*^No. [$auto]^Liberation Sans*Normal^10^"
            "0 0 0 1,None,.25,100,100|digits~1000000000\r\n");
    }
    const QString output = folder.file("tickets_variable.pdf");
    {
        QFile earlier(output);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const auto previous = variable_data::set_text_file_chooser(
        [&settings](QWidget*, bool, const QString&) { return settings; });
    variable_data& w = open();
    w.load_settings->click();
    variable_data::set_text_file_chooser(previous);
    ASSERT_EQ(w.digits->text(), "1000000000");

    w.action_button_DropObject({input});
    EXPECT_EQ(messages, QStringList{"Min. Digits must be 32 or less."});
    QFile earlier(output);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier");
    EXPECT_EQ(QDir(folder.path()).entryList({"*_variable.pdf*"}, QDir::Files),
              QStringList{"tickets_variable.pdf"});
}

// A Qty no output could hold with a Text Kern line of a gradient, whose
// every page adds four objects (its dictionary, content, resources and
// shading), is refused before any file is begun, naming Qty; the window
// stays, its form as it was, for the count to be mended.
TEST_F(VdWindowRunTest, AQtyNoOutputCouldHoldIsRefusedNamingQty) {
    const QString input = folder.file("tickets.pdf");
    ASSERT_TRUE(makePdf(input, 2));
    variable_data& w = open();
    add(w, "Text Kern");
    w.variable_box->item(0, 7)->setText("Ticket");
    w.variable_box->item(0, 10)->setText(
        "linear@1%radial@0%ang_menu@0%ang_rad@0%gradient_box@0 0 0 1*0$1 0 0 0*1%text_col@Gradient%"
        "stroke_col@None%stroke_width@1%fill_opacity@100%stroke_opacity@100");
    w.odd_even(3)->setChecked(true);
    w.pg_no->setText("1");
    w.pg_qty->setText("99999999");
    w.action_button_DropObject({input});
    EXPECT_EQ(messages, QStringList{"Qty must be 2097144 or less."});
    EXPECT_FALSE(QFileInfo::exists(folder.file("tickets_variable.pdf")));
    EXPECT_FALSE(w.has_closed());
    EXPECT_EQ(w.pg_qty->text(), "99999999");
}

TEST_F(VdWindowRunTest, ACancelledDialogRunsNothing) {
    const auto previous = variable_data::set_file_chooser([](QWidget*) { return QStringList(); });
    variable_data& w = open();
    Module1::files = {"/earlier.pdf"};
    w.action_button_Action();
    EXPECT_EQ(Module1::files, (QStringList{"/earlier.pdf"}));
    EXPECT_TRUE(messages.isEmpty());
    variable_data::set_file_chooser(previous);
}

// Files dragged over either drop button colour its caption: green for a PDF
// (any letter case), red for anything else; leaving turns it black again.
TEST_F(VdWindowRunTest, DraggedFilesColourTheDropButtonCaptions) {
    variable_data& w = open();
    struct Case {
        const char* file;
        QColor colour;
    };
    const Case cases[] = {{"TICKETS.PDF", pdf_drop_button::kPdfColor},
                          {"tickets.pdf.txt", pdf_drop_button::kOtherColor},
                          {"photo.jpg", pdf_drop_button::kOtherColor}};
    auto* view_button = w.findChild<pdf_drop_button*>(QStringLiteral("pdf_view_button"));
    ASSERT_NE(view_button, nullptr);
    for (pdf_drop_button* button : {w.action_button, view_button}) {
        for (const Case& c : cases) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(folder.file(QString::fromLatin1(c.file)))});
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &enter);
            EXPECT_EQ(button->caption_color(), c.colour)
                << button->objectName().toStdString() << " " << c.file;
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(button, &leave);
            EXPECT_EQ(button->caption_color(), pdf_drop_button::kIdleColor) << c.file;
        }
    }
}

}  // namespace
