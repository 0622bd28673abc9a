#include "variable_data/vd_output_objects.h"

#include "engine/output_objects.h"
#include "shared/gradient_spec.h"
#include "shared/pdf_object_limit.h"
#include "variable_data/field_kinds.h"
#include "variable_data/vd_field_values.h"
#include "variable_data/vd_placeholders.h"

#include <algorithm>

namespace {

using field_kinds::Kind;

bool is_text(Kind kind) { return kind == field_kinds::kText || kind == field_kinds::kTextKern; }

bool is_barcode(Kind kind) { return field_kinds::is_linear_barcode(kind) || kind == field_kinds::kQrCode; }

bool is_shape(Kind kind) {
    return kind == field_kinds::kLine || kind == field_kinds::kRectangle || kind == field_kinds::kCircle;
}

// The fill of a row: the first item of its colour cell, a whole gradient
// spec where it is one.
QString fill_of(const QStringList& row) { return vd_field::spec_field(vd_cell(row, vd_col::Color), 1); }

// The shadings a gradient lays over one shape or line: one from each stop
// to the next.
std::int64_t shadings_of(const QString& gradient) {
    const auto stops = gradient_spec::read_stops(gradient_spec::item(gradient, gradient_spec::kStops)).size();
    return std::max<std::int64_t>(std::int64_t(stops) - 1, 0) * output_objects::kShading;
}

// The most lines a text row sets on a page: a line per paragraph ("|"),
// and where it wraps (a Leading), at most one per word. A text that takes
// fields of the data file is read with every record, and with none for the
// pages past them.
std::int64_t most_lines(const VdJob& job, const QStringList& row) {
    const QString text = vd_cell(row, vd_col::Text);
    if (text.isEmpty()) return 1;
    const bool wraps = vd_field::mm_length(vd_cell(row, vd_col::Leading)) != 0;
    const auto lines_of = [wraps](const QString& expanded) {
        std::int64_t lines = 0;
        for (const QString& paragraph : expanded.split(QLatin1Char('|')))
            lines += wraps ? paragraph.split(QLatin1Char(' ')).size() : 1;
        return lines;
    };
    // As the text writer splits it: expanded first only with a data file.
    if (job.data.filedata.isEmpty()) return lines_of(text);
    VdPageState page;
    std::int64_t most = lines_of(get_text(job, page, text, QString()));
    // Past that, only the running number changes from page to page, and a
    // number holds no "|" or space.
    if (!uses_data_field(text)) return most;
    for (const QString& record : job.data.filedata)
        most = std::max(most, lines_of(get_text(job, page, text, record)));
    return most;
}

output_objects::DrawnPage drawn_page(const VdJob& job) {
    output_objects::DrawnPage page;  // its content is taken to be its own
    const bool records_hold_groups =
        std::any_of(job.data.filedata.begin(), job.data.filedata.end(),
                    [](const QString& record) { return record.contains(QLatin1Char('[')); });
    for (const QStringList& row : job.rows) {
        const Kind kind = field_kinds::kind_of(vd_cell(row, vd_col::Type));
        const QString text = vd_cell(row, vd_col::Text);
        const QString fill = fill_of(row);
        const bool gradient = gradient_spec::is_gradient(fill);
        if (is_text(kind) && gradient) {
            page.madeObjects += shadings_of(fill) * most_lines(job, row);
        } else if (is_text(kind)) {
            // A line set character by character may set none, its page then
            // naming no font: a line left empty reads as the page's number,
            // but one a record fills with a group naming an empty field is
            // empty.
            const QString stroke = vd_field::spec_field(vd_cell(row, vd_col::Color), 2);
            const bool by_character =
                kind == field_kinds::kTextKern || vd_field::is_random(fill) || vd_field::is_random(stroke);
            page.ownResources |= by_character && uses_data_field(text) && records_hold_groups;
        } else if (is_barcode(kind)) {
            // A code that cannot be made of a page's text draws nothing.
            page.ownResources |= varies_by_page(text);
        } else if (kind == field_kinds::kJpeg) {
            if (varies_by_page(text)) page.madeObjects += output_objects::kPicture;
        } else if (is_shape(kind) && gradient) {
            page.madeObjects += shadings_of(fill);
        }
    }
    return page;
}

}  // namespace

std::int64_t vd_fixed_objects(const VdJob& job) {
    // The ink set every page makes again: a DeviceN space and three
    // separations (create_spot).
    std::int64_t fixed = output_objects::kDocument + 4 * output_objects::kColorSpace;
    for (const QStringList& row : job.rows) {
        const Kind kind = field_kinds::kind_of(vd_cell(row, vd_col::Type));
        if (kind == field_kinds::kNoKind) continue;
        fixed += output_objects::kExtGState;
        if (is_text(kind) || is_barcode(kind)) fixed += output_objects::kFont;
        if (kind == field_kinds::kJpeg && !varies_by_page(vd_cell(row, vd_col::Text)))
            fixed += output_objects::kPicture;
    }
    return fixed;
}

std::int64_t vd_page_objects(const VdJob& job) { return output_objects::perPage(drawn_page(job)); }

std::int64_t vd_largest_selected_pages(const VdJob& job, std::int64_t input_objects) {
    return pdf_object_limit::largest_page_count(
        vd_fixed_objects(job) + std::max<std::int64_t>(input_objects, 0), vd_page_objects(job));
}
