#pragma once

#include "imposition/common/segment.h"

#include <vector>

class PdfEngine;
struct ImpositionJob;

// The corner marks of a sheet side: OPA targets (filled black discs near the
// four corners, each optionally in a white ring) and L marks (right angles
// whose corners lie on the margin lines). They depend only on the sheet and
// the form's mark fields, so every sheet side of a run carries the same.
namespace imposition {

struct CornerMarkSettings {
    double sheet_w = 0, sheet_h = 0;
    double side_m = 0;   // from the left and right edges
    double top_m = 0;    // from the bottom and top edges
    double opa_r = 0;    // disc radius; an L arm is 2 x this long
    double white_m = 0;  // the white ring's width (OPA only)
    bool opa = false;
    bool lmark = false;
};

// The job's corner marks on a sheet of `sheet_w` by `sheet_h` points: its
// margins, half of `opa_dia` and the two check boxes.
CornerMarkSettings corner_mark_settings(const ImpositionJob& job, double sheet_w, double sheet_h);

struct Disc {
    double x = 0, y = 0, r = 0;
    bool operator==(const Disc&) const = default;
};

// Four discs of `radius` centred at the OPA corners: bottom left, bottom
// right, top left, top right, a disc of radius opa_r touching both margin
// lines from inside.
std::vector<Disc> opa_discs(const CornerMarkSettings& s, double radius);
// The eight L arms, from the four margin corners inward along the margins.
std::vector<Segment> l_mark_segments(const CornerMarkSettings& s);

// What the painter draws, in drawing order.
struct CornerMarks {
    std::vector<Disc> white;       // the rings, under the black discs
    std::vector<Disc> black;       // the OPA discs
    std::vector<Segment> l_marks;  // eight arms, one path
};

CornerMarks corner_marks(const CornerMarkSettings& s);

// Draws the corner marks on the open page: white rings (when white_m > 0),
// black discs, then the L marks as one black stroke. Fill and stroke colours
// stay set.
void draw_opa(PdfEngine& engine, const CornerMarkSettings& s);

}  // namespace imposition
