/*
 * Turns position field texts into edge positions and checks a shapes job before a run: how many
 * copies it draws, and whether its repeat count or any of its lengths is refused, with the refusal
 * naming the field by the caption the form shows for the job's kind.
 */
#include "shapes/shapes_job.h"

#include "shared/bounded_number.h"
#include "shared/length_limits.h"
#include "shared/units.h"

EdgePosition edge_position(const QString& text) {
    // An empty field gives the default EdgePosition, the middle of the page. "-0" is not empty, so
    // it gives 0 points from the far edge, which on(842) places at 842.
    if (text.isEmpty()) return {};
    return {false, text.startsWith(QLatin1Char('-')), Module1::val(Module1::spoints(Module1::val(text)))};
}

int copy_count(const ShapesJob& job) { return Module1::bounded_int(job.repeats + 1, 0, kMaxCopies); }

QString repeat_refusal(const ShapesJob& job) {
    // A count of exactly kMaxCopies is refused too, because 100000 repeats would mean 100001
    // copies.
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
    // A kind outside 0 to 4 is reported with the Line captions.
    const SecondPair second = job.kind >= 0 && job.kind < 5 ? kSecondPairs[job.kind] : kSecondPairs[0];
    // A position measured from the centre has no length of its own.
    const auto position = [](const char* field, const EdgePosition& p) {
        return Module1::NamedLength{field, p.centre ? 0 : p.points, Module1::kPositionRange};
    };
    QString refusal = Module1::first_length_refusal({position("Origin X", job.x1),
                                                     position("Origin Y", job.y1),
                                                     position(second.x, job.x2),
                                                     position(second.y, job.y2),
                                                     {"Rad", job.corner_radius, Module1::kPositionRange}},
                                                    job.unit);
    // The only field typed in points.
    if (refusal.isEmpty()) refusal = Module1::position_refusal(QStringLiteral("Thick"), job.thickness);
    // Each group is checked only while the groups before it found nothing, so the first refused
    // field, in the order origin, second pair, Rad, Thick, repeat steps, is the one reported.
    if (refusal.isEmpty()) {
        refusal = Module1::first_length_refusal({{"Repeat X", job.step_x, Module1::kPositionRange},
                                                 {"Repeat Y", job.step_y, Module1::kPositionRange}},
                                                job.unit);
    }
    return refusal;
}
