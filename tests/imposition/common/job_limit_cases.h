#pragma once

// The sheets and lengths every imposition writer refuses before it begins a
// file, as a table both writers' tests run: how the job is changed, and the
// message the operator reads.
#include "imposition/common/imposition_job.h"

#include <QList>
#include <QString>

#include <functional>
#include <limits>

namespace job_limit_cases {

struct Case {
    const char* name;
    std::function<void(ImpositionJob&)> adjust;
    QString message;
};

inline QString too_large(const char* field) {
    return QString::fromLatin1(field) +
           " makes a page larger than a PDF page can be: at most 14400 pt (200 in) a side.";
}
inline QString out_of_sizes(const char* field) {
    return QString::fromLatin1(field) + " must be from 0 to 14400 pt.";
}

// A job's sheet is 1000 x 700 with a print area of its size before a case
// changes it.
inline const QList<Case>& cases() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    static const QList<Case> all = {
        // 99999999999 mm, as the sheet width field would pass it on.
        {"sheet width in the hundreds of millions of points",
         [](ImpositionJob& j) { j.sh_wd = 283464566929.13; }, too_large("Sheet width")},
        {"sheet height 1e15 pt", [](ImpositionJob& j) { j.sh_ht = 1e15; }, too_large("Sheet height")},
        {"sheet width one point past the largest page", [](ImpositionJob& j) { j.sh_wd = 14401; },
         too_large("Sheet width")},
        {"sheet width 0", [](ImpositionJob& j) { j.sh_wd = 0; }, "Sheet size is small."},
        {"sheet width -5", [](ImpositionJob& j) { j.sh_wd = -5; }, "Sheet size is small."},
        {"sheet height nan", [nan](ImpositionJob& j) { j.sh_ht = nan; }, "Sheet size is small."},
        {"print width 1,000,000 pt", [](ImpositionJob& j) { j.prt_wd = 1000000; }, "Improper Print area"},
        {"print height past the sheet", [](ImpositionJob& j) { j.prt_ht = 701; }, "Improper Print area"},
        {"print height 0", [](ImpositionJob& j) { j.prt_ht = 0; },
         "Please specify Sheet size and Print area"},
        {"bleed 1e19", [](ImpositionJob& j) { j.bleed = 1e19; }, out_of_sizes("Bleed")},
        {"bleed nan", [nan](ImpositionJob& j) { j.bleed = nan; }, out_of_sizes("Bleed")},
        {"cut mark length 1e19",
         [](ImpositionJob& j) {
             j.cut_marks = true;
             j.bleed_length = 1e19;
         },
         out_of_sizes("Cut Mark length")},
        {"cut mark offset -1e19", [](ImpositionJob& j) { j.bleed_offset = -1e19; },
         "Cut Mark offset must be from -14400 to 14400 pt."},
        {"gutter x", [](ImpositionJob& j) { j.xg = 1e19; }, out_of_sizes("Gutter X")},
        {"gutter y", [](ImpositionJob& j) { j.yg = 14400.01; }, out_of_sizes("Gutter Y")},
        {"scale x as a length", [](ImpositionJob& j) { j.scale_x = 1e19; }, out_of_sizes("Scale X")},
        {"scale y as a length", [](ImpositionJob& j) { j.scale_y = 1e19; }, out_of_sizes("Scale Y")},
        {"left margin", [](ImpositionJob& j) { j.left_margin = 1e19; }, out_of_sizes("Margin Left")},
        {"bottom margin", [](ImpositionJob& j) { j.bottom_margin = 1e19; }, out_of_sizes("Margin Bottom")},
        {"side margin", [](ImpositionJob& j) { j.s_margin = 1e19; }, out_of_sizes("Side Margin")},
        {"top margin", [](ImpositionJob& j) { j.t_margin = 1e19; }, out_of_sizes("Top Margin")},
        {"white margin", [](ImpositionJob& j) { j.w_margin = 1e19; }, out_of_sizes("White Margin")},
        {"OPA diameter", [](ImpositionJob& j) { j.opa_radius = 5e18; }, out_of_sizes("OPA Dia")},
        {"gutter x typed in millimetres",
         [](ImpositionJob& j) {
             j.unit = "mm";
             j.xg = 14400.03;
         },
         "Gutter X must be from 0 to 5080 mm."},
        {"sheet height typed in inches",
         [](ImpositionJob& j) {
             j.unit = "in";
             j.sh_ht = 14400.72;
         },
         "Sheet height makes a page larger than a PDF page can be: at most 200 in a side."},
        // A margin of the sheet's side or more puts every page off the sheet.
        {"left margin at the sheet's right edge", [](ImpositionJob& j) { j.left_margin = 1000; },
         "Improper Margin Left: the pages would lie off the sheet."},
        {"left margin of 5,000 mm", [](ImpositionJob& j) { j.left_margin = 14173.23; },
         "Improper Margin Left: the pages would lie off the sheet."},
        {"bottom margin past the sheet's top edge", [](ImpositionJob& j) { j.bottom_margin = 700.01; },
         "Improper Margin Bottom: the pages would lie off the sheet."},
    };
    return all;
}

// Margins every writer takes on the same sheet: some of the block of pages
// stays on the sheet, or "Center Individual page" or "Equal Margins" places
// the block and the margin plays no part. `message` is empty.
inline const QList<Case>& accepted_margins() {
    static const QList<Case> all = {
        {"left margin a point inside the right edge", [](ImpositionJob& j) { j.left_margin = 999; }, {}},
        {"bottom margin just inside the top edge", [](ImpositionJob& j) { j.bottom_margin = 699.99; }, {}},
        {"left margin of 5,000 mm with the pages centred",
         [](ImpositionJob& j) {
             j.left_margin = 14173.23;
             j.centre_page = true;
         },
         {}},
        {"bottom margin past the sheet with equal margins",
         [](ImpositionJob& j) {
             j.bottom_margin = 5000;
             j.equal_margins = true;
         },
         {}},
    };
    return all;
}

}  // namespace job_limit_cases
