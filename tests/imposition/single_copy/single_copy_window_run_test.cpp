// Input and run of the single-copy window: the size checks, drops and the
// open dialog, the form read into a job, and the one result message.
#include "imposition/common/margin_cases.h"
#include "shared/file_messages.h"
#include "single_copy_window_fixture.h"

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>

#include <cmath>

namespace {

// Every run test uses the real engine and the default font. The file dialog and viewer are
// replaced by lambdas: the dialog returns `chosen` and counts its openings, and the viewer records
// each opened path. TearDown puts the earlier hooks back before the base fixture tears down, so no
// later test calls lambdas that capture this fixture.
class SingleCopyWindowRun : public SingleCopyWindowTest {
protected:
    void SetUp() override {
        SingleCopyWindowTest::SetUp();
        Module1::pdfo = &engine;
        Module1::default_font = QStringLiteral("DejaVu Sans");
        // The last sheet of a duplex job is filled up with blank cells.
        default_answer = true;
        // The setter hands back the hook it replaced; an empty `chosen` acts as a cancelled
        // dialog.
        previous_chooser = single_copy::set_file_chooser([this](QWidget*) {
            ++dialogs;
            return chosen;
        });
        // Reports every file as opened.
        previous_viewer = single_copy::set_viewer([this](const QUrl& file) {
            viewed << file.toLocalFile();
            return true;
        });
    }
    void TearDown() override {
        single_copy::set_file_chooser(previous_chooser);
        single_copy::set_viewer(previous_viewer);
        SingleCopyWindowTest::TearDown();
    }

    // "good" makes a 4-page input of 200 x 300 points, anything else a damaged one.
    QStringList inputs(const QStringList& kinds, const QString& stem = QStringLiteral("job")) {
        // Files are numbered from 1, so the first input is job1.pdf and its output
        // job1_single.pdf.
        QStringList paths;
        for (int i = 0; i < kinds.size(); ++i) {
            const QString path = folder.file(stem + QString::number(i + 1) + QStringLiteral(".pdf"));
            if (kinds[i] == QLatin1String("good"))
                EXPECT_TRUE(pdf_fixtures::makePdf(path, 4, 200, 300));
            else
                EXPECT_TRUE(pdf_fixtures::makeDamagedPdf(path));
            paths << path;
        }
        return paths;
    }
    // The same unreadable-file message the window shows, for jobN.pdf.
    static QString unreadable(int n) { return file_messages::unreadable(QStringLiteral("job%1.pdf").arg(n)); }

    // The window back at rest after a run.
    void expect_idle(single_copy& w) {
        EXPECT_EQ(w.action_button->text(), "Impose Single Copy");
        EXPECT_TRUE(w.progress->isHidden());
        EXPECT_EQ(w.progress->value(), 0);
        EXPECT_EQ(w.pdf_file->text(), "");
        EXPECT_FALSE(w.running());
    }

