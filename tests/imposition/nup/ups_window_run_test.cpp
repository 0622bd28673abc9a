// Input and run of the n-up window: the drag feedback on the run button, drops
// and the open dialog filling Module1::files, the size checks, one writer call
// per input with the result message, the stop at the first failure, the
// viewing of the last output, and the form read into a job.
#include "engine/pdf_engine.h"
#include "shared/file_messages.h"
#include "support/file_drag.h"
#include "support/font_coverage.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"
#include "ups_window_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QUrl>

#include <memory>

namespace {

using file_drag::drag_enter;
using file_drag::drag_leave;
using file_drag::dragged_files;
using file_drag::drop;

// Builds the output path the window is expected to write for an input: same folder, the name with
// only its last suffix dropped, plus "_ups.pdf". For example "/tmp/x/card.pdf" gives
// "/tmp/x/card_ups.pdf", "a.b.pdf" gives "a.b_ups.pdf", and "Job.PDF" gives "Job_ups.pdf", the
// clash checked further down.
QString output_of(const QString& input) {
    const QFileInfo info(input);
    return info.dir().filePath(info.completeBaseName() + "_ups.pdf");
}

// Swaps the window's file chooser and viewer for recorders around each test, so clicks need no
// real dialog and viewing only records the path.
class UpsRun : public UpsWindowWithEngineTest {
protected:
    // The base SetUp runs first so the fixture's own state is ready before the hooks are replaced;
    // the replaced hooks are kept for TearDown.
    void SetUp() override {
        UpsWindowWithEngineTest::SetUp();
        // The chooser returns whatever the test put in `chosen`; left empty it acts as a cancelled
        // dialog, which CancelledDialogChangesNothing relies on. dialogs_shown counts every call,
        // so a test can prove that a refusal came before any dialog.
        previous_chooser_ = ups::set_file_chooser([this](QWidget*) {
            ++dialogs_shown;
            return chosen;
        });
        // Records the output's local path and reports success, so a test can check which output,
        // if any, was handed to the viewer.
        previous_viewer_ = ups::set_viewer([this](const QUrl& file) {
            viewed.append(file.toLocalFile());
            return true;
        });
    }

    // Puts back the chooser and viewer saved in SetUp, after the base TearDown, so the next test
    // starts from the hooks that were in place before.
    void TearDown() override {
        UpsWindowWithEngineTest::TearDown();
        ups::set_file_chooser(previous_chooser_);
        ups::set_viewer(previous_viewer_);
    }

    // A small PDF of `pages` 100 x 100 pt pages in the temporary folder.
    QString pdf(const QString& name, int pages = 1) {
        // EXPECT rather than ASSERT: gtest's ASSERT macros return from the enclosing function and
        // so only work in functions returning void, and this one returns the path.
        const QString path = folder.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages, 100, 100));
        return path;
    }

    // A form that always fits 3 x 2 cells on the sheet.
    ups& open_with_grid() {
        // Three columns by two rows gives the "3 columns and 2 rows" result message the run tests
        // expect.
        ups& w = open();
        w.columns->setText("3");
        w.rows->setText("2");
        return w;
    }

    // Every input and output lives here, so outputs are found beside their inputs and nothing
    // outlives the test.
    TempFolder folder;
    QStringList chosen;
    int dialogs_shown = 0;
    QStringList viewed;

private:
    // The hooks in force before SetUp, put back in TearDown.
    ups::FileChooser previous_chooser_;
    ups::Viewer previous_viewer_;
};

// The caption turns green only when every dragged path ends in .pdf, in any letter case; one other
// file in the list turns it red, and leaving the button turns it back to black.
TEST_F(UpsRun, DragFeedbackColoursTheCaption) {
    ups& w = open();
    const QColor black(0, 0, 0), green(0, 0xFF, 0), red(0xFF, 0, 0);
    const struct {
        QStringList paths;
        QColor colour;
    } cases[] = {
        {{"/in/job.pdf"}, green},
        {{"/in/JOB.PDF"}, green},
        {{"/in/photo.jpg", "/in/job.pdf"}, red},
    };
    for (const auto& c : cases) {
        auto data = dragged_files(c.paths);
        drag_enter(w.action_button, data.get());
        EXPECT_EQ(w.action_button->caption_color(), c.colour) << c.paths.first().toStdString();
        drag_leave(w.action_button);
        EXPECT_EQ(w.action_button->caption_color(), black);
    }
    // A drag with text and no files leaves the caption black.
    QMimeData plain;
    plain.setText("just text");
    drag_enter(w.action_button, &plain);
    EXPECT_EQ(w.action_button->caption_color(), black);

    // A drop ends a drag just as leaving does: after a red non-PDF drag the drop puts the caption
    // back to black.
    auto photo = dragged_files({"/in/photo.jpg"});
    drag_enter(w.action_button, photo.get());
    drop(w.action_button, {folder.file("photo.jpg")});
    EXPECT_EQ(w.action_button->caption_color(), black);
}

