#pragma once

#include "imposition/common/imposition_window.h"

// The form of the "MULTIPLE COPIES" window (window key "ups") as data: the
// frame, every control in building order with its place in window
// coordinates, the keyboard focus order of the tab page's controls, and what
// the shared imposition handlers need to know of it.
const imposition_window::form_parts& ups_form();
