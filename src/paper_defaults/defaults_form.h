#pragma once

#include "controls/form_table.h"

#include <vector>

// The form of the "DEFAULTS" window as data (form_controls builds it).
namespace defaults_form {

// The notice the window's corner label keeps: this window shows its own
// text, not the program-wide one.
inline constexpr char kNotice[] = "\u00A9 Orvane Vantrix";

// Every control of the form, in the order it is built.
const std::vector<form_table::Control>& controls();

// The keyboard focus order of the page's controls.
const std::vector<const char*>& focus_order();

}  // namespace defaults_form
