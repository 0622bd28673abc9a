#pragma once

// Margins typed into an imposition window against the sheet's edge, as a
// table both windows' tests run: a 907 x 1346 pt sheet with a print area of
// 893 x 1276 pt, typed in points into a millimetre form, and a margin in
// millimetres. A margin that puts the block of pages wholly off the sheet is
// refused naming its field; one just inside the edge still runs, with the
// block where the margin puts it.
#include "controls/measure.h"
#include "imposition/common/imposition_window.h"
#include "support/pdf_inspect.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace margin_cases {

inline const char* const kSheetWidth = "907pt";
inline const char* const kSheetHeight = "1346pt";
inline const char* const kPrintWidth = "893pt";
inline const char* const kPrintHeight = "1276pt";

struct Case {
    const char* name;
    const char* left;    // typed in mm; "" leaves the block centred across
    const char* bottom;  // typed in mm; "" leaves the block centred up the sheet
    QString refusal;     // empty: the run writes its output
    // Where the lowest, leftmost page lands on the first sheet, in points.
    std::optional<double> first_x;
    std::optional<double> first_y;
};

inline const QString kLeftRefused =
    QStringLiteral("Improper Margin Left: the pages would lie off the sheet.");
inline const QString kBottomRefused =
    QStringLiteral("Improper Margin Bottom: the pages would lie off the sheet.");

inline const Case kCases[] = {
    // 5,000 mm is 14,173.23 pt: every page past the sheet's right edge.
    {"left margin of 5,000 mm", "5000", "", kLeftRefused, {}, {}},
    // 319.97 mm reads as 907 pt, the sheet's width.
    {"left margin at the right edge", "319.97", "", kLeftRefused, {}, {}},
    {"left margin just inside the right edge", "319.96", "", QString(), 906.97, {}},
    {"bottom margin of 5,000 mm", "", "5000", kBottomRefused, {}, {}},
    // 474.84 mm reads as 1346 pt, the sheet's height.
    {"bottom margin at the top edge", "10", "474.84", kBottomRefused, {}, {}},
    {"bottom margin just inside the top edge", "10", "474.83", QString(), 28.35, 1345.97},
};

// The pages of `output`'s first sheet lie where case `c` puts them.
inline void expect_block_placed(const QString& output, const Case& c) {
    double x = std::numeric_limits<double>::infinity(), y = x;
    int pages = 0;
    for (const pdf_inspect::Placement& p : pdf_inspect::placements(output, 1)) {
        if (!p.isForm) continue;
        ++pages;
        x = std::min(x, p.onPage.left());
        y = std::min(y, p.onPage.top());  // y up: the lower edge
    }
    ASSERT_GT(pages, 0);
    if (c.first_x) EXPECT_NEAR(x, *c.first_x, 0.01);
    if (c.first_y) EXPECT_NEAR(y, *c.first_y, 0.01);
}

// Types the sheet into `w` once and runs every case in that one window (a
// refusal leaves it ready for the next run): `run` starts the run on the
// input, whose output is `output`; `messages` collects what the window says,
// `written` when the output is made.
inline void run_in_window(imposition_window& w, const QString& output, QStringList& messages,
                          const QString& written, const std::function<void()>& run) {
    w.sh_wd->setText(kSheetWidth);
    w.sh_ht->setText(kSheetHeight);
    w.prt_wd->setText(kPrintWidth);
    w.prt_ht->setText(kPrintHeight);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(output);
        w.left_margin->setText(c.left);
        w.bottom_margin->setText(c.bottom);
        messages.clear();
        run();
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(messages, QStringList{c.refusal});
            EXPECT_FALSE(QFileInfo::exists(output));
            continue;
        }
        EXPECT_EQ(messages, QStringList{written});
        expect_block_placed(output, c);
    }
}

}  // namespace margin_cases
