#include "imposition/single_copy/single_copy_window.h"

#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/pdf_drop_button.h"
#include "controls/single_instance.h"
#include "help/show_help.h"
#include "imposition/single_copy/single_copy_window_form.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

module_window::frame single_copy_frame() {
    module_window::frame form;
    form.window_key = QStringLiteral("single_copy");
    form.title = QStringLiteral("Impose Single Copy");
    form.tab_caption = QStringLiteral("IMPOSE SINGLE COPY");
    form.tab_panel = QRect(46, 23, 800, 525);
    return form;
}

}  // namespace

single_copy::single_copy() : module_window(single_copy_frame()) {
    // A close box and a minimise box; the fixed form cannot be maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    form_.build(*this, single_copy_form::controls(), single_copy_form::focus_order());
    find_controls();
    // Handlers come last, so the form's own values ran none of them.
    connect_handlers();
}

single_copy::~single_copy() = default;

single_copy* single_copy::instance() { return single_instance<single_copy>(); }

void single_copy::find_controls() {
    auto line = [this](const char* name) { return control_as<QLineEdit>(QString::fromLatin1(name)); };
    auto length = [this](const char* name) { return control_as<measure>(QString::fromLatin1(name)); };
    auto box = [this](const char* name) { return control_as<QCheckBox>(QString::fromLatin1(name)); };
    auto label = [this](const char* name) { return control_as<QLabel>(QString::fromLatin1(name)); };
    auto popup = [this](const char* name) { return control_as<QComboBox>(QString::fromLatin1(name)); };
    auto picker = [this](const char* name) { return control_as<color_picker>(QString::fromLatin1(name)); };

    action_button = control_as<pdf_drop_button>(QStringLiteral("action_button"));
    progress = control_as<QProgressBar>(QStringLiteral("progress"));
    pdf_file = line("pdf_file");

    set_names = popup("set_names");
    plate_names = popup("plate_names");
    plate_label = label("plate_label");
    sh_wd = length("sh_wd");
    sh_ht = length("sh_ht");
    prt_wd = length("prt_wd");
    prt_ht = length("prt_ht");
    BevelButton1 = control_as<QPushButton>(QStringLiteral("BevelButton1"));

    bleed = length("bleed");
    fold_h = line("fold_h");
    fold_v = line("fold_v");
    bleed_length = length("bleed_length");
    bleed_offset = length("bleed_offset");
    cut_color_picker = picker("cut_color_picker");
    cut_mark_color = line("cut_mark_color");

    rows = line("rows");
    columns = line("columns");
    scale_x = line("scale_x");
    scale_y = line("scale_y");
    percent = box("percent");
    xg = length("xg");
    yg = length("yg");
    left_margin = length("left_margin");
    bottom_margin = length("bottom_margin");

    sheet_centre = box("sheet_centre");
    centre_page = box("centre_page");
    equal_margins = box("equal_margins");

    Label40 = label("Label40");
    job_desc = line("job_desc");

    repeat = box("repeat");
    page_wise = box("page_wise");
    duplex = box("duplex");
    cut_stack = box("cut_stack");
    pages_per_stack = line("pages_per_stack");
    flip_back = box("flip_back");
    auto_rotate = box("auto_rotate");
    cut_marks = box("cut_marks");
    inner = box("inner");
    layout = line("layout");

    opa = box("opa");
    lmark = box("lmark");
    opalabel4 = label("opalabel4");
    opa_dia = length("opa_dia");
    s_margin = length("s_margin");
    t_margin = length("t_margin");
    w_margin = length("w_margin");

    auto_sheet = box("auto");
    r_mark = box("r_mark");
    r_offset = length("r_offset");
    side_lay = box("side_lay");
    sheet_outline = box("sheet_outline");
    plate_desc = line("plate_desc");
    plate_desc_size = line("plate_desc_size");
    job_color_picker = picker("job_color_picker");
    job_color = line("job_color");
}

void single_copy::connect_handlers() {
    using S = single_copy;
    connect(action_button, &pdf_drop_button::files_dropped, this, &S::action_button_DropObject);
    connect(action_button, &QPushButton::clicked, this, &S::action_button_Action);

    connect(columns, &QLineEdit::textChanged, this, &S::columns_TextChange);
    connect(rows, &QLineEdit::textChanged, this, &S::rows_TextChange);
    connect(centre_page, &QCheckBox::toggled, this, &S::centre_page_Action);
    connect(equal_margins, &QCheckBox::toggled, this, &S::equal_margins_Action);
    connect(BevelButton1, &QPushButton::clicked, this, &S::BevelButton1_Action);
    connect(percent, &QCheckBox::toggled, this, &S::percent_Action);

    connect(duplex, &QCheckBox::toggled, this, &S::duplex_Action);
    connect(set_names, &QComboBox::currentIndexChanged, this, &S::set_names_Change);
    connect(cut_color_picker, &QComboBox::currentIndexChanged, this, &S::cut_color_picker_Change);
    connect(job_color_picker, &QComboBox::currentIndexChanged, this, &S::job_color_picker_Change);
    connect(cut_marks, &QCheckBox::toggled, this, &S::cut_marks_Action);
    connect(layout, &QLineEdit::textChanged, this, &S::layout_TextChange);
    connect(opa, &QCheckBox::toggled, this, &S::opa_Action);
    connect(lmark, &QCheckBox::toggled, this, &S::lmark_Action);
    connect(plate_names, &QComboBox::currentIndexChanged, this, &S::plate_names_Change);
    Label40->installEventFilter(this);
}

bool single_copy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label40 && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return Label40_MouseDown(at.x(), at.y());
    }
    return module_window::eventFilter(watched, event);
}

void single_copy::Event_Open() {
    // The frame has shown the notice and the logo; the run button takes
    // dropped files by itself.
    rows->setText(QString());
    columns->setText(QString());
    xg->setText(QString());
    yg->setText(QString());
    left_margin->setText(QString());
    bottom_margin->setText(QString());

    repeat->setChecked(false);
    duplex->setChecked(true);

    fold_h->setText(QStringLiteral("0"));
    fold_v->setText(QStringLiteral("0"));

    // The length fields turn these millimetres into the preferred unit at once.
    r_mark->setChecked(false);
    r_offset->setText(QStringLiteral("3mm"));
    opa_dia->setText(QStringLiteral("4mm"));
    s_margin->setText(QStringLiteral("3mm"));
    t_margin->setText(QStringLiteral("12.5mm"));
    w_margin->setText(QStringLiteral("2mm"));

    init_defaults();

    progress->hide();
    job_color_picker->set_color(QStringLiteral("None"));

    for (QLabel* label : form_.unit_labels()) label->setText(Module1::pref_unit);
}

bool single_copy::Event_CancelClose(bool /*app_quitting*/) {
    // A run holds the engine and the input files until it returns.
    return running_;
}

void single_copy::help_button_Action() { show_help(*this, "help_single_copy"); }
