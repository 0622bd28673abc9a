#pragma once

#include "controls/form_table.h"

#include <vector>

// The form of the "MULTIPLE COPIES" window as data: every control with its
// class, place (window coordinates), caption or starting text, starting state
// and visibility (form_controls builds it).
namespace ups_form {

using Kind = form_table::Kind;
using Shown = form_table::Shown;
using Align = form_table::Align;
using Control = form_table::Control;
using namespace form_table;  // the flags

// Every control of the form, in the order it is built.
const std::vector<Control>& controls();

// The keyboard focus order of the tab page's controls.
const std::vector<const char*>& focus_order();

}  // namespace ups_form
