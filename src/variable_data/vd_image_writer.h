#pragma once

#include <QString>

#include "variable_data/vd_job.h"
#include "variable_data/vd_run.h"

class PdfEngine;

// Draws image row `page.cr` of `job` on the page open in `engine`: the image
// named by the row's text, expanded for the page, from the input's folder,
// scaled into the row's box, optionally with rounded corners and an outline.
// An image that cannot be imported is reported through `sink`
// ("Failed to import image : " and its name) and the row draws nothing.
void write_var_image(const VdJob& job, const VdPageState& page, PdfEngine& engine, const VdMessageSink& sink);

// The image file for `name` in `folder`, or "" when the name is not a plain
// file name (a separator, "..", or an absolute path), so data cannot reach
// files outside the input's folder.
QString image_file(const QString& folder, const QString& name);
