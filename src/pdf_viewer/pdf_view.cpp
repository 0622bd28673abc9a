// The PDF view window's life, its viewer document and its paging: the chosen
// PDF is imported whole into a document the engine keeps in memory until
// another file is chosen or the window closes, and each page change renders
// one page at the resolution typed in.
#include "pdf_viewer/pdf_view.h"

#include "controls/canvas.h"
#include "controls/file_types.h"
#include "controls/line_control.h"
#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "controls/single_instance.h"
#include "engine/pdf_engine.h"
#include "help/show_help.h"
#include "shared/module1_state.h"
#include "shared/page_view/viewer_document.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <cmath>

namespace {

// The fit box of this window's page canvas.
constexpr double kFitWidth = 325;
constexpr double kFitHeight = 460;
// Where the canvas and its scroll bars lie in the form; the canvas keeps its
// corner, the bars their other side, whatever size the page gives them.
constexpr QPoint kCanvasCorner(60, 68);
const QRect kHorForm(60, 529, 321, 15);
const QRect kVerForm(382, 67, 15, 460);

pdf_run::seam<pdf_view::FileChooser>& file_chooser() {
    static pdf_run::seam<pdf_view::FileChooser> chooser(
        [](QWidget* parent) { return pdf_run::choose_pdfs(parent, QStringLiteral("Select PDF")); });
    return chooser;
}

// A page number as the field shows it: whole numbers without a fraction.
QString number_text(double value) { return QString::number(value, 'g', 15); }

const char* const kNavigation[] = {"first_button", "Prev_button", "next_button",
                                   "last_button",  "go_button",   "page_field"};

}  // namespace

pdf_view::pdf_view(QWidget* parent)
    : module_window({"pdf_view", "PDF VIEW", "PDF VIEW", true, false, QRect(50, 29, 796, 519)}, parent) {
    build_form();
    connect_form();
}

pdf_view* pdf_view::instance() { return single_instance<pdf_view>(); }

pdf_view::FileChooser pdf_view::set_file_chooser(FileChooser chooser) {
    return file_chooser().set(std::move(chooser));
}

void pdf_view::Event_Open() {
    // Both drop targets take PDF files only.
    pdf_view_button()->set_accepts_pdf_only(true);
    pdf_view_button()->set_keeps_color_on_drop(true);
    pdf_canvas()->setAcceptDrops(true);
    pdf_canvas()->accepts_file = [](const QString& path) { return FileTypes1::Pdf().matches(path); };

    view_ = make_page_view(kFitWidth, kFitHeight);
    // The read-outs follow the preferred unit, and so does their caption.
    form_.control_as<QLabel>("unit_label")->setText("Units : " + Module1::pref_unit);

    auto* live = form_.control_as<QCheckBox>("live");
    live->setChecked(true);
    zoom()->setValue(100);
    // Live zoom is what the ticked box promises, from the start.
    zoom()->setTracking(live->isChecked());

    // The measuring starts as choosing "1 Point" and then "Top Left" leaves
    // it: point 1 active, Successive off, Save Margins off.
    measure_mode_Change();
    anchor()->setCurrentIndex(page_measure::kTopLeft);
    disable_nav();
}

void pdf_view::Event_Close() {
    if (viewing_) {
        if (Module1::pdfo) viewer_document::close(*Module1::pdfo);
        viewing_ = false;
        disable_nav();
    }
}

void pdf_view::help_button_Action() { show_help(*this, "help_variable_data"); }

bool pdf_view::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_field() && event->type() == QEvent::KeyRelease) {
        page_field_KeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == p1_label()) p1_label_MouseDown();
        if (watched == p2_label()) p2_label_MouseDown();
    }
    return module_window::eventFilter(watched, event);
}

void pdf_view::mousePressEvent(QMouseEvent* event) {
    box_pressed_ = Event_MouseDown(event->position().toPoint());
    if (box_pressed_) {
        event->accept();
    } else {
        module_window::mousePressEvent(event);
    }
}

void pdf_view::mouseMoveEvent(QMouseEvent* event) {
    if (box_pressed_ && event->buttons() != Qt::NoButton) Event_MouseDrag(event->position().toPoint());
}

void pdf_view::mouseReleaseEvent(QMouseEvent* event) {
    if (!box_pressed_) return;
    box_pressed_ = false;
    Event_MouseUp(event->position().toPoint());
}

// ---------------------------------------------------------------- file choice

void pdf_view::pdf_canvas_DropObject(const QStringList& paths) {
    const QStringList pdfs = pdf_run::dropped_pdfs(paths);
    if (pdfs.isEmpty()) return;
    choose(pdfs.first());
}