    TempFolder folder;
    PdfEngine engine;
    QStringList chosen;
    int dialogs = 0;
    QStringList viewed;
    single_copy::FileChooser previous_chooser;
    single_copy::Viewer previous_viewer;
};

// The first three cases fail the first check because no usable number is given. The last three
// pass it and fail the second: a print area larger than the sheet, or a negative width.
TEST_F(SingleCopyWindowRun, SizeChecksComeBeforeAnyInput) {
    struct Case {
        const char* name;
        const char* field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"empty print height", "prt_ht", "", "Please specify Sheet size and Print area"},
        {"zero sheet width", "sh_wd", "0.00", "Please specify Sheet size and Print area"},
        {"text without a number", "sh_ht", "abc", "Please specify Sheet size and Print area"},
        {"print wider than sheet", "prt_wd", "330", "Improper Print area"},
        {"print taller than sheet", "prt_ht", "480", "Improper Print area"},
        {"negative sheet width", "sh_wd", "-10", "Improper Print area"},
    };
    const QStringList pdfs = inputs({"good"});
    for (const Case& c : cases) {
        single_copy& w = open();
        field(c.field)->setText(QString::fromLatin1(c.text));
        // A list left by an earlier run, to see whether a failed check touches it.
        Module1::files = QStringList{QStringLiteral("/earlier/run.pdf")};
        messages.clear();
        dialogs = 0;

        // Dropping and clicking alike.
        w.action_button_DropObject(pdfs);
        w.action_button_Action();
        const QString expected = QString::fromLatin1(c.message);
        // Which check fails is told by the message's first word.
        const bool first_check = expected.startsWith(QStringLiteral("Please"));
        // The first check also guards the click; the second only the run.
        // The click's dialog is cancelled, so the second check is not reached.
        EXPECT_EQ(messages, (first_check ? QStringList{expected, expected} : QStringList{expected}))
            << c.name;
        // Once the first check passes, the click opens the dialog; `chosen` is empty here, so it
        // counts as cancelled.
        EXPECT_EQ(dialogs, first_check ? 0 : 1) << c.name;
        // A failed first check leaves the earlier file list untouched.
        if (first_check) EXPECT_EQ(Module1::files, QStringList{QStringLiteral("/earlier/run.pdf")}) << c.name;
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("job1_single.pdf")))) << c.name;
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The print area may equal the sheet; only a larger one is refused.
TEST_F(SingleCopyWindowRun, PrintAreaEqualToTheSheetPasses) {
    single_copy& w = open();
    w.prt_wd->setText(w.sh_wd->text());
    w.prt_ht->setText(w.sh_ht->text());
    w.action_button_DropObject(inputs({"good"}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Imposed PDF job1_single.pdf created.")});
}

TEST_F(SingleCopyWindowRun, AMarginThatPutsThePagesOffTheSheetIsRefused) {
    const QStringList pdfs = inputs({"good"});
    single_copy& w = open();
    // The shared margin helper gets the output path, the message list, the success message and a
    // callback that drops the input and checks that the window went back to rest.
    margin_cases::run_in_window(w, folder.file(QStringLiteral("job1_single.pdf")), messages,
                                QStringLiteral("Imposed PDF job1_single.pdf created."), [&] {
                                    w.action_button_DropObject(pdfs);
                                    expect_idle(w);
                                });
}

// One summary message is shown, and only when the last file was written. It names the output when
// that is the only file written, and otherwise gives a count of files written. Refused files each
// add their own message first, and every dropped PDF, damaged or not, stays in Module1::files.
TEST_F(SingleCopyWindowRun, ResultMessageFollowsTheLastFile) {
    struct Case {
        const char* name;
        QStringList kinds;
        QStringList expected;
    };
    const Case cases[] = {
        {"one file", {"good"}, {"Imposed PDF job1_single.pdf created."}},
        {"three files", {"good", "good", "good"}, {"3 files imposed for single copy."}},
        {"second refused", {"good", "bad", "good"}, {unreadable(2), "2 files imposed for single copy."}},
        {"only the last written",
         {"bad", "bad", "good"},
         {unreadable(1), unreadable(2), "Imposed PDF job3_single.pdf created."}},
        {"last refused", {"good", "good", "bad"}, {unreadable(3)}},
    };
    for (const Case& c : cases) {
        TempFolder here;
        // Each case works in a fresh temporary folder, so outputs of earlier cases cannot answer
        // for it. Swapping back lets `here` remove this case's folder at the end of the iteration.
        std::swap(folder, here);
        single_copy& w = open();
        messages.clear();
        w.action_button_DropObject(inputs(c.kinds));
        EXPECT_EQ(messages, c.expected) << c.name;
        expect_idle(w);
        EXPECT_EQ(Module1::files.size(), c.kinds.size()) << c.name;
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::swap(folder, here);
    }
}

// The stack folder takes the input's name with only ".pdf" removed, so "Report.final" stays whole.
TEST_F(SingleCopyWindowRun, SplitJobNamesItsFolderWhole) {
    single_copy& w = open();
    // One cell per side: 4 pages duplex make 4 sides, 2 per stack file.
    w.rows->setText(QStringLiteral("1"));
    w.columns->setText(QStringLiteral("1"));
    w.pages_per_stack->setText(QStringLiteral("2"));
    const QString input = folder.file(QStringLiteral("Report.final.pdf"));
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 4, 200, 300));
    Module1::view_imposed = true;
    chosen = {input};
    // Clicking goes through the replaced dialog, which returns the prepared input.
    w.action_button->click();

    const QDir stacks(folder.file(QStringLiteral("Variable Pages from Report.final")));
    ASSERT_TRUE(stacks.exists());
    const QStringList written = stacks.entryList(QDir::Files);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Folder Variable Pages from Report.final created with ") +
                                    QString::number(written.size()) + QStringLiteral(" PDFs.")});
    EXPECT_EQ(written.size(), 2);
    // The numbered file written last is opened, not the folder.
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_EQ(QFileInfo(viewed.first()).dir().dirName(), "Variable Pages from Report.final");
    EXPECT_TRUE(viewed.first().endsWith(QStringLiteral(".pdf")));
    expect_idle(w);
}

