#include "shared/bounded_number.h"

#include "shared/units.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

qint64 bounded_whole(double value, qint64 low, qint64 high) {
    if (std::isnan(value)) return low;
    const double t = std::trunc(value);
    // Compared while still a double, infinities included: only a value
    // strictly inside the bounds (which a double may round outward) is
    // converted.
    if (t <= double(low)) return low;
    if (t >= double(high)) return high;
    return std::clamp(static_cast<qint64>(t), low, high);
}

qint64 bounded_whole(const QString& text, qint64 low, qint64 high) {
    return bounded_whole(leading_number(text), low, high);
}

int bounded_int(double value, int low, int high) { return int(bounded_whole(value, low, high)); }

int bounded_int(const QString& text, int low, int high) { return int(bounded_whole(text, low, high)); }

}  // namespace Module1
