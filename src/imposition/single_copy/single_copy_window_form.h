#pragma once

#include "controls/form_table.h"

#include <vector>

// The form of the "Impose Single Copy" window as data: every control with its
// class, place (window coordinates), caption or starting text, starting state
// and whether the operator ever sees it (form_controls builds it).
namespace single_copy_form {

using Kind = form_table::Kind;
using Shown = form_table::Shown;
using Align = form_table::Align;
using Control = form_table::Control;
using namespace form_table;  // the flags

// Every control the window adds to the module frame, in building order.
const std::vector<Control>& controls();

// The keyboard focus order of the value fields, then the other controls.
const std::vector<const char*>& focus_order();

}  // namespace single_copy_form
