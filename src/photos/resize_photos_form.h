#pragma once

#include "controls/form_table.h"

#include <vector>

// The controls of the photo window, in stacking order (later lies above).
const std::vector<form_table::Control>& resize_photos_form();
// The keyboard focus order of the photo window.
const std::vector<const char*>& resize_photos_focus_order();
