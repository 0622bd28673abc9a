#pragma once

#include "controls/form_table.h"

#include <vector>

// The form of the "Add Shapes" window as data: every control the window adds
// to the module frame, in building order, with its class, place (window
// coordinates), caption or starting text and starting state. The page-list
// field `pg_no` is the one control the window adds itself.
namespace shapes_form {

// The notice the window's corner label keeps, centred: this window shows the
// text of its own form, not the program-wide one.
inline constexpr char kNotice[] = "\u00A9 Orvane Vantrix";

const std::vector<form_table::Control>& controls();

// The keyboard focus order of the fields.
const std::vector<const char*>& focus_order();

}  // namespace shapes_form