// One dropped PDF is imposed right away; once drop returns, the output exists, the files list
// holds the input and the window is back in its idle state.
TEST_F(UpsRun, DroppedPdfIsImposedBesideItself) {
    const QString input = pdf("card.pdf", 2);
    ups& w = open_with_grid();
    drop(w.action_button, {input});

    EXPECT_EQ(Module1::files, QStringList{input});
    ASSERT_TRUE(QFileInfo::exists(output_of(input)));
    EXPECT_EQ(messages, QStringList{"card_ups.pdf file created with 3 columns and 2 rows."});
    EXPECT_EQ(w.pdf_out, output_of(input));
    // The filename field is emptied after a good run; AFailingWriterStopsTheRunAtThatFile shows it
    // naming the file that failed instead.
    EXPECT_EQ(w.pdf_file->text(), "");
    EXPECT_EQ(w.action_button->text(), "Impose Pages");
    EXPECT_EQ(w.action_button->caption_color(), QColor(0, 0, 0));
    // The progress bar is hidden again and reset to 0 once the run ends.
    EXPECT_TRUE(w.progress->isHidden());
    EXPECT_EQ(w.progress->value(), 0);
    EXPECT_TRUE(viewed.isEmpty());  // "View Imposed PDF" is off
}

// A non-PDF drop is dropped silently: no message, and the list from an earlier run stays as it
// was.
TEST_F(UpsRun, DropOfANonPdfIsNotTaken) {
    const QString notes = folder.file("notes.txt");
    ASSERT_TRUE(pdf_fixtures::makeNonPdf(notes));
    Module1::files = {"/earlier/input.pdf"};
    ups& w = open_with_grid();
    drop(w.action_button, {notes});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Module1::files, QStringList{"/earlier/input.pdf"});
    EXPECT_FALSE(QFileInfo::exists(output_of(notes)));
}

