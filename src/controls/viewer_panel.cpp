// The page viewer's life, its document and its paging: the chosen PDF is
// opened as a document the engine keeps in memory until another file is
// chosen or the window lets it go, and each page change renders one page
// of it at the resolution typed in, at that page's own size.
#include "controls/viewer_panel.h"

#include "controls/canvas.h"
#include "controls/file_types.h"
#include "controls/line_control.h"
#include "controls/message_box.h"
#include "controls/module_window.h"
#include "controls/pdf_drop_button.h"
#include "controls/pdf_run_support.h"
#include "engine/pdf_engine.h"
#include "shared/bounded_number.h"
#include "shared/module1_state.h"
#include "shared/page_view/viewer_document.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// A page number as the field shows it: whole numbers without a fraction.
QString number_text(double value) { return QString::number(value, 'g', 15); }

const char* const kNavigation[] = {"first_button", "Prev_button", "next_button",
                                   "last_button",  "go_button",   "page_field"};

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void viewer_panel::open() {
    // Both drop targets take PDF files only.
    pdf_view_button()->set_accepts_pdf_only(true);
    pdf_view_button()->set_keeps_color_on_drop(true);
    pdf_canvas()->setAcceptDrops(true);
    pdf_canvas()->accepts_file = [](const QString& path) { return FileTypes1::Pdf().matches(path); };

    viewing_ = false;
    view_ = make_page_view(desc_.fit_width, desc_.fit_height);
    auto* live = form_.control_as<QCheckBox>("live");
    live->setChecked(true);
    // Live zoom is what the ticked box promises, from the start.
    zoom()->setTracking(live->isChecked());
    // Choosing the corner clears the rows and makes point 1 the active one.
    if (anchor()->currentIndex() == desc_.opening_anchor) {
        anchor_Change();
    } else {
        anchor()->setCurrentIndex(desc_.opening_anchor);
    }
    set_point_color();
    // Nothing to page through until a document is loaded.
    disable_nav();
}

void viewer_panel::close() {
    if (!viewing_) return;
    if (Module1::pdfo) viewer_document::close(*Module1::pdfo);
    viewing_ = false;
    disable_nav();
}

// ---------------------------------------------------------------- file choice

void viewer_panel::pdf_canvas_DropObject(const QStringList& paths) {
    const QStringList pdfs = pdf_run::dropped_pdfs(paths);
    if (pdfs.isEmpty()) return;
    choose(pdfs.first());
}

void viewer_panel::pdf_view_button_Action() {
    if (!hooks_.choose_files) return;
    const QStringList chosen = hooks_.choose_files();
    if (chosen.isEmpty()) return;
    choose(chosen.first());
}

void viewer_panel::choose(const QString& file) {
    if (!Module1::pdfo) return;
    if (viewing_) viewer_document::close(*Module1::pdfo);
    viewing_ = true;
    view_pdf_ = file;
    do_view_action();
}

void viewer_panel::do_view_action() {
    const viewer_document::load_result loaded = viewer_document::load(*Module1::pdfo, view_pdf_);
    if (!loaded.ok) {
        // Nothing to page through: the panel goes back to having no document.
        viewing_ = false;
        view_pdf_.clear();
        pdf_view_button()->setText("Select PDF");
        disable_nav();
        drop_page();
        message_box::show(loaded.message, &window_);
        return;
    }
    pdf_view_button()->setText(viewer_document::loaded_caption(loaded.page_count));
    enable_nav();
    first_button_Action();
}

void viewer_panel::enable_nav() {
    for (const char* name : kNavigation) form_.control(name)->setEnabled(true);
}

void viewer_panel::disable_nav() {
    for (const char* name : kNavigation) form_.control(name)->setEnabled(false);
}

// --------------------------------------------------------------------- paging

void viewer_panel::first_button_Action() {
    page_field()->setText("1");
    show_page();
}

void viewer_panel::Prev_button_Action() {
    const double p = Module1::val(page_field()->text());
    if (p > 1) page_field()->setText(number_text(p - 1));
    show_page();
}

