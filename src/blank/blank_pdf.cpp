/*
 * Builds the blank-PDF window and runs it from its action button. The button reads the form into a
 * job without a path, refuses it with a message if the numbers are bad, then asks for a save path,
 * reads the job again with that path, and hands it to write_blank_pdf on the shared engine
 * Module1::pdfo. The result's message is always shown, and a finished file can be opened for
 * viewing. Event_Open relabels both unit labels and rewrites the default size in the preferred
 * unit.
 */
#include "blank/blank_pdf.h"

#include "blank/blank_pdf_writer.h"
#include "blank/form_parts.h"
#include "controls/file_types.h"
#include "controls/measure.h"
#include "controls/message_box.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

blank_pdf::blank_pdf(QWidget* parent) : module_window({"blank_pdf", "BLANK PDF", "BLANK PDF"}, parent) {
    build_form();
    // A click goes through action_button_Action, which only forwards to do_action.
    connect(action_button_, &QPushButton::clicked, this, [this] { action_button_Action(); });
}

void blank_pdf::build_form() {
    using form_parts::field;
    using form_parts::label;
    // This window's frame sits a little higher and further left than the
    // other module windows'.
    TabPanel1()->setGeometry(46, 20, 800, 525);
    place(help_button(), 785, 20, 50, 19);
    place(Canvas1(), 781, 51, 50, 50);

    QWidget* tab = first_tab();
    label(this, tab, "Label13", "Width", 303, 227, 45, 20, Qt::AlignRight);
    // The default "320" matches the "mm" label beside it until Event_Open rewrites both in the
    // preferred unit.
    page_width_ = field(this, tab, new measure(), "page_width", 355, 227, 65, 22);
    page_width_->setAlignment(Qt::AlignRight);
    page_width_->setText("320");
    label16_ = label(this, tab, "Label16", "mm", 424, 227, 32, 20);
    label(this, tab, "Label14", "Height", 454, 227, 51, 20, Qt::AlignRight);
    page_height_ = field(this, tab, new measure(), "page_height", 513, 227, 65, 22);
    page_height_->setAlignment(Qt::AlignRight);
    page_height_->setText("475");
    label17_ = label(this, tab, "Label17", "mm", 582, 227, 32, 20);
    label(this, tab, "Label15", "Pages", 303, 262, 45, 20, Qt::AlignRight);
    // Read later by its number value, whose whole part is the page count.
    page_nos_ = field(this, tab, new QLineEdit("1"), "page_nos", 355, 262, 50, 22);
    page_nos_->setAlignment(Qt::AlignRight);
    label(this, tab, "Label1", "PDF Filename", 234, 332, 100, 20, Qt::AlignRight);
    pdf_file_ = field(this, tab, new QLineEdit(), "pdf_file", 345, 331, 299, 22);
    // The field is disabled, so the operator cannot type a path here; the output path comes from
    // the save dialog.
    pdf_file_->setEnabled(false);
    action_button_ =
        field(this, tab, new QPushButton("Create BLANK PDF"), "action_button", 248, 363, 396, 78);
    action_button_->setFocusPolicy(Qt::NoFocus);
    action_button_->setAutoDefault(false);
    // The bar lies inside the button's area (y 416 to 436 within 363 to 441), so raise keeps it
    // drawn above the button.
    progress_ = field(this, tab, new QProgressBar(), "progress", 259, 416, 374, 20);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->hide();
    progress_->raise();

    // The action button takes no focus, so tabbing moves only through width, height and pages.
    setTabOrder(page_width_, page_height_);
    setTabOrder(page_height_, page_nos_);
}

void blank_pdf::Event_Open() {
    label16_->setText(Module1::pref_unit);
    label17_->setText(Module1::pref_unit);
    // 320 x 475 mm, shown in the preferred unit.
    page_width_->setText(Module1::convert_units("320mm"));
    page_height_->setText(Module1::convert_units("475mm"));
}

BlankPdfForm blank_pdf::form() const {
    return {page_width_->text(), page_height_->text(), page_nos_->text()};
}

QString blank_pdf::choose_output_file() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(FileTypes1::Pdf().name_filter());
    dialog.setDefaultSuffix("pdf");
    dialog.setDirectory(Module1::desktop_folder());
    dialog.selectFile("Untitled.pdf");
    // A cancelled dialog, or one with no selection, gives an empty path, which do_action takes as
    // stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

void blank_pdf::action_button_Action() { do_action(); }

void blank_pdf::do_action() {
    // This window takes no input files, so any left from another window are cleared first.
    Module1::files.clear();
    // The form is checked before the operator is asked where the file goes, so
    // a page count of 0 or a page without size never leads to a save dialog.
    const QString problem = blank_pdf_problem(read_blank_pdf_job(form(), QString()));
    if (!problem.isEmpty()) {
        message_box::show(problem, this);
        return;
    }
    pdf_out_ = choose_output_file();
    // The run also stops silently when no engine exists.
    if (pdf_out_.isEmpty() || !Module1::pdfo) return;

    // The run shows no progress, but the window stays painted through it.
    run_repaint repaint;
    // The lambda captures `repaint` by reference, which stays valid because the write runs to its
    // end inside this call.
    const BlankPdfResult result =
        write_blank_pdf(read_blank_pdf_job(form(), pdf_out_), *Module1::pdfo, [&] { repaint.tick(); });
    message_box::show(result.message, this);
    // The file opens in the system viewer only when the run succeeded, the view preference is on
    // and the file is on disk.
    if (result.ok && Module1::view_imposed && QFileInfo::exists(pdf_out_)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(pdf_out_));
    }
}

void blank_pdf::help_button_Action() { show_help(*this, "help_blank_pdf"); }
