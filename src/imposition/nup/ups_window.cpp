#include "imposition/nup/ups_window.h"

#include "controls/single_instance.h"
#include "help/show_help.h"
#include "imposition/nup/ups_window_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

ups::ups() : imposition_window(ups_form()) {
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

ups::~ups() = default;

ups* ups::instance() { return single_instance<ups>(); }

void ups::find_controls() {
    mixed = named<QCheckBox>("mixed");
    head = named<QCheckBox>("head");
    turn = named<QCheckBox>("turn");
    tumble = named<QCheckBox>("tumble");
    fill_blanks = named<QCheckBox>("fill_blanks");

    Label38 = named<QLabel>("Label38");
    job_desc_size = named<QLineEdit>("job_desc_size");
}

void ups::connect_handlers() {
    connect_shared_handlers();
    connect(mixed, &QCheckBox::toggled, this, &ups::mixed_Action);
    connect(turn, &QCheckBox::toggled, this, &ups::turn_Action);
    connect(tumble, &QCheckBox::toggled, this, &ups::tumble_Action);
    connect(head, &QCheckBox::toggled, this, &ups::head_Action);
}

void ups::open_own_controls() {
    mixed->setChecked(false);
    auto_rotate->setChecked(true);

    sheet_centre->hide();
    fill_blanks->setChecked(false);
    fill_blanks->hide();
}

void ups::help_button_Action() { show_help(*this, "help_ups"); }
