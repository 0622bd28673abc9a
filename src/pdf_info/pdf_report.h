#pragma once

#include <QString>

struct PageAnalysis;

// The report that the information window shows for an analysis, in `unit`
// ("mm", "in", "cm" or "pt"): one paper size and the page count when all pages
// are alike, otherwise the smallest and largest sizes, the page count and a
// table of every page. Lines end in a carriage return alone.
QString display_pages(const PageAnalysis& analysis, const QString& unit);

// True when the report carries a page table, which reads best left-aligned.
bool report_has_table(const PageAnalysis& analysis);

// A length in points written in `unit` with exactly three decimals and no unit.
QString report_size(double points, const QString& unit);
