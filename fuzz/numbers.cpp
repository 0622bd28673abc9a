// Any text through the number and length readers and back out through the
// formatters, in every preferred unit.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "shared/module1_state.h"
#include "shared/text_helpers.h"
#include "shared/units.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const units[] = {"mm", "in", "cm", "pt", "", "MM"};
    // The first byte picks everything: data[0] % 6 selects the unit (empty and upper-case "MM"
    // included), % 5 and % 7 the modes below; byte 7 gives "in", mode 2 and 0 places.
    Module1::pref_unit = QString::fromLatin1(units[data[0] % 6]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const double v = Module1::leading_number(text);
    Module1::is_unit(text);
    Module1::unit_name(text);
    Module1::convert_units(text);
    // The same text goes through each reader, so that all of them see identical input.
    Module1::convert_unitsd(text, data[0] % 5);
    Module1::format_mask(v, data[0] % 5);
    Module1::plain_number(v);
    Module1::points(v);
    Module1::spoints(v);
    Module1::pref_units(v);
    Module1::mm(v);
    Module1::round_decimal(v, data[0] % 7);
    // The text's first two characters serve as the source unit, e.g. "12mm" passes "12".
    Module1::convert_length(v, text.left(2), Module1::pref_unit);
    // Raw doubles too, NaN and infinities included.
    if (size >= 9) {
        double raw;
        // Size 9 or more leaves eight bytes after the selector; memcpy copies them as a double's
        // bit pattern, avoiding misaligned reads.
        std::memcpy(&raw, data + 1, sizeof raw);
        Module1::format_mask(raw, data[0] % 5);
        Module1::plain_number(raw);
        Module1::points(raw);
        Module1::spoints(raw);
        Module1::mm(raw);
        Module1::pref_units(raw);
        Module1::round_decimal(raw, data[0] % 7);
    }
    return 0;
}
