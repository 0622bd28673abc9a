// The n-up form read into a job: the shared fields, then this window's layout
// boxes and job text size.
#include "imposition/nup/ups_window.h"

#include "controls/form_values.h"

#include <QCheckBox>
#include <QLineEdit>

NupJob ups::read_job(const QString& input) const {
    using namespace form_values;
    NupJob job;
    job.pdf_in = input;

    read_shared_job(job);
    job.head = head->isChecked();
    job.mixed = mixed->isChecked();
    job.fill_blanks = fill_blanks->isChecked();

    job.job_desc_size = number(job_desc_size);
    return job;
}
