#include "variable_data/vd_row_limits.h"

#include "shared/gradient_spec.h"
#include "shared/length_limits.h"
#include "shared/units.h"
#include "variable_data/field_kinds.h"
#include "variable_data/vd_field_values.h"
#include "variable_data/vd_job.h"

namespace {

// One number of a row as the writers read it, in points, and the column it
// stands in.
struct RowLength {
    int column;
    int part;  // which number of a size cell (its heading names each), or -1
    double points;
};

// The name of a number of a row: its row and column heading, or the piece
// of a heading such as "S,B,G" that names the number; a colour cell's number
// is its line width.
QString field_name(qsizetype row, const QString& heading, const RowLength& length) {
    QString name = heading.trimmed();
    if (length.column == vd_col::Color) {
        name += QStringLiteral(" line width");
    } else if (length.part >= 0) {
        const QStringList pieces = name.split(QLatin1Char(','));
        name = pieces.size() > length.part ? pieces.at(length.part)
                                           : QStringLiteral("%1 (number %2)").arg(name).arg(length.part + 1);
    }
    return QStringLiteral("Row %1 %2").arg(row + 1).arg(name);
}

}  // namespace

QString vd_length_refusal(const QList<QStringList>& rows) {
    using vd_field::mm_length;
    using vd_field::spec_field;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        const field_kinds::Kind kind = field_kinds::kind_of(vd_cell(row, vd_col::Type));
        const QStringList headings =
            field_kinds::headings(kind, field_kinds::Headings::Selected).split(QLatin1Char('\t'));
        const QString size = vd_cell(row, vd_col::Size);
        const QString colour = vd_cell(row, vd_col::Color);
        const QString line_width = gradient_spec::is_gradient(colour)
                                       ? gradient_spec::item(colour, gradient_spec::kStrokeWidth)
                                       : spec_field(colour, 3);
        // The size cell's first number is points (a text size); a barcode's
        // margin and gap and a rectangle's corner radius follow in millimetres.
        const RowLength lengths[] = {
            {vd_col::X, -1, mm_length(vd_cell(row, vd_col::X))},
            {vd_col::Y, -1, mm_length(vd_cell(row, vd_col::Y))},
            {vd_col::MaxWd, -1, mm_length(vd_cell(row, vd_col::MaxWd))},
            {vd_col::Leading, -1, mm_length(vd_cell(row, vd_col::Leading))},
            {vd_col::Size, 0, Module1::val(spec_field(size, 1))},
            {vd_col::Size, 1, mm_length(spec_field(size, 2))},
            {vd_col::Size, 2, mm_length(spec_field(size, 3))},
            {vd_col::Color, -1, Module1::val(line_width)},
        };
        for (const RowLength& length : lengths) {
            const QString field = field_name(r, headings.value(length.column), length);
            if (QString refusal = Module1::position_refusal(field, length.points); !refusal.isEmpty())
                return refusal;
        }
    }
    return QString();
}
