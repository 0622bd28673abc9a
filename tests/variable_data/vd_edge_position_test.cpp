// A position copied from the preview at the top or right edge reads "-0.00":
// every kind of field counts a leading "-" from the far edge.
#include "vd_test_job.h"

#include "support/page_painting.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPageW = 595.28, kPageH = 841.89;

// What the row drew, page coordinates (y up): images, filled or stroked
// paths and words together.
QRectF drawn(const QString& pdf) {
    QRectF all;
    for (const pdf_inspect::Placement& p : pdf_inspect::placements(pdf, 1))
        if (!p.isForm) all |= p.onPage;
    for (const page_painting::Path& p : page_painting::read(pdf, 1).paths)
        if (!p.clip) all |= p.bounds();
    for (const pdf_inspect::TextBox& b : pdf_inspect::textBoxes(pdf, 1))
        if (!b.text.trimmed().isEmpty()) all |= b.box;
    return all;
}

TEST(VdEdgePosition, MinusZeroIsTheFarEdgeForEveryKind) {
    TempFolder dir;
    const QString input = a4_input(dir);
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("red.jpg"), 40, 20, Qt::red));
    struct Case {
        QStringList row;
        bool top;  // the field lies under the top edge too (not a text line or bars)
    };
    const QList<Case> cases{
        {image_row("red.jpg"), true},
        {barcode_row("QR Code", "EDGE", "0,0,0"), true},
        {barcode_row("Code 128", "EDGE", "0,0,0"), false},
        {{"Rectangle", "", "", "", "0", "30", "20", "", "Liberation Sans*Normal", "10",
          "0 0 0 1,None,1,100,100"},
         true},
        {{"Circle", "", "", "", "0", "30", "20", "", "Liberation Sans*Normal", "0", "0 0 0 1,None,1,100,100"},
         true},
        {text_row("", "", "R", "EDGE"), false},
    };
    for (Case c : cases) {
        const QString kind = c.row[vd_col::Type];
        SCOPED_TRACE(kind.toStdString());
        c.row[vd_col::X] = "-0.00";
        c.row[vd_col::Y] = c.top ? "-0.00" : "-20";
        c.row[vd_col::Align] = kind == "Text" || kind == "Code 128" ? "R" : "RT";
        const VdRunResult r = run_job(job_for(input, {c.row}));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.field_messages.isEmpty());
        const QRectF box = drawn(r.output_path);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_NEAR(box.right(), kPageW, 0.7);
        if (c.top) {
            EXPECT_NEAR(box.bottom(), kPageH, 0.2) << "its top edge, y up";
        }
    }
}

}  // namespace
