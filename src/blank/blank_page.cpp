/*
 * Builds and drives the blank-pages window. The constructor lays out the form, then connects its
 * signals. The text-change handlers keep the interval row apart from the other three rows. A click
 * opens a file dialog and a drop keeps only PDF entries; both go through start_run, which stores
 * the inputs in Module1::files before do_action hands the form and engine to write_blank_pages,
 * shows its messages, resets the button and progress bar, and may open the output.
 */
#include "blank/blank_page.h"

#include "blank/blank_pages_writer.h"
#include "blank/form_parts.h"
#include "controls/file_types.h"
#include "controls/message_box.h"
#include "controls/page_list.h"
#include "controls/pdf_drop_button.h"
#include "controls/run_repaint.h"
#include "help/show_help.h"
#include "shared/folders.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QUrl>

namespace {

// Given at creation and put back after every run.
const char* const kRunCaption = "Add Blank Pages";

QLineEdit* number_field() {
    auto* f = new QLineEdit();
    f->setAlignment(Qt::AlignRight);
    return f;
}

}  // namespace

// build_form must come first: connect_form uses the widget pointers it fills in, which stay null
// until then.
blank_page::blank_page(QWidget* parent)
    : module_window({"blank_page", "Blank Pages", "BLANK PAGES"}, parent) {
    build_form();
    connect_form();
}

void blank_page::build_form() {
    using form_parts::field;
    using form_parts::label;
    QWidget* tab = first_tab();

    action_button_ = field(this, tab, new pdf_drop_button(kRunCaption), "action_button", 255, 374, 396, 76);
    // Without focus and without auto-default, the button is not pressed from the keyboard while a
    // number is typed.
    action_button_->setFocusPolicy(Qt::NoFocus);
    action_button_->setAutoDefault(false);
    progress_ = field(this, tab, new QProgressBar(), "progress", 266, 427, 374, 20);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    // The bar overlaps the lower part of the run button; raise draws it above.
    progress_->raise();
    pdf_file_ = field(this, tab, new QLineEdit(), "pdf_file", 349, 340, 302, 22);
    // Display only; do_action clears it before and after each run.
    pdf_file_->setEnabled(false);
    label(this, tab, "Label1", "PDF Filename", 241, 340, 100, 20, Qt::AlignRight);
    label(this, tab, "Label11",
          "Drop pdf files into the above button or Click the button to select pdf files", 252, 453, 396, 20,
          Qt::AlignHCenter, 11);

    label(this, tab, "Label12", "Add", 294, 155, 100, 20, Qt::AlignRight);
    fblanks_ = field(this, tab, number_field(), "fblanks", 407, 153, 50, 22);
    label(this, tab, "Label13", "blank pages at the beginning", 469, 155, 194, 20);
    label(this, tab, "Label14", "pages at the end", 469, 189, 152, 20);
    lblanks_ = field(this, tab, number_field(), "lblanks", 407, 187, 50, 22);
    label(this, tab, "Label15", "Add", 294, 189, 100, 20, Qt::AlignRight);
    label(this, tab, "Label16", "pages after", 469, 223, 77, 20);
    ablanks_ = field(this, tab, number_field(), "ablanks", 407, 221, 50, 22);
    label(this, tab, "Label17", "Add", 294, 223, 100, 20, Qt::AlignRight);
    // The listed pages for the ablanks count, as in the "e.g. 10,20,25" hint beside it.
    pg_after_ = field(this, tab, new page_list(), "pg_after", 552, 221, 175, 22);
    vlabel1_ = label(this, tab, "vlabel1", "pages after every", 469, 255, 118, 20);
    vblanks_ = field(this, tab, number_field(), "vblanks", 407, 255, 50, 22);
    label(this, tab, "Label19", "Add", 294, 257, 100, 20, Qt::AlignRight);
    label(this, tab, "Label20", "e.g. 10,20,25", 739, 224, 77, 20, Qt::AlignLeft, 10);
    vpage_ = field(this, tab, number_field(), "vpage", 592, 255, 34, 22);
    vlabel2_ = label(this, tab, "vlabel2", "pages", 638, 255, 77, 20);

    setTabOrder(fblanks_, lblanks_);
    setTabOrder(lblanks_, ablanks_);
    setTabOrder(ablanks_, pg_after_);
    setTabOrder(pg_after_, vblanks_);
    setTabOrder(vblanks_, vpage_);
}

