#include "shapes/shapes_job.h"

#include "shared/bounded_number.h"
#include "shared/length_limits.h"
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

namespace {

// The captions of the second pair of position fields for each kind (Line,
// Box, Circle, Oval, Triangle); the circle has no second field.
struct SecondPair {
    const char* x;
    const char* y;
};
constexpr SecondPair kSecondPairs[] = {
    {"End Point X", "End Point Y"}, {"Width", "Ht"},          {"Circle Radius", "Circle Radius"},
    {"Oval Wd.", "Oval Ht."},       {"Triangle Base", "Ht."},
};

}  // namespace

QString length_refusal(const ShapesJob& job) {
    const SecondPair second = job.kind >= 0 && job.kind < 5 ? kSecondPairs[job.kind] : kSecondPairs[0];
    const std::pair<const char*, const EdgePosition&> positions[] = {
        {"Origin X", job.x1}, {"Origin Y", job.y1}, {second.x, job.x2}, {second.y, job.y2}};
    for (const auto& [field, position] : positions) {
        if (position.centre) continue;
        if (QString refusal = Module1::position_refusal(QString::fromLatin1(field), position.points);
            !refusal.isEmpty())
            return refusal;
    }
    const std::pair<const char*, double> lengths[] = {{"Rad", job.corner_radius},
                                                      {"Thick", job.thickness},
                                                      {"Repeat X", job.step_x},
                                                      {"Repeat Y", job.step_y}};
    for (const auto& [field, points] : lengths) {
        if (QString refusal = Module1::position_refusal(QString::fromLatin1(field), points);
            !refusal.isEmpty())
            return refusal;
    }
    return QString();
}