void pdf_view::pdf_view_button_Action() {
    const QStringList chosen = (*file_chooser())(this);
    if (chosen.isEmpty()) return;
    choose(chosen.first());
}

void pdf_view::choose(const QString& file) {
    if (!Module1::pdfo) return;
    if (viewing_) viewer_document::close(*Module1::pdfo);
    viewing_ = true;
    view_pdf_ = file;
    do_view_action();
}

void pdf_view::do_view_action() {
    const viewer_document::load_result loaded = viewer_document::load(*Module1::pdfo, view_pdf_);
    if (!loaded.ok) {
        // Nothing to page through: the window goes back to having no document.
        viewing_ = false;
        view_pdf_.clear();
        pdf_view_button()->setText("Select PDF");
        disable_nav();
        drop_page();
        message_box::show(loaded.message, this);
        return;
    }
    pdf_view_button()->setText(viewer_document::loaded_caption(loaded.page_count));
    enable_nav();
    first_button_Action();
}

void pdf_view::enable_nav() {
    for (const char* name : kNavigation) form_.control(name)->setEnabled(true);
}

void pdf_view::disable_nav() {
    for (const char* name : kNavigation) form_.control(name)->setEnabled(false);
}

// --------------------------------------------------------------------- paging

void pdf_view::first_button_Action() {
    page_field()->setText("1");
    show_page();
}

void pdf_view::Prev_button_Action() {
    const double p = Module1::val(page_field()->text());
    if (p > 1) page_field()->setText(number_text(p - 1));
    show_page();
}

void pdf_view::next_button_Action() {
    const double p = Module1::val(page_field()->text());
    if (viewing_ && p < Module1::pdfo->GetPageCount()) page_field()->setText(number_text(p + 1));
    show_page();
}

void pdf_view::last_button_Action() {
    if (viewing_) page_field()->setText(QString::number(Module1::pdfo->GetPageCount()));
    show_page();
}

void pdf_view::go_button_Action() { show_page(); }

void pdf_view::page_field_KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) go_button_Action();
}

void pdf_view::show_page() {
    if (!viewing_ || !Module1::pdfo) return;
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
        message_box::show(rendered.message, this);
        return;
    }
    scale_pic(rendered.picture, resolution);
    repaint_page();
}

// -------------------------------------------------------------------- display

void pdf_view::scale_pic(const QImage& picture, double resolution) {
    const QSize size = ::scale_pic(view_, picture, resolution);
    const page_layout layout = layout_page(kCanvasCorner, size, kHorForm, kVerForm);
    const QRect& c = layout.canvas;
    place(pdf_canvas(), c.left(), c.top(), c.width(), c.height());
    place(hor(), layout.hor.left(), layout.hor.top(), layout.hor.width(), layout.hor.height());
    place(ver(), layout.ver.left(), layout.ver.top(), layout.ver.width(), layout.ver.height());
    form_.control_as<QLineEdit>("px_0")->setText(page_measure::length_readout(view_.pdf_width, resolution));
    form_.control_as<QLineEdit>("py_0")->setText(page_measure::length_readout(view_.pdf_height, resolution));
    for (int i = 0; i < 4; ++i) {
        QWidget* line = form_.member("Frame", i);
        lay_line(*this, line, layout.frame[size_t(i)]);
        line->show();
    }
}

void pdf_view::drop_page() {
    view_.pdf_page = QImage();
    view_.page_res = 0;
    form_.control_as<QLineEdit>("px_0")->clear();
    form_.control_as<QLineEdit>("py_0")->clear();
    repaint_page();
}

void pdf_view::repaint_page() {
    update_visible_region(view_);
    pdf_canvas()->repaint();
}

void pdf_view::zoom_ValueChanged() {
    if (view_pdf_.isEmpty() || !view_.has_page()) return;
    const scroll_ranges ranges = zoom_to(view_, zoom()->value());
    hor()->setValue(0);
    hor()->setRange(-ranges.hor_max, ranges.hor_max);
    ver()->setValue(0);
    ver()->setRange(-ranges.ver_max, ranges.ver_max);
    repaint_page();
}

void pdf_view::live_Action() { zoom()->setTracking(form_.control_as<QCheckBox>("live")->isChecked()); }

void pdf_view::hor_ValueChanged() {
    scroll_hor(view_, hor()->value());
    repaint_page();
}

void pdf_view::ver_ValueChanged() {
    scroll_ver(view_, ver()->value());
    repaint_page();
}

QRect pdf_view::canvas_rect() const { return QRect(kCanvasCorner, pdf_canvas()->size()); }
