#include "imposition/nup/ups_window.h"

#include "controls/single_instance.h"
#include "help/show_help.h"
#include "imposition/nup/ups_window_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

ups::ups() : imposition_window(ups_form()) {
    // The form's timer fires once after the window is made and does nothing.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    Timer1->start();

    // Handlers come last, so the form's own values ran none of them: the
    // shared ones, then this window's own controls, each with its handler.
    connect_shared_handlers();
    mixed = named<QCheckBox>("mixed");
    connect(mixed, &QCheckBox::toggled, this, &ups::mixed_Action);
    turn = named<QCheckBox>("turn");
    connect(turn, &QCheckBox::toggled, this, &ups::turn_Action);
    tumble = named<QCheckBox>("tumble");
    connect(tumble, &QCheckBox::toggled, this, &ups::tumble_Action);
    head = named<QCheckBox>("head");
    connect(head, &QCheckBox::toggled, this, &ups::head_Action);
    fill_blanks = named<QCheckBox>("fill_blanks");
    Label38 = named<QLabel>("Label38");
    job_desc_size = named<QLineEdit>("job_desc_size");
}

ups* ups::instance() { return single_instance<ups>(); }

void ups::open_own_controls() {
    mixed->setChecked(false);
    auto_rotate->setChecked(true);

    sheet_centre->hide();
    fill_blanks->setChecked(false);
    fill_blanks->hide();
}

void ups::help_button_Action() { show_help(*this, "help_ups"); }