void blank_page::connect_form() {
    connect(action_button_, &QPushButton::clicked, this, [this] { action_button_Action(); });
    connect(action_button_, &pdf_drop_button::files_dropped, this,
            [this](const QStringList& paths) { action_button_DropObject(paths); });
    connect(fblanks_, &QLineEdit::textChanged, this, [this] { fblanks_TextChange(); });
    connect(lblanks_, &QLineEdit::textChanged, this, [this] { lblanks_TextChange(); });
    connect(ablanks_, &QLineEdit::textChanged, this, [this] { ablanks_TextChange(); });
    connect(vblanks_, &QLineEdit::textChanged, this, [this] { vblanks_TextChange(); });
    connect(vpage_, &QLineEdit::textChanged, this, [this] { vpage_TextChange(); });
}

void blank_page::Event_Open() {
    // The frame has shown the notice and the logo; the run button takes PDF
    // drops from its creation.
    progress_->hide();
}

// The beginning, end and listed-page rows may be filled together; any of them
// set clears the interval row, which works alone.
void blank_page::clear_interval_when_set(const QLineEdit* changed) {
    // Only a positive value clears the interval row; a text that reads as 0 or less leaves it.
    if (Module1::val(changed->text()) > 0) vblanks_->clear();
}

void blank_page::fblanks_TextChange() { clear_interval_when_set(fblanks_); }

void blank_page::lblanks_TextChange() { clear_interval_when_set(lblanks_); }

// A zero or lower count also empties the page list, since listed pages without a count add
// nothing.
void blank_page::ablanks_TextChange() {
    if (Module1::val(ablanks_->text()) > 0) {
        vblanks_->clear();
    } else {
        pg_after_->clear();
    }
}

// The negated test also returns on NaN. Each clear below fires that field's own handler, and
// setting vpage to "1" makes vlabel2 read "page"; v = 1 gives "page after every", v = 3 "pages
// after every".
void blank_page::vblanks_TextChange() {
    const double v = Module1::val(vblanks_->text());
    if (!(v > 0)) return;
    vlabel1_->setText(v > 1 ? "pages after every" : "page after every");
    fblanks_->clear();
    lblanks_->clear();
    ablanks_->clear();
    pg_after_->clear();
    vpage_->setText("1");
}

void blank_page::vpage_TextChange() {
    // Compared as a number, so "1.0" also reads singular.
    vlabel2_->setText(Module1::val(vpage_->text()) == 1 ? "page" : "pages");
}

BlankPagesForm blank_page::form() const {
    // The values go in BlankPagesForm's member order; swapping two here would feed a row's text to
    // the wrong setting.
    return {fblanks_->text(),  lblanks_->text(), ablanks_->text(),
            pg_after_->text(), vblanks_->text(), vpage_->text()};
}

// Virtual so the dialog can be replaced; it returns an empty list when cancelled, which start no
// run.
QStringList blank_page::choose_input_files() {
    return QFileDialog::getOpenFileNames(this, "Select PDF files to insert blank pages",
                                         Module1::desktop_folder(), FileTypes1::Pdf().name_filter());
}

void blank_page::action_button_Action() {
    const QStringList chosen = choose_input_files();
    if (chosen.isEmpty()) return;
    start_run(chosen);
}

void blank_page::action_button_DropObject(const QStringList& paths) {
    // The button takes PDF files only (the red caption has told the operator
    // about the others); an item that carried no file stays, as an empty entry.
    QStringList inputs;
    for (const QString& path : paths) {
        if (path.isEmpty() || FileTypes1::Pdf().matches(path)) inputs << path;
    }
    // A drop with no PDF entries starts nothing.
    if (inputs.isEmpty()) return;
    start_run(inputs);
}

void blank_page::start_run(const QStringList& inputs) {
    // The inputs go through the program-wide list, which do_action reads.
    Module1::files = inputs;
    do_action();
}

void blank_page::do_action() {
    // Without an engine nothing runs and no message is shown.
    if (!Module1::pdfo) return;
    pdf_file_->clear();
    // The run shows no progress, but the window stays painted through it.
    run_repaint repaint;
    // The repaint tick is the writer's callback, so the window is painted between steps though no
    // progress shows.
    const BlankPagesResult result = write_blank_pages(read_blank_pages_job(form(), Module1::files),
                                                      *Module1::pdfo, [&] { repaint.tick(); });
    // Kept from the result even when the run fails.
    pdf_in_ = result.last_input;
    pdf_out_ = result.last_output;
    // Each left-out input gets its own message, before the run's overall one.
    for (const QString& left_out : result.left_out) message_box::show(left_out, this);
    if (!result.message.isEmpty()) message_box::show(result.message, this);

    action_button_->setText(kRunCaption);
    action_button_->repaint();
    progress_->setValue(0);
    progress_->hide();
    pdf_file_->clear();

    // The output opens only after a successful run, with viewing turned on, and when the file is
    // there.
    if (result.ok && Module1::view_imposed && QFileInfo::exists(pdf_out_)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(pdf_out_));
    }
}

void blank_page::help_button_Action() { show_help(*this, "help_blank_page"); }
