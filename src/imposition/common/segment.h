#pragma once

// One straight mark on a sheet side, from (x0, y0) to (x1, y1), in points.
namespace imposition {

struct Segment {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Segment&) const = default;
};

}  // namespace imposition
