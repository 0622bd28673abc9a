#include "imposition/nup/ups_window.h"

#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/pdf_drop_button.h"
#include "controls/single_instance.h"
#include "help/show_help.h"
#include "imposition/nup/ups_form.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

module_window::frame ups_frame() {
    module_window::frame form;
    form.window_key = QStringLiteral("ups");
    form.title = QStringLiteral("MULTIPLE COPIES");
    form.tab_caption = QStringLiteral("MULTIPLE COPIES");
    return form;
}

}  // namespace

ups::ups() : module_window(ups_frame()) {
    // A close box and a minimise box, but the fixed form cannot be maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    build_form();
}

ups::~ups() = default;

ups* ups::instance() { return single_instance<ups>(); }

void ups::build_form() {
    form_.build(*this, ups_form::controls(), ups_form::focus_order());
    find_controls();

    // The form's timer fires once after the window is made and does nothing.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    Timer1->start();

    // Handlers come last, so the form's own values ran none of them.
    connect_handlers();
}

void ups::find_controls() {
    auto line = [this](const char* name) { return control_as<QLineEdit>(QString::fromLatin1(name)); };
    auto length = [this](const char* name) { return control_as<measure>(QString::fromLatin1(name)); };
    auto box = [this](const char* name) { return control_as<QCheckBox>(QString::fromLatin1(name)); };
    auto label = [this](const char* name) { return control_as<QLabel>(QString::fromLatin1(name)); };
    auto picker = [this](const char* name) { return control_as<color_picker>(QString::fromLatin1(name)); };

    action_button = control_as<pdf_drop_button>(QStringLiteral("action_button"));
    progress = control_as<QProgressBar>(QStringLiteral("progress"));
    pdf_file = line("pdf_file");

    set_names = control_as<QComboBox>(QStringLiteral("set_names"));
    plate_names = control_as<QComboBox>(QStringLiteral("plate_names"));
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
    sheet_centre = box("sheet_centre");
    cut_marks = box("cut_marks");
    inner = box("inner");

    rows = line("rows");
    columns = line("columns");
    scale_x = line("scale_x");
    scale_y = line("scale_y");
    percent = box("percent");
    xg = length("xg");
    yg = length("yg");
    left_margin = length("left_margin");
    bottom_margin = length("bottom_margin");
    centre_page = box("centre_page");
    equal_margins = box("equal_margins");

    mixed = box("mixed");
    duplex = box("duplex");
    auto_rotate = box("auto_rotate");
    flip_back = box("flip_back");
    head = box("head");
    turn = box("turn");
    tumble = box("tumble");
    fill_blanks = box("fill_blanks");

    Label38 = label("Label38");
    job_desc = line("job_desc");
    job_desc_size = line("job_desc_size");
    plate_desc = line("plate_desc");
    plate_desc_size = line("plate_desc_size");
    job_color_picker = picker("job_color_picker");
    job_color = line("job_color");

    opa = box("opa");
    lmark = box("lmark");
    opalabel4 = label("opalabel4");
    opa_dia = length("opa_dia");
    s_margin = length("s_margin");
    t_margin = length("t_margin");
    w_margin = length("w_margin");

    r_mark = box("r_mark");
    r_offset = length("r_offset");
    side_lay = box("side_lay");
    sheet_outline = box("sheet_outline");
}

void ups::connect_handlers() {
    connect(action_button, &pdf_drop_button::files_dropped, this, &ups::action_button_DropObject);
    connect(action_button, &QPushButton::clicked, this, &ups::action_button_Action);

    connect(rows, &QLineEdit::textChanged, this, &ups::rows_TextChange);
    connect(columns, &QLineEdit::textChanged, this, &ups::columns_TextChange);
    connect(centre_page, &QCheckBox::toggled, this, &ups::centre_page_Action);
    connect(equal_margins, &QCheckBox::toggled, this, &ups::equal_margins_Action);

    connect(mixed, &QCheckBox::toggled, this, &ups::mixed_Action);
    connect(turn, &QCheckBox::toggled, this, &ups::turn_Action);
    connect(tumble, &QCheckBox::toggled, this, &ups::tumble_Action);
    connect(head, &QCheckBox::toggled, this, &ups::head_Action);
    connect(duplex, &QCheckBox::toggled, this, &ups::duplex_Action);

    connect(set_names, &QComboBox::currentIndexChanged, this, &ups::set_names_Change);
    connect(BevelButton1, &QPushButton::clicked, this, &ups::BevelButton1_Action);
    connect(percent, &QCheckBox::toggled, this, &ups::percent_Action);
    connect(plate_names, &QComboBox::currentIndexChanged, this, &ups::plate_names_Change);

    connect(cut_marks, &QCheckBox::toggled, this, &ups::cut_marks_Action);
    connect(cut_color_picker, &QComboBox::currentIndexChanged, this, &ups::cut_color_picker_Change);
    Label38->installEventFilter(this);
    connect(opa, &QCheckBox::toggled, this, &ups::opa_Action);
    connect(lmark, &QCheckBox::toggled, this, &ups::lmark_Action);
    connect(job_color_picker, &QComboBox::currentIndexChanged, this, &ups::job_color_picker_Change);
}

bool ups::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label38 && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = press->position().toPoint();
        return Label38_MouseDown(at.x(), at.y());
    }
    return module_window::eventFilter(watched, event);
}

void ups::Event_Open() {
    // The frame has put in the notice text and the logo; the run button takes
    // dropped files by itself.
    rows->setText(QString());
    columns->setText(QString());
    xg->setText(QString());
    yg->setText(QString());
    left_margin->setText(QString());
    bottom_margin->setText(QString());

    fold_h->setText(QStringLiteral("0"));
    fold_v->setText(QStringLiteral("0"));

    // The length fields turn these millimetres into the preferred unit at once.
    r_offset->setText(QStringLiteral("3mm"));
    r_mark->setChecked(false);
    opa_dia->setText(QStringLiteral("4mm"));
    s_margin->setText(QStringLiteral("3mm"));
    t_margin->setText(QStringLiteral("12.5mm"));
    w_margin->setText(QStringLiteral("2mm"));

    init_defaults();

    duplex->setChecked(true);
    mixed->setChecked(false);
    auto_rotate->setChecked(true);

    sheet_centre->hide();
    fill_blanks->setChecked(false);
    fill_blanks->hide();
    progress->hide();

    job_color_picker->set_color(QStringLiteral("None"));

    for (QLabel* label : form_.unit_labels()) label->setText(Module1::pref_unit);
}

bool ups::Event_CancelClose(bool /*app_quitting*/) {
    // A run holds the engine and the input files until it returns.
    return running_;
}

void ups::help_button_Action() { show_help(*this, "help_ups"); }
