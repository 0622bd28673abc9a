#include "imposition/common/imposition_window.h"

#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/pdf_drop_button.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

imposition_window::imposition_window(const form_parts& form) : module_window(form.frame), parts_(form) {
    // A close box and a minimise box, but the fixed form cannot be maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    form_.build(*this, form.controls, form.focus_order);
    find_shared_controls();
}

imposition_window::~imposition_window() = default;

void imposition_window::find_shared_controls() {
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

    duplex = box("duplex");
    flip_back = box("flip_back");
    auto_rotate = box("auto_rotate");

    job_label_ = control_as<QLabel>(parts_.job_label);
    job_desc = line("job_desc");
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

void imposition_window::connect_shared_handlers() {
    using W = imposition_window;
    connect(action_button, &pdf_drop_button::files_dropped, this, &W::action_button_DropObject);
    connect(action_button, &QPushButton::clicked, this, &W::action_button_Action);

    connect(rows, &QLineEdit::textChanged, this, &W::rows_TextChange);
    connect(columns, &QLineEdit::textChanged, this, &W::columns_TextChange);
    connect(centre_page, &QCheckBox::toggled, this, &W::centre_page_Action);
    connect(equal_margins, &QCheckBox::toggled, this, &W::equal_margins_Action);
    connect(BevelButton1, &QPushButton::clicked, this, &W::BevelButton1_Action);
    connect(percent, &QCheckBox::toggled, this, &W::percent_Action);
    connect(duplex, &QCheckBox::toggled, this, &W::duplex_Action);

    connect(set_names, &QComboBox::currentIndexChanged, this, &W::set_names_Change);
    connect(plate_names, &QComboBox::currentIndexChanged, this, &W::plate_names_Change);

    connect(cut_marks, &QCheckBox::toggled, this, &W::cut_marks_Action);
    connect(cut_color_picker, &QComboBox::currentIndexChanged, this, &W::cut_color_picker_Change);
    connect(job_color_picker, &QComboBox::currentIndexChanged, this, &W::job_color_picker_Change);
    connect(opa, &QCheckBox::toggled, this, &W::opa_Action);
    connect(lmark, &QCheckBox::toggled, this, &W::lmark_Action);
    job_label_->installEventFilter(this);
}

bool imposition_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == job_label_ && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return job_label_MouseDown(at.x(), at.y());
    }
    return module_window::eventFilter(watched, event);
}

void imposition_window::Event_Open() {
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
    r_mark->setChecked(false);
    r_offset->setText(QStringLiteral("3mm"));
    opa_dia->setText(QStringLiteral("4mm"));
    s_margin->setText(QStringLiteral("3mm"));
    t_margin->setText(QStringLiteral("12.5mm"));
    w_margin->setText(QStringLiteral("2mm"));

    init_defaults();

    duplex->setChecked(true);
    open_own_controls();
    progress->hide();

    job_color_picker->set_color(QStringLiteral("None"));

    for (QLabel* label : form_.unit_labels()) label->setText(Module1::pref_unit);
}

bool imposition_window::Event_CancelClose(bool /*app_quitting*/) {
    // A run holds the engine and the input files until it returns.
    return running_;
}
