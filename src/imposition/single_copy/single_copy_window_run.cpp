// Input and run of the single-copy window: PDFs dropped on the run button or
// chosen after a click become Module1::files, and do_action imposes them one
// by one, keeping the operator informed on the button and the file field.
#include "imposition/single_copy/single_copy_window.h"

#include "controls/form_values.h"
#include "controls/measure.h"
#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "controls/pdf_run_support.h"
#include "imposition/single_copy/single_copy_run.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>

namespace {

pdf_run::seam<single_copy::FileChooser>& file_chooser() {
    static pdf_run::seam<single_copy::FileChooser> chooser([](QWidget* parent) {
        return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF files to be imposed for Single Copy"));
    });
    return chooser;
}

pdf_run::seam<single_copy::Viewer>& viewer() {
    static pdf_run::seam<single_copy::Viewer> open(pdf_run::open_with_desktop);
    return open;
}

}  // namespace

single_copy::FileChooser single_copy::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

single_copy::Viewer single_copy::set_viewer(Viewer open) { return viewer().set(std::move(open)); }

SingleCopyJob single_copy::read_job() const {
    using namespace form_values;
    SingleCopyJob job;
    job.sh_wd = length(sh_wd);
    job.sh_ht = length(sh_ht);
    job.prt_wd = length(prt_wd);
    job.prt_ht = length(prt_ht);

    job.cut_marks = cut_marks->isChecked();
    job.bleed = length(bleed);
    job.bleed_length = length(bleed_length);
    job.bleed_offset = signed_length(bleed_offset);
    job.inner = inner->isChecked();
    job.fold_h = number(fold_h);
    job.fold_v = number(fold_v);
    job.cut_mark_color = cut_mark_color->text();
    job.sheet_centre = sheet_centre->isChecked();

    job.xg = length(xg);
    job.yg = length(yg);

    job.percent = percent->isChecked();
    job.scale_x = optional_scale(scale_x, job.percent);
    job.scale_y = optional_scale(scale_y, job.percent);

    job.columns = optional_number(columns);
    job.rows = optional_number(rows);
    job.auto_rotate = auto_rotate->isChecked();

    job.left_margin = optional_length(left_margin);
    job.bottom_margin = optional_length(bottom_margin);
    job.centre_page = centre_page->isChecked();
    job.equal_margins = equal_margins->isChecked();

    job.duplex = duplex->isChecked();
    job.flip_back = flip_back->isChecked();
    job.repeat = repeat->isChecked();
    job.page_wise = page_wise->isChecked();
    job.cut_stack = cut_stack->isChecked();
    job.pages_per_stack = optional_number(pages_per_stack);

    job.job_desc = job_desc->text();
    job.font = Module1::default_font;

    job.opa = opa->isChecked();
    job.lmark = lmark->isChecked();
    job.s_margin = length(s_margin);
    job.t_margin = length(t_margin);
    job.w_margin = length(w_margin);
    job.opa_radius = half_length(opa_dia);
    return job;
}

bool single_copy::sizes_given() { return sheet_fields().sizes_given(this); }

void single_copy::action_button_DropObject(const QStringList& items) {
    if (running_) return;
    const QStringList pdfs = pdf_run::dropped_pdfs(items);
    if (pdfs.isEmpty()) return;
    if (!sizes_given()) return;
    Module1::files = pdfs;
    do_action();
}

void single_copy::action_button_Action() {
    if (running_) return;
    if (!sizes_given()) return;
    const QStringList chosen = (*file_chooser())(this);
    if (chosen.isEmpty()) return;
    Module1::files = chosen;
    do_action();
}

void single_copy::do_action() {
    if (running_) return;
    if (!sizes_given()) return;
    if (!sheet_fields().print_area_fits(this)) return;
    if (!Module1::pdfo) {
        message_box::show(QStringLiteral("The PDF engine is not ready yet. Please try again in a moment."),
                          this);
        return;
    }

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
        (*viewer())(QUrl::fromLocalFile(QFileInfo(pdf_out).absoluteFilePath()));
    }
}
