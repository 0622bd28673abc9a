/*
 * Runs the Add Shapes window: it builds its controls from the shapes_form table, resolves each one
 * by name into a typed member, and connects their signals to handlers that keep dependent fields
 * in step. Choosing a shape kind relabels the size fields, refills the anchor menu and presets the
 * colours; the angle, repeat, colour and opacity handlers then adjust the fields that depend on
 * them. Opening the window switches Module1::pref_unit to mm and closing it restores the saved
 * unit. lbc, ali and sindex keep the chosen kind, anchor code and page choice.
 */
#include "shapes/shapes_window.h"

#include "controls/color_picker.h"
#include "controls/gradient_stop_editor.h"
#include "controls/measure.h"
#include "controls/opacity_slider.h"
#include "controls/page_list.h"
#include "controls/pdf_drop_button.h"
#include "controls/select_all_on_focus.h"
#include "controls/single_instance.h"
#include "help/show_help.h"
#include "shapes/shapes_form.h"
#include "shared/bounded_number.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>

#include <algorithm>

namespace {

// The kind numbers, as the line_box radio indices and ShapesJob::kind use them.
enum Kind { kLine = 0, kBox = 1, kCircle = 2, kOval = 3, kTriangle = 4 };

// Anchor codes, horizontal letter first and vertical letter second; kAnchorNames lists the same
// anchors in the same rows, so any row of either list maps to the code in that row.
const QStringList kAnchorCodes{"LB", "CB", "RB", "LC", "CC", "RC", "LT", "CT", "RT"};
const QStringList kAnchorNames{"Left Bottom", "Centre Bottom", "Right Bottom",
                               "Left Centre", "Centre Centre", "Right Centre",
                               "Left Top",    "Centre Top",    "Right Top"};

// What choosing a shape kind puts on the form.
struct KindForm {
    const char* origin_label;
    const char* size_label;
    const char* second_label;
    bool second_field;
    bool corner_radius;
};

// One row per kind, indexed by kind number: the captions for the origin field, the first size
// field and the label beside it, whether the second size field shows, and whether the corner
// radius shows (Box only).
const KindForm kKindForms[] = {
    {"Origin X", "End Point X", "Y", true, false},
    {"Origin X", "Width", "Ht", true, true},
    {"Circle Centre X", "Circle Radius", "mm", false, false},
    {"Oval Centre X", "Oval Wd.", "Ht.", true, false},
    {"Triangle Centre X", "Triangle Base", "Ht.", true, false},
};

}  // namespace

// The form is built before it is connected, because connect_form uses the control pointers that
// build_form fills in.
shapes::shapes()
    : module_window({"shapes", "Add Shapes", "ADD SHAPES", true, false, QRect(46, 23, 800, 525)}) {
    build_form();
    connect_form();
}

shapes::~shapes() = default;

shapes* shapes::instance() { return single_instance<shapes>(); }

// pg_no is created by the window, not by the form table, so its name is checked here before the
// form is asked.
QWidget* shapes::control(const QString& name) const {
    if (name == QLatin1String("pg_no")) return pg_no;
    return form_.control(name);
}

QRadioButton* shapes::line_box(int index) const { return form_.member_as<QRadioButton>("line_box", index); }

QRadioButton* shapes::odd_even(int index) const { return form_.member_as<QRadioButton>("odd_even", index); }

