/*
 * Checks a blank-PDF job and writes it. blank_pdf_problem refuses, in this order, a page count
 * below 1, a count above the object limit, a side that is not above 0, and a side too large.
 * write_blank_pdf repeats that check and refuses a path it may not replace. It then appends the
 * pages to a new document and writes the document out.
 */
#include "blank/blank_pdf_writer.h"

#include "blank/blank_page_limit.h"
#include "blank/blank_page_order.h"
#include "engine/pdf_engine.h"
#include "shared/length_limits.h"
#include "shared/output_files.h"
#include "shared/pdf_object_limit.h"

#include <QFileInfo>

QString blank_pdf_problem(const BlankPdfJob& job) {
    if (blank_order::passes(job.page_count) < 1) return "Enter a number of pages of 1 or more.";
    // The whole part counts, so a page count of 2.9 gives 2 pages and 0.5 gives none.
    if (blank_order::passes(job.page_count) > blank_limit::largest_blank_pdf_pages())
        return pdf_object_limit::count_refusal(QStringLiteral("Pages"),
                                               blank_limit::largest_blank_pdf_pages());
    // Written as !(x > 0) so that a NaN side is refused too.
    if (!(job.width > 0) || !(job.height > 0)) return "Enter a page width and height greater than 0.";
    if (QString refusal = Module1::page_side_refusal("Page width", job.width, job.unit); !refusal.isEmpty())
        return refusal;
    return Module1::page_side_refusal("Page height", job.height, job.unit);
}

BlankPdfResult write_blank_pdf(const BlankPdfJob& job, PdfEngine& engine, const std::function<void()>& tick) {
    const QString problem = blank_pdf_problem(job);
    if (!problem.isEmpty()) return {false, problem};

    const QString name = QFileInfo(job.output_path).fileName();
    if (const QString refusal = output_files::replace_refusal(job.output_path); !refusal.isEmpty())
        return {false, refusal};
    engine.CreateNewPDF(job.output_path);
    const std::int64_t pages = blank_order::passes(job.page_count);
    // Each page is appended, set to CMYK and given the job's size in points; tick runs once per
    // page.
    for (std::int64_t n = 1; n <= pages; ++n) {
        engine.Append();
        engine.SetColorSpace(PdfEngine::csDeviceCMYK);
        engine.SetPageWidth(job.width);
        engine.SetPageHeight(job.height);
        if (tick) tick();
    }
    if (const QString unwritten = output_files::write_output(engine, job.output_path); !unwritten.isEmpty())
        return {false, unwritten};
    return {true, "PDF " + name + " file created."};
}
