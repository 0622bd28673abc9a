#pragma once

#include <QString>

// One blank-PDF run, read from the blank-PDF form.
struct BlankPdfJob {
    // Where the save dialog said the file goes.
    QString output_path;
    // `page_width` and `page_height`: their number values converted from the
    // preferred unit into points, rounded to two decimals, made positive.
    double width = 0;
    double height = 0;
    // `page_nos`: its number value; the whole part is the number of pages.
    double page_count = 0;
    // The unit the lengths were typed in, for the bounds a refusal names.
    QString unit = QStringLiteral("pt");
};

struct BlankPdfResult {
    bool ok = false;
    // The message box text: the end message, or why no file was written.
    QString message;
};

// The texts of the blank-PDF form, as typed.
struct BlankPdfForm {
    QString page_width;
    QString page_height;
    QString page_nos;
};

// The job of a form: lengths read in Module1::pref_unit and turned into points.
BlankPdfJob read_blank_pdf_job(const BlankPdfForm& form, const QString& output_path);
