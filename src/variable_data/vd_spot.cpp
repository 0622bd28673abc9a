/*
 * Builds the extra-ink colour space of the document open in `engine`. A blend function is made
 * from the ink amounts and used to create a DeviceN space over CMYK, whose handle is stored in
 * Module1::spot. Separation spaces for the first three inks are then attached to it.
 */
#include "variable_data/vd_spot.h"

#include "engine/pdf_engine.h"
#include "shared/drawing_helpers.h"
#include "shared/module1_state.h"

#include <QStringList>

void create_spot(PdfEngine& engine) {
    const QStringList colorants{QStringLiteral("White"), QStringLiteral("Orange"), QStringLiteral("Violet"),
                                QStringLiteral("Black")};
    // What a full tint of each ink stands for, cyan, magenta, yellow, black.
    const QList<double> amounts{0, 0, 0, 0.1, 0, 0.5, 1, 0, 0.44, 1, 0, 0, 0, 0, 0, 1};
    QString function;
    // The amounts hold four values per colorant, in the order of `colorants`, sixteen in all.
    Module1::CreateBlendFunction(function, amounts);
    Module1::spot = engine.CreateDeviceNColorSpace(colorants, function, PdfEngine::csDeviceCMYK, -1);
    // If the DeviceN space could not be made, no separations are created and Module1::spot keeps
    // the negative handle.
    if (Module1::spot < 0) return;
    const QList<int> separations{
        engine.CreateSeparationCS(colorants[0], 1, -1, PdfEngine::CMYK(0, 0, 0, 25)),
        engine.CreateSeparationCS(colorants[1], 1, -1, PdfEngine::CMYK(0, 128, 255, 0)),
        engine.CreateSeparationCS(colorants[2], 1, -1, PdfEngine::CMYK(112, 255, 0, 0)),
    };
    // The two lists pair by position, so Black, the fourth colorant, gets no separation here.
    engine.AddDeviceNSeparations(Module1::spot, colorants.mid(0, 3), separations);
}
