#pragma once

#include "controls/form_table.h"

#include <vector>

// The form of the variable-data window's first tab: settings buttons,
// numbering, page selection, data file, run panel, field list with its
// editors, and the colour, opacity and gradient controls.
namespace vd_form {

const std::vector<form_table::Control>& controls();
const std::vector<const char*>& focus_order();

}  // namespace vd_form
