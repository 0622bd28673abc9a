// The page the shapes are drawn on is made from the input page: it has its
// size and unit, however large, and a page no output can hold is refused
// naming its file and page, the bound in the operator's unit.
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "shapes/shapes_writer.h"
#include "support/input_page_sizes.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <QFileInfo>

namespace {

TEST(ShapesPageSize, ThePageTakesTheInputPagesSizeAndUnitOrIsRefused) {
    for (const InputPageSize& size : kInputPageSizes) {
        SCOPED_TRACE(size.name);
        TempFolder folder;
        const QString in = folder.file("in.pdf");
        ASSERT_TRUE(makeSizedInput(in, size));
        const QString out = shapes_writer::output_path(in);
        PdfEngine engine;
        ShapesJob job;
        job.pages = "1";
        job.unit = "mm";
        const QString message = shapes_writer::write_pdf(job, in, out, engine);
        if (size.refused) {
            EXPECT_EQ(message, kInputPageRefusedInMm);
            EXPECT_FALSE(QFileInfo::exists(out));
            continue;
        }
        ASSERT_EQ(message, "");
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        EXPECT_EQ(pdf_inspect::mediaBox(out, 1), QRectF(0, 0, size.side, size.side));
        EXPECT_EQ(pdf_inspect::userUnit(out, 1), size.unit.value_or(1));
        EXPECT_EQ(pdf_inspect::placements(out, 1).value(0).onPage, QRectF(0, 0, size.side, size.side));
    }
}

}  // namespace