void viewer_panel::next_button_Action() {
    const double p = Module1::val(page_field()->text());
    if (viewing_ && p < Module1::pdfo->GetPageCount()) page_field()->setText(number_text(p + 1));
    show_page();
}

void viewer_panel::last_button_Action() {
    if (viewing_) page_field()->setText(QString::number(Module1::pdfo->GetPageCount()));
    show_page();
}

void viewer_panel::go_button_Action() { show_page(); }

void viewer_panel::page_field_KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) go_button_Action();
}

void viewer_panel::show_page() {
    if (!viewing_ || !Module1::pdfo) return;
    PdfEngine& engine = *Module1::pdfo;
    const int count = engine.GetPageCount();
    if (count < 1) return;
    // A page the document does not have shows its nearest page instead, and
    // the field says which.
    const double typed = std::trunc(Module1::val(page_field()->text()));
    const int page = Module1::bounded_int(typed, 1, count);
    if (page != typed) page_field()->setText(QString::number(page));

    const double resolution = Module1::val(view_res()->text());
    // The page on show is let go as the new one is drawn: a long file's
    // page change then costs one picture's memory, not two.
    const viewer_document::render_result rendered =
        viewer_document::render_page(engine, view_pdf_, page, resolution, &view_.pdf_page);
    if (rendered.picture.isNull()) {
        // A page refused stays, with the resolution it was rendered at; one
        // that failed while being drawn took it along, and the canvas is
        // left empty.
        if (view_.pdf_page.isNull()) drop_page();
        message_box::show(rendered.message, &window_);
        return;
    }
    scale_pic(rendered.picture, resolution);
    repaint_page();
}

// -------------------------------------------------------------------- display

void viewer_panel::scale_pic(const QImage& picture, double resolution) {
    const QSize size = ::scale_pic(view_, picture, resolution);
    call(hooks_.view_changed);
    const page_layout layout = layout_page(canvas_corner_, size, hor_form_, ver_form_);
    auto lay = [this](QWidget* control, const QRect& r) {
        window_.place(control, r.left(), r.top(), r.width(), r.height());
    };
    lay(pdf_canvas(), layout.canvas);
    lay(hor(), layout.hor);
    lay(ver(), layout.ver);
    field("px_0")->setText(page_measure::length_readout(view_.pdf_width, resolution));
    field("py_0")->setText(page_measure::length_readout(view_.pdf_height, resolution));
    for (int i = 0; i < 4; ++i) {
        QWidget* line = form_.member(desc_.frame_set, i);
        lay_line(window_, line, layout.frame[size_t(i)]);
        line->show();
    }
}

void viewer_panel::drop_page() {
    view_.pdf_page = QImage();
    view_.page_res = 0;
    field("px_0")->clear();
    field("py_0")->clear();
    repaint_page();
}

void viewer_panel::repaint_page() {
    update_visible_region(view_);
    pdf_canvas()->repaint();
}

void viewer_panel::zoom_ValueChanged() {
    // The picture stays zoomable after the document has been let go.
    if (view_pdf_.isEmpty() || !view_.has_page()) return;
    const scroll_ranges ranges = zoom_to(view_, zoom()->value());
    call(hooks_.view_changed);
    hor()->setValue(0);
    hor()->setRange(-ranges.hor_max, ranges.hor_max);
    ver()->setValue(0);
    ver()->setRange(-ranges.ver_max, ranges.ver_max);
    repaint_page();
}

void viewer_panel::live_Action() { zoom()->setTracking(form_.control_as<QCheckBox>("live")->isChecked()); }

void viewer_panel::hor_ValueChanged() {
    scroll_hor(view_, hor()->value());
    repaint_page();
}

void viewer_panel::ver_ValueChanged() {
    scroll_ver(view_, ver()->value());
    repaint_page();
}

QRect viewer_panel::canvas_rect() const { return QRect(canvas_corner_, pdf_canvas()->size()); }