// Each case is refused with the same message both by a drop and by a click, before any dialog
// opens (dialogs_shown stays 0), so the earlier file list is kept and nothing is written.
TEST_F(UpsRun, MissingSizesRefuseDropAndClick) {
    const QString input = pdf("card.pdf");
    const struct {
        const char* name;
        QStringList sizes;  // sh_wd, sh_ht, prt_wd, prt_ht
    } cases[] = {
        {"print height empty", {"320", "475", "310", ""}},
        {"all zero", {"0", "0", "0", "0"}},
        {"not a number", {"abc", "475", "310", "450"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ups& w = open();
        QLineEdit* fields[] = {w.sh_wd, w.sh_ht, w.prt_wd, w.prt_ht};
        for (int i = 0; i < 4; ++i) fields[i]->setText(c.sizes[i]);
        Module1::files = {"/earlier/input.pdf"};
        messages.clear();
        drop(w.action_button, {input});
        w.action_button->click();
        // Two equal messages: one from the drop, one from the click.
        EXPECT_EQ(messages, QStringList(2, "Please specify Sheet size and Print area"));
        EXPECT_EQ(dialogs_shown, 0);
        EXPECT_EQ(Module1::files, QStringList{"/earlier/input.pdf"});
        EXPECT_FALSE(QFileInfo::exists(output_of(input)));
        w.close();
    }
}

// Unlike missing sizes, a print area wider than the sheet is only found after the dialog: the
// chooser was called and Module1::files already holds the input when "Improper Print area" is
// shown.
TEST_F(UpsRun, PrintAreaLargerThanTheSheetIsRefusedAfterTheDialog) {
    const QString input = pdf("card.pdf");
    chosen = {input};
    ups& w = open_with_grid();
    w.sh_wd->setText("310");
    w.prt_wd->setText("320");
    w.action_button->click();
    EXPECT_EQ(dialogs_shown, 1);
    EXPECT_EQ(Module1::files, QStringList{input});
    EXPECT_EQ(messages, QStringList{"Improper Print area"});
    EXPECT_FALSE(QFileInfo::exists(output_of(input)));

    // A print area as large as the sheet passes.
    messages.clear();
    // Equal widths, 310 and 310, are accepted, so the check refuses only a print area larger than
    // the sheet.
    w.prt_wd->setText("310");
    w.action_button->click();
    EXPECT_TRUE(QFileInfo::exists(output_of(input)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("card_ups.pdf file created with "));
}

// `chosen` is left empty, so the stub chooser returns no files: no message, and the earlier list
// stays.
TEST_F(UpsRun, CancelledDialogChangesNothing) {
    Module1::files = {"/earlier/input.pdf"};
    ups& w = open();
    w.action_button->click();
    EXPECT_EQ(dialogs_shown, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Module1::files, QStringList{"/earlier/input.pdf"});
}

// Three inputs give one closing count instead of a message per file, and the viewer is called
// once, with the last output only.
TEST_F(UpsRun, SeveralFilesGiveOneMessageAndTheLastOutputIsViewed) {
    Module1::view_imposed = true;
    chosen = {pdf("one.pdf"), pdf("two.pdf", 3), pdf("three.pdf")};
    ups& w = open_with_grid();
    w.action_button->click();
    for (const QString& input : chosen)
        EXPECT_TRUE(QFileInfo::exists(output_of(input))) << input.toStdString();
    EXPECT_EQ(messages, QStringList{"3 files imposed."});
    EXPECT_EQ(viewed, QStringList{output_of(chosen[2])});
    EXPECT_EQ(w.pdf_file->text(), "");
    EXPECT_EQ(Module1::files, chosen);
}

// The job text in a default font that is not installed here (stored on
// another machine): said once for the run, after its result; files written.
TEST_F(UpsRun, AJobTextFontNotInstalledIsSaidOnceForTheRun) {
    // A face name that is not installed; the run still writes every file.
    Module1::default_font = "No Such Face";
    chosen = {pdf("one.pdf"), pdf("two.pdf", 3)};
    ups& w = open_with_grid();
    w.job_desc->setText("Job [file]");
    w.action_button->click();
    for (const QString& input : chosen)
        EXPECT_TRUE(QFileInfo::exists(output_of(input))) << input.toStdString();
    // The result comes first and the font note second, once for both files.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "2 files imposed.");
    EXPECT_TRUE(messages[1].startsWith("Font No Such Face is not installed; ")) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].endsWith(" was used.")) << messages[1].toStdString();
}

// Characters the job text's face cannot set print as nothing: said once for
// the run, after its result.
TEST_F(UpsRun, CharactersTheFaceLacksAreSaidOnceForTheRun) {
    // The test needs a family for which the run reports 東京 as having no glyph; the ASSERT stops it
    // early on a machine where font_coverage finds none.
    const QString latin = font_coverage::family_that("Job", QString::fromUtf8("東京"));
    ASSERT_FALSE(latin.isEmpty());
    Module1::default_font = latin;
    chosen = {pdf("one.pdf"), pdf("two.pdf", 3)};
    ups& w = open_with_grid();
    w.job_desc->setText(QString::fromUtf8("Job 東京 [page]"));
    w.action_button->click();
    // One glyph note for the whole run, even though two files and the [page] placeholder set the
    // text more than once; face_family gives the name the message uses.
    EXPECT_EQ(messages, QStringList({"2 files imposed.", QString::fromUtf8("Font %1 has no glyph for 東京.")
                                                             .arg(font_coverage::face_family(latin))}));
}

// In mixed layout the message counts cards from w.total instead of naming columns and rows; total
// must be above 0 for the message to be meaningful.
TEST_F(UpsRun, MixedLayoutReportsTheCards) {
    const QString input = pdf("card.pdf");
    ups& w = open();
    w.mixed->setChecked(true);
    drop(w.action_button, {input});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_GT(w.total, 0);
    EXPECT_EQ(messages[0], "card_ups.pdf file created with " + QString::number(w.total) + " cards.");
}

// The damaged second file stops the run: the first output is kept, the second and third are never
// written, and the viewer is not called although view_imposed is on.
TEST_F(UpsRun, AFailingWriterStopsTheRunAtThatFile) {
    Module1::view_imposed = true;
    const QString first = pdf("first.pdf");
    const QString broken = folder.file("broken.pdf");
    ASSERT_TRUE(pdf_fixtures::makeDamagedPdf(broken));
    const QString third = pdf("third.pdf");
    ups& w = open_with_grid();
    drop(w.action_button, {first, broken, third});

    EXPECT_TRUE(QFileInfo::exists(output_of(first)));
    EXPECT_FALSE(QFileInfo::exists(output_of(broken)));
    EXPECT_FALSE(QFileInfo::exists(output_of(third)));
    // Only the writer's own message, no result message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].contains("imposed"));
    EXPECT_FALSE(messages[0].isEmpty());
    // After a failure the filename field names the input that failed.
    EXPECT_EQ(w.pdf_file->text(), "broken.pdf");
    EXPECT_EQ(w.action_button->text(), "Impose Pages");
    EXPECT_TRUE(w.progress->isHidden());
    EXPECT_TRUE(viewed.isEmpty());
}

// Calls do_action directly on a list whose second entry does not exist, with no drop check in
// front; the run stops there with file_messages' not-found text, and the third input is not
// imposed.
TEST_F(UpsRun, AnEntryThatNamesNoFileStopsTheRunWithAMessage) {
    const QString first = pdf("first.pdf");
    const QString missing = folder.file("gone.pdf");
    const QString third = pdf("third.pdf");
    ups& w = open_with_grid();
    Module1::files = {first, missing, third};
    w.do_action();
    EXPECT_TRUE(QFileInfo::exists(output_of(first)));
    EXPECT_FALSE(QFileInfo::exists(output_of(third)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], file_messages::not_found("gone.pdf"));
    EXPECT_EQ(w.action_button->text(), "Impose Pages");
}

// The interceptor fires on the run's result message, while the window still reports running();
// from inside it tries to close the window and drop another file, and both are ignored.
TEST_F(UpsRun, WhileRunningTheWindowTakesNoCloseNorDrop) {
    const QString input = pdf("card.pdf");
    const QString other = pdf("other.pdf");
    ups& w = open_with_grid();
    bool was_running = false;
    // The first member handles message text; the second is left empty.
    message_box::ScopedInterceptor during_run{{[&](const QString& text) {
                                                   messages.append(text);
                                                   was_running = w.running();
                                                   w.close();
                                                   drop(w.action_button, {other});
                                               },
                                               {}}};
    drop(w.action_button, {input});
    // Proves the close and the drop really were tried during the run, not after it.
    EXPECT_TRUE(was_running);
    EXPECT_FALSE(w.running());
    EXPECT_FALSE(w.has_closed());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Module1::files, QStringList{input});
    EXPECT_FALSE(QFileInfo::exists(output_of(other)));
}

