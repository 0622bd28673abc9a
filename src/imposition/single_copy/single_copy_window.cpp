#include "imposition/single_copy/single_copy_window.h"

#include "controls/single_instance.h"
#include "help/show_help.h"
#include "imposition/single_copy/single_copy_window_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

single_copy::single_copy() : imposition_window(single_copy_form()) {
    // Handlers come last, so the form's own values ran none of them: the
    // shared ones, then this window's own controls, the layout field with its
    // handler.
    connect_shared_handlers();
    Label40 = named<QLabel>("Label40");
    repeat = named<QCheckBox>("repeat");
    page_wise = named<QCheckBox>("page_wise");
    cut_stack = named<QCheckBox>("cut_stack");
    pages_per_stack = named<QLineEdit>("pages_per_stack");
    auto_sheet = named<QCheckBox>("auto");
    layout = named<QLineEdit>("layout");
    connect(layout, &QLineEdit::textChanged, this, &single_copy::layout_TextChange);
}

single_copy* single_copy::instance() { return single_instance<single_copy>(); }

void single_copy::open_own_controls() { repeat->setChecked(false); }

void single_copy::help_button_Action() { show_help(*this, "help_single_copy"); }
