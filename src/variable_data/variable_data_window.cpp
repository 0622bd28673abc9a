/*
 * Builds and runs the variable-data window. The constructor places the shared frame, adds the "PDF
 * VIEW" tab, builds the form from the vd_form control table, wires the signals and then creates
 * the preview on that tab. Event_Open resets the window state on every open and switches the
 * program unit to millimetres, and Event_Close restores the saved unit. read_job and field_rows
 * turn the form and the field list into the job the run consumes.
 */
#include "variable_data/variable_data_window.h"

#include "controls/color_picker.h"
#include "controls/font_popup.h"
#include "controls/gradient_stop_editor.h"
#include "controls/opacity_slider.h"
#include "controls/page_list.h"
#include "controls/pdf_drop_button.h"
#include "controls/select_all_on_focus.h"
#include "controls/single_instance.h"
#include "controls/up_down_arrows.h"
#include "help/show_help.h"
#include "shared/module1_state.h"
#include "shared/units.h"
#include "variable_data/live_cell_delegate.h"
#include "variable_data/vd_form.h"
#include "variable_data/vd_preview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// These are widths for the first ten columns of variable_box. The last column stretches to fill
// the rest of the list.
const int kFieldWidths[] = {80, 60, 60, 45, 50, 55, 55, 180, 35, 50};

// A list with dotted grid lines, a vertical scroll bar only, fixed columns.
void set_up_list(QTableWidget* list) {
    list->setShowGrid(true);
    list->setGridStyle(Qt::DotLine);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setStretchLastSection(true);
    // Each row is the font's line height plus 4 pixels, so a 15-pixel font gives 19-pixel rows.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
}

}  // namespace

variable_data::variable_data()
    : module_window(
          {"variable_data", "Variable Data", "VARIABLE DATA", true, false, QRect(50, 29, 800, 519)}) {
    // This window's HELP stands a pixel lower and shorter than the shared
    // frame puts it, and its notice is centred.
    place(help_button(), 785, 20, 50, 19);
    copyright_label()->setAlignment(Qt::AlignCenter);
    auto* preview = new QWidget(TabPanel1());
    preview->setObjectName(QStringLiteral("pdf_view_tab"));
    TabPanel1()->addTab(preview, QStringLiteral("PDF VIEW"));
    // build_form must run before the connect_ calls, because it fills the control pointers they
    // connect.
    build_form();
    connect_form();
    connect_colours();
    connect_files();
    // The preview is created last, on the tab widget made above.
    preview_ = new vd_preview(*this, preview);
}

variable_data::~variable_data() = default;

variable_data* variable_data::instance() { return single_instance<variable_data>(); }

// pg_no is built by hand and is not in the form table, so it is checked before the table lookup.
QWidget* variable_data::control(const QString& name) const {
    if (name == QLatin1String("pg_no")) return pg_no;
    return form_.control(name);
}

QRadioButton* variable_data::odd_even(int index) const {
    // The result can be null when the group has no member at that index, and callers test it.
    return form_.member_as<QRadioButton>("odd_even", index);
}

