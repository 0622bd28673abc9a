/*
 * Turns a CMYK colour text into four numbers; fields past the fourth are ignored, and a shorter
 * text leaves the rest at 0.
 */
#include "imposition/common/mark_colour.h"

#include "shared/units.h"

#include <QStringList>

namespace imposition {

CmykValues cmyk_from_text(const QString& text) {
    CmykValues values{0, 0, 0, 0};
    const QStringList fields = text.split(QLatin1Char(' '));
    for (int i = 0; i < 4 && i < fields.size(); ++i) values[static_cast<size_t>(i)] = Module1::val(fields[i]);
    return values;
}

}  // namespace imposition
