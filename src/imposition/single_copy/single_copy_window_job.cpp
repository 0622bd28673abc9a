// The single-copy form read into a job: the shared fields, then this window's
// page order and the font of the job text.
#include "imposition/single_copy/single_copy_window.h"

#include "controls/form_values.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QLineEdit>

SingleCopyJob single_copy::read_job() const {
    using namespace form_values;
    SingleCopyJob job;
    read_shared_job(job);
    job.repeat = repeat->isChecked();
    job.page_wise = page_wise->isChecked();
    job.cut_stack = cut_stack->isChecked();
    job.pages_per_stack = optional_number(pages_per_stack);

    job.font = Module1::default_font;
    return job;
}