void variable_data::build_form() {
    form_.build(*this, vd_form::controls(), vd_form::focus_order());
    // qobject_cast yields null for a control that is missing from the table or of another class.
    auto get = [this](const char* name) { return form_.control(QString::fromLatin1(name)); };
    PushButton1 = qobject_cast<QPushButton*>(get("PushButton1"));
    PushButton2 = qobject_cast<QPushButton*>(get("PushButton2"));
    PushButton3 = qobject_cast<QPushButton*>(get("PushButton3"));
    PushButton4 = qobject_cast<QPushButton*>(get("PushButton4"));
    save_settings = qobject_cast<QPushButton*>(get("save_settings"));
    load_settings = qobject_cast<QPushButton*>(get("load_settings"));
    data_button = qobject_cast<QPushButton*>(get("data_button"));
    UpDownArrows1 = qobject_cast<up_down_arrows*>(get("UpDownArrows1"));
    num_start = qobject_cast<QLineEdit*>(get("num_start"));
    digits = qobject_cast<QLineEdit*>(get("digits"));
    skip = qobject_cast<QLineEdit*>(get("skip"));
    of_pages = qobject_cast<QCheckBox*>(get("of_pages"));
    prefix_text = qobject_cast<QLineEdit*>(get("prefix_text"));
    suffix_text = qobject_cast<QLineEdit*>(get("suffix_text"));
    qty_label = qobject_cast<QLabel*>(get("qty_label"));
    pg_qty = qobject_cast<QLineEdit*>(get("pg_qty"));
    pg_label = qobject_cast<QLabel*>(get("pg_label"));
    first_page = qobject_cast<QCheckBox*>(get("first_page"));
    pdf_file = qobject_cast<QLineEdit*>(get("pdf_file"));
    action_button = qobject_cast<pdf_drop_button*>(get("action_button"));
    progress = qobject_cast<QProgressBar*>(get("progress"));
    variable_type = qobject_cast<QComboBox*>(get("variable_type"));
    mtext_align = qobject_cast<QComboBox*>(get("mtext_align"));
    htext_align = qobject_cast<QComboBox*>(get("htext_align"));
    vtext_align = qobject_cast<QComboBox*>(get("vtext_align"));
    field_names = qobject_cast<QComboBox*>(get("field_names"));
    variable_box = qobject_cast<QTableWidget*>(get("variable_box"));
    font_name = qobject_cast<QComboBox*>(get("font_name"));
    font_type = qobject_cast<QComboBox*>(get("font_type"));
    text_color_picker = qobject_cast<color_picker*>(get("text_color_picker"));
    stroke_color_picker = qobject_cast<color_picker*>(get("stroke_color_picker"));
    stroke_label = qobject_cast<QLabel*>(get("stroke_label"));
    stroke_width = qobject_cast<QLineEdit*>(get("stroke_width"));
    fill_opacity_slider = qobject_cast<QSlider*>(get("fill_opacity_slider"));
    fill_opacity = qobject_cast<QLineEdit*>(get("fill_opacity"));
    stroke_opacity_slider = qobject_cast<QSlider*>(get("stroke_opacity_slider"));
    stroke_opacity = qobject_cast<QLineEdit*>(get("stroke_opacity"));
    gradient_box = qobject_cast<QTableWidget*>(get("gradient_box"));
    PushButton7 = qobject_cast<QPushButton*>(get("PushButton7"));
    gr_add = qobject_cast<QPushButton*>(get("gr_add"));
    gr_del = qobject_cast<QPushButton*>(get("gr_del"));
    linear = qobject_cast<QCheckBox*>(get("linear"));
    Radial = qobject_cast<QCheckBox*>(get("Radial"));
    ang_rad_label = qobject_cast<QLabel*>(get("ang_rad_label"));
    ang_rad = qobject_cast<QLineEdit*>(get("ang_rad"));
    ang_menu = qobject_cast<QComboBox*>(get("ang_menu"));
    text_col = qobject_cast<QLineEdit*>(get("text_col"));
    stroke_col = qobject_cast<QLineEdit*>(get("stroke_col"));

    // The page list is the one field of its class on the form.
    pg_no = new page_list(QStringLiteral("pg_no"), first_tab());
    place(pg_no, 277, 371, 345, 22);
    QWidget::setTabOrder(pg_no, pg_qty);
    pg_label->raise();

    // Thirteen digits at most, no sign.
    num_start->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}")), num_start));
    for (QLineEdit* field : {prefix_text, num_start, digits, pg_qty}) select_all_on_focus(field);

    variable_type->addItems(field_kinds::names());
    variable_type->setCurrentIndex(0);
    mtext_align->addItems({"Left", "Centre", "Right"});
    htext_align->addItems({"Left", "Centre", "Right"});
    vtext_align->addItems({"Bottom", "Centre", "Top"});
    field_names->addItem(QStringLiteral("Select Field"));
    ang_menu->addItems({"0", "90", "180", "270"});
    for (QComboBox* popup : {variable_type, mtext_align, htext_align, vtext_align, field_names, ang_menu})
        popup->setCurrentIndex(0);
    // The arrows take no focus, so clicking them leaves the keyboard in the field being edited.
    UpDownArrows1->setFocusPolicy(Qt::NoFocus);

    set_up_list(variable_box);
    for (int column = 0; column < int(std::size(kFieldWidths)); ++column)
        variable_box->setColumnWidth(column, kFieldWidths[column]);
    // connect_form casts this delegate back to live_cell_delegate, so it must be installed before
    // connect_form runs.
    variable_box->setItemDelegate(new live_cell_delegate(variable_box));

    set_up_list(gradient_box);
    gradient_box->setColumnWidth(0, 110);

    set_up_opacity_slider(fill_opacity_slider);
    set_up_opacity_slider(stroke_opacity_slider);
    progress->raise();
    // The angle field lies over the menu, leaving its arrow free.
    ang_rad->raise();

    editor_ =
        new gradient_stop_editor({gradient_box, linear, Radial, ang_rad_label, ang_rad, ang_menu}, this);
}

