/*
 * Runs a job with no rows on a two-page input and checks the colour spaces listed on each output
 * page. It also checks that the output passes qpdfCheck.
 */
#include "vd_test_job.h"

#include "shared/module1_state.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(VdSpot, EveryPageDefinesTheExtraInks) {
    TempFolder dir;
    const QString input = dir.file("in.pdf");
    pdf_fixtures::makePdf(input, 2);
    // Set to -1 beforehand, so the check at the next assertion shows the run itself assigned a
    // value.
    Module1::spot = -1;
    const VdRunResult r = run_job(job_for(input, {}));
    ASSERT_TRUE(r.ok);
    // Every page makes the inks again: the same space each time, listed on
    // every page.
    EXPECT_GE(Module1::spot, 0);
    for (int p = 1; p <= 2; ++p) {
        const QStringList spaces = pdf_inspect::colorSpaces(r.output_path, p);
        EXPECT_TRUE(spaces.contains("/Separation /White")) << spaces.join(";").toStdString();
        EXPECT_TRUE(spaces.contains("/Separation /Orange"));
        EXPECT_TRUE(spaces.contains("/Separation /Violet"));
        EXPECT_FALSE(spaces.contains("/Separation /Black"));
        bool device_n = false;
        // The colorant order is part of the expected prefix: White, Orange, Violet, then Black.
        for (const QString& s : spaces)
            device_n |= s.startsWith("/DeviceN /White /Orange /Violet /Black colorants:");
        EXPECT_TRUE(device_n) << spaces.join(";").toStdString();
    }
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.output_path));
}

}  // namespace
