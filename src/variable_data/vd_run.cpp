#include "variable_data/vd_run.h"

#include "engine/pdf_engine.h"
#include "shared/bounded_number.h"
#include "shared/file_messages.h"
#include "shared/font_messages.h"
#include "shared/output_files.h"
#include "shared/pdf_object_limit.h"
#include "shared/units.h"
#include "variable_data/vd_barcode_writer.h"
#include "variable_data/vd_image_writer.h"
#include "variable_data/vd_output_objects.h"
#include "variable_data/vd_placeholders.h"
#include "variable_data/vd_row_limits.h"
#include "variable_data/vd_running_numbers.h"
#include "variable_data/vd_shape_writer.h"
#include "variable_data/vd_spot.h"
#include "variable_data/vd_text_writer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

bool draws_fields(VdPageMode mode, int cv) {
    switch (mode) {
        case VdPageMode::Odd:
            return cv % 2 == 1;
        case VdPageMode::Even:
            return cv % 2 == 0;
        default:
            return true;
    }
}

// The last output page that carries fields, which is the last record read.
int last_field_page(VdPageMode mode, int pages) {
    for (int cv = pages; cv >= 1; --cv)
        if (draws_fields(mode, cv)) return cv;
    return 0;
}

// Whether the text of some row is one `holds` tells.
bool some_row_text(const QList<QStringList>& rows, bool (*holds)(const QString&)) {
    return std::any_of(rows.begin(), rows.end(),
                       [holds](const QStringList& row) { return holds(vd_cell(row, vd_col::Text)); });
}

// One row drawn by the writer of its kind; unknown kinds are skipped.
void draw_row(const VdJob& job, const VdPageState& page, PdfEngine& engine, const VdMessageSink& sink) {
    const QString kind = vd_cell(job.rows[page.cr], vd_col::Type).toLower();
    if (kind == QLatin1String("text") || kind == QLatin1String("text kern"))
        write_var_text(job, page, engine);
    else if (kind == QLatin1String("jpeg"))
        write_var_image(job, page, engine, sink);
    else if (kind == QLatin1String("code 128"))
        write_var_barcode(job, page, engine, 20, sink);
    else if (kind == QLatin1String("ean 13"))
        write_var_barcode(job, page, engine, 13, sink);
    else if (kind == QLatin1String("upc a"))
        write_var_barcode(job, page, engine, 34, sink);
    else if (kind == QLatin1String("code 39"))
        write_var_barcode(job, page, engine, 8, sink);
    else if (kind == QLatin1String("code i25"))
        write_var_barcode(job, page, engine, 3, sink);
    else if (kind == QLatin1String("qr code"))
        write_var_barcode(job, page, engine, 58, sink);
    else if (kind == QLatin1String("rectangle"))
        write_var_rect(job, page, engine);
    else if (kind == QLatin1String("circle"))
        write_var_circle(job, page, engine);
    else if (kind == QLatin1String("line"))
        write_var_line(job, page, engine);
}

// A template of input page `p` turned as a viewer shows it, and its size.
struct PlacedPage {
    int templ = -1;
    double pw = 0, ph = 0;
};

PlacedPage import_page(PdfEngine& engine, int p) {
    PlacedPage placed;
    int t = engine.ImportPage(p);
    if (t < 0) return placed;
    placed.pw = engine.GetTemplWidth(t);
    placed.ph = engine.GetTemplHeight(t);
    const int r = engine.GetInOrientation(p);
    if (r == 90 || r == 270) std::swap(placed.pw, placed.ph);
    if (r > 0) t = engine.RotateTemplate(t, r, false);
    placed.templ = t;
    return placed;
}

}  // namespace

QString vd_output_path(const VdJob& job) {
    const QString stem = output_files::name_stem(job.input_path);
    if (job.data.chosen()) {
        const QFileInfo data(job.data.path);
        return data.absoluteDir().filePath(stem + QLatin1Char('_') + data.completeBaseName() +
                                           QStringLiteral("_variable.pdf"));
    }
    return output_files::output_path(job.input_path, QStringLiteral("_variable.pdf"));
}

