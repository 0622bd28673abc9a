#include "imposition/common/job_limits.h"

#include "imposition/common/imposition_job.h"
#include "shared/length_limits.h"

#include <optional>

namespace imposition {

namespace {

// A typed margin of the sheet's side or more puts the whole block of pages
// off the sheet: the block starts at the margin, and a back that mirrors it
// across the sheet puts it wholly past the other edge. A smaller margin leaves
// some of the block on the sheet, as an operator may mean it to. "Center
// Individual page" and "Equal Margins" replace both margins.
QString margin_refusal(const ImpositionJob& job) {
    if (job.centre_page || job.equal_margins) return QString();
    if (job.left_margin && *job.left_margin >= job.sh_wd)
        return QStringLiteral("Improper Margin Left: the pages would lie off the sheet.");
    if (job.bottom_margin && *job.bottom_margin >= job.sh_ht)
        return QStringLiteral("Improper Margin Bottom: the pages would lie off the sheet.");
    return QString();
}

}  // namespace

QString job_refusal(const ImpositionJob& job) {
    // NaN fails every comparison: it is no size either.
    if (!(job.sh_wd > 0) || !(job.sh_ht > 0)) return QStringLiteral("Sheet size is small.");
    for (const auto& [field, side] :
         {std::pair{"Sheet width", job.sh_wd}, std::pair{"Sheet height", job.sh_ht}}) {
        if (QString refusal = Module1::page_side_refusal(QString::fromLatin1(field), side, job.unit);
            !refusal.isEmpty())
            return refusal;
    }
    if (!(job.prt_wd > 0) || !(job.prt_ht > 0))
        return QStringLiteral("Please specify Sheet size and Print area");
    if (job.prt_wd > job.sh_wd || job.prt_ht > job.sh_ht) return QStringLiteral("Improper Print area");

    using Module1::kPositionRange;
    using Module1::kSizeRange;
    // An empty optional field stands for the writer's own choice; a scale
    // typed as a percentage is no length.
    const auto given = [](const std::optional<double>& v) { return v.value_or(0); };
    const double scale_x = job.percent ? 0 : given(job.scale_x);
    const double scale_y = job.percent ? 0 : given(job.scale_y);
    QString refusal = Module1::first_length_refusal(
        {
            {"Bleed", job.bleed, kSizeRange},
            {"Cut Mark length", job.bleed_length, kSizeRange},
            {"Cut Mark offset", job.bleed_offset, kPositionRange},
            {"Gutter X", job.xg, kSizeRange},
            {"Gutter Y", job.yg, kSizeRange},
            {"Scale X", scale_x, kSizeRange},
            {"Scale Y", scale_y, kSizeRange},
            {"Margin Left", given(job.left_margin), kSizeRange},
            {"Margin Bottom", given(job.bottom_margin), kSizeRange},
            {"Side Margin", job.s_margin, kSizeRange},
            {"Top Margin", job.t_margin, kSizeRange},
            {"White Margin", job.w_margin, kSizeRange},
            {"OPA Dia", 2 * job.opa_radius, kSizeRange},
        },
        job.unit);
    if (!refusal.isEmpty()) return refusal;
    return margin_refusal(job);
}

}  // namespace imposition
