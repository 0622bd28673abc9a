#pragma once

#include "engine/pdf_engine.h"
#include "variable_data/vd_job.h"
#include "variable_data/vd_run.h"

#include <QStringList>

// Field rows as the field list makes them, with only the cells a case needs
// changed: a Text row in Liberation Sans, black, and barcode and image rows
// of the list's new-row sizes.
inline QStringList text_row(const QString& x, const QString& y, const QString& align, const QString& text,
                            const QString& spec = "0 0 0 1,None,.25,100,100") {
    return {"Text", x, y, align, "0", "", "4", text, "Liberation Sans*Normal", "10", spec};
}

inline QStringList barcode_row(const QString& kind, const QString& text, const QString& size = "10,2,0",
                               const QString& width = "30", const QString& height = "10") {
    const bool qr = kind == "QR Code";
    return {kind,
            "10",
            "10",
            qr ? "LB" : "L",
            "0",
            width,
            qr ? width : height,
            text,
            "Liberation Sans*Normal",
            size,
            qr ? "None,0 0 0 1,.25,100,100" : "0 0 0 1,0 0 0 1,.25,100,100"};
}

inline QStringList image_row(const QString& text, const QString& radius = "0",
                             const QString& spec = "None,None,.25,100,100") {
    return {"Jpeg", "10", "10", "LB", "0", "30", "30", text, "Liberation Sans*Normal", radius, spec};
}

inline VdJob job_for(const QString& input, const QList<QStringList>& rows,
                     VdPageMode mode = VdPageMode::All) {
    VdJob job;
    job.input_path = input;
    job.rows = rows;
    job.page_mode = mode;
    if (mode == VdPageMode::Selected) {
        job.pg_no = "1";
        job.pg_qty = "1";
    }
    return job;
}

// Runs `job` on a fresh engine, collecting field messages.
inline VdRunResult run_job(const VdJob& job) {
    PdfEngine engine;
    return run_variable_data(job, engine);
}
