#pragma once

// The shapes job most writer tests start from.
#include "shapes/shapes_writer.h"

// A black box, 50 x 20 mm, its lower-left corner 10 mm from the page's,
// half see-through, on every page.
inline ShapesJob box_job() {
    ShapesJob job;
    job.unit = "mm";
    job.kind = 1;
    job.anchor = "LB";
    job.x1 = edge_position("10");
    job.y1 = edge_position("10");
    job.x2 = edge_position("50");
    job.y2 = edge_position("20");
    job.fill_col = "0 0 0 1";
    job.stroke_col = "None";
    job.fill_alpha = 0.5;
    job.stroke_alpha = 0.8;
    job.pages = "All";
    return job;
}
