#pragma once

// Input pages that a writer makes its own pages from, by size: a page of
// numbers no output can hold, refused as too large; pages one past the
// largest page and larger, and pages as large in a unit of their own,
// whose size and unit the writer's page takes, as the input has them.

#include "support/pdf_fixtures.h"

#include <QString>

#include <optional>

struct InputPageSize {
    const char* name;
    double side;  // in the page's units
    std::optional<double> unit;
    bool refused;
};

inline const InputPageSize kInputPageSizes[] = {
    {"numbers past any reader's", 3000000000, std::nullopt, true},
    {"one past the largest page", 14401, std::nullopt, false},
    {"larger than the largest page", 20000, std::nullopt, false},
    {"10,000 units of 2 pt", 10000, 2, false},
    {"14,401 units of 2 pt", 14401, 2, false},
};

// The refusal of page 1 of in.pdf, of numbers past any reader's, for an
// operator whose unit is mm.
inline const char* const kInputPageRefusedInMm =
    "Page 1 of in.pdf makes a page larger than a PDF page can be: at most 5080 mm a side.";

// A one-page PDF at `path` whose page is a square of that size.
inline bool makeSizedInput(const QString& path, const InputPageSize& size) {
    pdf_fixtures::PagePlan plan;
    plan.width = plan.height = size.side;
    plan.userUnit = size.unit;
    plan.markerSize = 0;
    return pdf_fixtures::makePdf(path, {plan});
}
