#include "blank/blank_page_limit.h"

#include "engine/output_objects.h"
#include "shared/pdf_object_limit.h"

#include <algorithm>

namespace blank_limit {

namespace {

// Every blank page is alike: it draws nothing, at one size.
std::int64_t per_blank_page() { return output_objects::perPage({.ownContent = false}); }

}  // namespace

std::int64_t largest_blank_pdf_pages() {
    return pdf_object_limit::largest_page_count(output_objects::kDocument, per_blank_page());
}

QString add_blanks_refusal(const blank_order::Counts& counts, int page_count, const QString& expanded_after,
                           std::int64_t input_objects) {
    std::int64_t room = pdf_object_limit::largest_page_count(
        output_objects::kDocument + std::max<std::int64_t>(input_objects, 0), per_blank_page());
    // Each row's blank pages, as many times as the plan adds them, in the
    // order of the form; the first row past what is left is named.
    std::int64_t listed = 0, groups = 0;
    if (counts.ablanks > 0) {
        for (int j = 1; j <= page_count; ++j)
            if (expanded_after.contains(QStringLiteral(",%1,").arg(j))) ++listed;
    } else if (counts.vblanks > 0) {
        const std::int64_t group = blank_order::passes(counts.vpage);
        groups = group >= 1 ? (page_count + group - 1) / group : 0;
    }
    struct Row {
        const char* field;
        std::int64_t count, times;
    };
    const Row rows[] = {
        {"Blank pages at the beginning", blank_order::passes(counts.fblanks), 1},
        {"Pages at the end", blank_order::passes(counts.lblanks), 1},
        {"Pages after listed pages", counts.ablanks > 0 ? blank_order::passes(counts.ablanks) : 0, listed},
        {"Pages after every group", counts.ablanks > 0 ? 0 : blank_order::passes(counts.vblanks), groups},
    };
    for (const Row& row : rows) {
        if (row.count <= 0 || row.times <= 0) continue;
        if (row.count > room / row.times)
            return pdf_object_limit::count_refusal(QLatin1String(row.field), room / row.times);
        room -= row.count * row.times;
    }
    return QString();
}

}  // namespace blank_limit
