#pragma once

#include <QString>

#include "variable_data/vd_job.h"

class PdfEngine;

// One laid-out line of a text field, as the drawing paths get it. The font
// is already set in the engine and the graphics state saved for the line.
struct VdTextLine {
    QString text;
    double x = 0, y = 0;  // line origin: the start of its baseline
    double width = 0;     // measured width (Text), kerned width (Text Kern)
    double size = 0;      // font size in force, after the fit of a Text line
    QString align;        // the Align cell
    double angle = 0;     // degrees
    QString spec;         // the Color cell
    bool kern = false;    // a Text Kern row
    double kern_pitch = 0;
};

// Draws text row `page.cr` of `job` on the page open in `engine`: its text
// expanded for the page, broken at "|" and wrapped to its maximum width,
// each line fitted, aligned, turned and coloured.
void write_var_text(const VdJob& job, const VdPageState& page, PdfEngine& engine);

// The drawing path of a line whose fill is a gradient spec.
void write_gradient_line(const VdTextLine& line, PdfEngine& engine);

// The kern pitch of a Text Kern row: the Kern cell's number as millimetres,
// in points, never negative.
double kern_pitch(const QString& kern_cell);
