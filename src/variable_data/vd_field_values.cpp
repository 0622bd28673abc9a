/*
 * Parses the texts of a field row's cells into lengths in points, page positions, colour and
 * opacity values, font parts and the page's data record, with every number read through
 * Module1::val.
 */
#include "variable_data/vd_field_values.h"

#include "shared/units.h"

namespace vd_field {

// The cell is parsed, converted by Module1::mm, and that result is parsed again to a double.
double mm_length(const QString& cell) { return Module1::val(Module1::mm(Module1::val(cell))); }

double edge_position(const QString& cell, double extent) {
    if (cell.isEmpty()) return extent / 2;
    const double v = mm_length(cell);
    // The "-" test catches "-0", whose value is not negative: with extent 842 it gives 842, the
    // far edge, rather than 0.
    if (v < 0 || cell.startsWith(QLatin1Char('-'))) return extent + v;
    return v;
}

// Pieces are numbered from 1, so "a,b,c" with n 2 gives "b".
QString spec_field(const QString& spec, int n) { return spec.section(QLatin1Char(','), n - 1, n - 1); }

bool is_none(const QString& colour) {
    return colour.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

bool is_random(const QString& colour) {
    return colour.compare(QLatin1String("Random"), Qt::CaseInsensitive) == 0;
}

QList<double> cmyk(const QString& colour) {
    const QStringList parts = colour.split(QLatin1Char(' '));
    QList<double> values;
    // value(i) gives "" for a missing piece, so "0 0 1" still yields four values.
    for (int i = 0; i < 4; ++i) values.append(Module1::val(parts.value(i)));
    return values;
}

PdfExtGState opacity(const QString& spec) {
    PdfExtGState state;
    state.FillAlpha = Module1::val(spec_field(spec, 4)) / 100;
    state.StrokeAlpha = Module1::val(spec_field(spec, 5)) / 100;
    return state;
}

QChar first_letter(const QString& align) { return align.isEmpty() ? QChar() : align.front().toUpper(); }

QChar last_letter(const QString& align) { return align.isEmpty() ? QChar() : align.back().toUpper(); }

QString font_name(const QString& cell) { return cell.section(QLatin1Char('*'), 0, 0); }

int font_style(const QString& cell) {
    if (!cell.contains(QLatin1Char('*'))) return 0;
    const QString style = cell.section(QLatin1Char('*'), 1, 1);
    if (style.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0) return 1280;
    if (style.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0) return 734003200;
    if (style.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0) return 1;
    if (style.compare(QLatin1String("BoldItalic"), Qt::CaseInsensitive) == 0) return 734003201;
    return 0;
}

QString page_record(const VdJob& job, const VdPageState& page) {
    // cv 1 reads record 0, and value() gives "" for an index past the end or below 0.
    return job.data.filedata.value(page.cv - 1);
}

}  // namespace vd_field