// Places the table's controls, then looks each one up by name and casts it to its class;
// qobject_cast leaves a member null if the control is of another class.
void shapes::build_form() {
    form_.build(*this, shapes_form::controls(), shapes_form::focus_order());
    // The logo sits a little further up and left on this window's page.
    place(Canvas1(), 781, 54, 50, 50);
    copyright_label()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto get = [this](const char* name) { return form_.control(QString::fromLatin1(name)); };
    action_button = qobject_cast<pdf_drop_button*>(get("action_button"));
    progress = qobject_cast<QProgressBar*>(get("progress"));
    pdf_file = qobject_cast<QLineEdit*>(get("pdf_file"));
    fill_color_picker = qobject_cast<color_picker*>(get("fill_color_picker"));
    stroke_color_picker = qobject_cast<color_picker*>(get("stroke_color_picker"));
    fill_col = qobject_cast<QLineEdit*>(get("fill_col"));
    stroke_col = qobject_cast<QLineEdit*>(get("stroke_col"));
    fill_opacity = qobject_cast<QLineEdit*>(get("fill_opacity"));
    stroke_opacity = qobject_cast<QLineEdit*>(get("stroke_opacity"));
    fill_opacity_slider = qobject_cast<QSlider*>(get("fill_opacity_slider"));
    stroke_opacity_slider = qobject_cast<QSlider*>(get("stroke_opacity_slider"));
    p_t = qobject_cast<QLineEdit*>(get("p_t"));
    dash = qobject_cast<QCheckBox*>(get("dash"));
    p_x1 = qobject_cast<measure_n*>(get("p_x1"));
    p_y1 = qobject_cast<measure_n*>(get("p_y1"));
    p_x2 = qobject_cast<measure_n*>(get("p_x2"));
    p_y2 = qobject_cast<measure_n*>(get("p_y2"));
    p_r = qobject_cast<measure*>(get("p_r"));
    p_a = qobject_cast<QLineEdit*>(get("p_a"));
    r_n = qobject_cast<QLineEdit*>(get("r_n"));
    r_x = qobject_cast<QLineEdit*>(get("r_x"));
    r_y = qobject_cast<QLineEdit*>(get("r_y"));
    rx_label = qobject_cast<QLabel*>(get("rx_label"));
    ry_label = qobject_cast<QLabel*>(get("ry_label"));
    Label18 = qobject_cast<QLabel*>(get("Label18"));
    Label22 = qobject_cast<QLabel*>(get("Label22"));
    type_def1 = qobject_cast<QLabel*>(get("type_def1"));
    type_def2 = qobject_cast<QLabel*>(get("type_def2"));
    type_def4 = qobject_cast<QLabel*>(get("type_def4"));
    anchor = qobject_cast<QComboBox*>(get("anchor"));
    gradient_box = qobject_cast<QTableWidget*>(get("gradient_box"));
    PushButton1 = qobject_cast<QPushButton*>(get("PushButton1"));
    PushButton2 = qobject_cast<QPushButton*>(get("PushButton2"));
    PushButton3 = qobject_cast<QPushButton*>(get("PushButton3"));
    linear = qobject_cast<QCheckBox*>(get("linear"));
    Radial = qobject_cast<QCheckBox*>(get("Radial"));
    ang_rad_label = qobject_cast<QLabel*>(get("ang_rad_label"));
    ang_rad = qobject_cast<QLineEdit*>(get("ang_rad"));
    ang_menu = qobject_cast<QComboBox*>(get("ang_menu"));

    // The page list is the one field of its class on the form.
    pg_no = new page_list(QStringLiteral("pg_no"), first_tab());
    place(pg_no, 270, 341, 345, 22);
    // Puts the page list after ang_rad, the last field in the table's focus order.
    QWidget::setTabOrder(ang_rad, pg_no);
    // The hint beside it is cut off by the field where they meet.
    if (QWidget* hint = get("pg_label")) hint->raise();

    anchor->addItems(kAnchorNames);
    anchor->setCurrentIndex(0);
    ang_menu->addItems({"0", "90", "180", "270"});
    ang_menu->setCurrentIndex(0);
    // The field lies over the menu, leaving its arrow free: both stay usable
    // while both are shown.
    ang_rad->raise();
    gradient_box->setColumnWidth(0, 110);
    gradient_box->setShowGrid(true);
    gradient_box->setGridStyle(Qt::DotLine);
    gradient_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gradient_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // "Loc" takes what is left beside the scroll bar.
    gradient_box->horizontalHeader()->setStretchLastSection(false);
    // Gives Loc the box width minus the colour column, the always-on vertical scroll bar and the
    // frame on both sides. For example, a box 183 wide as the table places it, with a 15-pixel bar
    // and a 1-pixel frame, leaves 56.
    gradient_box->setColumnWidth(1, gradient_box->width() - 110 -
                                        gradient_box->verticalScrollBar()->sizeHint().width() -
                                        2 * gradient_box->frameWidth());
    gradient_box->verticalHeader()->setDefaultSectionSize(gradient_box->fontMetrics().height() + 4);
    // The hint below the position fields starts where the "-" button ends.
    if (QWidget* hint = get("Label30")) hint->raise();
    set_up_opacity_slider(fill_opacity_slider);
    set_up_opacity_slider(stroke_opacity_slider);
    select_all_on_focus(p_t);
    progress->raise();

    editor_ =
        new gradient_stop_editor({gradient_box, linear, Radial, ang_rad_label, ang_rad, ang_menu}, this);
}

