#pragma once

// A variable-data run in a forked child (forked_run.h), with the size of the
// output it wrote.

#include "engine/pdf_engine.h"
#include "forked_run.h"
#include "variable_data/vd_job.h"
#include "variable_data/vd_run.h"

#include <QFileInfo>

#include <cstdio>

namespace bench {

inline Figures vd_run_in_child(const VdJob& job) {
    Figures f = in_child([&] {
        PdfEngine engine;
        const VdRunResult r = run_variable_data(job, engine);
        if (!r.ok) std::fprintf(stderr, "variable-data run failed: %s\n", qPrintable(r.message));
        return r.ok;
    });
    f.bytes = QFileInfo(vd_output_path(job)).size();
    return f;
}

}  // namespace bench
