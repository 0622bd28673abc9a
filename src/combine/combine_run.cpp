// The run of the combine window: the ticked option box chooses a writer, the
// listed files go to it as a job, and one message reports the outcome; the
// list is then emptied and the options cleared, ready for the next job.
#include "combine/combine_messages.h"
#include "combine/combine_progress.h"
#include "combine/combine_window.h"
#include "combine/combine_writer.h"
#include "controls/message_box.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

namespace {

const QString kRunCaption = QStringLiteral("Combine PDF");

pdf_run::seam<combine::FileChooser>& file_chooser() {
    static pdf_run::seam<combine::FileChooser> chooser([](QWidget* parent) {
        return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF files to combine"));
    });
    return chooser;
}

pdf_run::seam<combine::Viewer>& viewer() {
    static pdf_run::seam<combine::Viewer> open(pdf_run::open_with_desktop);
    return open;
}

// A writer's progress on the run button, the progress bar and the file list.
class combine_run_progress : public CombineProgress {
public:
    explicit combine_run_progress(combine& window)
        : window_(window), shown_(&window, window.action_button, nullptr, window.progress, false) {}

    void set_phase(const QString& caption) override { shown_.set_phase(caption); }
    void set_progress(int value, int maximum) override { shown_.set_progress(value, maximum); }
    void mark_row(int row) override { window_.mark_row(row); }

private:
    combine& window_;
    pdf_run::window_progress shown_;
};

}  // namespace

combine::FileChooser combine::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

combine::Viewer combine::set_viewer(Viewer open) { return viewer().set(std::move(open)); }

void combine::PushButton4_Action() {
    if (running_) return;
    append_rows((*file_chooser())(this));
    sort_when_asked();
    do_clear();
}

void combine::action_button_Action() { do_action(); }

CombineOperation combine::chosen_operation() const {
    // Were several boxes ticked, the last of these tests would decide.
    CombineOperation operation = CombineOperation::Concatenate;
    if (odd_even->isChecked()) operation = CombineOperation::Interleave;
    if (last_pdf->isChecked()) operation = CombineOperation::LastPdf;
    if (last_insert->isChecked()) operation = CombineOperation::Insert;
    if (last_replace->isChecked()) operation = CombineOperation::Replace;
    if (back_ground->isChecked() || fore_ground->isChecked()) operation = CombineOperation::Merge;
    if (left_side->isChecked() || top_side->isChecked() || right_side->isChecked() ||
        bottom_side->isChecked())
        operation = CombineOperation::Join;
    return operation;
}

CombineJob combine::read_job() const {
    CombineJob job;
    job.operation = chosen_operation();
    job.inputs = listed_files();
    job.page_text = job.operation == CombineOperation::Insert ? after->text() : replace_page->text();
    job.layer = fore_ground->isChecked() ? MergeLayer::Foreground : MergeLayer::Background;
    job.side = left_side->isChecked()    ? JoinSide::Left
               : right_side->isChecked() ? JoinSide::Right
               : top_side->isChecked()   ? JoinSide::Top
                                         : JoinSide::Bottom;
    job.unit = Module1::unit_name(Module1::pref_unit);
    return job;
}

void combine::reset_run_button() {
    action_button->setText(kRunCaption);
    action_button->repaint();
    progress->setValue(0);
    progress->hide();
}

void combine::do_action() {
    if (running_) return;
    Module1::files.clear();
    const CombineJob job = read_job();
    choice = qint64(job.operation);

    // The boxes test the list only when they are ticked; rows may have gone
    // since. Such a run is refused and the list kept for the operator to mend.
    if (!combine_messages::rows_fit(job.operation, int(job.inputs.size()))) {
        message_box::show(combine_messages::rows_refused(job.operation), this);
        return;
    }
    if (!Module1::pdfo) {
        message_box::show(QStringLiteral("The PDF engine is not ready yet. Please try again in a moment."),
                          this);
        return;
    }

    CombineResult result;
    {
        const pdf_run::busy_flag run(running_);
        combine_run_progress shown(*this);
        result = write_combine(job, *Module1::pdfo, shown);
    }
    if (!result.pdf_out.isEmpty()) pdf_out = result.pdf_out;

    if (result.ok) {
        Module1::files = QStringList{pdf_out};
        message_box::show(
            combine_messages::success(job.operation, file_list->rowCount(), QFileInfo(pdf_out).fileName()),
            this);
    } else {
        // The button must not go on naming a phase that has stopped.
        reset_run_button();
        if (!result.message.isEmpty()) message_box::show(result.message, this);
        message_box::show(combine_messages::failure(job.operation), this);
    }

    file_list->setRowCount(0);
    do_clear();

    // Only a run that wrote its output opens it: after a failure the file of
    // that name, if any, is an older one.
    if (result.ok && Module1::view_imposed && QFileInfo::exists(pdf_out))
        (*viewer())(QUrl::fromLocalFile(pdf_out));
}
