// The paper-defaults window: its form, opening, closing and the font controls.
#include "paper_defaults/defaults_window.h"

#include "controls/color_picker.h"
#include "controls/font_popup.h"
#include "controls/measure.h"
#include "controls/questions.h"
#include "controls/sheet_size_fields.h"
#include "controls/single_instance.h"
#include "controls/up_down_arrows.h"
#include "help/show_help.h"
#include "paper_defaults/defaults_form.h"
#include "paper_defaults/name_list.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

module_window::frame defaults_frame() {
    module_window::frame form;
    form.window_key = QStringLiteral("defaults");
    form.title = QStringLiteral("DEFAULTS");
    form.tab_caption = QStringLiteral("DEFAULTS");
    return form;
}

// The units the popup offers from the start, so that a first set stored in
// any of them can be shown while the window opens.
const QStringList kUnits{"mm", "in", "cm", "pt"};

// Refills a popup with `rows` without running its handler, no row selected.
void fill_popup(QComboBox* popup, const QStringList& rows) {
    if (rows.isEmpty()) {
        const QSignalBlocker quiet(popup);
        popup->clear();
        return;
    }
    refill_popup(popup, rows.first(), rows.mid(1));
}

// The last row equal to `text` (letter case ignored), else the first row.
int row_of(const QComboBox* popup, const QString& text) {
    for (int i = popup->count() - 1; i >= 0; --i) {
        if (popup->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    }
    return popup->count() > 0 ? 0 : -1;
}

void style_name_list(QTableWidget* list) {
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setGridStyle(Qt::DotLine);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->setDragEnabled(false);
}

}  // namespace

defaults::defaults() : module_window(defaults_frame()) {
    form_.build(*this, defaults_form::controls(), defaults_form::focus_order());
    find_controls();
    // The corner label is this window's notice label.
    copyright_label()->setObjectName(QStringLiteral("Label2"));

    standard_sizes->addItems({"Add Standard Sizes", "A5", "A4", "A3", "19x26"});
    standard_sizes->setCurrentIndex(0);
    unit->addItems(kUnits);
    unit->setCurrentIndex(0);
    style_name_list(paper_names);
    style_name_list(plate_names);

    // Handlers come last, so the form's own values ran none of them.
    connect_handlers();
}

defaults::~defaults() = default;

defaults* defaults::instance() { return single_instance<defaults>(); }

void defaults::find_controls() {
    auto line = [this](const char* name) { return form_.control_as<QLineEdit>(QString::fromLatin1(name)); };
    auto length = [this](const char* name) { return form_.control_as<measure>(QString::fromLatin1(name)); };
    auto popup = [this](const char* name) { return form_.control_as<QComboBox>(QString::fromLatin1(name)); };
    auto button = [this](const char* name) {
        return form_.control_as<QPushButton>(QString::fromLatin1(name));
    };
    auto names = [this](const char* name) {
        return form_.control_as<QTableWidget>(QString::fromLatin1(name));
    };

    paper_names = names("paper_names");
    plate_names = names("plate_names");
    UpDownArrows1 = form_.control_as<up_down_arrows>(QStringLiteral("UpDownArrows1"));
    del_paper = button("del_paper");
    clear_button = button("clear_button");
    export_button = button("export_button");
    import_button = button("import_button");
    font_menu = popup("font_menu");
    style_menu = popup("style_menu");
    font_size = line("font_size");
    standard_sizes = popup("standard_sizes");
    set_name = line("set_name");
    unit = popup("unit");
    sh_wd = length("sh_wd");
    sh_ht = length("sh_ht");
    prt_wd = length("prt_wd");
    prt_ht = length("prt_ht");
    bleed = length("bleed");
    bleed_length = length("bleed_length");
    bleed_offset = length("bleed_offset");
    cut_color_picker = form_.control_as<color_picker>(QStringLiteral("cut_color_picker"));
    cut_mark_color = line("cut_mark_color");
    add_button = button("add_button");
    save_button = button("save_button");
    pl_wd = line("pl_wd");
    pl_ht = line("pl_ht");
    pl_o = line("pl_o");
    pl_g = line("pl_g");
}

