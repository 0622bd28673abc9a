// The PDF VIEW tab's document and display: the chosen PDF is imported whole
// into a document the engine keeps in memory until another file is chosen,
// a run starts or the window closes; each page change renders one page at
// the resolution typed in, at that page's own size.
#include "variable_data/vd_preview.h"

#include "controls/canvas.h"
#include "controls/file_types.h"
#include "controls/line_control.h"
#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "controls/pdf_run_support.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "shared/page_view/viewer_document.h"
#include "shared/units.h"
#include "variable_data/variable_data_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// The fit box of the tab's page canvas.
constexpr double kFitWidth = 320;
constexpr double kFitHeight = 460;
// The canvas keeps its corner, the bars their other side, whatever size the
// page gives them.
constexpr QPoint kCanvasCorner(60, 67);
const QRect kHorForm(60, 529, 320, 15);
const QRect kVerForm(385, 67, 15, 460);

pdf_run::seam<vd_preview::FileChooser>& file_chooser() {
    static pdf_run::seam<vd_preview::FileChooser> chooser([](QWidget* parent) {
        return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF files to insert blank pages"));
    });
    return chooser;
}

QString number_text(double value) { return QString::number(value, 'g', 15); }

const char* const kNavigation[] = {"first_button", "Prev_button", "next_button",
                                   "last_button",  "go_button",   "page_field"};

}  // namespace

vd_preview::FileChooser vd_preview::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

void vd_preview::open() {
    pdf_view_button()->set_accepts_pdf_only(true);
    pdf_view_button()->set_keeps_color_on_drop(true);
    pdf_canvas()->setAcceptDrops(true);
    pdf_canvas()->accepts_file = [](const QString& path) { return FileTypes1::Pdf().matches(path); };

    window_.viewing = false;
    view_ = make_page_view(kFitWidth, kFitHeight);
    auto* live = form_.control_as<QCheckBox>("live");
    live->setChecked(true);
    zoom()->setTracking(live->isChecked());
    // Choosing the corner clears the rows and makes point 1 the active one.
    if (anchor()->currentIndex() == page_measure::kBottomLeft) {
        anchor_Change();
    } else {
        anchor()->setCurrentIndex(page_measure::kBottomLeft);
    }
    set_point_color();
    // Nothing to page through until a document is loaded.
    disable_nav();
}

void vd_preview::close() {
    if (!window_.viewing) return;
    if (Module1::pdfo) viewer_document::close(*Module1::pdfo);
    window_.viewing = false;
    disable_nav();
}

// ---------------------------------------------------------------- file choice

void vd_preview::pdf_canvas_DropObject(const QStringList& paths) {
    const QStringList pdfs = pdf_run::dropped_pdfs(paths);
    if (pdfs.isEmpty()) return;
    choose(pdfs.first());
}

void vd_preview::pdf_view_button_Action() {
    const QStringList chosen = (*file_chooser())(&window_);
    if (chosen.isEmpty()) return;
    choose(chosen.first());
}

void vd_preview::choose(const QString& file) {
    if (!Module1::pdfo) return;
    if (window_.viewing) viewer_document::close(*Module1::pdfo);
    window_.viewing = true;
    view_pdf_ = file;
    do_view_action();
}

void vd_preview::do_view_action() {
    const viewer_document::load_result loaded = viewer_document::load(*Module1::pdfo, view_pdf_);
    if (!loaded.ok) {
        window_.viewing = false;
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

void vd_preview::enable_nav() {
    for (const char* name : kNavigation) form_.control(name)->setEnabled(true);
}

void vd_preview::disable_nav() {
    for (const char* name : kNavigation) form_.control(name)->setEnabled(false);
}

// --------------------------------------------------------------------- paging

void vd_preview::first_button_Action() {
    page_field()->setText("1");
    show_page();
}

void vd_preview::Prev_button_Action() {
    const double p = Module1::val(page_field()->text());
    if (p > 1) page_field()->setText(number_text(p - 1));
    show_page();
}

void vd_preview::next_button_Action() {
    const double p = Module1::val(page_field()->text());
    if (window_.viewing && p < Module1::pdfo->GetPageCount()) page_field()->setText(number_text(p + 1));
    show_page();
}

void vd_preview::last_button_Action() {
    if (window_.viewing) page_field()->setText(QString::number(Module1::pdfo->GetPageCount()));
    show_page();
}

void vd_preview::go_button_Action() { show_page(); }

void vd_preview::page_field_KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) go_button_Action();
}

void vd_preview::show_page() {
    if (!window_.viewing || !Module1::pdfo) return;
    PdfEngine& engine = *Module1::pdfo;
    const int count = engine.GetPageCount();
    if (count < 1) return;
    // A page the document does not have shows its nearest page instead, and
    // the field says which.
    const double typed = std::trunc(Module1::val(page_field()->text()));
    const int page = int(std::clamp(typed, 1.0, double(count)));
    if (page != typed) page_field()->setText(QString::number(page));

    const double resolution = Module1::val(view_res()->text());
    const viewer_document::render_result rendered = viewer_document::render_page(engine, page, resolution);
    if (rendered.picture.isNull()) {
        // The page on show stays, with the resolution it was rendered at.
        message_box::show(rendered.message, &window_);
        return;
    }
    scale_pic(rendered.picture, resolution);
    repaint_page();
}

// -------------------------------------------------------------------- display

void vd_preview::scale_pic(const QImage& picture, double resolution) {
    const QSize size = ::scale_pic(view_, picture, resolution);
    window_.z_value = view_.z_value;
    const page_layout layout = layout_page(kCanvasCorner, size, kHorForm, kVerForm);
    window_.place(pdf_canvas(), layout.canvas.left(), layout.canvas.top(), layout.canvas.width(),
                  layout.canvas.height());
    window_.place(hor(), layout.hor.left(), layout.hor.top(), layout.hor.width(), layout.hor.height());
    window_.place(ver(), layout.ver.left(), layout.ver.top(), layout.ver.width(), layout.ver.height());
    field("px_0")->setText(page_measure::length_readout(view_.pdf_width, resolution));
    field("py_0")->setText(page_measure::length_readout(view_.pdf_height, resolution));
    for (int i = 0; i < 4; ++i) {
        QWidget* line = form_.member("frame", i);
        lay_line(window_, line, layout.frame[size_t(i)]);
        line->show();
    }
}

void vd_preview::drop_page() {
    view_.pdf_page = QImage();
    view_.page_res = 0;
    field("px_0")->clear();
    field("py_0")->clear();
    repaint_page();
}

void vd_preview::repaint_page() {
    update_visible_region(view_);
    pdf_canvas()->repaint();
}

void vd_preview::zoom_ValueChanged() {
    // The picture stays zoomable after a run has closed the document.
    if (view_pdf_.isEmpty() || !view_.has_page()) return;
    const scroll_ranges ranges = zoom_to(view_, zoom()->value());
    window_.z_value = view_.z_value;
    hor()->setValue(0);
    hor()->setRange(-ranges.hor_max, ranges.hor_max);
    ver()->setValue(0);
    ver()->setRange(-ranges.ver_max, ranges.ver_max);
    repaint_page();
}

void vd_preview::live_Action() { zoom()->setTracking(form_.control_as<QCheckBox>("live")->isChecked()); }

void vd_preview::hor_ValueChanged() {
    scroll_hor(view_, hor()->value());
    repaint_page();
}

void vd_preview::ver_ValueChanged() {
    scroll_ver(view_, ver()->value());
    repaint_page();
}

QRect vd_preview::canvas_rect() const { return QRect(kCanvasCorner, pdf_canvas()->size()); }
