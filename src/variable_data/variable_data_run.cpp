// The run button of the variable-data window: the PDFs dropped on it or
// chosen after a click become Module1::files, and do_action hands the form,
// read as a job, to the run, which writes the first of them.
#include "controls/message_box.h"
#include "controls/pdf_run_support.h"
#include "controls/run_repaint.h"
#include "shared/module1_state.h"
#include "variable_data/variable_data_window.h"
#include "variable_data/vd_preview.h"
#include "variable_data/vd_run.h"

#include <QLineEdit>

namespace {

pdf_run::seam<variable_data::FileChooser>& file_chooser() {
    static pdf_run::seam<variable_data::FileChooser> chooser([](QWidget* parent) {
        return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF files to add text"));
    });
    return chooser;
}

}  // namespace

variable_data::FileChooser variable_data::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

void variable_data::action_button_DropObject(const QStringList& items) {
    if (items.isEmpty()) return;
    Module1::files = items;
    do_action();
}

void variable_data::action_button_Action() {
    const QStringList chosen = (*file_chooser())(this);
    if (chosen.isEmpty()) return;
    Module1::files = chosen;
    do_action();
}

void variable_data::do_action() {
    if (running_ || Module1::files.isEmpty() || !pdf_run::engine_ready(this)) return;
    running_ = true;
    // The run needs the engine to itself: the preview lets its document go.
    preview_->close();
    const VdJob job = read_job();
    // The run shows nothing, but the window stays painted through it.
    run_repaint repaint;
    const VdRunResult result = run_variable_data(
        job, *Module1::pdfo, [this](const QString& text) { message_box::show(text, this); },
        [&] { repaint.tick(); });
    running_ = false;
    // Odd, Even and All Pages write every input page: Qty shows how many.
    if (result.input_pages > 0 && job.page_mode != VdPageMode::Selected)
        pg_qty->setText(QString::number(result.input_pages));
    if (!result.ok && !result.message.isEmpty()) message_box::show(result.message, this);
}
