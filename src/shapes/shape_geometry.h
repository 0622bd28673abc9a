#pragma once

#include "shapes/shapes_job.h"

// Where one copy of a shape goes and how big it is, in points: its origin
// from the page's left and bottom edges, its box (for a Line: length and
// thickness), its turn (degrees, counter-clockwise) and its corner radius.
struct CopyGeometry {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double angle = 0;
    double corner_radius = 0;
};

// The geometry of every copy of `job` on a page of `page_width` x
// `page_height` points (the copies differ only by the step between them).
// A Line without an angle runs from its origin to its end point; one whose
// end point is its origin has length 0 and angle 0.
CopyGeometry copy_geometry(const ShapesJob& job, double page_width, double page_height);
