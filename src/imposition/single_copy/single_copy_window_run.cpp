// The run of the single-copy window: do_action imposes Module1::files one by
// one, keeping the operator informed on the button and the file field.
#include "imposition/single_copy/single_copy_window.h"

#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "controls/pdf_run_support.h"
#include "imposition/single_copy/single_copy_run.h"
#include "shared/module1_state.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>

void single_copy::do_action() {
    if (!ready_to_run()) return;

    const pdf_run::busy_flag run(running_);
    // A copy: a message box during the run must not let a new list in under us.
    const QStringList inputs = Module1::files;
    const SingleCopyJob job = read_job();
    // This window keeps its bar out of sight unless a writer reports real
    // progress; the run resets it to 0 after every file.
    pdf_run::window_progress shown(this, action_button, pdf_file, progress, true);
    const single_copy_writer::RunOutcome outcome = single_copy_writer::run_files(
        job, inputs, *Module1::pdfo, shown, [this](const QString& text) { message_box::show(text, this); });
    pdf_in = inputs.isEmpty() ? QString() : inputs.last();
    pdf_out = outcome.pdf_out;

    // Only an output the writer call that named it really wrote is the result:
    // a file of that name a failed call left alone is not.
    if (Module1::view_imposed && outcome.last_ok) {
        view_output(QUrl::fromLocalFile(QFileInfo(pdf_out).absoluteFilePath()));
    }
}