// read_job turns the form into points. For example 254 mm = 10 in = 720 pt; the opening 475 mm
// sheet height gives 1346.456 and 310 mm gives 878.740, both rounded to two places.
TEST_F(UpsRun, TheFormIsReadIntoAJobInPoints) {
    ups& w = open();
    w.sh_wd->setText("254");
    w.bleed_offset->setText("-1.00");
    w.rows->setText("3");
    w.left_margin->setText("0");
    // Without "%" the scale is a length in the form's unit and is converted like any other;
    // compare the second read at the end.
    w.scale_x->setText("50");
    w.fold_h->setText("2");
    w.job_desc->setText("[filename] [date]");
    choose("cut_color_picker", "Magenta");

    // Fields left empty become absent values (columns, bottom_margin, scale_y), while a typed "0"
    // (left_margin) is kept as 0; the empty Gutter X still reads as 0.
    NupJob job = w.read_job("/in/a.pdf");
    EXPECT_EQ(job.pdf_in, "/in/a.pdf");
    EXPECT_DOUBLE_EQ(job.sh_wd, 720);
    EXPECT_DOUBLE_EQ(job.sh_ht, 1346.46);
    EXPECT_DOUBLE_EQ(job.prt_wd, 878.74);
    EXPECT_DOUBLE_EQ(job.bleed_length, 2.83);
    EXPECT_DOUBLE_EQ(job.bleed_offset, -2.83);
    EXPECT_FALSE(job.columns.has_value());
    EXPECT_EQ(job.rows, 3.0);
    EXPECT_FALSE(job.bottom_margin.has_value());
    EXPECT_EQ(job.left_margin, 0.0);
    EXPECT_EQ(job.xg, 0.0);
    // auto_rotate is off because typing rows unticks it, as RowsAndColumnsSwitchAutomaticRotation
    // shows.
    EXPECT_FALSE(job.auto_rotate);
    EXPECT_DOUBLE_EQ(*job.scale_x, 141.73);  // 50 mm
    EXPECT_FALSE(job.scale_y.has_value());
    EXPECT_EQ(job.fold_h, 2.0);
    // Magenta from the picker arrives as the CMYK text "0 1 0 0".
    EXPECT_EQ(job.cut_mark_color, "0 1 0 0");
    EXPECT_EQ(job.job_desc, "[filename] [date]");
    // 10 is the opening text size; font sizes are points already and are not converted.
    EXPECT_EQ(job.job_desc_size, 10.0);
    EXPECT_TRUE(job.duplex);
    EXPECT_DOUBLE_EQ(job.opa_radius, 5.67);  // half of 4 mm, rounded after halving
    EXPECT_DOUBLE_EQ(job.w_margin, 5.67);

    // With "%" ticked the same "50" is taken as typed, a percentage, not 141.73 pt.
    w.percent->setChecked(true);
    job = w.read_job("/in/a.pdf");
    EXPECT_EQ(job.scale_x, 50.0);
    EXPECT_TRUE(job.percent);
}

}  // namespace

