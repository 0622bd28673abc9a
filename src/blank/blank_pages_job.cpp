/*
 * Turns the blank-pages form's texts into a job: the five count fields become number values, the
 * page list and interval text are kept as typed, and the unit comes from the operator's
 * preference.
 */
#include "blank/blank_pages_job.h"

#include "shared/module1_state.h"
#include "shared/units.h"

BlankPagesJob read_blank_pages_job(const BlankPagesForm& form, const QStringList& inputs) {
    BlankPagesJob job;
    job.inputs = inputs;
    job.counts.fblanks = Module1::val(form.fblanks);
    job.counts.lblanks = Module1::val(form.lblanks);
    job.counts.ablanks = Module1::val(form.ablanks);
    job.counts.vblanks = Module1::val(form.vblanks);
    job.counts.vpage = Module1::val(form.vpage);
    job.pg_after = form.pg_after;
    job.vpage_text = form.vpage;
    job.unit = Module1::unit_name(Module1::pref_unit);
    return job;
}
