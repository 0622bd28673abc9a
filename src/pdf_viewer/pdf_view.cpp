// The PDF view window: the page viewer with this window's form, its open
// dialog, its Save Margins button and the mouse of the window itself.
#include "pdf_viewer/pdf_view.h"

#include "controls/single_instance.h"
#include "controls/viewer_panel.h"
#include "help/show_help.h"
#include "shared/module1_state.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace form_table;

namespace {

pdf_run::seam<pdf_view::FileChooser>& file_chooser() {
    static pdf_run::seam<pdf_view::FileChooser> chooser(
        [](QWidget* parent) { return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF")); });
    return chooser;
}

// The viewer as this window lays it out: the panel's own places, a wider fit
// box, and the column captions and Save Margins button of its own.
// clang-format off
viewer_panel_form window_form() {
    viewer_panel_form form;
    form.fit_width = 325;
    form.fit_height = 460;
    form.frame_set = "Frame";
    form.opening_anchor = page_measure::kTopLeft;
    form.own_rows = {
        {"Label1", -1, Kind::Label, "X", Align::Centre, 665, 338, 60, 20, Shown::Yes, kNone},
        {"Label14", -1, Kind::Label, "Y", Align::Centre, 740, 338, 60, 20, Shown::Yes, kNone},
        {"save_margins", -1, Kind::PushButton, "Save Margins", Align::Default, 665, 484, 135, 20, Shown::Yes, kDisabled},
        {"script_button", -1, Kind::PushButton, "SCRIPT", Align::Default, 50, 10, 80, 20, Shown::Never, kOffPanel},
    };
    form.focus_order = {"zoom", "live", "view_res", "page_field", "hor", "ver", "first_button", "Prev_button",
                        "next_button", "last_button", "go_button", "anchor", "measure_mode", "successive",
                        "clear_button", "save_margins"};
    return form;
}
// clang-format on

}  // namespace

pdf_view::pdf_view(QWidget* parent)
    : module_window({"pdf_view", "PDF VIEW", "PDF VIEW", true, false, QRect(50, 29, 796, 519)}, parent),
      panel_(new viewer_panel(*this, window_form())) {
    auto* save_margins = panel_->form().control_as<QPushButton>("save_margins");
    connect(save_margins, &QPushButton::clicked, this, [this] { save_margins_Action(); });
    viewer_panel_hooks hooks;
    hooks.choose_files = [this] { return (*file_chooser())(this); };
    // Save Margins has something to save only while margins are measured.
    hooks.mode_changed = [this, save_margins] {
        save_margins->setEnabled(panel_->measure_mode()->currentIndex() == page_measure::kMargins);
    };
    panel_->set_hooks(std::move(hooks));
}

pdf_view* pdf_view::instance() { return single_instance<pdf_view>(); }

pdf_view::FileChooser pdf_view::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

void pdf_view::Event_Open() {
    // The read-outs follow the preferred unit, and so does their caption.
    panel_->form().control_as<QLabel>("unit_label")->setText("Units : " + Module1::pref_unit);
    // The measuring starts as choosing "1 Point" leaves it: point 1 active,
    // Successive off, Save Margins off; then the corner is "Top Left".
    panel_->measure_mode_Change();
    panel_->open();
    panel_->zoom()->setValue(100);
}

void pdf_view::Event_Close() { panel_->close(); }

void pdf_view::help_button_Action() { show_help(*this, "help_variable_data"); }
