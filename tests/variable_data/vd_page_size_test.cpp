// The pages a variable-data run writes are made from the input page: they
// have its size and unit, however large, and a page no output can hold is
// refused naming its file and page, the bound in the operator's unit, in
// every page mode.
#include <gtest/gtest.h>

#include "support/input_page_sizes.h"
#include "support/pdf_inspect.h"
#include "vd_test_job.h"

#include <QFileInfo>

namespace {

TEST(VdPageSize, PagesTakeTheInputPagesSizeAndUnitOrAreRefused) {
    for (const VdPageMode mode : {VdPageMode::All, VdPageMode::Selected}) {
        for (const InputPageSize& size : kInputPageSizes) {
            SCOPED_TRACE(std::string(size.name) +
                         (mode == VdPageMode::All ? ", all pages" : ", selected page"));
            TempFolder dir;
            const QString in = dir.file("in.pdf");
            ASSERT_TRUE(makeSizedInput(in, size));
            VdJob job = job_for(in, {text_row("100", "100", "L", "text")}, mode);
            job.unit = "mm";
            const VdRunResult r = run_job(job);
            if (size.refused) {
                EXPECT_FALSE(r.ok);
                EXPECT_EQ(r.message, kInputPageRefusedInMm);
                EXPECT_FALSE(QFileInfo::exists(r.output_path));
                continue;
            }
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            QString log;
            EXPECT_TRUE(pdf_inspect::qpdfCheck(r.output_path, &log)) << log.toStdString();
            EXPECT_EQ(pdf_inspect::mediaBox(r.output_path, 1), QRectF(0, 0, size.side, size.side));
            EXPECT_EQ(pdf_inspect::userUnit(r.output_path, 1), size.unit.value_or(1));
        }
    }
}

}  // namespace
