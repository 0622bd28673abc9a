#pragma once

// A fresh "MULTIPLE COPIES" window per test (see ModuleWindowTest).
#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/pdf_drop_button.h"
#include "imposition/nup/ups_window.h"
#include "support/module_window_fixture.h"

#include <QLabel>

class UpsWindowTest : public ModuleWindowTest<ups> {
protected:
    UpsWindowTest() : ModuleWindowTest<ups>(QStringLiteral("ups")) {}
};
