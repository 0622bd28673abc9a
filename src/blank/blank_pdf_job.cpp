#include "blank/blank_pdf_job.h"

#include "shared/module1_state.h"
#include "shared/units.h"

namespace {

// A length field in the preferred unit, in points: rounded to two decimals and
// made positive on the way, as every writer reads its lengths.
double points_of(const QString& text) { return Module1::val(Module1::points(Module1::val(text))); }

}  // namespace

BlankPdfJob read_blank_pdf_job(const BlankPdfForm& form, const QString& output_path) {
    BlankPdfJob job;
    job.output_path = output_path;
    job.width = points_of(form.page_width);
    job.height = points_of(form.page_height);
    job.page_count = Module1::val(form.page_nos);
    job.unit = Module1::unit_name(Module1::pref_unit);
    return job;
}
