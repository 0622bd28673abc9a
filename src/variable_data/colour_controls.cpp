// The colour editors of the variable-data window: text and stroke colour,
// stroke width, the two opacities with their sliders, and the gradient-stop
// editor; set_color writes them into the current row's Color cell and
// disp_color shows a row's Color cell in them.
#include "controls/color_picker.h"
#include "controls/gradient_stop_editor.h"
#include "controls/opacity_slider.h"
#include "shared/bounded_number.h"
#include "shared/gradient_spec.h"
#include "shared/job_script.h"
#include "shared/units.h"
#include "variable_data/colour_spec.h"
#include "variable_data/variable_data_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

namespace {

// Compares the popup's caption, not its index, with letter case ignored.
bool shows(const QComboBox* popup, const char* row) {
    return popup->currentText().compare(QLatin1String(row), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Each handler uses this window as its context, so the connections end with the window. Every edit
// of the stroke width rewrites the row's Color cell.
void variable_data::connect_colours() {
    connect(text_color_picker, &QComboBox::currentIndexChanged, this, [this] { text_color_picker_Change(); });
    connect(stroke_color_picker, &QComboBox::currentIndexChanged, this,
            [this] { stroke_color_picker_Change(); });
    connect(stroke_width, &QLineEdit::textChanged, this, [this] { set_color(); });
    const auto typed = [this](QLineEdit* field, QSlider* slider) { opacity_TextChange(field, slider); };
    const auto moved = [this](QSlider* slider, QLineEdit* field) {
        opacity_slider_ValueChanged(slider, field);
    };
    connect_opacity_pair(this, fill_opacity, fill_opacity_slider, typed, moved);
    connect_opacity_pair(this, stroke_opacity, stroke_opacity_slider, typed, moved);
    connect(gr_add, &QPushButton::clicked, this, [this] { gr_add_Action(); });
    connect(gr_del, &QPushButton::clicked, this, [this] { gr_del_Action(); });
    connect(PushButton7, &QPushButton::clicked, this, [this] { PushButton7_Action(); });
}

// An index of -1 (an empty or cleared popup) does nothing. While disp_color shows a row, a plain
// colour choice still updates text_col, but set_color then writes nothing.
void variable_data::text_color_picker_Change() {
    const int row = text_color_picker->currentIndex();
    if (row < 0) return;
    const bool gradient = shows(text_color_picker, "Gradient");
    // While a row is being shown, Custom keeps the colour the row holds and
    // Gradient writes nothing back.
    if (var_add && (gradient || shows(text_color_picker, "Custom"))) return;
    // Outside a display, Gradient stores the gradient spec in the current row's Color cell and
    // leaves text_col untouched.
    if (gradient) {
        // text_col keeps the last plain colour: the next stop takes it.
        if (is_row(crow)) set_cell(crow, vd_col::Color, get_gradient());
        return;
    }
    text_col->setText(text_color_picker->color_value(row));
    set_color();
}

// Follows the same pattern as the text picker, but the stroke picker has no Gradient choice.
void variable_data::stroke_color_picker_Change() {
    const int row = stroke_color_picker->currentIndex();
    if (row < 0) return;
    if (var_add && shows(stroke_color_picker, "Custom")) return;
    stroke_col->setText(stroke_color_picker->color_value(row));
    set_color();
}

void variable_data::opacity_TextChange(QLineEdit* field, QSlider* slider) {
    // The whole part of the typed number; the slider keeps it within 0 to 100.
    slider->setValue(Module1::bounded_int(field->text(), -1, 101));
    set_color();
}

void variable_data::opacity_slider_ValueChanged(QSlider* slider, QLineEdit* field) {
    field->setText(QString::number(slider->value()));
    set_color();
}

// Returns while a row is being displayed, so filling the controls does not rewrite that row. A
// JPEG row never takes the gradient, even while the picker shows Gradient; its plain text_col
// colour is written instead.
void variable_data::set_color() {
    if (var_add || !is_row(crow)) return;
    const field_kinds::Kind kind = field_kinds::kind_of(cell(crow, vd_col::Type));
    const bool gradient = kind != field_kinds::kJpeg && shows(text_color_picker, "Gradient");
    set_cell(crow, vd_col::Color,
             colour_spec::write({gradient ? get_gradient() : text_col->text(), stroke_col->text(),
                                 stroke_width->text(), fill_opacity->text(), stroke_opacity->text()}));
}

// The editor supplies the stops and the gradient settings. Each number then goes through
// decimal_point, and the stroke and opacity values come from the plain fields, so a gradient spec
// carries them as well.
QString variable_data::get_gradient() const {
    using colour_spec::decimal_point;
    gradient_spec::Spec spec;
    editor_->fill(spec);
    spec.ang_rad = decimal_point(spec.ang_rad);
    for (gradient_spec::Stop& stop : spec.stops) stop.location = decimal_point(stop.location);
    spec.stroke_col = stroke_col->text();
    spec.stroke_width = decimal_point(stroke_width->text());
    spec.fill_opacity = decimal_point(fill_opacity->text());
    spec.stroke_opacity = decimal_point(stroke_opacity->text());
    return gradient_spec::write(spec);
}

// Leaves both gradient types unchecked and disabled and the angle controls hidden; show_gradient
// re-enables only what the spec turns on.
void variable_data::clear_gradient() {
    gradient_box->setRowCount(0);
    linear->setEnabled(false);
    linear->setChecked(false);
    Radial->setEnabled(false);
    Radial->setChecked(false);
    ang_menu->setCurrentIndex(0);
    ang_menu->hide();
    ang_rad->clear();
    ang_rad->hide();
    ang_rad_label->hide();
}

void variable_data::show_colour(QLineEdit* field, color_picker* picker, const QString& colour) {
    field->setText(colour);
    picker->select_value(colour);
}

// The spec is a list of key@value items separated by '%'. Keys are lower-cased, values decoded,
// unknown keys ignored and items taken in order, so a repeated key ends with its last value.
// "linear@1%ang_menu@2" checks linear, enables both types and the angle menu, and selects angle 2.
void variable_data::show_gradient(const QString& spec) {
    for (const QString& item : spec.split(QLatin1Char('%'))) {
        const QString key = item.section(QLatin1Char('@'), 0, 0).toLower();
        const QString value = Module1::decode_desc(item.section(QLatin1Char('@'), 1, 1));
        if (key == QLatin1String("linear")) {
            linear->setChecked(value == QLatin1String("1"));
            if (linear->isChecked()) {
                linear->setEnabled(true);
                Radial->setEnabled(true);
                ang_menu->setEnabled(true);
            }
        } else if (key == QLatin1String("radial")) {
            Radial->setChecked(value == QLatin1String("1"));
            if (Radial->isChecked()) {
                linear->setEnabled(true);
                Radial->setEnabled(true);
                ang_rad->show();
                ang_rad->setEnabled(true);
            }
        } else if (key == QLatin1String("ang_menu")) {
            // The bounds keep the index within the menu's entries, 0 to 3.
            ang_menu->setCurrentIndex(Module1::bounded_int(value, -1, 4));
        } else if (key == QLatin1String("ang_rad")) {
            ang_rad->setText(value);
        } else if (key == QLatin1String("gradient_box")) {
            editor_->set_stops(gradient_spec::read_stops(value));
        } else if (key == QLatin1String("text_col")) {
            // The fill is the gradient: the picker shows "Gradient" while
            // text_col keeps the last plain colour for the next stop added.
            if (value.compare(QLatin1String("Gradient"), Qt::CaseInsensitive) == 0) {
                text_color_picker->select_value(value);
            } else {
                show_colour(text_col, text_color_picker, value);
            }
        } else if (key == QLatin1String("stroke_col")) {
            show_colour(stroke_col, stroke_color_picker, value);
        } else if (key == QLatin1String("stroke_width")) {
            stroke_width->setText(value);
        } else if (key == QLatin1String("fill_opacity")) {
            fill_opacity->setText(value);
        } else if (key == QLatin1String("stroke_opacity")) {
            stroke_opacity->setText(value);
        }
    }
}

// var_add is set before any control changes, so the change handlers fired while filling write
// nothing back; it is still set on return.
void variable_data::disp_color(const QString& spec) {
    var_add = true;
    clear_gradient();
    if (gradient_spec::is_gradient(spec)) {
        // Only the text before the first comma is read as the gradient.
        show_gradient(spec.section(QLatin1Char(','), 0, 0));
    } else {
        const colour_spec::Plain plain = colour_spec::read(spec);
        show_colour(text_col, text_color_picker, plain.fill);
        show_colour(stroke_col, stroke_color_picker, plain.stroke);
        stroke_width->setText(plain.stroke_width);
        fill_opacity->setText(plain.fill_opacity);
        stroke_opacity->setText(plain.stroke_opacity);
    }
    // Two stops make a gradient possible, so both types become selectable even when the spec
    // checks neither. A plain spec leaves the table empty after clear_gradient.
    if (gradient_box->rowCount() >= 2) {
        linear->setEnabled(true);
        Radial->setEnabled(true);
    }
}

// The new stop takes the colour in text_col, which is why choosing Gradient leaves that field
// alone.
void variable_data::gr_add_Action() { editor_->add_stop(text_col->text()); }

void variable_data::gr_del_Action() { editor_->delete_stop(); }

void variable_data::PushButton7_Action() { editor_->clear_stops(); }

bool variable_data::gradient_box_CellClick(int row, int column) {
    return gradient_stop_editor::gradient_box_CellClick(gradient_box, row, column);
}
