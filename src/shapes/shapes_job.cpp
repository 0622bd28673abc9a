#include "shapes/shapes_job.h"

#include "shared/units.h"

#include <cmath>

EdgePosition edge_position(const QString& text) {
    if (text.isEmpty()) return {};
    return {false, text.startsWith(QLatin1Char('-')), Module1::val(Module1::spoints(Module1::val(text)))};
}

int copy_count(const ShapesJob& job) {
    const double bound = job.repeats + 1;
    return bound < 1 ? 0 : int(std::floor(bound));
}
