/*
 * Turns a PageAnalysis into the window's report text. report_size() converts lengths from points
 * to the chosen unit. display_pages() writes one paper size when no page differs from page 1, or
 * the extremes and a per-page table otherwise.
 */
#include "pdf_info/pdf_report.h"

#include "pdf_info/page_analysis.h"
#include "shared/bounded_number.h"
#include "shared/units.h"

namespace {

const QChar kCr(13);
const QChar kTab(9);

QString size_pair(double w, double h, const QString& unit) {
    return report_size(w, unit) + " x " + report_size(h, unit);
}

QString orientation_text(double r) { return QString::number(Module1::bounded_whole(r)); }

}  // namespace

QString report_size(double points, const QString& unit) {
    // A unit the program does not know has no length to show, as with every
    // other length conversion of the program.
    if (!Module1::is_unit(unit)) return QString();
    // An unknown unit therefore leaves every size in the report empty, while the unit text itself
    // is still printed after them.
    return Module1::format_mask(Module1::convert_length(points, "pt", Module1::unit_name(unit)), 3);
}

bool report_has_table(const PageAnalysis& analysis) { return analysis.diff_size || analysis.diff_rot; }

QString display_pages(const PageAnalysis& a, const QString& unit) {
    if (!report_has_table(a)) {
        // Without a table every page matches page 1, so the largest size is also each page's size.
        return "Paper Size : " + size_pair(a.max_wd, a.max_ht, unit) + " " + unit + kCr + kCr +
               "Page Count : " + QString::number(a.page_count);
    }

    QString text = "Paper Size - Min : " + size_pair(a.min_wd, a.min_ht, unit) + " " + unit +
                   "     Max : " + size_pair(a.max_wd, a.max_ht, unit) + " " + unit;
    text += kCr + QStringLiteral("Page Count : ") + QString::number(a.page_count);
    if (a.diff_rot) text += "     Different Page Orientation";
    text += kCr;
    text += kCr + QStringLiteral("Page") + kTab + "Size (" + unit + ")";
    if (a.diff_rot) text += " & Orientation";
    text += kCr;
    // Counting starts at 1 because index 0 of the page vectors is padding.
    for (int i = 1; i <= a.page_count; ++i) {
        text += QString::number(i) + kTab + kTab + size_pair(a.pg_w[i], a.pg_h[i], unit);
        if (a.diff_rot) text += kTab + orientation_text(a.pg_r[i]);
        text += kCr;
    }
    return text;
}
