#pragma once

// Everything of Module1 at once: the program-wide state and the helpers.
#include "shared/builtin_fonts.h"
#include "shared/defaults_reader.h"
#include "shared/drawing_helpers.h"
#include "shared/folders.h"
#include "shared/job_script.h"
#include "shared/messages.h"
#include "shared/module1_state.h"
#include "shared/text_helpers.h"
#include "shared/units.h"
