#pragma once

// A fresh "MULTIPLE COPIES" window per test (see ModuleWindowTest).
#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/pdf_drop_button.h"
#include "engine/pdf_engine.h"
#include "imposition/nup/ups_window.h"
#include "support/module_window_fixture.h"

#include <QLabel>

#include <memory>

class UpsWindowTest : public ModuleWindowTest<ups> {
protected:
    UpsWindowTest() : ModuleWindowTest<ups>(QStringLiteral("ups")) {}
};

// The same window with an engine of its own as the program's, for tests that
// run the window's writers.
class UpsWindowWithEngineTest : public UpsWindowTest {
protected:
    void SetUp() override {
        UpsWindowTest::SetUp();
        engine_ = std::make_unique<PdfEngine>();
        Module1::pdfo = engine_.get();
    }
    void TearDown() override {
        UpsWindowTest::TearDown();
        engine_.reset();
    }
    std::unique_ptr<PdfEngine> engine_;
};
