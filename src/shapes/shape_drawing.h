#pragma once

#include "shapes/shapes_job.h"

class PdfEngine;

// Draws the shape of `job` and its copies on the page open in `engine`, a
// page of `page_width` x `page_height` points whose colour space is
// DeviceCMYK. Each copy is drawn in a graphics state of its own; the step to
// the next copy is added outside it, so the copies follow one another along
// the page's own axes whatever the shape's turn. The page's drawing ends
// inside one outer saved state, which the engine closes with the page.
void draw_shapes(PdfEngine& engine, const ShapesJob& job, double page_width, double page_height);
