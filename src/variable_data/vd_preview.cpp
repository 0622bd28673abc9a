// The PDF VIEW tab: the page viewer as the variable-data window lays it out,
// its open dialog, and the copy of a measured point into the field list.
#include "variable_data/vd_preview.h"

#include "controls/pdf_run_support.h"
#include "variable_data/variable_data_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

using namespace form_table;
using namespace page_measure;

namespace {

pdf_run::seam<vd_preview::FileChooser>& file_chooser() {
    static pdf_run::seam<vd_preview::FileChooser> chooser([](QWidget* parent) {
        return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF files to insert blank pages"));
    });
    return chooser;
}

// The viewer as the tab lays it out: a narrower fit box, the measuring
// controls a little further right, and column captions of its own.
viewer_panel_form tab_form() {
    viewer_panel_form form;
    form.fit_width = 320;
    form.fit_height = 460;
    form.frame_set = "frame";
    form.opening_anchor = kBottomLeft;
    form.moved = {
        {"pdf_canvas", 60, 67, 320, 460},    {"hor", 60, 529, 320, 15},
        {"ver", 385, 67, 15, 460},           {"pdf_view_button", 434, 143, 396, 78},
        {"measure_mode", 410, 450, 171, 20}, {"anchor", 410, 360, 171, 20},
        {"successive", 410, 472, 100, 20},   {"Label7", 590, 360, 67, 20},
        {"p1_label", 561, 390, 96, 20},      {"p2_label", 561, 420, 96, 20},
        {"Label6", 591, 450, 67, 20},
    };
    form.own_rows = {
        {"Label38", -1, Kind::Label, "X", Align::Centre, 665, 338, 60, 20, Shown::Yes, kNone},
        {"Label39", -1, Kind::Label, "Y", Align::Centre, 737, 338, 60, 20, Shown::Yes, kNone},
    };
    form.focus_order = {"anchor",     "zoom",         "live",         "px_1",        "py_1",
                        "px_2",       "py_2",         "px_3",         "py_3",        "px_0",
                        "py_0",       "clear_button", "hor",          "ver",         "view_res",
                        "page_field", "Prev_button",  "first_button", "next_button", "last_button",
                        "go_button",  "successive",   "measure_mode"};
    return form;
}

// The writers read a position with a leading "-" as counted from the
// page's right or top edge.
QString from_far_edge(const QString& text, bool far) {
    if (!far || text.startsWith('-')) return text;
    return "-" + text;
}

void set_cell(QTableWidget* list, int row, int column, const QString& text) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        list->setItem(row, column, new QTableWidgetItem(text));
    } else {
        item->setText(text);
    }
}

}  // namespace

vd_preview::vd_preview(variable_data& window, QWidget* page)
    : viewer_panel(window, tab_form(), page), vd_(window) {
    viewer_panel_hooks hooks;
    hooks.choose_files = [this] { return (*file_chooser())(&vd_); };
    hooks.measured = [this] { copy_to_field_list(); };
    hooks.view_changed = [this] { vd_.z_value = view().z_value; };
    set_hooks(std::move(hooks));
}

vd_preview::FileChooser vd_preview::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

void vd_preview::copy_to_field_list() {
    const int mode = measure_mode()->currentIndex();
    if (mode == kMargins) return;
    QTableWidget* list = vd_.variable_box;
    const int row = vd_.crow;
    if (row < 0 || row >= list->rowCount()) return;
    const int corner = anchor()->currentIndex();
    // A distance has no edge; a position keeps the corner it was measured from.
    const bool positions = mode != kDistance;
    const bool from_right = positions && (corner == kTopRight || corner == kBottomRight);
    const bool from_top = positions && (corner == kTopLeft || corner == kTopRight);
    set_cell(list, row, vd_col::X, from_far_edge(field("px_3")->text(), from_right));
    set_cell(list, row, vd_col::Y, from_far_edge(field("py_3")->text(), from_top));
}
