// The run plumbing every imposition window shares: PDFs dropped on the run
// button or chosen after a click become Module1::files for the window's run,
// which starts only once the sizes are sound and the engine is ready.
#include "imposition/common/imposition_window.h"

#include "controls/message_box.h"
#include "shared/module1_state.h"

#include <QWidget>

namespace {

// Empty until a test puts its own dialog in: the real one needs the window's
// caption.
pdf_run::seam<imposition_window::FileChooser>& file_chooser() {
    static pdf_run::seam<imposition_window::FileChooser> chooser{imposition_window::FileChooser{}};
    return chooser;
}

pdf_run::seam<imposition_window::Viewer>& viewer() {
    static pdf_run::seam<imposition_window::Viewer> open(pdf_run::open_with_desktop);
    return open;
}

}  // namespace

imposition_window::FileChooser imposition_window::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

imposition_window::Viewer imposition_window::set_viewer(Viewer open) { return viewer().set(std::move(open)); }

bool imposition_window::sizes_given() { return sheet_fields().sizes_given(this); }

void imposition_window::action_button_DropObject(const QStringList& items) {
    if (running_) return;
    const QStringList pdfs = pdf_run::dropped_pdfs(items);
    if (pdfs.isEmpty()) return;
    if (!sizes_given()) return;
    Module1::files = pdfs;
    do_action();
}

void imposition_window::action_button_Action() {
    if (running_) return;
    if (!sizes_given()) return;
    const FileChooser& chooser = *file_chooser();
    const QStringList chosen = chooser ? chooser(this) : pdf_run::choose_pdfs(this, parts_.chooser_caption);
    if (chosen.isEmpty()) return;
    Module1::files = chosen;
    do_action();
}

bool imposition_window::ready_to_run() {
    if (running_) return false;
    if (!sizes_given()) return false;
    if (!sheet_fields().print_area_fits(this)) return false;
    if (!Module1::pdfo) {
        message_box::show(QStringLiteral("The PDF engine is not ready yet. Please try again in a moment."),
                          this);
        return false;
    }
    return true;
}

void imposition_window::view_output(const QUrl& file) { (*viewer())(file); }
