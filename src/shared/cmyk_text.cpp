/*
 * Reads a CMYK colour text as four amounts and as the packed shading colour; ink goes through
 * components, so both split and read the fields alike.
 */
#include "shared/cmyk_text.h"

#include "engine/pdf_engine.h"
#include "shared/bounded_number.h"
#include "shared/units.h"

#include <QStringList>

namespace cmyk_text {

std::array<double, 4> components(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(' '));
    std::array<double, 4> values{0, 0, 0, 0};
    // A text of fewer than four fields leaves the missing amounts at 0.
    for (int i = 0; i < 4 && i < fields.size(); ++i) values[size_t(i)] = Module1::val(fields.at(i));
    return values;
}

uint32_t ink(const QString& text) {
    const std::array<double, 4> v = components(text);
    // The truncation is part of the colour the operator gets: 0.5 is 127.
    const auto byte = [](double value) { return Module1::bounded_int(value * 255, 0, 255); };
    return PdfEngine::CMYK(byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3]));
}

}  // namespace cmyk_text
