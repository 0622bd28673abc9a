/*
 * Draws one image row. Its text, expanded with the page's data record, names a file beside the
 * input PDF, and its cells give the box, anchor, corner radius, opacity and outline. The engine
 * then clips, inserts the image and strokes the outline, all inside a saved graphic state.
 */
#include "variable_data/vd_image_writer.h"

#include "engine/pdf_engine.h"
#include "shared/drawing_helpers.h"
#include "shared/units.h"
#include "variable_data/vd_field_values.h"
#include "variable_data/vd_placeholders.h"

#include <QDir>
#include <QFileInfo>

using namespace vd_field;

QString image_file(const QString& folder, const QString& name) {
    // "." and ".." would name the folder itself or its parent rather than a file in it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return QString();
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return QString();
    if (QDir::isAbsolutePath(name)) return QString();
    return QDir(folder).filePath(name);
}

void write_var_image(const VdJob& job, const VdPageState& page, PdfEngine& engine,
                     const VdMessageSink& sink) {
    const QStringList& row = job.rows[page.cr];
    const QString name = get_text(job, page, vd_cell(row, vd_col::Text), page_record(job, page));
    const QString file = image_file(QFileInfo(job.input_path).absolutePath(), name);

    const double w = mm_length(vd_cell(row, vd_col::MaxWd));
    const double h = mm_length(vd_cell(row, vd_col::Leading));
    double x = edge_position(vd_cell(row, vd_col::X), page.pw);
    double y = edge_position(vd_cell(row, vd_col::Y), page.ph);
    const QString align = vd_cell(row, vd_col::Align);
    const QChar hl = first_letter(align);
    const QChar vl = last_letter(align);
    // The first anchor letter moves x and the last moves y, so a single letter does both. With pw
    // 595 and an empty X cell, x is 297.5, and "C" with w 100 makes it 247.5. "T" takes h off,
    // making y the box's top.
    if (hl == QLatin1Char('C'))
        x -= w / 2;
    else if (hl == QLatin1Char('R'))
        x -= w;
    if (vl == QLatin1Char('C'))
        y -= h / 2;
    else if (vl == QLatin1Char('T'))
        y -= h;

    engine.SetSaveNewImageFormat(false);
    engine.SetJPEGQuality(100);
    engine.SetColorSpace(file.isEmpty() ? 0 : Module1::GetColorSpace(file));
    engine.SaveGraphicState();
    const QString radius_cell = vd_cell(row, vd_col::Size);
    // Only a Size above 0 rounds the corners, and then that Size is the radius, in points.
    const bool rounded = Module1::val(radius_cell) > 0;
    const double r = rounded ? mm_length(radius_cell) : 0;
    if (rounded) {
        // Build the path unpainted: the engine paints a clip path by its fill
        // mode, and a filled one would show black under the image.
        engine.RoundRect(x, y, w, h, r, PdfEngine::fmNoFill);
        engine.ClipPath(1, PdfEngine::fmNoFill);
    }
    const QString spec = vd_cell(row, vd_col::Color);
    engine.SetExtGState(engine.CreateExtGState(opacity(spec)));
    // A missing file name counts as a failed import.
    const int inserted = file.isEmpty() ? -1 : engine.InsertImageEx(x, y, w, h, file, 1);
    // Later fields pass CMYK values, so CMYK comes back on both paths.
    engine.SetColorSpace(PdfEngine::csDeviceCMYK);
    if (inserted < 0) {
        if (sink)
            sink(QStringLiteral("Failed to import image : ") +
                 (file.isEmpty() ? name : QFileInfo(file).fileName()));
        // The state is restored on failure too, which drops the clip path and opacity set above.
        engine.RestoreGraphicState();
        return;
    }
    const QString outline = spec_field(spec, 2);
    if (!is_none(outline)) {
        engine.SetStrokeColor(cmyk(outline));
        if (rounded)
            engine.RoundRect(x, y, w, h, r, PdfEngine::fmStroke);
        else
            engine.Rectangle(x, y, w, h, PdfEngine::fmStroke);
    }
    engine.RestoreGraphicState();
}
