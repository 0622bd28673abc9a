/*
 * Serves as the base window of the imposition forms: it builds the form's controls from its
 * tables, binds a pointer to each shared control by name, and fills in the shared starting values
 * when the window opens. The constructor builds the form before any lookup, because named<> can
 * only find controls that build has made. connect_shared_handlers connects through those pointers,
 * so it must run after the lookups. Presses on the job caption label reach job_label_MouseDown
 * through eventFilter. Event_Open resets the shared fields, then lets init_defaults and
 * open_own_controls set each window's own values.
 */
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

// parts_ keeps the form parts so their place text can be read again after construction.
imposition_window::imposition_window(const form_parts& form) : module_window(form.frame), parts_(form) {
    form_.build(*this, form.controls(), form.focus_order);
    find_shared_controls();
}

imposition_window::~imposition_window() = default;

// Each string must match the control's name as the form's places build it, so renaming a control
// in a form's places means changing its string here too.
void imposition_window::find_shared_controls() {
    action_button = named<pdf_drop_button>("action_button");
    progress = named<QProgressBar>("progress");
    pdf_file = named<QLineEdit>("pdf_file");

    set_names = named<QComboBox>("set_names");
    plate_names = named<QComboBox>("plate_names");
    plate_label = named<QLabel>("plate_label");
    sh_wd = named<measure>("sh_wd");
    sh_ht = named<measure>("sh_ht");
    prt_wd = named<measure>("prt_wd");
    prt_ht = named<measure>("prt_ht");
    BevelButton1 = named<QPushButton>("BevelButton1");

    bleed = named<measure>("bleed");
    fold_h = named<QLineEdit>("fold_h");
    fold_v = named<QLineEdit>("fold_v");
    bleed_length = named<measure>("bleed_length");
    bleed_offset = named<measure>("bleed_offset");
    cut_color_picker = named<color_picker>("cut_color_picker");
    cut_mark_color = named<QLineEdit>("cut_mark_color");
    sheet_centre = named<QCheckBox>("sheet_centre");
    cut_marks = named<QCheckBox>("cut_marks");
    inner = named<QCheckBox>("inner");

    rows = named<QLineEdit>("rows");
    columns = named<QLineEdit>("columns");
    scale_x = named<QLineEdit>("scale_x");
    scale_y = named<QLineEdit>("scale_y");
    percent = named<QCheckBox>("percent");
    xg = named<measure>("xg");
    yg = named<measure>("yg");
    left_margin = named<measure>("left_margin");
    bottom_margin = named<measure>("bottom_margin");
    centre_page = named<QCheckBox>("centre_page");
    equal_margins = named<QCheckBox>("equal_margins");

    duplex = named<QCheckBox>("duplex");
    flip_back = named<QCheckBox>("flip_back");
    auto_rotate = named<QCheckBox>("auto_rotate");

    // The job caption label is keyed by its role, and each form names it its own way, so its name
    // is read from this form's places. That name views the place text and need not end in a null,
    // hence the explicit length.
    const imposition_form::Placed job_label = imposition_form::placed_from(parts_.places, "job_caption");
    job_label_ =
        control_as<QLabel>(QString::fromLatin1(job_label.name.data(), qsizetype(job_label.name.size())));
    job_desc = named<QLineEdit>("job_desc");
    plate_desc = named<QLineEdit>("plate_desc");
    plate_desc_size = named<QLineEdit>("plate_desc_size");
    job_color_picker = named<color_picker>("job_color_picker");
    job_color = named<QLineEdit>("job_color");

    opa = named<QCheckBox>("opa");
    lmark = named<QCheckBox>("lmark");
    opalabel4 = named<QLabel>("opalabel4");
    opa_dia = named<measure>("opa_dia");
    s_margin = named<measure>("s_margin");
    t_margin = named<measure>("t_margin");
    w_margin = named<measure>("w_margin");

    r_mark = named<QCheckBox>("r_mark");
    r_offset = named<measure>("r_offset");
    side_lay = named<QCheckBox>("side_lay");
    sheet_outline = named<QCheckBox>("sheet_outline");
}

void imposition_window::connect_shared_handlers() {
    using W = imposition_window;
    // A drop of files on the run button and a click on it go to separate handlers.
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
    // The colour pickers are taken here as combo boxes, so the connect compiles only because
    // color_picker converts to QComboBox.
    connect(cut_color_picker, &QComboBox::currentIndexChanged, this, &W::cut_color_picker_Change);
    connect(job_color_picker, &QComboBox::currentIndexChanged, this, &W::job_color_picker_Change);
    connect(opa, &QCheckBox::toggled, this, &W::opa_Action);
    connect(lmark, &QCheckBox::toggled, this, &W::lmark_Action);
    // A label emits no click signal, so its mouse presses are caught through this filter.
    job_label_->installEventFilter(this);
}

bool imposition_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == job_label_ && event->type() == QEvent::MouseButtonPress) {
        // The position is in the label's own coordinates.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The handler's answer decides whether the press is consumed; every other event goes to
        // the base window's filter.
        return job_label_MouseDown(at.x(), at.y());
    }
    return module_window::eventFilter(watched, event);
}

void imposition_window::Event_Open() {
    // The frame has put in the notice text and the logo; the run button takes
    // dropped files by itself.
    rows->setText(QString());
    // Empty text means "as many as fit" for rows and columns, and "centred" for the margins, as
    // the job record reads blank fields.
    columns->setText(QString());
    xg->setText(QString());
    yg->setText(QString());
    left_margin->setText(QString());
    bottom_margin->setText(QString());

    // No fold ticks to start with.
    fold_h->setText(QStringLiteral("0"));
    fold_v->setText(QStringLiteral("0"));

    // The length fields turn these millimetres into the preferred unit at once.
    r_mark->setChecked(false);
    r_offset->setText(QStringLiteral("3mm"));
    opa_dia->setText(QStringLiteral("4mm"));
    s_margin->setText(QStringLiteral("3mm"));
    t_margin->setText(QStringLiteral("12.5mm"));
    w_margin->setText(QStringLiteral("2mm"));

    // Order matters here: init_defaults runs after the shared starting texts, duplex is ticked
    // after it, and the window's own controls come last, so each later step overrides whatever an
    // earlier one set for the same control.
    init_defaults();

    duplex->setChecked(true);
    open_own_controls();
    // The progress bar stays hidden when the window opens.
    progress->hide();

    // The job colour starts as the word "None" rather than a CMYK text.
    job_color_picker->set_color(QStringLiteral("None"));

    // Every unit label the form lists shows the preferred unit, matching the measure fields'
    // display.
    for (QLabel* label : form_.unit_labels()) label->setText(Module1::pref_unit);
}

bool imposition_window::Event_CancelClose(bool /*app_quitting*/) {
    // A run holds the engine and the input files until it returns.
    return running_;
}