void shapes::connect_form() {
    connect(action_button, &QPushButton::clicked, this, [this] { action_button_Action(); });
    connect(action_button, &pdf_drop_button::files_dropped, this,
            [this](const QStringList& items) { action_button_DropObject(items); });
    // idToggled fires both for the button that loses its tick and for the one that gains it; only
    // the ticked one runs the handler, so it runs once per change.
    connect(form_.radio_group("line_box"), &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) line_box_Action(id);
    });
    connect(form_.radio_group("odd_even"), &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) odd_even_Action(id);
    });
    connect(anchor, &QComboBox::currentIndexChanged, this, [this] { anchor_Change(); });
    connect(p_a, &QLineEdit::textChanged, this, [this] { p_a_TextChange(); });
    connect(r_n, &QLineEdit::textChanged, this, [this] { r_n_TextChange(); });
    connect(fill_color_picker, &QComboBox::currentIndexChanged, this, [this] { fill_color_picker_Change(); });
    connect(stroke_color_picker, &QComboBox::currentIndexChanged, this,
            [this] { stroke_color_picker_Change(); });
    // Each lambda passes on the field and slider of whichever pair fired, so one pair of handlers
    // serves both fill and stroke.
    const auto typed = [this](QLineEdit* field, QSlider* slider) { opacity_TextChange(field, slider); };
    const auto moved = [this](QSlider* slider, QLineEdit* field) {
        opacity_slider_ValueChanged(slider, field);
    };
    connect_opacity_pair(this, fill_opacity, fill_opacity_slider, typed, moved);
    connect_opacity_pair(this, stroke_opacity, stroke_opacity_slider, typed, moved);
    // A new stop takes the current fill colour text from the hidden fill_col field.
    connect(PushButton1, &QPushButton::clicked, this, [this] { editor_->add_stop(fill_col->text()); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { editor_->delete_stop(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { editor_->clear_stops(); });
}

// blank() at the end runs the Line preset again after the anchor menu has been refilled with
// codes, so the menu ends up holding Left, Centre and Right, with row 0 selected and disabled.
void shapes::Event_Open() {
    copyright_label()->setText(QString::fromUtf8(shapes_form::kNotice));
    progress->hide();
    anchor->setCurrentIndex(0);
    select_kind(kLine);
    select_pages(2);
    linear->setChecked(false);
    Radial->setChecked(false);
    linear->setEnabled(false);
    Radial->setEnabled(false);
    // The previous unit is saved for Event_Close; the position fields are read in mm while the
    // window is open.
    old_pref_unit = Module1::pref_unit;
    Module1::pref_unit = QStringLiteral("mm");
    anchor_array = kAnchorCodes;
    anchor_name = kAnchorNames;
    anchor->clear();
    anchor->addItems(anchor_array);
    anchor->setCurrentIndex(0);
    blank();
}

// Restores the unit that Event_Open saved.
void shapes::Event_Close() { Module1::pref_unit = old_pref_unit; }

void shapes::help_button_Action() { show_help(*this, "help_shapes"); }

// Selects a radio button; its handler runs also when it was selected already,
// as the opening and the reset need their presets made either way.
void shapes::select_member(QRadioButton* button, int index, void (shapes::*handler)(int)) {
    if (!button) return;
    // setChecked on an unticked button emits the group's idToggled, which runs the handler through
    // connect_form. A button that is already ticked emits nothing, so the handler is called
    // directly.
    if (button->isChecked()) {
        (this->*handler)(index);
    } else {
        button->setChecked(true);
    }
}

void shapes::select_kind(int index) { select_member(line_box(index), index, &shapes::line_box_Action); }

void shapes::select_pages(int index) { select_member(odd_even(index), index, &shapes::odd_even_Action); }

// Clearing the position fields leaves them empty, which a job reads as the middle of the page.
void shapes::blank() {
    select_kind(kLine);
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(p_x1), static_cast<QLineEdit*>(p_y1), static_cast<QLineEdit*>(p_x2),
          static_cast<QLineEdit*>(p_y2), p_a, static_cast<QLineEdit*>(p_r)}) {
        field->clear();
    }
    // These handlers are called directly because clearing a field that is already empty, or
    // setting r_n to the text it already holds, emits no textChanged, yet the Line captions and
    // the step fields still have to be reset.
    p_a_TextChange();
    p_t->setText(QStringLiteral("0.25"));
    r_n->setText(QStringLiteral("0"));
    r_n_TextChange();
    dash->setChecked(false);
    editor_->clear_stops();
    linear->setEnabled(false);
    Radial->setEnabled(false);
    ang_rad->setText(QStringLiteral("0"));
    ang_menu->setCurrentIndex(0);
    select_pages(2);
}