TEST_F(SingleCopyWindowRun, OutputIsOpenedOnlyWhenItWasWritten) {
    // The output named last is opened exactly when the writer call that named
    // it succeeded; earlier files, written or refused, do not count.
    struct Case {
        const char* name;
        bool view;
        QStringList kinds;
        const char* opened;  // the output opened, null for none
    };
    const Case cases[] = {
        {"written, viewing on", true, {"good"}, "job1_single.pdf"},
        {"written, viewing off", false, {"good"}, nullptr},
        {"last refused", true, {"good", "bad"}, nullptr},
        {"first refused, last written", true, {"bad", "good"}, "job2_single.pdf"},
    };
    for (const Case& c : cases) {
        TempFolder here;
        std::swap(folder, here);
        viewed.clear();
        // This global switches viewing after a run on or off.
        Module1::view_imposed = c.view;
        single_copy& w = open();
        const QStringList files = inputs(c.kinds);
        w.action_button_DropObject(files);
        if (c.opened) {
            ASSERT_EQ(viewed.size(), 1) << c.name;
            // The viewer records a URL turned back into a local path, so the expected name is made
            // absolute too.
            EXPECT_EQ(viewed.first(),
                      QFileInfo(folder.file(QString::fromLatin1(c.opened))).absoluteFilePath())
                << c.name;
        } else {
            EXPECT_TRUE(viewed.isEmpty()) << c.name;
        }
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::swap(folder, here);
    }
}

TEST_F(SingleCopyWindowRun, OutputThatCouldNotBeReplacedIsNotOpened) {
    // A folder in the output's place cannot be deleted: the writer refuses,
    // and what stands there is not this run's result.
    Module1::view_imposed = true;
    single_copy& w = open();
    const QStringList files = inputs({"good"});
    const QString blocked = folder.file(QStringLiteral("job1_single.pdf"));
    // The inner folder keeps the blocking folder non-empty, so it cannot be removed like a file.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    w.action_button_DropObject(files);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Unable to delete existing job1_single.pdf")));
    EXPECT_TRUE(viewed.isEmpty());
    expect_idle(w);
}

TEST_F(SingleCopyWindowRun, DropsTakePdfFilesOnlyAndTheDialogCanBeCancelled) {
    single_copy& w = open();
    const QStringList pdfs = inputs({"good", "good"});
    // Never created: its name alone must keep it out.
    const QString text_file = folder.file(QStringLiteral("notes.pdf.txt"));

    // Nothing a PDF: no drop at all, not even the size check.
    w.sh_wd->setText(QString());
    // Neither a non-PDF name nor an empty string counts as a PDF.
    w.action_button_DropObject({text_file, QString()});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Module1::files.isEmpty());

    // A mixed drop keeps the PDFs, in drop order.
    w.sh_wd->setText(QStringLiteral("320"));
    w.action_button_DropObject({pdfs[1], text_file, pdfs[0]});
    EXPECT_EQ(Module1::files, (QStringList{pdfs[1], pdfs[0]}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("2 files imposed for single copy.")});

    // Cancelling the dialog keeps the last run's list and starts nothing.
    messages.clear();
    // An empty choice is a cancelled dialog.
    chosen.clear();
    w.action_button->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Module1::files, (QStringList{pdfs[1], pdfs[0]}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SingleCopyWindowRun, RunTakesNoClickDropOrClosing) {
    single_copy& w = open();
    const QStringList pdfs = inputs({"good"});
    bool tried = false;
    // The result message is shown while the run still holds the window.
    message_box::ScopedInterceptor during_run{{[&](const QString& text) {
                                                   messages << text;
                                                   tried = true;
                                                   EXPECT_TRUE(w.running());
                                                   w.action_button->click();
                                                   w.action_button_DropObject(pdfs);
                                                   w.close();
                                               },
                                               [](const QString&) { return true; }}};
    w.action_button_DropObject(pdfs);
    ASSERT_TRUE(tried);
    // The click opened no dialog, the drop started no second run, and the close was not carried
    // out.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(w.has_closed());
    expect_idle(w);
}

