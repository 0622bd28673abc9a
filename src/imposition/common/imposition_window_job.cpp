// The fields every imposition job shares, read from the form: the one place
// where the window's texts in the preferred unit become the points, counts
// and flags the writers take.
#include "imposition/common/imposition_window.h"

#include "controls/form_values.h"
#include "controls/measure.h"
#include "imposition/common/imposition_job.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QLineEdit>

// Dereferences every shared control it reads, so it may run only once the form's shared controls
// have been found; the window's own job fields are left for the caller to fill.
void imposition_window::read_shared_job(ImpositionJob& job) const {
    using namespace form_values;
    // The unit name travels with the job because job_refusal passes job.unit when it words its
    // size and length refusals.
    job.unit = Module1::unit_name(Module1::pref_unit);
    job.sh_wd = length(sh_wd);
    job.sh_ht = length(sh_ht);
    job.prt_wd = length(prt_wd);
    job.prt_ht = length(prt_ht);

    job.cut_marks = cut_marks->isChecked();
    job.bleed = length(bleed);
    job.bleed_length = length(bleed_length);
    // Signed because job_refusal checks the cut-mark offset against kPositionRange, not
    // kSizeRange.
    job.bleed_offset = signed_length(bleed_offset);
    job.inner = inner->isChecked();
    job.fold_h = number(fold_h);
    job.fold_v = number(fold_v);
    job.cut_mark_color = cut_mark_color->text();
    job.sheet_centre = sheet_centre->isChecked();

    // Counts are optional: an empty field leaves the grid to the writer, which is also when
    // rows_TextChange turns Auto Rotate on.
    job.columns = optional_number(columns);
    job.rows = optional_number(rows);
    job.xg = length(xg);
    job.yg = length(yg);

    job.percent = percent->isChecked();
    // The percent flag is read first because optional_scale needs it; with percent set,
    // job_refusal does not check the scales as lengths.
    job.scale_x = optional_scale(scale_x, job.percent);
    job.scale_y = optional_scale(scale_y, job.percent);

    job.auto_rotate = auto_rotate->isChecked();

    job.left_margin = optional_length(left_margin);
    job.bottom_margin = optional_length(bottom_margin);
    job.centre_page = centre_page->isChecked();
    job.equal_margins = equal_margins->isChecked();

    job.duplex = duplex->isChecked();
    job.flip_back = flip_back->isChecked();

    job.job_desc = job_desc->text();

    job.opa = opa->isChecked();
    job.lmark = lmark->isChecked();
    job.s_margin = length(s_margin);
    job.t_margin = length(t_margin);
    job.w_margin = length(w_margin);
    // job_refusal checks 2 * opa_radius as "OPA Dia", so the job carries a radius while the field
    // holds a diameter.
    job.opa_radius = half_length(opa_dia);
}