// Indices outside the five kinds are ignored; lbc keeps the kind for the angle and stroke
// handlers.
void shapes::line_box_Action(int index) {
    if (index < kLine || index > kTriangle) return;
    lbc = index;
    const KindForm& form = kKindForms[index];

    // Brings back the fields an earlier kind may have hidden and sets the corner radius to 0,
    // before this kind's row decides what shows.
    p_y2->show();
    Label22->show();
    p_r->hide();
    p_r->setText(QStringLiteral("0"));
    type_def4->hide();

    // Clearing takes the menu through row -1. A Line gets three horizontal choices, and its menu
    // stays disabled until an angle is typed.
    anchor->clear();
    if (index == kLine) {
        anchor->addItems({"Left", "Centre", "Right"});
        anchor->setCurrentIndex(0);
    } else {
        anchor->addItems(index == kBox || index == kCircle ? anchor_name : anchor_array);
        // Box starts at the LB row and the other kinds at CC (row 4). While anchor_array is still
        // empty, indexOf gives -1, which max turns into row 0.
        anchor->setCurrentIndex(std::max(0, int(anchor_array.indexOf(index == kBox ? "LB" : "CC"))));
    }
    anchor->setEnabled(index != kLine);

    Label18->setText(form.origin_label);
    type_def1->setText(form.size_label);
    type_def2->setText(form.second_label);
    p_y2->setVisible(form.second_field);
    p_y2->setEnabled(form.second_field);
    Label22->setVisible(form.second_field);
    p_r->setVisible(form.corner_radius);
    type_def4->setVisible(form.corner_radius);

    // A Line gets no fill and the other kinds start at the picker's first row; the stroke picker
    // goes to its first row for a Line and to its last row otherwise.
    if (index == kLine) {
        fill_color_picker->set_color(QStringLiteral("None"));
    } else {
        fill_color_picker->setCurrentIndex(0);
    }
    fill_color_picker->setEnabled(true);
    stroke_color_picker->setCurrentIndex(index == kLine ? 0 : stroke_color_picker->count() - 1);
    stroke_color_picker->setEnabled(true);
    p_x1->setFocus();
}

void shapes::anchor_Change() {
    const int row = anchor->currentIndex();
    // Takes the code in the same row of kAnchorCodes: for a Line's three entries, "Centre" at row
    // 1 gives "CB". Row -1 during a refill leaves ali unchanged.
    if (row >= 0 && row < kAnchorCodes.size()) ali = kAnchorCodes.at(row);
}

void shapes::p_a_TextChange() {
    if (lbc != kLine) return;
    if (p_a->text().isEmpty()) {
        type_def1->setText(QStringLiteral("End Point X"));
        p_y2->setEnabled(true);
        // Without an angle the line runs from its origin to its end point, so the anchor returns
        // to row 0 and is locked.
        anchor->setCurrentIndex(std::max(0, int(anchor_array.indexOf("LB"))));
        anchor->setEnabled(false);
    } else {
        type_def1->setText(QStringLiteral("Length"));
        p_y2->setEnabled(false);
        anchor->setEnabled(true);
    }
}