// The caption colour follows the dragged name: a ".pdf" ending in any letter case gets the PDF
// colour, anything else the other colour. Leaving restores the idle colour, and the files need not
// exist.
TEST_F(SingleCopyWindowRun, DraggedFilesColourTheCaption) {
    single_copy& w = open();
    struct Case {
        const char* file;
        QColor colour;
    };
    const Case cases[] = {{"SCAN.PDF", pdf_drop_button::kPdfColor},
                          {"scan.pdf.txt", pdf_drop_button::kOtherColor}};
    for (const Case& c : cases) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder.file(QString::fromLatin1(c.file)))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.action_button, &enter);
        EXPECT_EQ(w.action_button->caption_color(), c.colour) << c.file;
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(w.action_button, &leave);
        EXPECT_EQ(w.action_button->caption_color(), pdf_drop_button::kIdleColor) << c.file;
    }
}

// Lengths typed in millimetres come out in points, times 72 / 25.4: 320 mm is 907.09, a 3 mm bleed
// 8.50, 1 mm 2.83 and a 12.5 mm top margin 35.43.
TEST_F(SingleCopyWindowRun, FormIsReadIntoAJobInPoints) {
    single_copy& w = open();
    w.bleed->setText(QStringLiteral("3"));
    w.bleed_offset->setText(QStringLiteral("-1"));
    w.xg->setText(QStringLiteral("5"));
    w.rows->setText(QStringLiteral("2"));
    w.pages_per_stack->setText(QStringLiteral("10"));
    w.opa_dia->setText(QStringLiteral("5"));
    w.fold_h->setText(QStringLiteral("2"));
    choose("cut_color_picker", QStringLiteral("Magenta"));
    w.job_desc->setText(QStringLiteral("[filename]"));
    w.percent->setChecked(true);
    w.scale_x->setText(QStringLiteral("50"));

    // Fields not set above keep the form's opening values, such as the 320 mm sheet width and 450
    // mm print height.
    const SingleCopyJob job = w.read_job();
    EXPECT_NEAR(job.sh_wd, 907.09, 0.001);
    EXPECT_NEAR(job.prt_ht, 1275.59, 0.001);
    EXPECT_NEAR(job.bleed, 8.5, 0.001);
    EXPECT_NEAR(job.bleed_length, 2.83, 0.001);
    EXPECT_NEAR(job.bleed_offset, -2.83, 0.001);  // the one signed length
    EXPECT_NEAR(job.xg, 14.17, 0.001);
    // An empty gutter reads as 0; empty rows, columns and margins read as no value.
    EXPECT_EQ(job.yg, 0);
    ASSERT_TRUE(job.rows.has_value());
    EXPECT_EQ(*job.rows, 2);
    EXPECT_FALSE(job.columns.has_value());
    EXPECT_FALSE(job.auto_rotate);
    EXPECT_FALSE(job.left_margin.has_value());
    ASSERT_TRUE(job.pages_per_stack.has_value());
    EXPECT_EQ(*job.pages_per_stack, 10);
    EXPECT_EQ(job.fold_h, 2);
    // Magenta is read as the colour string "0 1 0 0".
    EXPECT_EQ(job.cut_mark_color, "0 1 0 0");
    EXPECT_TRUE(job.percent);
    ASSERT_TRUE(job.scale_x.has_value());
    EXPECT_EQ(*job.scale_x, 50);  // a percentage, as typed
    EXPECT_FALSE(job.scale_y.has_value());
    EXPECT_NEAR(job.opa_radius, 7.09, 0.001);  // half of 5 mm, then converted
    EXPECT_NEAR(job.t_margin, 35.43, 0.001);
    EXPECT_TRUE(job.duplex);
    EXPECT_TRUE(job.cut_stack);
    EXPECT_TRUE(job.cut_marks);
    EXPECT_EQ(job.job_desc, "[filename]");
    // The font comes from Module1::default_font, set in SetUp.
    EXPECT_EQ(job.font, "DejaVu Sans");
}

}  // namespace
