#pragma once

// A fresh "Impose Single Copy" window per test (see ModuleWindowTest).
#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/pdf_drop_button.h"
#include "imposition/single_copy/single_copy_window.h"
#include "support/module_window_fixture.h"

#include <QLabel>

class SingleCopyWindowTest : public ModuleWindowTest<single_copy> {
protected:
    SingleCopyWindowTest() : ModuleWindowTest<single_copy>(QStringLiteral("single_copy")) {}

    // A sheet set as the paper-defaults window files it: lines of
    // "name:key:value" joined by CR.
    static void add_sheet_set(const QString& name, const QStringList& key_values) {
        QStringList lines{name + QStringLiteral(":type:sheet")};
        for (const QString& item : key_values) lines << name + QLatin1Char(':') + item;
        Module1::default_group_name << name;
        Module1::default_group_val << lines.join(QLatin1Char('\r'));
    }
};
