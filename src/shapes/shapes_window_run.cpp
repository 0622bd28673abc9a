// Input and run of the shapes window: PDFs dropped on the run button or
// chosen after a click become Module1::files, and do_action writes each one
// with the shape drawn on it, showing the file and the phase as it goes.
#include "shapes/shapes_window.h"

#include "controls/color_picker.h"
#include "controls/gradient_stop_editor.h"
#include "controls/measure.h"
#include "controls/message_box.h"
#include "controls/page_list.h"
#include "controls/pdf_drop_button.h"
#include "shapes/shapes_writer.h"
#include "shared/gradient_spec.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>

namespace {

// Caption put back on the run button when a run ends; during the run, window_progress is given the
// button and shows the file name and phase on it.
const char* const kRunCaption = "Add Lines, Boxes or Circles";

// A function-local static seam holds the open dialog so set_file_chooser can replace it in tests;
// by default the operator picks PDFs through pdf_run::choose_pdfs.
pdf_run::seam<shapes::FileChooser>& file_chooser() {
    static pdf_run::seam<shapes::FileChooser> chooser([](QWidget* parent) {
        return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF files to add text"));
    });
    return chooser;
}

// The same kind of seam for opening a finished output; by default pdf_run::open_with_desktop opens
// it.
pdf_run::seam<shapes::Viewer>& viewer() {
    static pdf_run::seam<shapes::Viewer> open(pdf_run::open_with_desktop);
    return open;
}

// A length field as a double: its text is read as a number, passed through Module1::spoints, and
// the result is read back with Module1::val.
double signed_points(const QLineEdit* field) {
    return Module1::val(Module1::spoints(Module1::val(field->text())));
}

}  // namespace

shapes::FileChooser shapes::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

shapes::Viewer shapes::set_viewer(Viewer open) { return viewer().set(std::move(open)); }

// Stops come from the gradient editor; the stroke colour, width (p_t) and both opacities are added
// before gradient_spec::write turns the spec into text. read_job calls it only when the fill
// colour is "gradient".
QString shapes::get_gradient() const {
    gradient_spec::Spec spec;
    editor_->fill(spec);
    spec.stroke_col = stroke_col->text();
    spec.stroke_width = p_t->text();
    spec.fill_opacity = fill_opacity->text();
    spec.stroke_opacity = stroke_opacity->text();
    return gradient_spec::write(spec);
}

ShapesJob shapes::read_job() const {
    ShapesJob job;
    job.unit = Module1::unit_name(Module1::pref_unit);
    job.kind = lbc;
    job.anchor = ali;
    job.x1 = edge_position(p_x1->text());
    job.y1 = edge_position(p_y1->text());
    job.x2 = edge_position(p_x2->text());
    job.y2 = edge_position(p_y2->text());
    // Records whether an angle was typed, so an empty field is not read as a typed 0.
    job.angle_given = !p_a->text().isEmpty();
    job.angle = Module1::val(p_a->text());
    job.corner_radius = signed_points(p_r);
    job.thickness = Module1::val(p_t->text());
    job.repeats = Module1::val(r_n->text());
    job.step_x = signed_points(r_x);
    job.step_y = signed_points(r_y);
    job.fill_col = fill_col->text();
    job.stroke_col = stroke_col->text();
    // Opacities are typed as percentages, so 75 becomes 0.75.
    job.fill_alpha = Module1::val(fill_opacity->text()) / 100;
    job.stroke_alpha = Module1::val(stroke_opacity->text()) / 100;
    // Case-insensitive, so "Gradient" also takes the gradient, its stop rows and the factor in
    // ang_rad. Any other fill colour leaves these fields unset.
    if (job.fill_col.compare(QLatin1String("gradient"), Qt::CaseInsensitive) == 0) {
        job.gradient = get_gradient();
        job.gradient_rows = editor_->stops();
        job.radius_factor = ang_rad->text();
    }
    job.pages = pg_no->text();
    return job;
}

// Ignored while a run is going. Only the PDFs among the dropped items are kept; with none,
// Module1::files is left as it was.
void shapes::action_button_DropObject(const QStringList& items) {
    if (running_) return;
    const QStringList pdfs = pdf_run::dropped_pdfs(items);
    if (pdfs.isEmpty()) return;
    Module1::files = pdfs;
    do_action();
}

// A cancelled dialog gives an empty list and nothing happens.
void shapes::action_button_Action() {
    if (running_) return;
    const QStringList chosen = (*file_chooser())(this);
    if (chosen.isEmpty()) return;
    Module1::files = chosen;
    do_action();
}

// The start guards stop a second run while one is going, and stop a run with no files or an engine
// that is not ready.
void shapes::do_action() {
    if (running_ || Module1::files.isEmpty()) return;
    if (!pdf_run::engine_ready(this)) return;
    const pdf_run::busy_flag run(running_);
    // A copy: a message box during the run must not let a new list in under us.
    const QStringList inputs = Module1::files;
    const ShapesJob job = read_job();
    pdf_run::window_progress shown(this, action_button, pdf_file, progress, true);
    const shapes_writer::RunOutcome outcome = shapes_writer::run_files(
        job, inputs, *Module1::pdfo, shown, [this](const QString& text) { message_box::show(text, this); });
    // pdf_in is the last input and pdf_out the output named for it, even when that input was left
    // out or failed.
    pdf_in = inputs.last();
    pdf_out = outcome.pdf_out;
    if (!outcome.result_message.isEmpty()) message_box::show(outcome.result_message, this);

    action_button->setText(kRunCaption);
    action_button->repaint();
    progress->setValue(0);
    progress->hide();
    pdf_file->clear();
    pdf_file->repaint();

    // Only the last output actually written is opened, and only if viewing is on and the file is
    // still there.
    if (Module1::view_imposed && outcome.written > 0 && QFileInfo::exists(outcome.last_written)) {
        (*viewer())(QUrl::fromLocalFile(QFileInfo(outcome.last_written).absoluteFilePath()));
    }
}