namespace {

// Concatenates the contents of every path that opens, skipping any that do not, so two snapshots
// show whether any input changed.
QByteArray bytes_of(const QStringList& paths) {
    QByteArray all;
    for (const QString& p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly)) all += f.readAll();
    }
    return all;
}

// Two inputs of one run that map to one output: the later is left out with a
// message naming both, the other inputs are imposed, and the closing message
// counts the outputs really written.
TEST_F(UpsRun, InputsThatWouldWriteOneOutputAreNotBothImposed) {
    // One run's inputs (names in a fresh folder) and the exact messages the run must show.
    struct Case {
        const char* name;
        QStringList inputs;
        QStringList shown;
    };
    // In the first case both names map to Job_ups.pdf, so the later input is left out and the run
    // counts as one file. In the second, a.pdf's output is itself an input, so a.pdf is left out
    // though it comes first, and a_ups.pdf and b.pdf make "2 files imposed.".
    const Case cases[] = {
        {"one name in two cases",
         {"Job.pdf", "Job.PDF"},
         {"Job.PDF is left out: its output Job_ups.pdf is also the output of Job.pdf in this run.",
          "Job_ups.pdf file created with 3 columns and 2 rows."}},
        {"an output that is an input",
         {"a.pdf", "a_ups.pdf", "b.pdf"},
         {"a.pdf is left out: its output a_ups.pdf is an input of this run.", "2 files imposed."}},
    };
    // One window serves both cases; each case uses its own TempFolder so files from one case
    // cannot clash with the next.
    ups& w = open_with_grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder here;
        QStringList paths;
        for (const QString& name : c.inputs) {
            paths << here.file(name);
            ASSERT_TRUE(pdf_fixtures::makePdf(paths.last(), 2, 100, 100));
        }
        const QByteArray inputs_before = bytes_of(paths);
        messages.clear();
        drop(w.action_button, paths);
        EXPECT_EQ(messages, c.shown);
        // The inputs are byte for byte as before, so no input, a_ups.pdf included, was overwritten
        // by another's output.
        EXPECT_EQ(bytes_of(paths), inputs_before);
    }
}

// A grid past the cell limit tells the operator why, not that the sheet is
// too small.
TEST_F(UpsRun, AThousandByAThousandGridGivesItsCause) {
    // 1000 x 1000 is 1,000,000 cells on one side; the message names that product and asks for the
    // grid to be checked, and nothing is written.
    const QString input = pdf("card.pdf");
    ups& w = open();
    w.columns->setText("1000");
    w.rows->setText("1000");
    drop(w.action_button, {input});
    EXPECT_EQ(messages,
              QStringList{"Too many pages on one sheet side (1000000). Please check Columns and Rows."});
    EXPECT_FALSE(QFileInfo::exists(output_of(input)));
}

}  // namespace
