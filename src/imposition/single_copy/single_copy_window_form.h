#pragma once

#include "imposition/common/imposition_window.h"

// The form of the "Impose Single Copy" window (window key "single_copy") as
// data: the frame, every control the window adds in building order with its
// place in window coordinates, whether the operator ever sees it, the
// keyboard focus order (value fields first), and what the shared imposition
// handlers need to know of it.
const imposition_window::form_parts& single_copy_form();