void defaults::connect_handlers() {
    connect(save_button, &QPushButton::clicked, this, &defaults::save_button_Action);
    connect(set_name, &QLineEdit::textChanged, this, &defaults::set_name_TextChange);
    for (QTableWidget* list : {paper_names, plate_names}) {
        connect(list, &QTableWidget::itemSelectionChanged, this, [this, list] { paper_names_Change(list); });
    }
    connect(UpDownArrows1, &up_down_arrows::up, this, &defaults::UpDownArrows1_Up);
    connect(UpDownArrows1, &up_down_arrows::down, this, &defaults::UpDownArrows1_Down);
    connect(add_button, &QPushButton::clicked, this, &defaults::add_button_Action);
    connect(cut_color_picker, &QComboBox::currentIndexChanged, this, &defaults::cut_color_picker_Change);
    connect(unit, &QComboBox::currentIndexChanged, this, &defaults::unit_Change);
    connect(del_paper, &QPushButton::clicked, this, &defaults::del_paper_Action);
    connect(standard_sizes, &QComboBox::currentIndexChanged, this, &defaults::standard_sizes_Change);
    for (QLineEdit* plate_field : {pl_wd, pl_ht, pl_g, pl_o}) {
        connect(plate_field, &QLineEdit::textChanged, this, &defaults::pl_wd_TextChange);
    }
    connect(clear_button, &QPushButton::clicked, this, &defaults::clear_button_Action);
    connect(export_button, &QPushButton::clicked, this, &defaults::export_button_Action);
    connect(import_button, &QPushButton::clicked, this, &defaults::import_button_Action);
    connect(font_menu, &QComboBox::currentIndexChanged, this, &defaults::font_menu_Change);
    connect(style_menu, &QComboBox::currentIndexChanged, this, &defaults::style_menu_Change);
    connect(font_size, &QLineEdit::textChanged, this, &defaults::font_size_TextChange);
}

void defaults::Event_Open() {
    // This window keeps the notice of its own form.
    copyright_label()->setText(QString::fromUtf8(defaults_form::kNotice));

    read_defaults();
    // The first sheet set, else the first plate record, else a new set. Showing
    // a set selects its unit, which may already make it the preferred unit.
    if (paper_names->rowCount() == 0) {
        set_name->clear();
        load_defaults(QString());
    } else {
        show_row(paper_names, 0);
    }
    if (paper_names->rowCount() == 0) {
        if (plate_names->rowCount() > 0) {
            show_row(plate_names, 0);
        } else {
            set_name->clear();
            load_defaults(QString());
        }
    }

    // Each selection below runs its handler, which takes the font settings
    // over from what is shown. A stored font that is not installed here is
    // shown as it is and stays the default: opening the window changes no
    // setting the operator did not touch.
    fill_popup(font_menu, Module1::fonts);
    font_popup::show_font(font_menu, Module1::default_font);
    fill_popup(style_menu, Module1::font_types);
    style_menu->setCurrentIndex(row_of(style_menu, default_style));
    if (default_size == 0) default_size = 10;
    font_size->setText(QString::number(default_size, 'f', QLocale::FloatingPointShortest));

    const QStringList& units = Module1::unit_array.isEmpty() ? kUnits : Module1::unit_array;
    fill_popup(unit, units);
    // The unit change runs even for the unit on show, which re-formats the fields.
    const int unit_row = name_list::index_of(units, Module1::pref_unit);
    if (unit_row >= 0) unit->setCurrentIndex(unit_row);

    start_unit = Module1::pref_unit;
    // The window opens with no unsaved changes, whatever the steps above marked.
    save_button->setEnabled(false);
}

bool defaults::Event_CancelClose(bool /*app_quitting*/) {
    if (!save_button->isEnabled()) return false;
    return !Module1::confirm(QStringLiteral("Quit without saving changes ?"));
}

void defaults::Event_Close() { Module1::pref_unit = start_unit; }

void defaults::help_button_Action() { show_help(*this, "help_defaults"); }

void defaults::font_menu_Change() {
    if (font_menu->currentIndex() < 0) return;
    Module1::default_font = font_menu->currentText();
    save_button->setEnabled(true);
}

void defaults::style_menu_Change() {
    if (style_menu->currentIndex() < 0) return;
    default_style = style_menu->currentText();
    save_button->setEnabled(true);
}

void defaults::font_size_TextChange() {
    default_size = Module1::val(font_size->text());
    save_button->setEnabled(true);
}

QString defaults::window_unit() const { return unit_label(0)->text(); }
