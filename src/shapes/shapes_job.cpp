#include "shapes/shapes_job.h"

#include "shared/bounded_number.h"
#include "shared/units.h"

EdgePosition edge_position(const QString& text) {
    if (text.isEmpty()) return {};
    return {false, text.startsWith(QLatin1Char('-')), Module1::val(Module1::spoints(Module1::val(text)))};
}

int copy_count(const ShapesJob& job) { return Module1::bounded_int(job.repeats + 1, 0, kMaxCopies); }

QString repeat_refusal(const ShapesJob& job) {
    if (!(job.repeats >= kMaxCopies)) return QString();
    return QStringLiteral("Repeat must be less than %1.").arg(kMaxCopies);
}
