#pragma once

#include "controls/form_table.h"

#include <vector>

// The form of the "Combine PDF" window as data (form_controls builds it).
namespace combine_form {

// Every control of the form, in the order it is built.
const std::vector<form_table::Control>& controls();

// The keyboard focus order of the tab page's controls.
const std::vector<const char*>& focus_order();

}  // namespace combine_form