void shapes::r_n_TextChange() {
    // Any non-zero repeat count shows the step fields. Each change to the count rewrites both
    // steps: the X step comes from the second size field when that is non-zero, otherwise 5, and
    // the Y step is set to 0. Typing 3 with a Box width of "20" gives an X step of 20, so the
    // copies sit edge to edge.
    const bool repeats = Module1::val(r_n->text()) != 0;
    rx_label->setVisible(repeats);
    ry_label->setVisible(repeats);
    if (repeats) {
        r_x->setText(Module1::val(p_x2->text()) != 0 ? p_x2->text() : QStringLiteral("5"));
    } else {
        r_x->setText(QStringLiteral("0"));
    }
    r_y->setText(QStringLiteral("0"));
    r_x->setVisible(repeats);
    r_y->setVisible(repeats);
}

void shapes::odd_even_Action(int index) {
    // sindex keeps the choice. Choices 0 to 2 write a fixed word into the locked page list; any
    // other index (Selected) empties it and opens it for typing.
    sindex = index;
    pg_no->setEnabled(false);
    switch (index) {
        case 0:
            pg_no->setText(QStringLiteral("Odd"));
            break;
        case 1:
            pg_no->setText(QStringLiteral("Even"));
            break;
        case 2:
            pg_no->setText(QStringLiteral("All"));
            break;
        default:
            pg_no->clear();
            pg_no->setEnabled(true);
            pg_no->setFocus();
            break;
    }
}

void shapes::fill_color_picker_Change() {
    const int row = fill_color_picker->currentIndex();
    // A chooser refilling its rows passes through no row at all.
    if (row < 0) return;
    fill_col->setText(fill_color_picker->color_value(row));
    const bool none = fill_color_picker->currentText() == QLatin1String("None");
    // Choosing None sets the opacity to 0 and locks it, which is how a None fill is left
    // invisible. A later colour restores 100 only while the text is still exactly "0", so a typed
    // 55 is kept.
    if (none) fill_opacity->setText(QStringLiteral("0"));
    fill_opacity->setEnabled(!none);
    fill_opacity_slider->setEnabled(!none);
    if (!none && fill_opacity->text() == QLatin1String("0")) fill_opacity->setText(QStringLiteral("100"));
}

void shapes::stroke_color_picker_Change() {
    const int row = stroke_color_picker->currentIndex();
    if (row < 0) return;
    stroke_col->setText(stroke_color_picker->color_value(row));
    const bool none = stroke_color_picker->currentText() == QLatin1String("None");
    if (none) {
        stroke_opacity->setText(QStringLiteral("0"));
        // A None stroke also sets the thickness, ".25" for a Line and "0" otherwise; choosing any
        // colour sets it back to 0.25, replacing whatever thickness was typed.
        p_t->setText(lbc == kLine ? QStringLiteral(".25") : QStringLiteral("0"));
    } else {
        p_t->setText(QStringLiteral("0.25"));
    }
    stroke_opacity->setEnabled(!none);
    stroke_opacity_slider->setEnabled(!none);
    p_t->setEnabled(true);
    if (!none && stroke_opacity->text() == QLatin1String("0")) stroke_opacity->setText(QStringLiteral("100"));
}

void shapes::opacity_TextChange(QLineEdit* field, QSlider* slider) {
    // The text stays as typed (55.9, 150): only the slider follows it.
    syncing_opacity_ = true;
    // The flag is set around setValue so that the slider's valueChanged does not write back
    // through opacity_slider_ValueChanged, which would replace "55.9" with the slider's whole
    // number.
    slider->setValue(Module1::bounded_int(field->text()));
    syncing_opacity_ = false;
}

void shapes::opacity_slider_ValueChanged(QSlider* slider, QLineEdit* field) {
    if (syncing_opacity_) return;
    field->setText(QString::number(slider->value()));
}