void variable_data::connect_form() {
    // Each connection uses the window as its context, so it is dropped when the window is
    // destroyed.
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(UpDownArrows1, &up_down_arrows::up, this, [this] { UpDownArrows1_Up(); });
    connect(UpDownArrows1, &up_down_arrows::down, this, [this] { UpDownArrows1_Down(); });
    // This fires on every index change made by code as well, such as the refill in Event_Open, so
    // the handler must cope with no current row.
    connect(font_name, &QComboBox::currentIndexChanged, this, [this] { font_name_Change(); });
    connect(font_type, &QComboBox::currentIndexChanged, this, [this] { font_type_Change(); });
    connect(variable_box, &QTableWidget::cellClicked, this,
            [this](int row, int column) { variable_box_CellClick(row, column); });
    connect(static_cast<live_cell_delegate*>(variable_box->itemDelegate()),
            &live_cell_delegate::cell_text_changed, this,
            [this](int row, int column) { variable_box_CellTextChange(row, column); });
    connect(action_button, &QPushButton::clicked, this, [this] { action_button_Action(); });
    connect(action_button, &pdf_drop_button::files_dropped, this,
            [this](const QStringList& items) { action_button_DropObject(items); });
}

// Runs on every open, so each open starts with no data file, no rows, the default font and
// colours, and All pages.
void variable_data::Event_Open() {
    cmax_w = 320;
    cmax_h = 460;
    progress->hide();
    num_start->setFocus();
    num_start->selectAll();
    datacount = 0;
    filedata.clear();
    head.clear();

    font_name->clear();
    font_name->addItems(Module1::fonts);
    font_popup::show_font(font_name, Module1::default_font);
    font_type->clear();
    font_type->addItems(Module1::font_types);
    // An empty type list leaves no selection (-1) instead of index 0.
    font_type->setCurrentIndex(font_type->count() > 0 ? 0 : -1);
    text_color_picker->setCurrentIndex(0);
    // The stroke picker starts on its last entry.
    stroke_color_picker->setCurrentIndex(stroke_color_picker->count() - 1);
    set_page_mode(VdPageMode::All);

    // The program unit is saved before lengths are forced to millimetres; Event_Close puts it
    // back.
    old_pref_unit = Module1::pref_unit;
    Module1::pref_unit = QStringLiteral("mm");
    // No row is current until the operator picks one, so row handlers have nothing to write into.
    crow = -1;
    z_value = 1;

    field_names->hide();
    move_data_button(495);
    set_headings(field_kinds::headings(field_kinds::kText, field_kinds::Headings::Selected));
    variable_box->setRowCount(0);
    vtext_align->hide();
    clear_gradient();
    data_file.clear();
    // The preview opens only after the form has been reset.
    preview_->open();
}

void variable_data::Event_Close() {
    // The preview is closed so it lets go of its document before the unit is restored.
    preview_->close();
    Module1::pref_unit = old_pref_unit;
}

void variable_data::help_button_Action() { show_help(*this, QStringLiteral("help_variable_data")); }

// Gives one list per row, each holding vd_col::Count cells in column order, e.g. two rows give two
// lists of Count strings. An empty field list gives an empty result.
QList<QStringList> variable_data::field_rows() const {
    QList<QStringList> rows;
    for (int row = 0; row < variable_box->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < vd_col::Count; ++column) cells.append(cell(row, column));
        rows.append(cells);
    }
    return rows;
}

VdJob variable_data::read_job() const {
    VdJob job;
    job.rows = field_rows();
    job.numbering = {num_start->text(),   digits->text(),      skip->text(),
                     prefix_text->text(), suffix_text->text(), of_pages->isChecked()};
    // checkedId is -1 when no radio is checked, which falls back to All; otherwise the button id
    // is taken as the VdPageMode value.
    const int mode = form_.radio_group("odd_even")->checkedId();
    job.page_mode = mode >= 0 ? VdPageMode(mode) : VdPageMode::All;
    job.pg_no = pg_no->text();
    job.pg_qty = pg_qty->text();
    job.data = {data_file, head, filedata};
    // Only the first file is the input, and an empty list gives an empty path.
    job.input_path = Module1::files.value(0);
    // While the window is open this is the millimetre unit set in Event_Open.
    job.unit = Module1::unit_name(Module1::pref_unit);
    return job;
}