VdRunResult run_variable_data(const VdJob& input_job, PdfEngine& engine, const VdMessageSink& sink,
                              const std::function<void()>& tick) {
    VdRunResult result;
    if (some_row_text(input_job.rows, uses_data_field) && !input_job.data.chosen()) {
        result.message = QStringLiteral("Please select Data file.");
        return result;
    }
    if (const QString refusal = numbering_refusal(input_job.numbering); !refusal.isEmpty()) {
        result.message = refusal;
        return result;
    }
    if (const QString refusal = vd_length_refusal(input_job.rows); !refusal.isEmpty()) {
        result.message = refusal;
        return result;
    }
    VdJob job = input_job;
    const QString input_name = QFileInfo(job.input_path).fileName();
    result.output_path = vd_output_path(job);

    // Everything that can refuse the run is checked before the output file
    // is begun, so a refusal leaves no file and keeps an earlier output.
    if (engine.OpenImportFile(job.input_path, 0, QString()) < 0) {
        result.message = file_messages::open_refused(engine, input_name);
        return result;
    }
    const int n = engine.GetInPageCount();
    result.input_pages = n;
    if (n < 1) {
        result.message = file_messages::no_pages(input_name);
        return result;
    }
    const bool selected = job.page_mode == VdPageMode::Selected;
    const int selected_page = Module1::bounded_int(job.pg_no);
    if (selected && (selected_page < 1 || selected_page > n)) {
        result.message = QStringLiteral("Page %1 is not in %2, which has %3 %4.")
                             .arg(job.pg_no.isEmpty() ? QStringLiteral("\"\"") : job.pg_no, input_name)
                             .arg(n)
                             .arg(n == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
        return result;
    }
    if (!selected) job.pg_qty = QString::number(n);
    // A count past what an output can hold (a data file's records fill
    // Qty) is refused before anything is begun: the run could never end
    // in a file that opens.
    if (const std::int64_t largest = selected ? vd_largest_selected_pages(job, engine.GetInObjectCount()) : 0;
        selected && Module1::val(job.pg_qty) >= double(largest) + 1) {
        result.message = pdf_object_limit::count_refusal(QStringLiteral("Qty"), largest);
        return result;
    }
    const int pages = Module1::bounded_int(job.pg_qty);
    if (selected && pages < 1) {
        // A list in the page text hides Qty: name the list, which the
        // operator sees, rather than the field that is gone.
        result.message = job.pg_no.contains(QLatin1Char(','))
                             ? QStringLiteral(
                                   "Selected repeats one page: type a single page number in "
                                   "place of %1.")
                                   .arg(job.pg_no)
                             : QStringLiteral("Qty must be 1 or more.");
        return result;
    }
    if (const QString refusal =
            running_numbers_refusal(job.numbering, pages, some_row_text(job.rows, writes_block_end));
        !refusal.isEmpty()) {
        result.message = refusal;
        return result;
    }
    const int needed = job.rows.isEmpty() ? 0 : last_field_page(job.page_mode, pages);
    if (job.data.chosen() && some_row_text(job.rows, uses_data_field) && job.data.filedata.size() < needed) {
        result.message = QStringLiteral("The data file %1 holds %2 records; the run needs %3.")
                             .arg(QFileInfo(job.data.path).fileName())
                             .arg(job.data.filedata.size())
                             .arg(needed);
        return result;
    }
    const QString refusal = output_files::replace_refusal(result.output_path);
    if (!refusal.isEmpty()) {
        result.message = refusal;
        return result;
    }

    // A face named in the rows that is not installed, and characters a face
    // cannot set, are said once for the run, whatever the engine was asked
    // before it (the preview, say).
    font_messages::take(engine);
    engine.SetSaveNewImageFormat(true);
    engine.SetGStateFlags(8, true);
    engine.SetUseTransparency(false);
    engine.CreateNewPDF(result.output_path);
    // A page the engine refuses is named while the input is still open, as
    // its boxes tell the cause; then the unfinished output is dropped.
    const auto refuse_page = [&](int refused) {
        result.message = file_messages::page_refused(engine, refused, input_name, job.unit);
        output_files::drop_output(engine);
        return result;
    };
    PlacedPage placed;
    if (selected) {
        placed = import_page(engine, selected_page);
        if (placed.templ < 0) return refuse_page(selected_page);
    }

    VdMessageSink notify = [&](const QString& text) {
        result.field_messages.append(text);
        if (sink) sink(text);
    };
    VdPageState page;
    RunningNumbers numbers(job.numbering);
    for (page.cv = 1; page.cv <= pages; ++page.cv) {
        page.page_no = numbers.next();
        if (!selected) {
            placed = import_page(engine, page.cv);
            if (placed.templ < 0) return refuse_page(page.cv);
        }
        page.pw = placed.pw;
        page.ph = placed.ph;
        engine.Append();
        create_spot(engine);
        const int source_page = selected ? selected_page : page.cv;
        // The page is the input page's, at its size however large.
        if (engine.SetPageSizeOfTemplate(placed.templ) < 0) return refuse_page(source_page);
        engine.PlaceTemplate(placed.templ, 0, 0, page.pw, page.ph);
        engine.SetColorSpace(PdfEngine::csDeviceCMYK);
        if (draws_fields(job.page_mode, page.cv)) {
            for (page.cr = 0; page.cr < job.rows.size(); ++page.cr) draw_row(job, page, engine, notify);
        }
        engine.EndPage();
        if (tick) tick();
    }
    for (const QString& text : font_messages::take(engine)) notify(text);
    result.message = output_files::write_output(engine, result.output_path);
    result.ok = result.message.isEmpty();
    return result;
}
