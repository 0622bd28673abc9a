#include "shapes/shape_geometry.h"

#include <cmath>

namespace {

// Degrees per radian, as the line direction is computed.
constexpr double kDegrees = 57.29577951308232;

void line_to_end_point(const ShapesJob& job, double page_width, double page_height, CopyGeometry& g) {
    const double end_x = job.x2.on(page_width);
    const double end_y = job.y2.on(page_height);
    const double dx = end_x - g.x;
    const double dy = end_y - g.y;
    if (dx == 0) {
        // Straight up or down; a line of no length points right rather than
        // writing an undefined angle into the page.
        g.angle = dy > 0 ? 90 : dy < 0 ? -90 : 0;
    } else {
        g.angle = std::atan(dy / dx) * kDegrees + (g.x > end_x ? 180 : 0);
    }
    g.width = std::sqrt(dx * dx + dy * dy);
    g.height = job.thickness;
}

}  // namespace

CopyGeometry copy_geometry(const ShapesJob& job, double page_width, double page_height) {
    CopyGeometry g;
    g.x = job.x1.on(page_width);
    g.y = job.y1.on(page_height);
    g.corner_radius = job.corner_radius;
    switch (job.kind) {
        case 0:
            if (job.angle_given) {
                g.width = job.x2.points;
                g.height = job.y2.points;
                g.angle = job.angle;
            } else {
                line_to_end_point(job, page_width, page_height, g);
            }
            break;
        case 1:
            // A box keeps its signs: it then lies on the other side of its anchor.
            g.width = job.x2.points;
            g.height = job.y2.points;
            g.angle = job.angle;
            break;
        case 2:
            g.width = 2 * std::fabs(job.x2.points);
            g.height = g.width;
            break;
        case 3:
            g.width = std::fabs(job.x2.points);
            g.height = std::fabs(job.y2.points);
            break;
        case 4:
            g.width = std::fabs(job.x2.points);
            g.height = std::fabs(job.y2.points);
            g.angle = job.angle;
            break;
        default:
            break;
    }
    return g;
}
